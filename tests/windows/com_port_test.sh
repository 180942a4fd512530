#!/usr/bin/env bash
# zarvo-cli.exe under Wine over a COM port that Wine maps to zarvo-sim's
# pseudo-terminal: a read byte for byte equal to a native read of the same
# simulator and paced as the console needs it, a send that the simulator's
# EEPROM file shows, a send of changes with its check, Ctrl+C in the middle of a send, a port that is not there,
# and a pulled cable.
# Usage: com_port_test.sh ZARVO_SIM ZARVO_CLI WINE_RUN ZARVO_CLI_EXE FIXTURE
# (WINEPREFIX: the prefix wine-run uses, exported by the caller.)
set -euo pipefail
sim=$1 cli=$2 wine_run=$3 exe=$4 fixture=$5
: "${WINEPREFIX:?the Wine prefix of wine-run}"
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
# Transfers are kept in the history of the per-user data folder: here one of the test's own.
export XDG_DATA_HOME=$work/data

# Starts zarvo-sim with the given options; its device path goes to $dev.
start_sim() {
    local out=$1
    shift
    "$sim" "$@" >"$out" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do [ -s "$out" ] && break; sleep 0.1; done
    dev=$(head -1 "$out")
    [ -c "$dev" ] || fail "zarvo-sim gave no device: $dev"
}

map_com5() { "$(dirname "$0")/map-com-port" "$wine_run" COM5 "$1"; }

cp "$fixture" "$work/eeprom.rkx4a8a"
start_sim "$work/sim.out" --model 8a --board --fms --file "$work/eeprom.rkx4a8a" --trace
map_com5 "$dev"

"$wine_run" "$exe" ports >"$work/ports.out" 2>&1 || fail "ports exited with $?"
grep -q '^\\\\\.\\COM5' "$work/ports.out" || fail "the port list does not offer COM5: $(cat "$work/ports.out")"

# The same simulator read natively and under Wine gives the same file.
"$cli" read "$dev" "$work/native.rkx4a8a" >/dev/null || fail "native read exited with $?"
trace_from=$(wc -l <"$work/sim.out")
"$wine_run" "$exe" read COM5 "$work/wine.rkx4a8a" >"$work/read.out" 2>&1 || fail "read exited with $?: $(cat "$work/read.out")"
cmp "$work/native.rkx4a8a" "$work/wine.rkx4a8a" || fail "the read under Wine differs from the native read"
grep -qE $'^Modell: Zarvo BOS 8a\r?$' "$work/read.out" || fail "model: $(cat "$work/read.out")"

# Paced as the console needs it (MinGW's own sleep would not wait at all).
tail -n +"$((trace_from + 1))" "$work/sim.out" >"$work/read.trace"
awk -v registers=576 -f "$(dirname "$0")/../read_pacing.awk" "$work/read.trace" \
    || fail "the read under Wine is not paced as the console needs"

# A send under Wine reaches the console.
sed -E $'s/^R024 ..\r$/R024 5C\r/; s/^R2FF ..\r$/R2FF E1\r/' "$work/wine.rkx4a8a" >"$work/send.rkx4a8a"
"$wine_run" "$exe" send "$work/send.rkx4a8a" COM5 >"$work/send.out" 2>&1 || fail "send exited with $?: $(cat "$work/send.out")"
for _ in $(seq 30); do grep -q $'^R2FF E1\r$' "$work/eeprom.rkx4a8a" 2>/dev/null && break; sleep 0.1; done
grep -q $'^R024 5C\r$' "$work/eeprom.rkx4a8a" || fail "register 024 not sent"
grep -q $'^R2FF E1\r$' "$work/eeprom.rkx4a8a" || fail "register 2FF not sent"

# A file name with umlauts: written and read under that name.
"$wine_run" "$exe" read COM5 "$work/Gerät Süd.rkx4a8a" >/dev/null 2>&1 || fail "read into Gerät Süd.rkx4a8a exited with $?"
cmp "$work/Gerät Süd.rkx4a8a" "$work/send.rkx4a8a" || fail "Gerät Süd.rkx4a8a does not hold what was sent"
"$wine_run" "$exe" diff "$work/Gerät Süd.rkx4a8a" "$work/send.rkx4a8a" >"$work/umlaut.out" 2>&1 \
    || fail "diff of Gerät Süd.rkx4a8a: $(cat "$work/umlaut.out")"

# A send of changes: identified, only the register that differs from the base
# file, then checked by reading it back.
sed -E $'s/^R024 ..\r$/R024 5D\r/' "$work/send.rkx4a8a" >"$work/change.rkx4a8a"
trace_from=$(wc -l <"$work/sim.out")
"$wine_run" "$exe" send "$work/change.rkx4a8a" COM5 --changes-from "$work/send.rkx4a8a" >"$work/change.out" 2>&1 \
    || fail "send --changes-from exited with $?: $(cat "$work/change.out")"
grep -qE $'^1 Register gesendet und geprüft\.\r?$' "$work/change.out" || fail "send of changes: $(cat "$work/change.out")"
[ "$(tail -n +"$((trace_from + 1))" "$work/sim.out" | awk '$2 ~ /^P/ { print $2, $3 }')" = "P024 5D" ] \
    || fail "the send of changes programmed: $(tail -n +"$((trace_from + 1))" "$work/sim.out" | awk '$2 ~ /^P/')"
tail -n +"$((trace_from + 1))" "$work/sim.out" | awk '$2 == "R024"' | grep -q . || fail "the change was not read back"

# Ctrl+C in the middle of a send (Wine hands the program's SIGINT to its
# console control handler): the send stops after the command in flight with
# the closing command, names the last register written, exit code 130.
trace_from=$(wc -l <"$work/sim.out")
"$wine_run" "$exe" send "$work/send.rkx4a8a" COM5 >"$work/stopped.out" 2>&1 &
cli_pid=$!
registers() { tail -n +"$((trace_from + 1))" "$work/sim.out" | awk '$2 ~ /^P/ { print substr($2, 2, 3) }'; }
for _ in $(seq 100); do [ "$(registers | wc -l)" -ge 20 ] && break; sleep 0.1; done
kill -INT "$cli_pid"
set +e
wait "$cli_pid"
status=$?
set -e
[ "$status" = 130 ] || fail "Ctrl+C during a send gave exit code $status: $(cat "$work/stopped.out")"
for _ in $(seq 20); do [ "$(tail -1 "$work/sim.out" | awk '{ print $2 }')" = X ] && break; sleep 0.05; done
[ "$(tail -1 "$work/sim.out" | awk '{ print $2 }')" = X ] || fail "no closing command after Ctrl+C: $(tail -3 "$work/sim.out")"
grep -q "^Senden abgebrochen nach Register $(registers | tail -1), das Gerät ist nur teilweise programmiert; bitte erneut senden." \
    "$work/stopped.out" || fail "Ctrl+C during a send: $(cat "$work/stopped.out")"

# A port that is not there: exit code 1 with the German message.
set +e
"$wine_run" "$exe" read COM49 "$work/x.rkx4a8a" >"$work/missing.out" 2>&1
status=$?
set -e
[ "$status" = 1 ] || fail "a missing port gave exit code $status"
grep -q 'Port konnte nicht initialisiert werden!' "$work/missing.out" || fail "missing port: $(cat "$work/missing.out")"

# A pulled cable: the simulator hangs up after a few commands; the read ends
# with the German message and exit code 1 and writes no file.
start_sim "$work/pulled.out" --model 8a --hang-up-after 30
map_com5 "$dev"
set +e
"$wine_run" "$exe" read COM5 "$work/pulled.rkx4a8a" >"$work/pulled.err" 2>&1
status=$?
set -e
[ "$status" = 1 ] || fail "a read over a pulled cable gave exit code $status: $(cat "$work/pulled.err")"
grep -q '^Die Verbindung zum Zarvo ist unterbrochen: ' "$work/pulled.err" \
    || fail "read over a pulled cable: $(cat "$work/pulled.err")"
[ ! -e "$work/pulled.rkx4a8a" ] || fail "a broken read wrote its file"

echo "Wine COM port end-to-end: ok"
