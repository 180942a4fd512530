#!/usr/bin/env bash
# Several consoles at once: a send to two simulators, then a read of three
# simulators (one of them silent, like a console switched off) and a port that
# is not there, on a pseudo-terminal so that each port shows its progress line.
# The failures stop no other port; the table names every port's result; exit 0
# only when every port succeeded, whichever port failed (here the first and the
# third, the last one is good); the files read equal single reads of the same
# simulators; a file of the name a read would take is kept, the read's file gets
# "_2". A port named twice, also once by its path and once by its short name, is
# a wrong call.
# Usage: cli_fleet_test.sh ZARVO_SIM ZARVO_CLI FILE
set -euo pipefail
sim=$1 cli=$2 fixture=$3
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export XDG_DATA_HOME=$work/data

# shellcheck source=start_sim.sh
. "$(dirname "$0")/start_sim.sh" # start_sim NAME ARGS...: the device in $dev
start_sim a --model 8a --file "$work/a.rkx4a8a"; a=$dev
start_sim b --model 4a --file "$work/b.rkx4a8a"; b=$dev
start_sim silent --model 8a --silent; silent=$dev
missing=/dev/ttyZarvoMissing
name() { echo "${1#/dev/}"; }

# The send: both consoles get the file.
sed -E $'s/^R024 ..\r$/R024 5C\r/' "$fixture" >"$work/send.rkx4a8a"
"$cli" send "$work/send.rkx4a8a" "$a" "$b" >"$work/send.out" 2>"$work/send.err" \
    || fail "send to two consoles: exit $?, $(cat "$work/send.out" "$work/send.err")"
for console in a b; do
    for _ in $(seq 30); do grep -q $'^R024 5C\r$' "$work/$console.rkx4a8a" 2>/dev/null && break; sleep 0.1; done
    grep -q $'^R024 5C\r$' "$work/$console.rkx4a8a" || fail "console $console did not get the file"
done
[ "$(sed -n 1p "$work/send.out" | tr -s ' ')" = "Port Modell und Version Ergebnis Zeit" ] || fail "send table: $(cat "$work/send.out")"
for port in "$a:8" "$b:4"; do
    model=${port##*:} port=${port%:*}
    grep -qE "^$(name "$port") +${model}a, KRTX${model}a V3\.07 12\.03\.2004 +160 Register gesendet\. +0:[0-9]{2}$" "$work/send.out" \
        || fail "send table, $port: $(cat "$work/send.out")"
done
[ ! -s "$work/send.err" ] || fail "send wrote to stderr without a terminal: $(cat "$work/send.err")"

# Files of b's name for the seconds the read may start in, as a file of the same
# second left by an earlier run would be: each stays as it is.
mkdir -p "$work/fleet"
now=$(date +%s)
for second in $(seq "$now" $((now + 20))); do
    echo "vorhanden" >"$work/fleet/$(name "$b" | tr / -)_$(date -d "@$second" +%Y-%m-%d_%H-%M-%S).rkx4a8a"
done
ls "$work/fleet" >"$work/taken"

# The read, with stderr on a terminal.
script -qec "'$cli' read '$silent' '$a' '$missing' '$b' --into '$work/fleet' >'$work/read.out'" /dev/null </dev/null \
    >"$work/read.tty" && status=0 || status=$?
[ "$status" = 1 ] || fail "read with a silent console and a missing port: exit $status, $(cat "$work/read.out")"
[ "$(wc -l <"$work/read.out")" = 5 ] || fail "read table: $(cat "$work/read.out")"
row() { grep "^$(name "$1") " "$work/read.out"; }
row "$a" | grep -qE " 8a, KRTX8a V3\.07 12\.03\.2004 +gespeichert: $work/fleet/$(name "$a" | tr / -)_[0-9_-]+\.rkx4a8a " \
    || fail "row of a: $(row "$a")"
row "$b" | grep -qE " 4a, KRTX4a V3\.07 12\.03\.2004 +gespeichert: " || fail "row of b: $(row "$b")"
row "$silent" | grep -qE " — +Es konnte keine Verbindung zu einem Zarvo BOS4/8 hergestellt werden\. " \
    || fail "row of the silent console: $(row "$silent")"
row "$missing" | grep -qE " — +Port konnte nicht initialisiert werden! Der Port ist nicht vorhanden\. +0:00$" \
    || fail "row of the missing port: $(row "$missing")"
[ "$(ls "$work/fleet" | grep -cvxFf "$work/taken")" = 2 ] || fail "files read: $(ls "$work/fleet")"
saved() { row "$1" | grep -oE "gespeichert: [^ ]+" | cut -d' ' -f2; }
grep -qxF "$(basename "$(saved "$b")" | sed 's/_2\.rkx4a8a$/.rkx4a8a/')" "$work/taken" \
    || fail "the read of b did not take \"_2\" beside the file of its name: $(saved "$b")"
while read -r taken; do
    [ "$(cat "$work/fleet/$taken")" = vorhanden ] || fail "the file $taken that was there has changed"
done <"$work/taken"
# One progress line per port, redrawn in place (the cursor goes up three lines).
grep -q $'\e\\[3A' "$work/read.tty" || fail "no progress lines of four ports: $(cat -v "$work/read.tty" | head -c 600)"
for port in "$a" "$b"; do
    grep -qE "$(name "$port") +Lesen: [0-9]+ %  Register [0-9A-F]{3}  noch [0-9]+ s" "$work/read.tty" \
        || fail "no progress of $port: $(cat -v "$work/read.tty" | head -c 600)"
done

# The same consoles read one at a time give the same files.
for port in "$a" "$b"; do
    "$cli" read --no-history "$port" "$work/single.rkx4a8a" >/dev/null || fail "single read of $port: exit $?"
    cmp -s "$work/single.rkx4a8a" "$(saved "$port")" \
        || fail "the parallel read of $port differs from a single read"
done

# Every transfer of the run is in the history: two sends, two reads.
[ "$("$cli" history | grep -c ' gesendet, nicht geprüft ')" = 2 ] || fail "history: $("$cli" history)"
[ "$("$cli" history | grep -c ' gelesen ')" = 2 ] || fail "history: $("$cli" history)"

# A port named twice is a wrong call that talks to nothing.
set +e
"$cli" send "$work/send.rkx4a8a" "$a" "$a" >/dev/null 2>"$work/twice.err"
status=$?
set -e
[ "$status" = 2 ] || fail "a port named twice: exit $status"
grep -qx "Der Port $a ist mehrfach angegeben." "$work/twice.err" || fail "a port named twice: $(cat "$work/twice.err")"
set +e
"$cli" read "$a" "$(name "$a")" --into "$work/twice" >/dev/null 2>"$work/twice.err"
status=$?
set -e
[ "$status" = 2 ] && [ ! -e "$work/twice" ] || fail "a port named by its path and its short name: exit $status"
grep -qx "Der Port $(name "$a") ist mehrfach angegeben." "$work/twice.err" \
    || fail "a port named by its path and its short name: $(cat "$work/twice.err")"

echo "several consoles at once: ok"
