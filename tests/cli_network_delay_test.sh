#!/usr/bin/env bash
# A console 150 ms away: zarvo-cli and ser2net in a network namespace of the
# test's own (unshare), whose loopback interface delays every packet by 75 ms
# (tc netem), so that every round trip takes 150 ms. The console is
# identified and read through RFC 2217 and raw, byte for byte as a direct read
# of it and paced at the console as on a cable. Where the machine allows no
# namespace or has no netem, the test says "skipped" and ends with 77, which
# ctest counts as skipped, never as passed.
# Usage: cli_network_delay_test.sh ZARVO_SIM ZARVO_CLI
set -euo pipefail
sim=$1 cli=$2
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "skipped: $*"; exit 77; }

if [ "${ZARVO_DELAY_NAMESPACE:-}" != 1 ]; then
    # As root a namespace of its own; otherwise one inside a user namespace.
    for how in "unshare --net" "unshare --map-root-user --net"; do
        if $how true 2>/dev/null; then
            ZARVO_DELAY_NAMESPACE=1 exec $how "$0" "$@"
        fi
    done
    skip "this machine gives the test no network namespace of its own (unshare --net)"
fi

ip link set lo up
# ser2net looks its addresses up only for families the machine has beyond loopback.
ip addr add 10.254.0.1/32 dev lo
tc qdisc add dev lo root netem delay 75ms 2>/tmp/zarvo-netem.$$ \
    || skip "tc netem is not available here: $(cat /tmp/zarvo-netem.$$; rm -f /tmp/zarvo-netem.$$)"
rm -f /tmp/zarvo-netem.$$

work=$(mktemp -d)
pids=()
ser2net_pid=
. "$here/device_server.sh"
trap 'stop_ser2net; kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v ser2net >/dev/null || fail "ser2net is missing (Debian package ser2net)"
export XDG_DATA_HOME=$work/data

"$sim" --model 8a --trace >"$work/sim.out" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
dev=$(head -1 "$work/sim.out")
[ -c "$dev" ] || fail "zarvo-sim gave no device: $dev"

read -r rfc raw < <(free_ports 2)
{
    connection rfc "telnet(rfc2217),tcp,127.0.0.1,$rfc" "$dev"
    connection raw "tcp,127.0.0.1,$raw" "$dev"
} >"$work/ser2net.yaml"
start_ser2net "$work/ser2net.yaml" "$work/ser2net.log" "$rfc" "$raw"

"$cli" read --no-history "$dev" "$work/direct.rkx4a8a" >/dev/null || fail "direct read"
for port in "rfc2217://127.0.0.1:$rfc" "tcp://127.0.0.1:$raw"; do
    from=$(($(wc -l <"$work/sim.out") + 1))
    "$cli" read --no-history "$port" "$work/far.rkx4a8a" >"$work/out" 2>&1 || fail "read through $port: $(cat "$work/out")"
    grep -qx 'Modell: Zarvo BOS 8a' "$work/out" || fail "$port: not identified: $(cat "$work/out")"
    cmp -s "$work/far.rkx4a8a" "$work/direct.rkx4a8a" || fail "the read through $port differs from the direct read"
    tail -n +"$from" "$work/sim.out" >"$work/trace"
    awk -v registers=160 -f "$here/read_pacing.awk" "$work/trace" >/dev/null \
        || fail "the read through $port is not paced at the console as on a cable"
done
echo "ok"
