#!/usr/bin/env bash
# A full read, a send of 8 changed registers with its check, and a full send
# (which identifies the console first) of a model 8a console with switching-matrix board
# and FMS option, through zarvo-cli against zarvo-sim over a pseudo-terminal:
# measured wall time beside the protocol's floor (the sum of the waits it
# prescribes with a console that answers at once) and their ratio. Then a read
# and a send through the program's main window, with the longest time its user-interface
# thread was kept from handling events (idle figures beside them). Figures only.
# Build folder: $ZARVO_BUILD (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${ZARVO_BUILD:-build}/bin
work=$(mktemp -d)
sim_pid=
trap '[ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data # a history of its own

"$bin/zarvo-sim" --model 8a --board --fms --file "$work/eeprom.rkx4a8a" >"$work/sim.out" 2>&1 &
sim_pid=$!
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
dev=$(head -1 "$work/sim.out")

. bench/lib.sh
now_ms() { echo $(($(now_us) / 1000)); }

echo "transfers of a model 8a console with board and FMS over a pseudo-terminal ($dev):"
start=$(now_ms)
"$bin/zarvo-cli" read "$dev" "$work/read.rkx4a8a" >/dev/null 2>"$work/read.err"
read_ms=$(( $(now_ms) - start ))
report_transfer read "$read_ms" "$read_floor_ms"

# Eight registers of the base block, against the read just kept in the history.
sed -E $'s/^R0(0[0-7]) ..\r$/R0\\1 5A\r/' "$work/read.rkx4a8a" >"$work/changed.rkx4a8a"
start=$(now_ms)
"$bin/zarvo-cli" send "$work/changed.rkx4a8a" "$dev" --changes >"$work/change.out" 2>"$work/change.err"
change_ms=$(( $(now_ms) - start ))
report_transfer change "$change_ms" "$change_floor_ms"
sed 's/^/         /' "$work/change.out" "$work/change.err"

start=$(now_ms)
"$bin/zarvo-cli" send "$work/read.rkx4a8a" "$dev" >/dev/null 2>"$work/send.err"
send_ms=$(( $(now_ms) - start ))
report_transfer send "$send_ms" "$send_floor_ms"

if [ -x "$bin/bench-ui-transfer" ]; then
    echo "the main window during transfers (${QT_QPA_PLATFORM:-xcb on ${DISPLAY:-?}}):"
    "$bin/bench-ui-transfer" "$dev" 2>/dev/null | sed 's/^/  /'
fi
