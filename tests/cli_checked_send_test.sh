#!/usr/bin/env bash
# zarvo-cli's sends that identify the console first, check what they wrote and
# send only what changed, against zarvo-sim consoles in real time: a send of
# changes that finds a stuck register, a base that can no longer be trusted, a
# send of changes from a file, refusals (another model, a console switched
# off) that write nothing and keep nothing, several ports with one refusing,
# and what the history lists of each.
# Usage: cli_checked_send_test.sh ZARVO_SIM ZARVO_CLI
set -euo pipefail
sim=$1 cli=$2
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export XDG_DATA_HOME=$work/data

# shellcheck source=start_sim.sh
. "$(dirname "$0")/start_sim.sh" # start_sim NAME ARGS...: the device in $dev
start_sim a --model 8a --stuck 05A; a=$dev
start_sim four --model 4a; four=$dev
start_sim silent --model 8a --silent; silent=$dev
name() { echo "${1#/dev/}"; }
# The programming commands a console's trace holds.
programmed() { awk '$2 ~ /^P/ { print $2 " " $3 }' "$work/$1.out"; }
# Waits until the simulator has traced the closing command of `count` transfers.
closings() { for _ in $(seq 50); do [ "$(grep -c ' X$' "$work/$1.out")" -ge "$2" ] && return; sleep 0.1; done; }
row() { "$cli" history | sed -n "$(($1 + 2))p"; }
# Runs zarvo-cli, its output in $work/out and $work/err, its exit code in $status.
run() { set +e; "$cli" "$@" >"$work/out" 2>"$work/err"; status=$?; set -e; }
expect() { # CODE STDOUT STDERR: what the last run gave
    [ "$status" = "$1" ] || fail "exit code $status, not $1: $(cat "$work/out" "$work/err")"
    [ "$(cat "$work/out")" = "$2" ] || fail "stdout: $(cat "$work/out")"
    [ "$(cat "$work/err")" = "$3" ] || fail "stderr: $(cat "$work/err")"
}

"$cli" read --quiet "$a" "$work/base.rkx4a8a" >/dev/null || fail "read"
read_time=$(row 1 | awk '{ print $2, $3 }')
sed -E $'s/^R024 ..\r$/R024 5C\r/; s/^R05A ..\r$/R05A 1F\r/' "$work/base.rkx4a8a" >"$work/two.rkx4a8a"

# Changes against the newest entry of the port (the read): exactly the two
# registers, then the check finds the stuck one.
run send --quiet "$work/two.rkx4a8a" "$a" --changes
expect 1 "Grundlage: Eintrag 1 im Verlauf vom $read_time (gelesen)" \
    "Die Prüfung nach dem Senden ergab Abweichungen:
Register 05A: gesendet 1F, gelesen $(sed -n 's/^R05A \(..\)\r$/\1/p' "$work/base.rkx4a8a")"
[ "$(programmed a)" = $'P024 5C\nP05A 1F' ] || fail "programmed: $(programmed a)"
row 1 | grep -qE ' gesendet \(Änderungen\), Prüfung: 1 Abweichung +8a +KRTX8a V3\.07 12\.03\.2004 ' || fail "history: $(row 1)"

# That entry is no base: the console does not hold what it says.
run send --quiet "$work/two.rkx4a8a" "$a" --changes
[ "$status" = 1 ] && grep -q "bitte zuerst lesen: zarvo-cli read $(name "$a") DATEI" "$work/err" \
    || fail "an unchecked base was used: $status $(cat "$work/out" "$work/err")"
[ "$(programmed a | wc -l)" = 2 ] || fail "a refused send of changes wrote: $(programmed a)"

# From a file: only 024 differs from the base file.
sed -E $'s/^R024 ..\r$/R024 77\r/' "$work/base.rkx4a8a" >"$work/one.rkx4a8a"
run send --quiet "$work/one.rkx4a8a" "$a" --changes-from "$work/base.rkx4a8a"
expect 0 "Grundlage: $work/base.rkx4a8a
1 Register gesendet und geprüft." ""
[ "$(programmed a | tail -1)" = "P024 77" ] || fail "programmed: $(programmed a)"
row 1 | grep -qE ' gesendet \(Änderungen\), geprüft +8a +KRTX8a V3\.07 12\.03\.2004 ' || fail "history: $(row 1)"
entries=$("$cli" history | tail -n +3 | wc -l)

# Refusals write nothing, end with the closing command and keep nothing.
printf 'NoKF   F\r\n' >"$work/fms.rkx4a8a"
for n in $(seq 0 $((0x9F))) $(seq $((0x200)) $((0x2FF))); do printf 'R%03X 00\r\n' "$n"; done >>"$work/fms.rkx4a8a"
run send --quiet --model 8a "$work/fms.rkx4a8a" "$four"
expect 1 "" "Datei darf nur auf Zarvo BOS 4a/8a mit Option FMS aufgespielt werden.
Die Einstellungen sind für Zarvo BOS 8a mit Option FMS; angeschlossen ist Zarvo BOS 4a. Es wurde nichts gesendet."
run send --quiet "$work/one.rkx4a8a" "$silent"
expect 1 "" "Es konnte keine Verbindung zu einem Zarvo BOS4/8 hergestellt werden.
Es wurde nichts gesendet."
closings four 1
closings silent 1
[ -z "$(programmed four)$(programmed silent)" ] || fail "a refused send programmed: $(programmed four) $(programmed silent)"
[ "$(tail -1 "$work/four.out" | awk '{ print $2 }')" = X ] || fail "the refused send did not close: $(tail -2 "$work/four.out")"
[ "$("$cli" history | tail -n +3 | wc -l)" = "$entries" ] || fail "a refused send was kept: $("$cli" history)"

# Several ports: the console with a trusted base gets the change, the other is
# refused for want of one; exit 1, a row each.
sed -E $'s/^R024 ..\r$/R024 78\r/' "$work/base.rkx4a8a" >"$work/fleet.rkx4a8a"
run send "$work/fleet.rkx4a8a" "$a" "$four" --changes
[ "$status" = 1 ] || fail "several ports, one refused: exit $status"
grep -qE "^$(name "$a") +8a, KRTX8a V3\.07 12\.03\.2004 +1 Register gesendet und geprüft\. +0:[0-9]{2}$" "$work/out" \
    || fail "table, $a: $(cat "$work/out")"
grep -qE "^$(name "$four") +— +Im Verlauf gibt es keinen Eintrag für $(name "$four")\. " "$work/out" \
    || fail "table, $four: $(cat "$work/out")"
[ "$(programmed a | tail -1)" = "P024 78" ] || fail "programmed: $(programmed a)"
[ -z "$(programmed four)" ] || fail "the refused port was written: $(programmed four)"

# The history's JSON names each send as the list does.
"$cli" history --json | jq -e '[.entries[] | .transferText] == ["gesendet (Änderungen), geprüft",
    "gesendet (Änderungen), geprüft", "gesendet (Änderungen), Prüfung: 1 Abweichung", "gelesen"]' >/dev/null \
    || fail "history --json: $("$cli" history --json | jq -c '[.entries[] | .transferText]')"

echo "checked sends: ok"
