#!/usr/bin/env bash
# A full read and a full send of a model 8a console with switching-matrix board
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

start=$(now_ms)
"$bin/zarvo-cli" send "$work/read.rkx4a8a" "$dev" >/dev/null 2>"$work/send.err"
send_ms=$(( $(now_ms) - start ))
report_transfer send "$send_ms" "$send_floor_ms"

if [ -x "$bin/bench-ui-transfer" ]; then
    echo "the main window during transfers (${QT_QPA_PLATFORM:-xcb on ${DISPLAY:-?}}):"
    "$bin/bench-ui-transfer" "$dev" 2>/dev/null | sed 's/^/  /'
fi
