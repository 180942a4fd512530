#!/usr/bin/env bash
# zarvo-cli history on a history folder made here as the program makes it (a
# configuration file and its description per entry): the list, show, diff and
# restore, with their exit codes and messages, as a table.
# Usage: cli_history_test.sh ZARVO_CLI FIXTURE
set -euo pipefail
cli=$1 fixture=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The per-user data folder of the platform, here one of the test's own.
export XDG_DATA_HOME=$work/data
folder=$XDG_DATA_HOME/zarvo/verlauf

"$cli" history >"$work/empty.out" || fail "history of no folder exited with $?"
[ "$(cat "$work/empty.out")" = "Verlauf: $folder
Keine Einträge." ] || fail "empty history: $(cat "$work/empty.out")"

# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/history_entry.sh"
entry 2026-12-13_09-00-00_gelesen_4a 's/x/x/' "Vorgang: gelesen" "Modell: 4a" "Koppelfeldplatine: nein" \
    "Option FMS: nein" "Version:  KRTX4a V3.07 12.03.2004" "Port: ttyUSB0"
entry 2026-12-13_09-30-00_gesendet-abgebrochen_4a 's/^R02B 0A/R02B 0B/' \
    "Vorgang: gesendet, abgebrochen bei Register 05A" "Modell: 4a" "Koppelfeldplatine: nein" "Option FMS: nein" \
    "Version: " "Port: ttyUSB0"
# Two in one second: the later has the number.
entry 2026-12-13_10-00-00_gelesen_4a 's/x/x/' "Vorgang: gelesen" "Modell: 4a" "Port: ttyS0"
entry 2026-12-13_10-00-00_gelesen_4a_2 's/^R09F ../R09F 77/' "Vorgang: gelesen" "Modell: 4a" "Port: ttyS0"
# Not entries: another name, and an entry's half-written description.
cp "$fixture" "$folder/meine-sicherung.rkx4a8a"
printf 'Vorgang: gelesen\r\n' >"$folder/2026-12-13_11-00-00_gelesen_4a.txt"

"$cli" history >"$work/list.out" || fail "history exited with $?"
[ "$(cat "$work/list.out")" = "Verlauf: $folder
Nr  Datum und Zeit       Vorgang                                 Modell und Optionen  Version                  Port
 1  13.12.2026 10:00:00  gelesen                                 4a                   —                        ttyS0
 2  13.12.2026 10:00:00  gelesen                                 4a                   —                        ttyS0
 3  13.12.2026 09:30:00  gesendet, abgebrochen bei Register 05A  4a                   —                        ttyUSB0
 4  13.12.2026 09:00:00  gelesen                                 4a                   KRTX4a V3.07 12.03.2004  ttyUSB0" ] \
    || fail "history: $(cat "$work/list.out")"

# ---- command, expected exit code, expected stdout (first line), expected stderr
check() { # name, expected exit, expected stdout, expected stderr, arguments...
    local name=$1 exit=$2 out=$3 err=$4
    shift 4
    set +e
    "$cli" "$@" >"$work/out" 2>"$work/err"
    local status=$?
    set -e
    [ "$status" = "$exit" ] || fail "$name: exit $status, $(cat "$work/out" "$work/err")"
    [ -z "$out" ] || [ "$(cat "$work/out")" = "$out" ] || fail "$name: stdout $(cat "$work/out")"
    [ "$(cat "$work/err")" = "$err" ] || fail "$name: stderr $(cat "$work/err")"
}
check "diff with the one before" 1 "R09F $(grep '^R09F' "$fixture" | cut -c6-7) 77" "" history diff 1
check "diff of two entries" 1 "Aktivierung › Busy-Leitung wird aktiviert bei Anwahl von › Kreis 1: aus → an
R02B 0A 0B" "" history diff 4 3
check "diff of equal entries" 0 "Keine Abweichung." "" history diff 4 2
check "diff with a file" 0 "Keine Abweichung." "" history diff 3 "$folder/2026-12-13_09-30-00_gesendet-abgebrochen_4a.rkx4a8a"
check "diff of the oldest" 1 "" "Eintrag 4 ist der älteste; es gibt keinen früheren zum Vergleich." history diff 4
check "no such entry" 1 "" "Kein Eintrag 5 im Verlauf (4 Einträge)." history show 5
check "not a number" 1 "" "Kein Eintrag x im Verlauf (4 Einträge)." history restore x "$work/r.rkx4a8a"
check "diff with a missing file" 1 "" "Datei konnte nicht gelesen werden.
Datei: $work/missing.rkx4a8a" history diff 1 "$work/missing.rkx4a8a"
check "wrong command line" 2 "" "Aufruf: zarvo-cli history [show N | diff N [M|DATEI] | restore N DATEI]" history \
    restore 1
check "restore" 0 "Eintrag 3 gespeichert in: $work/r.rkx4a8a" "" history restore 3 "$work/r.rkx4a8a"
cmp -s "$work/r.rkx4a8a" "$folder/2026-12-13_09-30-00_gesendet-abgebrochen_4a.rkx4a8a" || fail "restore: other bytes"
check "restore where no file can be" 1 "" "Datei konnte nicht gespeichert werden." history restore 3 "$work/r.rkx4a8a/x"

"$cli" history show 3 >"$work/show.out" || fail "history show exited with $?"
head -6 "$work/show.out" >"$work/head.out"
[ "$(cat "$work/head.out")" = "Datei: $folder/2026-12-13_09-30-00_gesendet-abgebrochen_4a.rkx4a8a
Zeit: 13.12.2026 09:30:00
Vorgang: gesendet, abgebrochen bei Register 05A
Modell und Optionen: 4a
Version: —
Port: ttyUSB0" ] || fail "history show: $(cat "$work/head.out")"
grep -qxF '    Kreis 1-4 ...................................... an: 1, 2, 4' "$work/show.out" \
    || fail "history show decodes as a 4a: $(grep 'Kreis 1-' "$work/show.out" | head -2)"

# Nothing in the folder was changed or removed.
[ "$(ls "$folder" | wc -l)" = 10 ] || fail "the folder changed: $(ls "$folder")"
echo "cli history: ok"
