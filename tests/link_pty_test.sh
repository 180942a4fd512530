#!/usr/bin/env bash
# End to end over a real pseudo-terminal: zarvo-cli reads zarvo-sim (base block
# only, so it stays short), sends a changed file back, the simulator's EEPROM
# file shows the change and a verify finds the console as sent; a simulator that
# hangs up mid-read and mid-send ends both at once with the German message.
# ports --json and verify --json are read back with jq.
# Each read and send is kept in the history, in a data folder of the test's own;
# a history that cannot be written leaves a send's output and exit code as they
# were, and a read whose file cannot be written says where it is kept.
# Usage: link_pty_test.sh ZARVO_SIM ZARVO_CLI
set -euo pipefail
sim=$1 cli=$2
work=$(mktemp -d)
trap 'kill "$pid" ${pulled:-} 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
command -v jq >/dev/null || fail "jq is missing (Debian package jq)"
export XDG_DATA_HOME=$work/data
history=$XDG_DATA_HOME/zarvo/verlauf
entries() { ls "$history"/*.rkx4a8a 2>/dev/null | wc -l; }
row() { "$cli" history | sed -n "$(($1 + 2))p"; } # entry N of the list

"$sim" --model 8a --file "$work/eeprom.rkx4a8a" --trace >"$work/sim.out" 2>&1 &
pid=$!
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
dev=$(head -1 "$work/sim.out")
[ -c "$dev" ] || fail "zarvo-sim gave no device: $dev"
"$cli" ports | grep -qx "$dev" || fail "the port list does not offer the simulator"

"$cli" read "$dev" "$work/read.rkx4a8a" >"$work/read.out" || fail "read exited with $?"
grep -qx 'Version:  KRTX8a V3.07 12.03.2004' "$work/read.out" || fail "version: $(cat "$work/read.out")"
grep -qx 'Modell: Zarvo BOS 8a' "$work/read.out" || fail "model: $(cat "$work/read.out")"
grep -q $'^R024 01\r$' "$work/read.rkx4a8a" || fail "register 024 not read as the factory value"
grep -q $'^R09F 00\r$' "$work/read.rkx4a8a" || fail "register 09F missing"
! grep -q '^R100 ' "$work/read.rkx4a8a" || fail "board registers written without a board"
[ "$(entries)" = 1 ] || fail "a read kept $(entries) entries"
row 1 | grep -qE '^ 1  [0-9.]+ [0-9:]+ +gelesen +8a +KRTX8a V3.07 12.03.2004 +pts/' || fail "history: $(row 1)"
"$cli" history restore 1 "$work/restored.rkx4a8a" >/dev/null || fail "history restore exited with $?"
cmp -s "$work/restored.rkx4a8a" "$work/read.rkx4a8a" || fail "the entry is not what was read"

# The simulator saw the commands of a read in order.
sed -n '2,5p' "$work/sim.out" | awk '{ print $2 }' | tr '\n' ' ' | grep -qx '\$K7 R100 F R000 ' \
    || fail "command order: $(sed -n '2,5p' "$work/sim.out")"

awk -v registers=160 -f "$(dirname "$0")/read_pacing.awk" "$work/sim.out" >/dev/null \
    || fail "the read is not paced as the console needs: $(awk -v registers=160 -f "$(dirname "$0")/read_pacing.awk" "$work/sim.out")"

sed -E $'s/^R024 ..\r$/R024 5C\r/; s/^R09F ..\r$/R09F E1\r/' "$work/read.rkx4a8a" >"$work/send.rkx4a8a"
"$cli" send "$work/send.rkx4a8a" "$dev" >/dev/null || fail "send exited with $?"
for _ in $(seq 30); do grep -q $'^R09F E1\r$' "$work/eeprom.rkx4a8a" 2>/dev/null && break; sleep 0.1; done
grep -q $'^R024 5C\r$' "$work/eeprom.rkx4a8a" || fail "register 024 not sent"
grep -q $'^R09F E1\r$' "$work/eeprom.rkx4a8a" || fail "register 09F not sent"
# The send identified the console first, so its entry knows model and version.
row 1 | grep -qE ' gesendet, nicht geprüft +8a +KRTX8a V3\.07 12\.03\.2004 +pts/' || fail "history after send: $(row 1)"
set +e
"$cli" history diff 1 >"$work/hdiff.out"
status=$?
set -e
[ "$status" = 1 ] || fail "history diff of read and sent gave exit code $status"
[ "$(grep '^R' "$work/hdiff.out" | awk '{ print $1, $3 }' | tr '\n' ' ')" = "R024 5C R09F E1 " ] \
    || fail "history diff: $(cat "$work/hdiff.out")"

# diff names the two changed registers after the settings they change (exit 1);
# verify finds the console as sent (exit 0).
set +e
"$cli" diff "$work/read.rkx4a8a" "$work/send.rkx4a8a" >"$work/diff.out"
status=$?
set -e
[ "$status" = 1 ] || fail "diff of different files gave exit code $status"
[ "$(grep '^R' "$work/diff.out" | awk '{ print $1, $3 }' | tr '\n' ' ')" = "R024 5C R09F E1 " ] \
    || fail "diff: $(cat "$work/diff.out")"
[ "$(sed -n 1p "$work/diff.out" | grep -c '^Kreisauswahl › .*: .* → ')" = 1 ] || fail "diff: no decoded line first: $(cat "$work/diff.out")"
"$cli" verify --no-history "$work/send.rkx4a8a" "$dev" >"$work/verify.out" 2>&1 \
    || fail "verify after send: $(cat "$work/verify.out")"
grep -qx 'Keine Abweichung.' "$work/verify.out" || fail "verify: $(cat "$work/verify.out")"
[ "$(entries)" = 2 ] || fail "verify --no-history kept an entry"

# --json: the simulator is in the port list; verify's document names the port and
# the console as read, with nothing else on stdout; a changed file gives the exit
# code and register lines of the text; a missing port leaves stdout empty.
"$cli" ports --json >"$work/ports.json"
jq -e --arg dev "$dev" 'any(.ports[]; .path == $dev and .name == ($dev | ltrimstr("/dev/")))' "$work/ports.json" \
    >/dev/null || fail "ports --json: $(cat "$work/ports.json")"
"$cli" verify --json --no-history "$work/send.rkx4a8a" "$dev" >"$work/verify.json" || fail "verify --json exited with $?"
jq -e --arg dev "$dev" '.format == "zarvo-cli/1" and .equal and .settings == [] and .registers == [] and .port == $dev
    and .console == {model: "8a", board: false, fms: false, version: "KRTX8a V3.07 12.03.2004"}' "$work/verify.json" \
    >/dev/null || fail "verify --json: $(cat "$work/verify.json")"
sed -E $'s/^R024 ..\r$/R024 33\r/' "$work/send.rkx4a8a" >"$work/changed.rkx4a8a"
set +e
"$cli" verify --no-history "$work/changed.rkx4a8a" "$dev" >"$work/changed.out" 2>/dev/null
text=$?
"$cli" verify --no-history "$work/changed.rkx4a8a" "$dev" --json >"$work/changed.json" 2>/dev/null
json=$?
"$cli" verify --json --no-history "$work/send.rkx4a8a" /dev/ttyZarvoMissing >"$work/missing.json" 2>"$work/missing.err"
missing=$?
set -e
[ "$text" = 1 ] && [ "$json" = 1 ] || fail "verify of a changed file: exit $text, with --json $json"
jq -e '(.equal | not) and .registers == [{address: "024", old: "33", new: "5C"}]
    and .settings[0].feature == "Kreisauswahl"' "$work/changed.json" >/dev/null \
    || fail "verify --json of a changed file: $(cat "$work/changed.json")"
[ "$(jq -r '.registers[] | "R\(.address) \(.old) \(.new)"' "$work/changed.json")" \
    = "$(grep -E '^R[0-9A-F]{3} ' "$work/changed.out")" ] || fail "verify: text and --json differ"
[ "$missing" = 1 ] && [ ! -s "$work/missing.json" ] && grep -q 'Port konnte nicht initialisiert werden!' "$work/missing.err" \
    || fail "verify --json of a missing port: exit $missing, $(cat "$work/missing.json" "$work/missing.err")"
[ "$(entries)" = 2 ] || fail "verify --json --no-history kept an entry"

# A read whose file cannot be written: exit code 1, and the read is not lost.
set +e
"$cli" read "$dev" "$work/no-folder/x.rkx4a8a" >/dev/null 2>"$work/unsaved.err"
status=$?
set -e
[ "$status" = 1 ] || fail "read into a missing folder gave exit code $status"
kept=$(sed -n 3p "$work/unsaved.err" | sed 's/^  //')
[ "$(sed -n '1,2p;4p' "$work/unsaved.err")" = "Datei konnte nicht gespeichert werden.
Die gelesenen Einstellungen sind im Verlauf gespeichert:
zarvo-cli history restore 1 DATEI schreibt sie in eine andere Datei." ] || fail "unsaved read: $(cat "$work/unsaved.err")"
cmp -s "$kept" "$work/send.rkx4a8a" || fail "the unsaved read (the console as sent) is not in $kept"

# A full disk (a file-size limit breaks the entry's write half-way): the send's
# output and exit code as always, and one warning.
(
    trap '' XFSZ
    ulimit -f 2
    "$cli" send "$work/send.rkx4a8a" "$dev" >"$work/full.out" 2>"$work/full.err"
) || fail "send with a full history exited with $?"
[ "$(cat "$work/full.out")" = "160 Register gesendet." ] || fail "send with a full history: $(cat "$work/full.out")"
grep -q "^Warnung: Der Verlauf konnte nicht geschrieben werden (Ordner: $history): Die Datei .* kann nicht geschrieben werden (Datenträger voll?)" \
    "$work/full.err" || fail "full history: $(cat "$work/full.err")"
[ "$(wc -l <"$work/full.err")" = 1 ] || fail "full history: $(cat "$work/full.err")"
[ "$(entries)" = 3 ] || fail "a failed entry was listed"

# A port that is not there: exit code 1 with the German message.
set +e
"$cli" read /dev/ttyZarvoMissing "$work/x.rkx4a8a" 2>"$work/err.out"
status=$?
set -e
[ "$status" = 1 ] || fail "missing port gave exit code $status"
grep -q 'Port konnte nicht initialisiert werden!' "$work/err.out" || fail "no message for a missing port"
# A pulled cable: a simulator that hangs up after a few commands ends a read and
# a send at once with the German message and exit code 1; the read writes no file.
for what in read send; do
    # A file of its own for each simulator: the shell may start it only after
    # the first look at the file, which must not find the last one's device.
    "$sim" --model 8a --hang-up-after 30 >"$work/pulled-$what.out" 2>/dev/null &
    pulled=$!
    for _ in $(seq 50); do [ -s "$work/pulled-$what.out" ] && break; sleep 0.1; done
    pulledDev=$(head -1 "$work/pulled-$what.out")
    set +e
    if [ "$what" = read ]; then
        "$cli" read "$pulledDev" "$work/pulled.rkx4a8a" >/dev/null 2>"$work/pulled.err"
    else
        "$cli" send "$work/send.rkx4a8a" "$pulledDev" >/dev/null 2>"$work/pulled.err"
    fi
    status=$?
    set -e
    # The simulator ends once it has hung up; one that was never reached would wait for ever.
    for _ in $(seq 50); do kill -0 "$pulled" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pulled" 2>/dev/null && fail "$what never reached the pulled simulator: $(cat "$work/pulled.err")"
    wait "$pulled" || fail "the pulled simulator exited with $?"
    [ "$status" = 1 ] || fail "$what over a pulled cable gave exit code $status"
    grep -q '^Die Verbindung zum Zarvo ist unterbrochen: ' "$work/pulled.err" \
        || fail "$what over a pulled cable: $(cat "$work/pulled.err")"
done
[ ! -e "$work/pulled.rkx4a8a" ] || fail "a broken read wrote its file"
# The broken read is not kept, the broken send is, with where it broke off.
[ "$(entries)" = 4 ] || fail "after a broken read and send: $(entries) entries"
row 1 | grep -qE ' gesendet, abgebrochen bei Register [0-9A-F]{3} ' || fail "broken send: $(row 1)"
set +e
"$sim" --hang-up-after 0 >/dev/null 2>&1
status=$?
set -e
[ "$status" = 2 ] || fail "zarvo-sim --hang-up-after 0 gave exit code $status"

echo "pty end-to-end: ok"
