#!/usr/bin/env bash
# Consoles behind a serial device server: Debian's ser2net on the loopback
# interface, started here in front of three zarvo-sim consoles, once with
# telnet(rfc2217), once raw, once plain Telnet without the COM port option.
# Reads through the server are byte for byte the direct reads of the same
# consoles and paced at the console as on a cable; a read of three consoles
# behind three ports; a send, and a change send with its check; the history
# names the port as typed; a refused port, an unknown host and a server
# stopped in the middle of a read (like a pulled cable) say so in German and
# leave nothing behind.
# Usage: cli_network_test.sh ZARVO_SIM ZARVO_CLI FIXTURE
set -euo pipefail
sim=$1 cli=$2 fixture=$3
here=$(dirname "$0")
work=$(mktemp -d)
pids=()
ser2net_pid=
. "$here/device_server.sh"
trap 'stop_ser2net; kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v ser2net >/dev/null || fail "ser2net is missing (Debian package ser2net)"
export XDG_DATA_HOME=$work/data

# shellcheck source=start_sim.sh
. "$(dirname "$0")/start_sim.sh" # start_sim NAME ARGS...: the device in $dev
# Three consoles that hold different values, so that a file read from the wrong
# one shows (each in a file of its own: the simulator saves what it was sent).
cp "$fixture" "$work/a.rkx4a8a"
sed -E $'s/^R024 ..\r$/R024 5C\r/' "$fixture" >"$work/c.rkx4a8a"
start_sim a --model 8a --file "$work/a.rkx4a8a"; a=$dev
start_sim b --model 4a; b=$dev
start_sim c --model 8a --file "$work/c.rkx4a8a"; c=$dev
run() { set +e; "$cli" "$@" >"$work/out" 2>"$work/err"; status=$?; set -e; }
row() { "$cli" history | sed -n "$(($1 + 2))p"; }
# The sim's trace from line N on, when the read of a test began.
lines() { wc -l <"$work/$1.out"; }
paced() { # SIM FROM-LINE REGISTERS
    tail -n +"$2" "$work/$1.out" >"$work/trace"
    awk -v registers="$3" -f "$here/read_pacing.awk" "$work/trace" >/dev/null \
        || fail "the read through the server is not paced as the console needs: $(awk -v registers="$3" -f "$here/read_pacing.awk" "$work/trace")"
}

read -r rfc raw plain rfc_b none < <(free_ports 5)
{
    connection rfc "telnet(rfc2217),tcp,127.0.0.1,$rfc" "$a"
    connection raw "tcp,127.0.0.1,$raw" "$c"
    connection plain "telnet,tcp,127.0.0.1,$plain" "$a"
    connection rfcb "telnet(rfc2217),tcp,127.0.0.1,$rfc_b" "$b"
} >"$work/ser2net.yaml"
start_ser2net "$work/ser2net.yaml" "$work/ser2net.log" "$rfc" "$raw" "$plain" "$rfc_b"

# What the consoles hold, read straight from their pseudo-terminals.
"$cli" read --no-history "$a" "$b" "$c" --into "$work/direct" >/dev/null || fail "direct reads"
direct() { ls "$work/direct/$(echo "${1#/dev/}" | tr / -)"_*.rkx4a8a; }

# RFC 2217: the same bytes, the same pacing at the console, the port in the history as typed.
from=$(($(lines a) + 1))
run read "rfc2217://127.0.0.1:$rfc" "$work/rfc.rkx4a8a"
[ "$status" = 0 ] && [ ! -s "$work/err" ] || fail "read through RFC 2217: exit $status, $(cat "$work/out" "$work/err")"
cmp -s "$work/rfc.rkx4a8a" "$(direct "$a")" || fail "the read through RFC 2217 differs from the direct read"
paced a "$from" 160
row 1 | grep -qE " gelesen +8a +KRTX8a V3\.07 12\.03\.2004 +rfc2217://127\.0\.0\.1:$rfc$" || fail "history: $(row 1)"

# Three consoles behind three ports at once: raw (by a name with two addresses,
# of which ::1 refuses), RFC 2217, and plain Telnet, whose server takes no
# settings: one warning, and the read goes on.
from=$(($(lines c) + 1))
run read "socket://localhost:$raw" "rfc2217://127.0.0.1:$rfc_b" "rfc2217://127.0.0.1:$plain" --into "$work/fleet"
[ "$status" = 0 ] || fail "read of three ports: exit $status, $(cat "$work/out" "$work/err")"
[ "$(cat "$work/err")" = "Warnung (rfc2217://127.0.0.1:$plain): Der Geräteserver 127.0.0.1:$plain nimmt keine seriellen Einstellungen an (RFC 2217 abgelehnt); er muss selbst auf 19200 Baud, 8 Datenbits, keine Parität, 1 Stoppbit und keine Flusssteuerung eingestellt sein." ] \
    || fail "warnings of three ports: $(cat "$work/err")"
for pair in "socket-localhost-$raw:$c" "rfc2217-127.0.0.1-$rfc_b:$b" "rfc2217-127.0.0.1-$plain:$a"; do
    file=$(ls "$work/fleet/${pair%%:*}"_*.rkx4a8a) || fail "no file for ${pair%%:*}: $(cat "$work/out")"
    cmp -s "$file" "$(direct "${pair#*:}")" || fail "$file differs from the direct read of ${pair#*:}"
done
paced c "$from" 160
grep -qE "^socket://localhost:$raw +8a, KRTX8a V3\.07 12\.03\.2004 +gespeichert: " "$work/out" || fail "table: $(cat "$work/out")"

# A send to one console while another gets a change send, checked afterwards
# (its base: the read through the same port).
sed -E $'s/^R024 ..\r$/R024 33\r/; s/^R09F ..\r$/R09F E1\r/' "$(direct "$b")" >"$work/send.rkx4a8a"
"$cli" send "$work/send.rkx4a8a" "rfc2217://127.0.0.1:$rfc_b" --model 4a >"$work/send.out" 2>&1 &
sender=$!
sed -E $'s/^R031 ..\r$/R031 4B\r/' "$work/rfc.rkx4a8a" >"$work/change.rkx4a8a"
run send "$work/change.rkx4a8a" "rfc2217://127.0.0.1:$rfc" --changes
[ "$status" = 0 ] && [ "$(tail -1 "$work/out")" = "1 Register gesendet und geprüft." ] \
    || fail "change send: exit $status, $(cat "$work/out" "$work/err")"
[ "$(awk '$2 ~ /^P/ { print $2, $3 }' "$work/a.out")" = "P031 4B" ] || fail "the change send wrote: $(awk '$2 ~ /^P/' "$work/a.out")"
wait "$sender" || fail "send: $(cat "$work/send.out")"
[ "$(cat "$work/send.out")" = "160 Register gesendet." ] || fail "send: $(cat "$work/send.out")"
[ "$(awk '$2 ~ /^P/' "$work/b.out" | wc -l)" = 160 ] && grep -q ' P024 33$' "$work/b.out" && grep -q ' P09F E1$' "$work/b.out" \
    || fail "the send wrote: $(awk '$2 ~ /^P/' "$work/b.out" | head -3)"
row 1 | grep -qE " gesendet \(Änderungen\), geprüft .* rfc2217://127\.0\.0\.1:$rfc$" || row 2 | grep -qE " gesendet \(Änderungen\), geprüft .* rfc2217://127\.0\.0\.1:$rfc$" \
    || fail "history after the change send: $("$cli" history | head -4)"

# Failures before anything is sent.
entries=$(ls "$XDG_DATA_HOME/zarvo/verlauf" | wc -l)
run read "tcp://127.0.0.1:$none" "$work/refused.rkx4a8a"
[ "$status" = 1 ] && [ "$(cat "$work/err")" = "Port konnte nicht initialisiert werden!

Der Geräteserver 127.0.0.1:$none hat die Verbindung abgelehnt: Unter diesem Port nimmt er keine Verbindung an. Bitte Adresse und Port prüfen." ] \
    || fail "refused port: exit $status, $(cat "$work/err")"
run read "rfc2217://zarvo-test.invalid:4001" "$work/unknown.rkx4a8a"
[ "$status" = 1 ] && grep -qx 'Der Rechner „zarvo-test.invalid“ ist nicht bekannt. Bitte den Namen des Geräteservers und die Netzwerkverbindung prüfen.' "$work/err" \
    || fail "unknown host: exit $status, $(cat "$work/err")"

# The server switched off in the middle of a read: a pulled cable.
from=$(lines a)
"$cli" read "rfc2217://127.0.0.1:$rfc" "$work/cut.rkx4a8a" >"$work/cut.out" 2>"$work/cut.err" &
reader=$!
for _ in $(seq 100); do tail -n +"$from" "$work/a.out" | grep -q ' R020$' && break; sleep 0.05; done
stop_ser2net
set +e
wait "$reader"
status=$?
set -e
[ "$status" = 1 ] || fail "read cut off: exit $status, $(cat "$work/cut.out" "$work/cut.err")"
grep -qE '^Die Verbindung zum Zarvo ist unterbrochen: die Antwort auf „R0[0-9A-F]{2}“ konnte nicht gelesen werden\.$|^Die Verbindung zum Zarvo ist unterbrochen: der Befehl „R0[0-9A-F]{2}“ konnte nicht gesendet werden\.$' "$work/cut.err" \
    || fail "read cut off: $(cat "$work/cut.err")"
[ ! -e "$work/cut.rkx4a8a" ] || fail "a read cut off wrote its file"
[ "$(ls "$XDG_DATA_HOME/zarvo/verlauf" | wc -l)" = "$entries" ] || fail "a failed read was kept in the history"
echo "ok"
