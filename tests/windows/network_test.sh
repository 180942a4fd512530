#!/usr/bin/env bash
# zarvo-cli.exe under Wine through a serial device server on the Linux side:
# Debian's ser2net on the loopback interface in front of zarvo-sim. Reads
# through RFC 2217 and raw TCP (by a name) byte for byte equal to a native
# read of the same simulator and paced as the console needs it; a refused
# port and an unknown host in German.
# Usage: network_test.sh ZARVO_SIM ZARVO_CLI WINE_RUN ZARVO_CLI_EXE
# (WINEPREFIX: the prefix wine-run uses, exported by the caller.)
set -euo pipefail
sim=$1 cli=$2 wine_run=$3 exe=$4
: "${WINEPREFIX:?the Wine prefix of wine-run}"
tests=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
pids=()
ser2net_pid=
. "$tests/device_server.sh"
trap 'stop_ser2net; kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v ser2net >/dev/null || fail "ser2net is missing (Debian package ser2net)"
export XDG_DATA_HOME=$work/data
echo "== zarvo-cli.exe through ser2net on the Linux side"

"$sim" --model 8a --trace >"$work/sim.out" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
dev=$(head -1 "$work/sim.out")
[ -c "$dev" ] || fail "zarvo-sim gave no device: $dev"
read -r rfc raw none < <(free_ports 3)
{
    connection rfc "telnet(rfc2217),tcp,127.0.0.1,$rfc" "$dev"
    connection raw "tcp,127.0.0.1,$raw" "$dev"
} >"$work/ser2net.yaml"
start_ser2net "$work/ser2net.yaml" "$work/ser2net.log" "$rfc" "$raw"

"$cli" read --no-history "$dev" "$work/native.rkx4a8a" >/dev/null || fail "native read exited with $?"
for port in "rfc2217://127.0.0.1:$rfc" "tcp://localhost:$raw"; do
    from=$(($(wc -l <"$work/sim.out") + 1))
    "$wine_run" "$exe" read --no-history "$port" "$work/wine.rkx4a8a" >"$work/read.out" 2>&1 \
        || fail "read through $port exited with $?: $(cat "$work/read.out")"
    cmp -s "$work/native.rkx4a8a" "$work/wine.rkx4a8a" || fail "the read through $port differs from the native read"
    tail -n +"$from" "$work/sim.out" >"$work/read.trace"
    awk -v registers=160 -f "$tests/read_pacing.awk" "$work/read.trace" >/dev/null \
        || fail "the read through $port is not paced as the console needs"
done

set +e
"$wine_run" "$exe" read --no-history "tcp://127.0.0.1:$none" "$work/x.rkx4a8a" >"$work/refused.out" 2>&1
refused=$?
"$wine_run" "$exe" read --no-history "rfc2217://zarvo-test.invalid:4001" "$work/x.rkx4a8a" >"$work/unknown.out" 2>&1
unknown=$?
set -e
[ "$refused" = 1 ] && tr -d '\r' <"$work/refused.out" | grep -qx "Der Geräteserver 127.0.0.1:$none hat die Verbindung abgelehnt: Unter diesem Port nimmt er keine Verbindung an. Bitte Adresse und Port prüfen." \
    || fail "refused port: exit $refused, $(cat "$work/refused.out")"
[ "$unknown" = 1 ] && tr -d '\r' <"$work/unknown.out" | grep -qx "Der Rechner „zarvo-test.invalid“ ist nicht bekannt. Bitte den Namen des Geräteservers und die Netzwerkverbindung prüfen." \
    || fail "unknown host: exit $unknown, $(cat "$work/unknown.out")"
[ ! -e "$work/x.rkx4a8a" ] || fail "a read that never began wrote a file"
