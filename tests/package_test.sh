#!/usr/bin/env bash
# The Debian package as scripts/package makes it, here from this build's
# programs: its files and control fields, lintian, the desktop entry, the
# AppStream metainfo and the MIME type as the desktop sees them, the manual
# pages against the programs' --help, and the programs run from a throwaway
# root (dpkg -x, with the system's libraries): zarvo-cli reads an installed
# zarvo-sim and writes the report in the font it carries.
# Usage: package_test.sh BUILD_DIR VERSION SOURCE_DIR
set -euo pipefail
build=$1 version=$2 source=$3
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
# Transfers are kept in the history of the per-user data folder: here one of the test's own.
export XDG_DATA_HOME=$work/data

arch=$(dpkg --print-architecture)
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
    || fail "cpack: $(cat "$work/cpack.log")"
deb=$work/out/zarvo_${version}_${arch}.deb
[ -f "$deb" ] || fail "no zarvo_${version}_${arch}.deb, but: $(ls "$work/out")"

# ---------------------------------------------------------------- files and control fields

# The three programs and their desktop integration; no developer tool.
expected="usr/bin/zarvo-cli
usr/bin/zarvo-prog
usr/bin/zarvo-sim
usr/share/applications/de.zarvo.programmiersoftware.desktop
usr/share/doc/zarvo/changelog.gz
usr/share/doc/zarvo/copyright
usr/share/icons/hicolor/scalable/apps/zarvo-prog.svg
usr/share/man/man1/zarvo-cli.1.gz
usr/share/man/man1/zarvo-prog.1.gz
usr/share/man/man1/zarvo-sim.1.gz
usr/share/metainfo/de.zarvo.programmiersoftware.metainfo.xml
usr/share/mime/packages/zarvo.xml"
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort >"$work/files"
diff <(echo "$expected") "$work/files" >&2 || fail "the package's files differ from the list (< expected, > found)"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zarvo ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
dependency_names=$(echo "$depends" | tr ',|' '\n\n' | sed -E 's/^ +//; s/[ (].*//' | sort -u)

root=$work/root
dpkg -x "$deb" "$root"
bin=$root/usr/bin

# Every library a program needs comes from a package in Depends; the Qt
# plugins the programs load at run time (windows, the SVG icon) are there too.
for program in zarvo-prog zarvo-cli zarvo-sim; do
    readelf -d "$bin/$program" | grep -qE 'RPATH|RUNPATH' && fail "$program has a run path"
    ldd "$bin/$program" | grep -q 'not found' && fail "$program: $(ldd "$bin/$program" | grep 'not found')"
    for library in $(objdump -p "$bin/$program" | awk '$1 == "NEEDED" { print $2 }'); do
        owners=$(dpkg -S "*/$library" 2>/dev/null | sed -E 's/[:,].*//' | sort -u)
        [ -n "$owners" ] || fail "no installed package has $library ($program)"
        grep -qxF -f <(echo "$owners") <(echo "$dependency_names") \
            || fail "$library ($program) comes from $(echo $owners), which Depends lacks: $depends"
    done
done
for package in qt6-qpa-plugins libqt6svg6; do
    echo "$dependency_names" | grep -qx "$package" || fail "Depends lacks $package: $depends"
done
# What Depends asks for is here: apt would install the package alone.
apt-get install -s --no-install-recommends "$deb" >"$work/apt.out" 2>&1 || fail "apt: $(cat "$work/apt.out")"
[ "$(grep '^Inst ' "$work/apt.out" | cut -d' ' -f2 | tr '\n' ' ')" = "zarvo " ] \
    || fail "apt would install more than the package: $(grep '^Inst ' "$work/apt.out")"

# ---------------------------------------------------------------- lintian
#
# Errors and warnings fail the test. What remains are informational tags:
#   binary-has-unneeded-section .comment   CPack strips with plain strip, which
#       keeps the compiler's version note; it costs a few hundred bytes.
#   spelling-error-in-binary Programm, Programms, Effekt   German words of the
#       user interface, taken for misspelt English.
lintian -I -E --pedantic --tag-display-limit 0 --fail-on none "$deb" >"$work/lintian.out" 2>&1 || fail "lintian did not run: $(cat "$work/lintian.out")"
cat "$work/lintian.out"
grep -E '^[EW]: ' "$work/lintian.out" && fail "lintian reports errors or warnings (above)"

# ---------------------------------------------------------------- desktop integration

desktop=$root/usr/share/applications/de.zarvo.programmiersoftware.desktop
metainfo=$root/usr/share/metainfo/de.zarvo.programmiersoftware.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate"
# The metainfo and the desktop entry it launches, as one tree.
appstreamcli validate-tree --no-net --pedantic "$root" || fail "appstreamcli validate-tree"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
grep -qE '<image>https://[^<]+\.png</image>' "$metainfo" || fail "the metainfo has no screenshot"

key() { sed -n "s/^$1=//p" "$desktop"; }
for k in Name Comment Categories; do
    [ -n "$(key $k)" ] || fail "the desktop entry has no $k"
done
[ "$(key Exec)" = "zarvo-prog %f" ] || fail "Exec=$(key Exec)"
cmp "$root/usr/share/icons/hicolor/scalable/apps/$(key Icon).svg" "$source/resources/zarvo-prog.svg" \
    || fail "the icon $(key Icon) is not the program's icon"

# The file manager: *.rkx4a8a has the desktop entry's type, which the entry opens.
mime_type=$(key MimeType)
mime_type=${mime_type%;}
update-mime-database "$root/usr/share/mime" >"$work/mime.out" 2>&1 || fail "update-mime-database: $(cat "$work/mime.out")"
grep -qx "50:$mime_type:\*.rkx4a8a" "$root/usr/share/mime/globs2" \
    || fail "*.rkx4a8a is not $mime_type: $(cat "$root/usr/share/mime/globs2")"
update-desktop-database "$root/usr/share/applications" >"$work/desktop.out" 2>&1 \
    || fail "update-desktop-database: $(cat "$work/desktop.out")"
grep -qx "$mime_type=de.zarvo.programmiersoftware.desktop;" "$root/usr/share/applications/mimeinfo.cache" \
    || fail "no desktop entry opens $mime_type: $(cat "$root/usr/share/applications/mimeinfo.cache")"

# ---------------------------------------------------------------- manual pages

for program in zarvo-prog zarvo-cli zarvo-sim; do
    page=$root/usr/share/man/man1/$program.1.gz
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$program.1: $warnings"
    LC_ALL=C.UTF-8 MANWIDTH=80 man --nh --nj -E UTF-8 -l "$page" >"$work/$program.txt" 2>/dev/null
done
# Every command and option that --help names is in the manual page: a
# command in the synopsis as "zarvo-cli COMMAND", an option anywhere.
"$bin/zarvo-cli" --help >"$work/cli.help" || fail "zarvo-cli --help exited with $?"
"$bin/zarvo-sim" --help >"$work/sim.help" || fail "zarvo-sim --help exited with $?"
"$bin/zarvo-prog" --help >"$work/prog.help" || fail "zarvo-prog --help exited with $?"
for command in $(sed -nE 's/^  zarvo-cli ([a-z]+).*/\1/p' "$work/cli.help"); do
    grep -qE "^ +zarvo-cli $command( |\$)" "$work/zarvo-cli.txt" || fail "zarvo-cli.1 has no synopsis for $command"
done
for entry in $(grep -oE -- '--[a-z]+' "$work/cli.help" | sed 's/^/zarvo-cli:/') \
    $(grep -oE -- '--[a-z]+' "$work/sim.help" | sed 's/^/zarvo-sim:/'); do
    grep -qw -- "${entry#*:}" "$work/${entry%%:*}.txt" || fail "${entry%%:*}.1 does not mention ${entry#*:}"
done
[ "$(grep -c '^  zarvo-cli [a-z]' "$work/cli.help")" -ge 7 ] || fail "zarvo-cli --help: $(cat "$work/cli.help")"
grep -q '^Aufruf: zarvo-prog \[DATEI\]' "$work/prog.help" || fail "zarvo-prog --help: $(cat "$work/prog.help")"
grep -q 'usermod -aG dialout' "$work/zarvo-prog.txt" || fail "zarvo-prog.1 does not say how to join dialout"

# ---------------------------------------------------------------- the installed programs

# A wrong command line ends zarvo-prog before any window: exit code 2 and the usage.
for arguments in "a.rkx4a8a b.rkx4a8a" "--unbekannt"; do
    set +e
    # shellcheck disable=SC2086
    QT_QPA_PLATFORM=offscreen "$bin/zarvo-prog" $arguments >/dev/null 2>"$work/prog.err"
    status=$?
    set -e
    [ "$status" = 2 ] || fail "zarvo-prog $arguments: exit code $status"
    grep -q '^Aufruf: zarvo-prog' "$work/prog.err" || fail "zarvo-prog $arguments: $(cat "$work/prog.err")"
done

"$bin/zarvo-sim" --model 4a --fms --file "$work/eeprom.rkx4a8a" >"$work/sim.out" 2>&1 &
pid=$!
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
dev=$(head -1 "$work/sim.out")
[ -c "$dev" ] || fail "the installed zarvo-sim gave no device: $(cat "$work/sim.out")"
"$bin/zarvo-cli" ports | grep -qx "$dev" || fail "the installed zarvo-cli does not offer $dev"
"$bin/zarvo-cli" read "$dev" "$work/read.rkx4a8a" >"$work/read.out" 2>"$work/read.err" \
    || fail "zarvo-cli read: $(cat "$work/read.out" "$work/read.err")"
grep -qx 'Modell: Zarvo BOS 4a' "$work/read.out" || fail "read: $(cat "$work/read.out")"
"$bin/zarvo-cli" show --registers "$work/read.rkx4a8a" >"$work/show.out" 2>/dev/null \
    || fail "zarvo-cli show --registers exited with $?"
grep -qx 'Option FMS: ja' "$work/show.out" || fail "show: $(head -3 "$work/show.out")"
grep -q '^2F0: ' "$work/show.out" || fail "show: no FMS registers"
"$bin/zarvo-cli" show --model 4a "$work/read.rkx4a8a" >"$work/decoded.out" 2>/dev/null || fail "zarvo-cli show exited with $?"
grep -qx 'FMS-Telegramme senden (Option)' "$work/decoded.out" || fail "show: $(head -3 "$work/decoded.out")"
# The report in the font the programs carry, without a display; its licence is in copyright.
env -u DISPLAY -u QT_QPA_PLATFORM "$bin/zarvo-cli" report --model 4a "$work/read.rkx4a8a" -o "$work/report.pdf" \
    2>"$work/report.err" || fail "zarvo-cli report: $(cat "$work/report.err")"
pdffonts "$work/report.pdf" >"$work/fonts.out"
pdftotext "$work/report.pdf" "$work/report.txt"
grep -qE '^DejaVuSans +CID TrueType +Identity-H +yes ' "$work/fonts.out" \
    || fail "the report does not embed DejaVu Sans: $(cat "$work/fonts.out")"
grep -qx 'Hörkapseln' "$work/report.txt" || fail "the report's text: $(head -5 "$work/report.txt")"
grep -qx 'License: bitstream-vera' "$root/usr/share/doc/zarvo/copyright" || fail "copyright lacks the font's licence"
echo "debian package: ok ($(basename "$deb"))"
