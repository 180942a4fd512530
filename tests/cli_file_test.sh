#!/usr/bin/env bash
# zarvo-cli on configuration files: the decoded show, diff in words and by
# register, and the printable report, whose PDF text must hold every feature
# heading and the header fields, in the font the program carries (also on a
# system without fonts), without a display and, where Qt's platform plugin is
# missing, refused with a message instead of a crash.
# Usage: cli_file_test.sh ZARVO_CLI FIXTURE
set -euo pipefail
cli=$1 fixture=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v pdftotext >/dev/null || fail "pdftotext is missing (Debian package poppler-utils)"

# An 8a file with board and FMS: the fixture's base block with the board header and block.
{
    printf 'WithKF F\r\n'
    sed -n '2,161p' "$fixture"
    for n in $(seq 256 415); do printf 'R%03X 0A\r\n' "$n"; done
    sed -n '162,$p' "$fixture"
} >"$work/full.rkx4a8a"

# ---- show: a few lines a technician looks for, and 80 columns
"$cli" show "$fixture" >"$work/show.out" || fail "show exited with $?"
while IFS= read -r line; do
    grep -qxF -- "$line" "$work/show.out" || fail "show lacks: $line"
done <<'LINES'
Zarvo BOS 8a, Optionen: keine, Prüfsumme 41F9149C
Aktivierung
  Busy-Leitung wird aktiviert bei Anwahl von
    Kreis 1-8 ...................................... an: 2, 4
  Lautsprecher bleibt aktiv bei abgehobenem Hörer .. aus
LINES
[ "$(awk '{ print length($0) }' "$work/show.out" | sort -n | tail -1)" -le 80 ] || fail "show is wider than 80 columns"
# Into files first: grep -q leaves a pipe early, and the writer's SIGPIPE would fail the pipeline.
"$cli" show --model 4a "$fixture" >"$work/show4a.out"
grep -qxF '    Kreis 1-4 ...................................... an: 2, 4' "$work/show4a.out" || fail "show --model 4a"
row=$(grep -E '^R02[0-9A-F] ' "$fixture" | cut -c6-7 | tr -d '\r' | tr '\n' ' ')
"$cli" show --registers "$fixture" >"$work/registers.out"
grep -qx "020: ${row% }" "$work/registers.out" || fail "show --registers lacks 020: $row"
# With --meanings one register a line and what it holds; without, as before.
"$cli" show --registers --meanings "$fixture" >"$work/meanings.out"
[ "$(wc -l <"$work/meanings.out")" = 162 ] || fail "show --registers --meanings: $(wc -l <"$work/meanings.out") lines"
grep -qx "09F: $(grep '^R09F' "$fixture" | cut -c6-7)  nicht belegt" "$work/meanings.out" || fail "show --meanings 09F"
grep -qx "053: $(grep '^R053' "$fixture" | cut -c6-7)  Muting: Hörer und LS stumm ohne Träger, Kreis 1-8" \
    "$work/meanings.out" || fail "show --meanings 053"

# ---- diff: cases of FILE2 made by sed from the fixture: expected exit code and output
check_diff() { # name, sed script, expected exit, expected output
    sed "$2" "$fixture" >"$work/b.rkx4a8a"
    set +e
    "$cli" diff "$fixture" "$work/b.rkx4a8a" >"$work/diff.out" 2>&1
    local status=$?
    set -e
    [ "$status" = "$3" ] || fail "diff $1: exit $status"
    [ "$(cat "$work/diff.out")" = "$4" ] || fail "diff $1: $(cat "$work/diff.out")"
}
check_diff "same" 's/x/x/' 0 'Keine Abweichung.'
check_diff "one box" 's/^R02B 0A/R02B 0B/' 1 "Aktivierung › Busy-Leitung wird aktiviert bei Anwahl von › Kreis 1: aus → an
R02B 0A 0B"
check_diff "no editor shows it" 's/^R09F ../R09F 77/' 1 "R09F $(grep '^R09F' "$fixture" | cut -c6-7) 77"
sed 's/^R09F ../R09F 77/' "$fixture" >"$work/b.rkx4a8a"
"$cli" diff --meanings "$fixture" "$work/b.rkx4a8a" >"$work/diff.out" && fail "diff --meanings: exit 0"
[ "$(cat "$work/diff.out")" = "R09F $(grep '^R09F' "$fixture" | cut -c6-7) 77  nicht belegt" ] \
    || fail "diff --meanings: $(cat "$work/diff.out")"

# ---- hand-edited files: one line deleted, one appended: read by position as before,
# with a warning for the first lines whose label names another register, then a count.
{ sed -n '1,10p' "$fixture"; sed -n '12,$p' "$fixture"; printf 'R2FF 00\r\n'; } >"$work/shifted.rkx4a8a"
"$cli" show --registers "$work/shifted.rkx4a8a" >/dev/null 2>"$work/warn.err" || fail "show of a shifted file"
[ "$(wc -l <"$work/warn.err")" = 4 ] || fail "warnings: $(cat "$work/warn.err")"
grep -qF 'Zeile 11 ist mit „R00A“ bezeichnet, wird aber als Register 009 gelesen' "$work/warn.err" \
    || fail "warning: $(head -1 "$work/warn.err")"
grep -qF '148 weitere Zeilen mit abweichender Bezeichnung.' "$work/warn.err" || fail "count: $(tail -1 "$work/warn.err")"
"$cli" show "$fixture" 2>"$work/clean.err" >/dev/null && [ ! -s "$work/clean.err" ] || fail "a clean file warned"

# A file that cannot be read is named (for diff: which of the two).
set +e
"$cli" diff "$fixture" "$work/none.rkx4a8a" >/dev/null 2>"$work/none.err"; status=$?
set -e
[ "$status" = 1 ] && grep -qx "Datei: $work/none.rkx4a8a" "$work/none.err" || fail "unreadable file: $(cat "$work/none.err")"

# ---- report: PDF and HTML
"$cli" report "$work/full.rkx4a8a" -o "$work/report.pdf" 2>/dev/null || fail "report exited with $?"
# The text extractor gives the font's ligatures as such; read them as letters.
pdftotext -layout "$work/report.pdf" - | sed 's/ﬁ/fi/g; s/ﬂ/fl/g' >"$work/report.txt"
while IFS= read -r heading; do
    grep -qF -- "$heading" "$work/report.txt" || fail "report lacks the heading: $heading"
done <<'HEADINGS'
Konfigurationsbericht Zarvo BOS 8a
Koppelfeldplatine, Option FMS
full.rkx4a8a
Aktivierung
Reaktionen
Kreisauswahl
Lautsprecher › Muting
Hörkapseln
RX-NF-Ausgänge und Muting-Ausgänge › Mutingausgänge
Mikrofonansteuerung/Headseterkennung
Optokoppler
TETRA-Funktion
Monitorstatus
Tastenaktivierung/-deaktivierung
Sprechkreiszuordnung
Lautsprecher-Einschaltdauer bei DEC1
Tonbandsteuerung
Steuerungsparameter
Überleitkreise
FMS-Telegramme senden (Option)
HEADINGS
grep -q "$(date +%d.%m.%Y)" "$work/report.txt" || fail "report lacks the date"
checksum=$("$cli" show "$work/full.rkx4a8a" | sed -n '1s/.*Prüfsumme //p')
[ -n "$checksum" ] && grep -qF "$checksum" "$work/report.txt" || fail "report lacks the checksum $checksum"
[ "$(pdfinfo "$work/report.pdf" | awk '/^Page size/ { print $3, $5 }')" = "595 842" ] || fail "report is not A4"
pages=$(pdfinfo "$work/report.pdf" | awk '/^Pages/ { print $2 }')
grep -qE "^ +$pages$" "$work/report.txt" || fail "no page number on the last page"
"$cli" report "$fixture" -o "$work/report.html" && grep -q '<h2>Tonbandsteuerung</h2>' "$work/report.html" \
    || fail "report as HTML"

# ---- the report's own font, and no display or box whatever Qt finds
# The font the program carries is embedded (regular, bold, oblique), also where
# the system has no font at all (a fontconfig without font folders).
fonts() { pdffonts "$1" | awk 'NR > 2 { print $1, $(NF-4) }' | sort | tr '\n' ' '; }
expected_fonts="DejaVuSans yes DejaVuSans-Bold yes DejaVuSans-Oblique yes "
[ "$(fonts "$work/report.pdf")" = "$expected_fonts" ] || fail "report fonts: $(fonts "$work/report.pdf")"
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s/fc</cachedir></fontconfig>\n' "$work" >"$work/fonts.conf"
FONTCONFIG_FILE=$work/fonts.conf "$cli" report "$work/full.rkx4a8a" -o "$work/nofonts.pdf" 2>/dev/null \
    || fail "report on a system without fonts exited with $?"
[ "$(fonts "$work/nofonts.pdf")" = "$expected_fonts" ] || fail "report without system fonts: $(fonts "$work/nofonts.pdf")"
# The same words (where they sit may differ by a fraction of a point: fontconfig
# hints the system's fonts as its configuration says, the bare one not).
words() { pdftotext "$1" - | tr -s '[:space:]' '\n' | LC_ALL=C sort; }
words "$work/report.pdf" >"$work/report.words"
words "$work/nofonts.pdf" >"$work/nofonts.words"
cmp -s "$work/nofonts.words" "$work/report.words" \
    || fail "the report without system fonts reads differently: $(diff "$work/report.words" "$work/nofonts.words" | head -8)"
# The report never asks for a display, whatever the environment names.
QT_QPA_PLATFORM=xcb DISPLAY=:99 WAYLAND_DISPLAY= "$cli" report "$fixture" -o "$work/xcb.pdf" 2>/dev/null \
    || fail "report with QT_QPA_PLATFORM=xcb and no display exited with $?"
# Without Qt's platform plugins (a qt.conf beside a copy of the program points
# elsewhere) the PDF is refused on stderr with exit code 1; the HTML needs none.
mkdir "$work/noplugins"
cp "$cli" "$work/noplugins/"
printf '[Paths]\nPlugins=%s/none\n' "$work" >"$work/noplugins/qt.conf"
set +e
"$work/noplugins/$(basename "$cli")" report "$fixture" -o "$work/noplugins.pdf" >/dev/null 2>"$work/noplugins.err"
status=$?
set -e
[ "$status" = 1 ] && [ ! -e "$work/noplugins.pdf" ] || fail "report without platform plugins: exit $status"
grep -q '^Der PDF-Bericht braucht das Qt-Plattform-Plugin „offscreen“' "$work/noplugins.err" \
    || fail "report without platform plugins: $(cat "$work/noplugins.err")"
"$work/noplugins/$(basename "$cli")" report "$fixture" -o "$work/noplugins.html" 2>/dev/null \
    && grep -q '<h2>Tonbandsteuerung</h2>' "$work/noplugins.html" || fail "HTML report without platform plugins"

# A report that cannot be written leaves no file; a wrong call is told so.
set +e
"$cli" report "$fixture" -o "$work/missing/x.pdf" 2>/dev/null; status=$?
"$cli" report "$fixture" -o "$work/x.txt" 2>/dev/null; usage=$?
set -e
[ "$status" = 1 ] && [ ! -e "$work/missing/x.pdf" ] || fail "unwritable report: exit $status"
[ "$usage" = 2 ] && [ ! -e "$work/x.txt" ] || fail "report to .txt: exit $usage"
echo "cli files: ok"
