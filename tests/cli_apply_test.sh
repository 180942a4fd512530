#!/usr/bin/env bash
# zarvo-cli features and apply on configuration files: a feature moves exactly
# its registers and bits (a register shared with another feature keeps that
# one's bits) and nothing else of a file changes; a file that would not change
# is not written; --dry-run writes nothing; "all" leaves the FMS telegrams
# unless they are named; a file without the board, or of another model, is
# refused with nothing written while the others go on (exit 1); a history entry
# is never written over; unknown names and wrong calls are usage errors
# (exit 2); and the --json documents say the same.
# Usage: cli_apply_test.sh ZARVO_CLI FIXTURE
set -euo pipefail
cli=$1 fixture=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v jq >/dev/null || fail "jq is missing (Debian package jq)"
export XDG_DATA_HOME=$work/data
folder=$XDG_DATA_HOME/zarvo/verlauf
cd "$work"

# Runs zarvo-cli, its output in out and err, its exit code in $status.
run() { set +e; "$cli" "$@" >out 2>err; status=$?; set -e; }
expect_status() { [ "$status" = "$1" ] || fail "$2: exit $status, not $1: $(cat out err)"; }
# set FILE ADDR VALUE...: the file with those registers' lines replaced.
set_regs() {
    local file=$1 script=""
    shift
    while [ $# -gt 0 ]; do script+="s/^R$1 ..\r\$/R$1 $2\r/;"; shift 2; done
    sed -i -E "$script" "$file"
}
# A file with the switching-matrix board (its registers 0A) and the FMS option.
with_board() {
    printf 'WithKF F\r\n'
    sed -n '2,161p' "$1"
    for n in $(seq 256 415); do printf 'R%03X 0A\r\n' "$n"; done
    sed -n '162,$p' "$1"
}

# The features: one row each, the FMS telegrams marked as this console's own.
run features
expect_status 0 features
[ "$(tail -n +2 out | wc -l)" = 19 ] || fail "features: $(cat out)"
grep -qE '^FMSOption +FMS-Telegramme senden \(Option\) +nur mit Option FMS; gerätespezifisch: nur wenn genannt$' out \
    || fail "features, FMSOption: $(cat out)"
grep -qE '^Muting +Lautsprecher › Muting$' out || fail "features, Muting: $(cat out)"
run features --json
jq -e '(.features | length) == 19 and ([.features[] | select(.consoleSpecific) | .name] == ["FMSOption"])
       and (.features[] | select(.name == "Ueberleitkreise") | .requires) == "board"' out >/dev/null \
    || fail "features --json: $(cat out)"

# The source differs from the fixture in Lautsprecher (start volume 018, bits
# 0-1 of 02A, whose bit 4 is Hörkapseln's), Kreisauswahl (024) and an FMS
# telegram (200).
cp "$fixture" src.rkx4a8a
set_regs src.rkx4a8a 018 07 024 77 02A 10 200 12
cp "$fixture" t1.rkx4a8a
cp "$fixture" t2.rkx4a8a
set_regs t2.rkx4a8a 018 07 02A C0 # already holds the source's Lautsprecher
cp t2.rkx4a8a t2.before
touch -d '2020-01-01' t2.rkx4a8a
cp "$fixture" expected.rkx4a8a
set_regs expected.rkx4a8a 018 07 02A C0

run apply src.rkx4a8a --features LAUTSPRECHER t1.rkx4a8a t2.rkx4a8a
expect_status 0 "apply Lautsprecher"
cmp -s t1.rkx4a8a expected.rkx4a8a || fail "t1 is not the fixture with 018 and 02A taken: $(diff t1.rkx4a8a expected.rkx4a8a)"
cmp -s t2.rkx4a8a t2.before && [ "$(stat -c %Y t2.rkx4a8a)" = "$(date -d 2020-01-01 +%s)" ] \
    || fail "a file that does not change was written"
[ "$(head -1 out)" = "Einstellungen aus src.rkx4a8a: Lautsprecher" ] || fail "stdout: $(cat out)"
grep -qxF "t1.rkx4a8a: geändert" out && grep -qxF "  R018 C5 07" out && grep -qxF "  R02A C3 C0" out \
    || fail "the changes of t1: $(cat out)"
grep -qxF "t2.rkx4a8a: keine Änderung" out || fail "t2: $(cat out)"
[ ! -s err ] || fail "stderr: $(cat err)"

# --dry-run only says it.
cp "$fixture" t3.rkx4a8a
run apply -n src.rkx4a8a --features lautsprecher t3.rkx4a8a
expect_status 0 "apply -n"
cmp -s t3.rkx4a8a "$fixture" || fail "--dry-run wrote t3"
grep -qxF "t3.rkx4a8a: würde geändert (nichts geschrieben)" out && grep -qxF "  R018 C5 07" out \
    || fail "--dry-run: $(cat out)"

# "all" takes everything but the FMS telegrams; named, they are taken too.
sed '1s/^NoKF .*/NoKF   F\r/' src.rkx4a8a >srcf.rkx4a8a
sed '1s/^NoKF .*/NoKF   F\r/' "$fixture" >t4.rkx4a8a
cp t4.rkx4a8a t5.rkx4a8a
run apply srcf.rkx4a8a --features all t4.rkx4a8a
expect_status 0 "apply all"
grep -q $'^R024 77\r$' t4.rkx4a8a && grep -q $'^R018 07\r$' t4.rkx4a8a && grep -q $'^R200 00\r$' t4.rkx4a8a \
    || fail "all: $(grep -E '^R(024|018|200) ' t4.rkx4a8a)"
run apply srcf.rkx4a8a --features all,FMSOption t5.rkx4a8a
expect_status 0 "apply all,FMSOption"
grep -q $'^R200 12\r$' t5.rkx4a8a || fail "all,FMSOption: $(grep '^R200 ' t5.rkx4a8a)"

# The board's settings into a file without the board: that file is refused and
# left as it is, the other is written; exit 1.
with_board src.rkx4a8a >srcb.rkx4a8a
set_regs srcb.rkx4a8a 100 33
with_board "$fixture" >tb.rkx4a8a
cp "$fixture" tn.rkx4a8a
run apply srcb.rkx4a8a --features Kreisauswahl,Steuerungsparameter tn.rkx4a8a tb.rkx4a8a
expect_status 1 "a file without the board"
cmp -s tn.rkx4a8a "$fixture" || fail "the refused file was written"
[ "$(cat err)" = "tn.rkx4a8a: nicht übernommen: Steuerungsparameter (Ziel ohne Koppelfeldplatine); die Datei bleibt, wie sie ist." ] \
    || fail "refusal: $(cat err)"
grep -q $'^R100 33\r$' tb.rkx4a8a && grep -q $'^R024 77\r$' tb.rkx4a8a || fail "tb was not written: $(cat out)"

# The source a 4a history entry (its description names the model), the
# target an 8a (its board says so): refused. And an entry is never written over.
mkdir -p "$folder"
cp src.rkx4a8a "$folder/2026-12-13_09-00-00_gelesen_4a.rkx4a8a"
printf '%s\r\n' "Zarvo BOS 4a/8a Programmiersoftware, Verlaufseintrag" "Vorgang: gelesen" "Modell: 4a" \
    >"$folder/2026-12-13_09-00-00_gelesen_4a.txt"
cp tb.rkx4a8a tb.before
run apply "$folder/2026-12-13_09-00-00_gelesen_4a.rkx4a8a" --features kreisauswahl tb.rkx4a8a
expect_status 1 "another model"
grep -qF "tb.rkx4a8a: nicht übernommen: Kreisauswahl (Quelle für 4a, Ziel für 8a)" err \
    || fail "model refusal: $(cat err)"
cmp -s tb.rkx4a8a tb.before || fail "the file of another model was written"
cp "$folder/2026-12-13_09-00-00_gelesen_4a.rkx4a8a" entry.before
run apply "$fixture" --features Lautsprecher "$folder/2026-12-13_09-00-00_gelesen_4a.rkx4a8a"
expect_status 1 "a history entry"
cmp -s "$folder/2026-12-13_09-00-00_gelesen_4a.rkx4a8a" entry.before || fail "a history entry was written over"
grep -qF "Einträge im Verlauf werden nicht geändert" err || fail "history entry: $(cat err)"

# Wrong calls: an unknown name lists the valid ones; no names; --to with --dry-run.
run apply src.rkx4a8a --features Lautsprecher,Kreisauswahl2 t1.rkx4a8a
expect_status 2 "unknown feature"
grep -qxF "Unbekannte Einstellung: Kreisauswahl2" err && grep -qF "Ueberleitkreise, FMSOption; all für alle" err \
    || fail "unknown feature: $(cat err)"
[ ! -s out ] || fail "unknown feature, stdout: $(cat out)"
for call in "src.rkx4a8a t1.rkx4a8a" "src.rkx4a8a --features t1.rkx4a8a" "src.rkx4a8a --features , t1.rkx4a8a" \
    "-n src.rkx4a8a --features Lautsprecher --to ttyS0" "src.rkx4a8a --features Lautsprecher --to"; do
    # shellcheck disable=SC2086
    run apply $call
    expect_status 2 "apply $call"
done

# The document: per file what happened and what changed.
cp "$fixture" t6.rkx4a8a
run apply srcb.rkx4a8a --features Lautsprecher,Steuerungsparameter t6.rkx4a8a tb.rkx4a8a --json
expect_status 1 "apply --json"
jq -e '.source == "srcb.rkx4a8a" and .features == ["Lautsprecher", "Steuerungsparameter"] and .dryRun == false
       and .targets[0].file == "t6.rkx4a8a" and .targets[0].result == "refused" and .targets[0].written == false
       and .targets[0].refused == [{"feature": "Steuerungsparameter", "reason": "Ziel ohne Koppelfeldplatine"}]
       and .targets[0].changes == null
       and .targets[1].result == "changed" and .targets[1].written == true and .targets[1].changes.equal == false
       and ([.targets[1].changes.registers[] | .address] == ["018", "02A"])' out >/dev/null \
    || fail "apply --json: $(cat out)"

echo "apply on files: ok"
