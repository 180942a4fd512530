#!/usr/bin/env bash
# zarvo-cli apply --to against three zarvo-sim consoles at once, in real time
# (about 20 s): an 8a that gets exactly the registers whose bits the features
# change, checked; an 8a that holds them already ("keine Änderung", nothing
# programmed); a 4a, of another model than the source, refused with nothing
# programmed. Exit 1 for the refusal, a row per port, every read and the send
# kept in the history, the same in the --json document.
# Usage: cli_apply_ports_test.sh ZARVO_SIM ZARVO_CLI FIXTURE
set -euo pipefail
sim=$1 cli=$2 fixture=$3
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v jq >/dev/null || fail "jq is missing (Debian package jq)"
export XDG_DATA_HOME=$work/data

# shellcheck source=start_sim.sh
. "$(dirname "$0")/start_sim.sh" # start_sim NAME ARGS...: the device in $dev
name() { echo "${1#/dev/}"; }
programmed() { awk '$2 ~ /^P/ { print $2 " " $3 }' "$work/$1.out"; }
set_regs() { # FILE ADDR VALUE...
    local file=$1 script=""
    shift
    while [ $# -gt 0 ]; do script+="s/^R$1 ..\r\$/R$1 $2\r/;"; shift 2; done
    sed -i -E "$script" "$file"
}

# The source has the board, so it is an 8a's: start volume 018, bits 0-1 of
# 02A (Lautsprecher; bit 4 is Hörkapseln's), 024 (Kreisauswahl).
{
    printf 'WithKF  \r\n'
    sed -n '2,161p' "$fixture"
    for n in $(seq 256 415); do printf 'R%03X 0A\r\n' "$n"; done
    sed -n '162,$p' "$fixture"
} >"$work/source.rkx4a8a"
set_regs "$work/source.rkx4a8a" 018 07 024 77 02A 10
cp "$fixture" "$work/changes.rkx4a8a"
cp "$fixture" "$work/same.rkx4a8a"
set_regs "$work/same.rkx4a8a" 018 07 024 77 02A C0
start_sim changes --model 8a --file "$work/changes.rkx4a8a"; changes=$dev
start_sim same --model 8a --file "$work/same.rkx4a8a"; same=$dev
start_sim four --model 4a; four=$dev

set +e
"$cli" apply "$work/source.rkx4a8a" --features Kreisauswahl,Lautsprecher --to "$changes" "$same" "$four" --json \
    >"$work/out" 2>"$work/err"
status=$?
set -e
[ "$status" = 1 ] || fail "exit $status, not 1: $(cat "$work/out" "$work/err")"
[ "$(programmed changes)" = $'P018 07\nP024 77\nP02A C0' ] || fail "programmed: $(programmed changes)"
[ -z "$(programmed same)$(programmed four)" ] || fail "programmed: $(programmed same) $(programmed four)"
jq -e --arg c "$changes" --arg s "$same" --arg f "$four" '
    .features == ["Kreisauswahl", "Lautsprecher"]
    and (.targets | map(.port)) == [$c, $s, $f]
    and .targets[0].result == "changed" and .targets[0].written and .targets[0].verified
    and .targets[0].message == "Kreisauswahl, Lautsprecher: 3 Register gesendet und geprüft."
    and ([.targets[0].changes.registers[] | .address + " " + .new] == ["018 07", "024 77", "02A C0"])
    and .targets[1].result == "unchanged" and .targets[1].written == false and .targets[1].changes.equal
    and .targets[2].result == "refused" and .targets[2].console.model == "4a"
    and .targets[2].message == "nicht übernommen: Kreisauswahl (Quelle für 8a, Ziel für 4a), Lautsprecher (Quelle für 8a, Ziel für 4a). Es wurde nichts gesendet."' \
    "$work/out" >/dev/null || fail "document: $(cat "$work/out")"

# Three reads and the send of changes, checked.
"$cli" history >"$work/history"
[ "$(grep -c ' gelesen ' "$work/history")" = 3 ] || fail "history: $(cat "$work/history")"
grep -qE " gesendet \(Änderungen\), geprüft +8a .* $(name "$changes")\$" "$work/history" \
    || fail "history: $(cat "$work/history")"
[ "$(tail -n +3 "$work/history" | wc -l)" = 4 ] || fail "history: $(cat "$work/history")"

# The table, from the same consoles as they are now: the first holds the values too.
set +e
"$cli" apply "$work/source.rkx4a8a" --features kreisauswahl,lautsprecher --to "$changes" "$four" --quiet \
    >"$work/out" 2>"$work/err"
status=$?
set -e
[ "$status" = 1 ] || fail "table: exit $status: $(cat "$work/out" "$work/err")"
grep -qE "^$(name "$changes") +8a, KRTX8a V3\.07 12\.03\.2004 +keine Änderung +0:[0-9]{2}$" "$work/out" \
    || fail "table, $changes: $(cat "$work/out")"
grep -qE "^$(name "$four") +4a, KRTX4a V3\.07 12\.03\.2004 +nicht übernommen: Kreisauswahl \(Quelle für 8a, Ziel für 4a\), " \
    "$work/out" || fail "table, $four: $(cat "$work/out")"
[ "$(programmed changes | wc -l)" = 3 ] || fail "the second run programmed: $(programmed changes)"

echo "apply to consoles: ok"
