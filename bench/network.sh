#!/usr/bin/env bash
# A full read of a model 8a console with switching-matrix board and FMS option
# through ser2net on the loopback interface (RFC 2217 and raw) beside the same
# read over the pseudo-terminal, each beside the protocol's floor; then the
# reads through a link with 150 ms round trip (tc netem in a network namespace
# of its own), where the machine allows it. Figures only.
# Build folder: $ZARVO_BUILD (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(cd "${ZARVO_BUILD:-build}/bin" && pwd)
. bench/lib.sh
. tests/device_server.sh
now_ms() { echo $(($(now_us) / 1000)); }

if ! command -v ser2net >/dev/null; then
    echo "reads through a device server: skipped (ser2net is missing: scripts/install-packages ser2net)"
    exit 0
fi
# In the namespace only the delayed reads; the caller has printed the rest.
delayed=${ZARVO_BENCH_DELAYED:-}
if [ "$delayed" = 1 ]; then
    ip link set lo up
    ip addr add 10.254.0.1/32 dev lo # ser2net looks up addresses only for families beyond loopback
    if ! tc qdisc add dev lo root netem delay 75ms 2>/dev/null; then
        echo "  150 ms round trip: skipped (tc netem is not available on this machine)"
        exit 0
    fi
fi

work=$(mktemp -d)
sim_pid=
ser2net_pid=
trap 'stop_ser2net; [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data

"$bin/zarvo-sim" --model 8a --board --fms >"$work/sim.out" 2>&1 &
sim_pid=$!
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
dev=$(head -1 "$work/sim.out")
read -r rfc raw < <(free_ports 2)
{
    connection rfc "telnet(rfc2217),tcp,127.0.0.1,$rfc" "$dev"
    connection raw "tcp,127.0.0.1,$raw" "$dev"
} >"$work/ser2net.yaml"
start_ser2net "$work/ser2net.yaml" "$work/ser2net.log" "$rfc" "$raw"

timed_read() { # LABEL PORT
    local start
    start=$(now_ms)
    "$bin/zarvo-cli" read --no-history "$2" "$work/read.rkx4a8a" >/dev/null 2>"$work/read.err" \
        || { echo "  $1: read failed: $(cat "$work/read.err")"; return 0; }
    report_transfer "$1" "$(($(now_ms) - start))" "$read_floor_ms"
}

if [ "$delayed" = 1 ]; then
    timed_read "rfc2217" "rfc2217://127.0.0.1:$rfc"
    timed_read "tcp" "tcp://127.0.0.1:$raw"
    exit 0
fi

echo "a full read of a model 8a console with board and FMS, serial beside ser2net on loopback:"
timed_read "pty" "$dev"
timed_read "rfc2217" "rfc2217://127.0.0.1:$rfc"
timed_read "tcp" "tcp://127.0.0.1:$raw"
stop_ser2net
kill "$sim_pid" 2>/dev/null
wait "$sim_pid" 2>/dev/null || true
sim_pid=

echo "the same through a link with 150 ms round trip (tc netem):"
for how in "unshare --net" "unshare --map-root-user --net"; do
    if $how true 2>/dev/null; then
        ZARVO_BENCH_DELAYED=1 $how "$0"
        exit 0
    fi
done
echo "  150 ms round trip: skipped (no network namespace of our own on this machine)"
