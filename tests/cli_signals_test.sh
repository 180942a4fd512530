#!/usr/bin/env bash
# An interrupted transfer: SIGINT, SIGTERM and SIGHUP in the middle of a send
# and of a read against zarvo-sim --trace. zarvo-cli stops after the command in
# flight: the trace ends with the closing command "X" after at most one more
# register, the exit code is 128 + the signal's number, one German message says
# what happened (a send names the last register the trace shows), a broken-off
# read writes no file, a broken-off send is kept in the history as broken off.
# Usage: cli_signals_test.sh ZARVO_SIM ZARVO_CLI FILE
set -euo pipefail
sim=$1 cli=$2 fixture=$3
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export XDG_DATA_HOME=$work/data

"$sim" --model 8a --file "$work/eeprom.rkx4a8a" --trace >"$work/sim.out" 2>&1 &
pid=$!
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
dev=$(head -1 "$work/sim.out")
[ -c "$dev" ] || fail "zarvo-sim gave no device: $dev"

# The trace's register commands (P... or R...) since line $1, as "time-in-ms command".
registers_since() {
    tail -n +"$1" "$work/sim.out" | awk '$2 ~ /^[PR][0-9A-F][0-9A-F][0-9A-F]/ { print $1, $2 }'
}

# signal  exit code  transfer
cases="INT 130 send
TERM 143 send
HUP 129 send
INT 130 read
TERM 143 read
HUP 129 read"

while read -r signal code what; do
    name="SIG$signal during a $what"
    from=$(($(wc -l <"$work/sim.out") + 1))
    rm -f "$work/read.rkx4a8a"
    if [ "$what" = send ]; then
        "$cli" send "$fixture" "$dev" >"$work/out" 2>"$work/err" &
    else
        "$cli" read "$dev" "$work/read.rkx4a8a" >"$work/out" 2>"$work/err" &
    fi
    cli_pid=$!
    # Well inside the transfer: 20 registers through.
    for _ in $(seq 100); do [ "$(registers_since "$from" | wc -l)" -ge 20 ] && break; sleep 0.1; done
    kill -s "$signal" "$cli_pid"
    sent_at=$(date +%H:%M:%S.%3N)
    set +e
    wait "$cli_pid"
    status=$?
    set -e
    [ "$status" = "$code" ] || fail "$name: exit code $status, $(cat "$work/err")"
    # The closing command ends the trace (the simulator traces what it received at once).
    for _ in $(seq 20); do [ "$(tail -1 "$work/sim.out" | awk '{ print $2 }')" = X ] && break; sleep 0.05; done
    [ "$(tail -1 "$work/sim.out" | awk '{ print $2 }')" = X ] || fail "$name: the trace does not end with X: $(tail -3 "$work/sim.out")"
    after=$(registers_since "$from" | awk -v t="$sent_at" '$1 > t' | wc -l)
    [ "$after" -le 1 ] || fail "$name: $after registers after the signal"
    last=$(registers_since "$from" | tail -1 | awk '{ print substr($2, 2, 3) }')
    [ ! -s "$work/out" ] || fail "$name: stdout: $(cat "$work/out")"
    if [ "$what" = send ]; then
        [ "$(cat "$work/err")" = "Senden abgebrochen nach Register $last, das Gerät ist nur teilweise programmiert; bitte erneut senden." ] \
            || fail "$name: $(cat "$work/err") (last register in the trace: $last)"
        "$cli" history | sed -n 3p | grep -q " gesendet, abgebrochen bei Register $last " \
            || fail "$name: history: $("$cli" history | sed -n 3p)"
    else
        [ "$(cat "$work/err")" = "Lesen abgebrochen; es wurde keine Datei geschrieben." ] || fail "$name: $(cat "$work/err")"
        [ ! -e "$work/read.rkx4a8a" ] || fail "$name: a broken-off read wrote its file"
    fi
done <<<"$cases"

# Only the three sends are kept, as broken off; no read is.
[ "$("$cli" history | grep -c 'abgebrochen bei Register')" = 3 ] || fail "history: $("$cli" history)"
[ "$("$cli" history | grep -c ' gelesen ')" = 0 ] || fail "a broken-off read was kept: $("$cli" history)"

echo "interrupted transfers: ok"
