#!/usr/bin/env bash
# The Windows programs as they are handed out, run from their folder with
# nothing but what the folder holds (plain wine, no build folder on the path):
# every zarvo-cli.exe command that needs no console, each with its output and
# exit code equal to the Linux build's on the same files (show, diff, --json,
# the report as HTML and as PDF with its font embedded and the same text);
# ports, a read and a send over a COM port mapped to zarvo-sim, history. Each
# run has a time limit, so that a program waiting in a message box fails the
# test instead of stalling it.
#   installed: zarvo-prog.exe FILE opens its window with the file (a
#              screenshot of the X display goes to SCREENSHOT).
#   portable:  (a throwaway unpacked copy) without its offscreen plugin the PDF
#              report is refused on stderr with exit code 1, the HTML written.
# Usage: program_test.sh installed|portable FOLDER ZARVO_SIM ZARVO_CLI FIXTURE [SCREENSHOT]
# (WINEPREFIX etc. exported by the caller; DISPLAY set.)
set -euo pipefail
[ $# -ge 5 ] || { echo "usage: $0 installed|portable FOLDER ZARVO_SIM ZARVO_CLI FIXTURE [SCREENSHOT]" >&2; exit 2; }
mode=$1 folder=$(realpath "$2") sim=$(realpath "$3") cli=$(realpath "$4") fixture=$(realpath "$5") shot=${6:-}
: "${WINEPREFIX:?the Wine prefix the programs run in}"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL ($mode) $*" >&2; exit 1; }
ok() { echo "ok   ($mode) $*"; }
unset WINEPATH

# NAME: zarvo-cli.exe ARGS... in the test folder, output in NAME.out and
# NAME.err (without CR), its exit code in status.
cli_exe() {
    local name=$1 limit=$2
    shift 2
    status=0
    (cd "$work" && timeout "$limit" wine "$folder/zarvo-cli.exe" "$@" </dev/null >"$name.out" 2>"$name.err") || status=$?
    sed -i 's/\r$//' "$work/$name.out" "$work/$name.err"
    [ "$status" -ne 124 ] || fail "zarvo-cli.exe $*: still running after $limit s (waiting in a message box?)"
}

cp "$fixture" "$work/varied.rkx4a8a"
sed -E $'s/^R02B ..\r$/R02B 0B\r/; s/^R024 ..\r$/R024 5C\r/' "$fixture" >"$work/changed.rkx4a8a"

# ---- file commands: the same as on Linux
while IFS='|' read -r name arguments; do
    # shellcheck disable=SC2086
    cli_exe "$name" 60 $arguments
    native=0
    # shellcheck disable=SC2086
    (cd "$work" && "$cli" $arguments >"$name.native" 2>/dev/null) || native=$?
    [ "$status" = "$native" ] || fail "zarvo-cli.exe $arguments: exit code $status, on Linux $native: $(cat "$work/$name.err")"
    cmp -s "$work/$name.out" "$work/$name.native" ||
        fail "zarvo-cli.exe $arguments prints other than on Linux: $(diff "$work/$name.native" "$work/$name.out" | head -5)"
    ok "zarvo-cli.exe $arguments: exit code $status, output as on Linux ($(wc -l <"$work/$name.out") lines)"
done <<'CASES'
show|show varied.rkx4a8a
registers|show --registers --meanings varied.rkx4a8a
show-json|show --json varied.rkx4a8a
diff|diff varied.rkx4a8a changed.rkx4a8a
diff-json|diff --json varied.rkx4a8a changed.rkx4a8a
CASES

# ---- the report: HTML as on Linux; PDF in the built-in font, the same text as on Linux
cli_exe html 60 report varied.rkx4a8a -o bericht.html
[ "$status" = 0 ] || fail "report -o bericht.html: exit code $status: $(cat "$work/html.err")"
(cd "$work" && "$cli" report varied.rkx4a8a -o linux.html 2>/dev/null) || fail "Linux report -o linux.html"
cmp -s "$work/bericht.html" "$work/linux.html" || fail "the HTML report differs from Linux's"
ok "report -o bericht.html: exit code 0, the same HTML as on Linux"
# Qt's warnings on stderr as in a console window (Wine hands WINEQT_X to a
# Windows program as QT_X): the report has none, not even about a font folder.
export WINEQT_FORCE_STDERR_LOGGING=1
cli_exe pdf 60 report varied.rkx4a8a -o bericht.pdf
unset WINEQT_FORCE_STDERR_LOGGING
[ "$status" = 0 ] || fail "report -o bericht.pdf: exit code $status: $(cat "$work/pdf.err")"
[ ! -s "$work/pdf.err" ] || fail "report -o bericht.pdf wrote on stderr: $(cat "$work/pdf.err")"
(cd "$work" && "$cli" report varied.rkx4a8a -o linux.pdf 2>/dev/null) || fail "Linux report -o linux.pdf"
fonts() { pdffonts "$1" | awk 'NR > 2 { print $1, $(NF-4) }' | sort | tr '\n' ' '; }
[ "$(fonts "$work/bericht.pdf")" = "DejaVuSans yes DejaVuSans-Bold yes DejaVuSans-Oblique yes " ] ||
    fail "the PDF's fonts: $(pdffonts "$work/bericht.pdf")"
pdftotext "$work/bericht.pdf" "$work/bericht.txt"
# The same words as on Linux (where a letter sits may differ by a fraction of a
# point: the two builds of FreeType, fontconfig's hinting on Linux).
words() { pdftotext "$1" - | tr -s '[:space:]' '\n' | LC_ALL=C sort; }
grep -qx 'Hörkapseln' "$work/bericht.txt" && grep -qx 'Prüfsumme' "$work/bericht.txt" &&
    grep -qx 'RX-NF-Ausgänge und Muting-Ausgänge › Mutingausgänge' "$work/bericht.txt" ||
    fail "the PDF's text lacks Hörkapseln, Prüfsumme or a heading with ›: $(head -5 "$work/bericht.txt")"
words "$work/bericht.pdf" >"$work/bericht.words"
words "$work/linux.pdf" >"$work/linux.words"
cmp -s "$work/bericht.words" "$work/linux.words" ||
    fail "the PDF's words differ from Linux's: $(diff "$work/linux.words" "$work/bericht.words" | head -6)"
pages=$(pdfinfo "$work/bericht.pdf" | awk '/^Pages:/ { print $2 }')
[ "$pages" = "$(pdfinfo "$work/linux.pdf" | awk '/^Pages:/ { print $2 }')" ] || fail "the PDF has other pages than Linux's"
ok "report -o bericht.pdf: DejaVu Sans embedded (regular, bold, oblique), $pages pages, the same words as on Linux"
[ -z "${ZARVO_KEEP_REPORT:-}" ] || cp "$work/bericht.pdf" "$ZARVO_KEEP_REPORT"

# ---- the COM port: ports, a read, a send, the history
cp "$fixture" "$work/eeprom.rkx4a8a"
"$sim" --model 8a --file "$work/eeprom.rkx4a8a" >"$work/sim.out" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
dev=$(head -1 "$work/sim.out")
[ -c "$dev" ] || fail "zarvo-sim gave no device: $dev"
"$here/map-com-port" wine COM5 "$dev"

cli_exe ports 60 ports
[ "$status" = 0 ] && grep -q '^\\\\\.\\COM5' "$work/ports.out" || fail "ports: exit code $status: $(cat "$work/ports.out" "$work/ports.err")"
cli_exe ports-json 60 ports --json
jq -e '[.ports[].path] | any(test("COM5$"))' "$work/ports-json.out" >/dev/null ||
    fail "ports --json: $(cat "$work/ports-json.out" "$work/ports-json.err")"
ok "ports and ports --json offer COM5"

cli_exe history-before 60 history --json
[ "$status" = 0 ] || fail "history --json: exit code $status: $(cat "$work/history-before.err")"
before=$(jq '.entries | length' "$work/history-before.out")
cli_exe read 120 read COM5 gelesen.rkx4a8a
[ "$status" = 0 ] || fail "read COM5: exit code $status: $(cat "$work/read.out" "$work/read.err")"
cmp -s "$work/gelesen.rkx4a8a" "$work/varied.rkx4a8a" || fail "the file read from COM5 is not the console's EEPROM"
cli_exe history 60 history
[ "$status" = 0 ] && grep -q 'gelesen' "$work/history.out" || fail "history: $(cat "$work/history.out" "$work/history.err")"
cli_exe history-json 60 history --json
jq -e --argjson before "$before" '(.entries | length) == $before + 1 and .entries[0].transfer == "read"
    and (.entries[0].port | test("COM5$"))' "$work/history-json.out" >/dev/null ||
    fail "history --json after the read: $(head -20 "$work/history-json.out")"
ok "read COM5: the console's registers; history and history --json list it"

cli_exe send 120 send changed.rkx4a8a COM5
[ "$status" = 0 ] || fail "send changed.rkx4a8a COM5: exit code $status: $(cat "$work/send.out" "$work/send.err")"
for _ in $(seq 30); do grep -q $'^R024 5C\r$' "$work/eeprom.rkx4a8a" && break; sleep 0.1; done
grep -q $'^R02B 0B\r$' "$work/eeprom.rkx4a8a" && grep -q $'^R024 5C\r$' "$work/eeprom.rkx4a8a" ||
    fail "send: the console's registers 02B and 024 did not change"
ok "send changed.rkx4a8a COM5: exit code 0, the console's registers changed"

if [ "$mode" = installed ]; then
    # ---- zarvo-prog.exe FILE, as a double-click starts it: its window opens
    # with the file, which without a version text makes it ask "Datei öffnen...".
    win_file=$(winepath -w "$work/varied.rkx4a8a" 2>/dev/null | tr -d '\r')
    wine "$folder/zarvo-prog.exe" "$win_file" </dev/null >"$work/prog.out" 2>&1 &
    prog=$!
    pids+=("$prog")
    windows() { xwininfo -root -tree 2>/dev/null | tr -d '\r'; }
    for _ in $(seq 120); do
        windows >"$work/windows.txt"
        grep -q '"Zarvo BOS 4a/8a Programmiersoftware"' "$work/windows.txt" &&
            grep -q '"Datei .*ffnen..."' "$work/windows.txt" && break
        kill -0 "$prog" 2>/dev/null || fail "zarvo-prog.exe FILE ended: $(cat "$work/prog.out")"
        sleep 0.5
    done
    grep -q '"Zarvo BOS 4a/8a Programmiersoftware"' "$work/windows.txt" && grep -q '"Datei .*ffnen..."' "$work/windows.txt" ||
        fail "zarvo-prog.exe FILE: no main window with the question about the file after 60 s: $(grep '"' "$work/windows.txt" | head)"
    sleep 1 # drawn
    if [ -n "$shot" ]; then
        import -window root "$shot" || fail "no screenshot"
    fi
    kill "$prog"
    wait "$prog" 2>/dev/null || true
    wineserver -w
    ok "zarvo-prog.exe FILE: main window and its question about the file${shot:+ (screenshot $shot)}"
fi

if [ "$mode" = portable ]; then
    # ---- whatever Qt misses: here the offscreen platform plugin
    rm "$folder/platforms/qoffscreen.dll"
    cli_exe missing 60 report varied.rkx4a8a -o ohne.pdf
    [ "$status" = 1 ] && [ ! -e "$work/ohne.pdf" ] || fail "report without qoffscreen.dll: exit code $status"
    grep -q '^Der PDF-Bericht braucht das Qt-Plattform-Plugin „offscreen“' "$work/missing.err" ||
        fail "report without qoffscreen.dll: $(cat "$work/missing.err")"
    cli_exe missing-html 60 report varied.rkx4a8a -o ohne.html
    [ "$status" = 0 ] && cmp -s "$work/ohne.html" "$work/linux.html" || fail "HTML report without qoffscreen.dll: exit code $status"
    ok "without qoffscreen.dll: the PDF refused on stderr with exit code 1, at once; the HTML written"
fi
echo "program_test ($mode): all checks passed"
