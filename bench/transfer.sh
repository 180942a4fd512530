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

now_ms() { local t=$EPOCHREALTIME; t=${t/[.,]/}; echo $((t / 1000)); }

report() { # NAME MEASURED_MS FLOOR_MS
    awk -v n="$1" -v m="$2" -v f="$3" \
        'BEGIN { printf "  %-5s measured %8.3f s   floor %8.3f s   ratio %.4f\n", n, m / 1000, f / 1000, m / f }'
}

# Read: 576 requests at 40 ms, the final 3000 ms, and eight 102 ms time-outs
# (one ending the identification reply, one ending the drain, six of the ten
# reads after the FMS probe's four-byte answer).
read_floor=$((576 * 40 + 3000 + 8 * 102))
# Send: 1000 ms after opening, 320 x 30 ms, 256 x 50 ms, the final 3000 ms.
send_floor=$((1000 + 320 * 30 + 256 * 50 + 3000))

echo "transfers of a model 8a console with board and FMS over a pseudo-terminal ($dev):"
start=$(now_ms)
"$bin/zarvo-cli" read "$dev" "$work/read.rkx4a8a" >/dev/null 2>"$work/read.err"
read_ms=$(( $(now_ms) - start ))
report read "$read_ms" "$read_floor"

start=$(now_ms)
"$bin/zarvo-cli" send "$work/read.rkx4a8a" "$dev" >/dev/null 2>"$work/send.err"
send_ms=$(( $(now_ms) - start ))
report send "$send_ms" "$send_floor"

if [ -x "$bin/bench-ui-transfer" ]; then
    echo "the main window during transfers (${QT_QPA_PLATFORM:-xcb on ${DISPLAY:-?}}):"
    "$bin/bench-ui-transfer" "$dev" 2>/dev/null | sed 's/^/  /'
fi
