#!/usr/bin/env bash
# zarvo-cli --json: the documents of show, diff and history, read with jq and
# checked against the file they describe and the text of the same command;
# exit codes and messages as without --json, nothing on stdout after an error,
# UTF-8 with its umlauts as they are. (verify and ports: link_pty_test.sh.)
# Usage: cli_json_test.sh ZARVO_CLI FIXTURE
set -euo pipefail
cli=$1 fixture=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v jq >/dev/null || fail "jq is missing (Debian package jq)"
export XDG_DATA_HOME=$work/data
folder=$XDG_DATA_HOME/zarvo/verlauf

holds() { # document, jq condition, jq arguments...
    local file=$1 condition=$2
    shift 2
    jq -e "$@" "$condition" "$file" >/dev/null || fail "$file: $condition"
}
# The lines of the text diff, made from a diff document.
as_text() {
    jq -r '(.settings[] | ([.feature, .page, .group, .control] | map(select(. != null)) | join(" › "))
               + ": " + (.old // "—") + " → " + (.new // "—")),
           (.options[] | (if .option == "board" then "Koppelfeldplatine" else "Option FMS" end)
               + (if .old then " ja" else " nein" end) + (if .new then " ja" else " nein" end)),
           (.registers[] | "R\(.address) \(.old) \(.new)")' "$1"
}
# Every "Rnnn vv" line of a file, as "nnn vv".
file_registers() { grep '^R' "$1" | tr -d '\r' | cut -c2- | sort; }

# Files: the fixture (no options), with the board and FMS, with FMS only, and
# one named with umlauts.
{
    printf 'WithKF F\r\n'
    sed -n '2,161p' "$fixture"
    for n in $(seq 256 415); do printf 'R%03X 0A\r\n' "$n"; done
    sed -n '162,$p' "$fixture"
} >"$work/full.rkx4a8a"
sed '1s/^NoKF .*/NoKF   F\r/' "$fixture" >"$work/fms.rkx4a8a"
umlauts="$work/Gerät Süd.rkx4a8a"
cp "$fixture" "$umlauts"

# ---- show: what the text shows and the file holds
"$cli" show "$fixture" >"$work/show.txt"
"$cli" show --json "$fixture" >"$work/show.json"
holds "$work/show.json" '.format == "zarvo-cli/1" and .file == $f and .model == "8a" and .board == false
    and .fms == false' --arg f "$fixture"
holds "$work/show.json" '.checksum == $c' --arg c "$(sed -n '1s/.*Prüfsumme //p' "$work/show.txt")"
[ "$(jq -r '.features[].heading' "$work/show.json")" = "$(sed -n '3,$p' "$work/show.txt" | grep -v '^ ' | grep -v '^$')" ] \
    || fail "show: the headings differ from the text's"
holds "$work/show.json" '[.features[] | select(.heading == "Aktivierung") | .lines[]
    | select(.group == "Busy-Leitung wird aktiviert bei Anwahl von" and .value == "an") | .control]
    == ["Kreis 2", "Kreis 4"]'
holds "$work/show.json" '.features[] | select(.heading == "Lautsprecher") | .lines[0] == {page: null, group: null,
    control: "Lautsprecher bleibt aktiv bei abgehobenem Hörer", value: "aus"}'
# Pages: the FMS keys are walked one by one.
"$cli" show --json "$work/full.rkx4a8a" >"$work/full.json"
holds "$work/full.json" 'any(.features[].lines[]; .page == "RUF 1" and .control == "FMS-Telegramm")'
# A table of files: --model, then the model (a board means 8a), options and register
# count shown, and every register of the file with its value.
while read -r name option model board fms count; do
    file=$work/$name.rkx4a8a
    [ "$name" = fixture ] && file=$fixture
    "$cli" show --json --model "$option" "$file" >"$work/case.json"
    holds "$work/case.json" '"\(.model) \(.board) \(.fms) \(.registers | length)" == $want' \
        --arg want "$model $board $fms $count"
    [ "$(jq -r '.registers | to_entries[] | "\(.key) \(.value)"' "$work/case.json" | sort)" \
        = "$(file_registers "$file" | head -"$count")" ] || fail "show $name: registers differ from the file"
done <<'FILES'
fixture 4a 4a false false 160
fms     8a 8a false true 416
full    4a 8a true true 576
FILES
holds "$work/case.json" '.registers["100"] == "0A" and .registers["2FF"] == "00"'
"$cli" show --model 4a --json "$fixture" >"$work/show4a.json"
holds "$work/show4a.json" '[.features[0].lines[] | select(.group == "Busy-Leitung wird aktiviert bei Anwahl von")]
    | length == 4'
"$cli" show --registers --json "$fixture" >"$work/registers.json"
cmp -s "$work/registers.json" "$work/show.json" || fail "show --registers --json is not show --json"

# UTF-8 as it is: umlauts in the file name and the captions, no escapes.
"$cli" show --json "$umlauts" >"$work/umlauts.json"
iconv -f UTF-8 -t UTF-8 "$work/umlauts.json" >/dev/null || fail "show --json is not UTF-8"
grep -qF "Gerät Süd.rkx4a8a\"" "$work/umlauts.json" && grep -qF '"Hörkapseln"' "$work/umlauts.json" \
    || fail "umlauts are not written as they are"
! grep -q '\\u[0-9a-fA-F]\{4\}' "$work/umlauts.json" || fail "escaped characters in show --json"
holds "$work/umlauts.json" '.file == $f' --arg f "$umlauts"

# ---- diff: name, sed script for FILE2 (or a file), expected exit, condition on the document
check_diff() {
    local name=$1 second=$2 status=$3 condition=$4
    if [ ! -f "$second" ]; then
        sed "$second" "$fixture" >"$work/b.rkx4a8a"
        second=$work/b.rkx4a8a
    fi
    set +e
    "$cli" diff "$fixture" "$second" >"$work/diff.txt"
    local text=$?
    "$cli" diff --json "$fixture" "$second" >"$work/diff.json"
    local json=$?
    set -e
    [ "$text" = "$status" ] && [ "$json" = "$status" ] || fail "diff $name: exit $text and $json"
    holds "$work/diff.json" "$condition"
    # The document says what the text says, line for line.
    if [ "$status" = 1 ]; then
        [ "$(as_text "$work/diff.json")" = "$(cat "$work/diff.txt")" ] || fail "diff $name: $(as_text "$work/diff.json")"
    fi
}
check_diff "same" 's/x/x/' 0 '.equal and .settings == [] and .options == [] and .registers == []'
check_diff "one box" 's/^R02B 0A/R02B 0B/' 1 '(.equal | not) and .options == []
    and .settings == [{feature: "Aktivierung", page: null, group: "Busy-Leitung wird aktiviert bei Anwahl von",
                       control: "Kreis 1", old: "aus", new: "an"}]
    and .registers == [{address: "02B", old: "0A", new: "0B"}]'
check_diff "no editor shows it" 's/^R09F ../R09F 77/' 1 ".settings == []
    and .registers == [{address: \"09F\", old: \"$(grep '^R09F' "$fixture" | cut -c6-7)\", new: \"77\"}]"
check_diff "settings" 's/^R030 ../R030 02/; s/^R02B 0A/R02B 0B/' 1 '(.settings | length) == 3
    and any(.settings[]; .feature == "Kreisauswahl" and .old == "an" and .new == "aus")'
# Board and FMS on one side: options, and settings shown on that side only (old null).
check_diff "options" "$work/full.rkx4a8a" 1 '.options == [{option: "board", old: false, new: true},
    {option: "fms", old: false, new: true}] and .registers == []
    and any(.settings[]; .old == null and .feature == "FMS-Telegramme senden (Option)")'

# ---- history on a folder made as the program makes it
"$cli" history --json >"$work/empty.json"
holds "$work/empty.json" '.folder == $f and .entries == []' --arg f "$folder"
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/history_entry.sh"
entry 2026-12-13_08-00-00_gesendet 's/x/x/' "Zeit: 2026-12-13 08:00:00 +01:00" "Vorgang: gesendet" \
    "Modell: unbekannt" "Port: Prüfplatz"
entry 2026-12-13_09-00-00_gelesen_4a 's/x/x/' "Zeit: 2026-12-13 09:00:00 +01:00" "Vorgang: gelesen" "Modell: 4a" \
    "Version:  KRTX4a V3.07 12.03.2004" "Port: ttyUSB0"
entry 2026-12-13_09-30-00_gesendet-abgebrochen_4a 's/^R02B 0A/R02B 0B/' \
    "Vorgang: gesendet, abgebrochen bei Register 05A" "Modell: 4a" "Version: " "Port: ttyUSB0"
entry 2026-12-13_10-00-00_gelesen_4a 's/x/x/' "Vorgang: gelesen" "Modell: 4a" "Port: ttyS0"
entry 2026-12-13_10-00-00_gelesen_4a_2 's/^R09F ../R09F 77/' "Vorgang: gelesen" "Modell: 4a" "Port: ttyS0"

"$cli" history >"$work/list.txt"
"$cli" history --json >"$work/list.json"
holds "$work/list.json" '.format == "zarvo-cli/1" and .folder == $f and [.entries[].number] == [1, 2, 3, 4, 5]' \
    --arg f "$folder"
[ "$(jq -r '.entries[].time' "$work/list.json")" = "$(sed -n '3,$p' "$work/list.txt" | cut -c5-23)" ] \
    || fail "history: times differ from the list's"
holds "$work/list.json" '.entries[0] | .file == $f and .isoTime == "2026-12-13T10:00:00" and .version == null' \
    --arg f "$folder/2026-12-13_10-00-00_gelesen_4a_2.rkx4a8a"
holds "$work/list.json" '.entries[2] == {number: 3, time: "13.12.2026 09:30:00", isoTime: "2026-12-13T09:30:00",
    transfer: "send-broken", transferText: "gesendet, abgebrochen bei Register 05A", model: "4a", board: false,
    fms: false, version: null, port: "ttyUSB0", brokenAt: "05A", file: $f}' \
    --arg f "$folder/2026-12-13_09-30-00_gesendet-abgebrochen_4a.rkx4a8a"
holds "$work/list.json" '.entries[3] | .transfer == "read" and .brokenAt == null
    and .isoTime == "2026-12-13T09:00:00+01:00" and .version == "KRTX4a V3.07 12.03.2004"'
holds "$work/list.json" '.entries[4] | .transfer == "sent" and .model == null and .port == "Prüfplatz"'

"$cli" history show 3 --json >"$work/entry.json"
holds "$work/entry.json" '.file == $f and .model == "4a" and .entry.number == 3 and .registers["02B"] == "0B"' \
    --arg f "$folder/2026-12-13_09-30-00_gesendet-abgebrochen_4a.rkx4a8a"
holds "$work/entry.json" '[.features[0].lines[] | select(.group == "Busy-Leitung wird aktiviert bei Anwahl von"
    and .value == "an") | .control] == ["Kreis 1", "Kreis 2", "Kreis 4"]'
set +e
"$cli" history diff 4 3 --json >"$work/hdiff.json"
status=$?
set -e
[ "$status" = 1 ] || fail "history diff 4 3 --json: exit $status"
holds "$work/hdiff.json" '.settings[0].control == "Kreis 1" and .settings[0].new == "an"
    and .registers == [{address: "02B", old: "0A", new: "0B"}]'

# ---- exit codes and messages as without --json: expected exit, document (yes/no), arguments...
# (--json is added at the end.)
while read -r status document arguments; do
    eval "set -- $arguments"
    set +e
    "$cli" "$@" >"$work/text.out" 2>"$work/text.err"
    text=$?
    "$cli" "$@" --json >"$work/json.out" 2>"$work/json.err"
    json=$?
    set -e
    [ "$text" = "$status" ] && [ "$json" = "$status" ] || fail "$arguments: exit $text, with --json $json"
    cmp -s "$work/text.err" "$work/json.err" || fail "$arguments: messages differ: $(cat "$work/json.err")"
    if [ "$document" = yes ]; then
        holds "$work/json.out" '.format == "zarvo-cli/1"'
    else
        [ ! -s "$work/json.out" ] || fail "$arguments --json: stdout after an error: $(head -3 "$work/json.out")"
    fi
done <<CASES
0 yes show "$fixture"
1 no  show "$work/missing.rkx4a8a"
2 no  show --model 5a "$fixture"
0 yes diff "$fixture" "$umlauts"
1 yes diff "$fixture" "$work/full.rkx4a8a"
1 no  diff "$fixture" "$work/missing.rkx4a8a"
2 no  diff "$fixture"
0 yes history
0 yes history show 1
1 no  history show 9
1 yes history diff 1
0 yes history diff 5 4
1 no  history diff 5
1 no  history diff 1 "$work/missing.rkx4a8a"
2 no  history list
0 yes ports
CASES

# restore has no document: a wrong call, and no file written.
set +e
"$cli" history restore 1 "$work/r.rkx4a8a" --json >"$work/restore.out" 2>/dev/null
status=$?
set -e
[ "$status" = 2 ] && [ ! -s "$work/restore.out" ] && [ ! -e "$work/r.rkx4a8a" ] || fail "history restore --json: exit $status"
# ---- where a send broke off: register 000 is a register like any other; a send
# that broke off only at its closing command names none.
export XDG_DATA_HOME=$work/broken
folder=$XDG_DATA_HOME/zarvo/verlauf
entry 2026-12-14_08-00-00_gesendet-abgebrochen_8a 's/x/x/' "Vorgang: gesendet, abgebrochen bei Register 000" \
    "Modell: 8a"
entry 2026-12-14_09-00-00_gesendet-abgebrochen_8a 's/x/x/' "Vorgang: gesendet, abgebrochen beim Abschluss" \
    "Modell: 8a"
"$cli" history --json >"$work/broken.json"
holds "$work/broken.json" '.entries[1] | .transfer == "send-broken" and .brokenAt == "000"
    and .transferText == "gesendet, abgebrochen bei Register 000"'
holds "$work/broken.json" '.entries[0] | .transfer == "send-broken" and .brokenAt == null
    and .transferText == "gesendet, abgebrochen beim Abschluss"'
echo "cli json: ok"
