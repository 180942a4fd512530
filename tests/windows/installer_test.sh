#!/usr/bin/env bash
# Installs zarvo-VERSION-setup.exe silently into a new 64-bit Wine prefix,
# checks what it put there (programs that start, Start-menu entry, .rkx4a8a
# association, entry in "Apps & Features"), runs every command of the
# installed programs (program_test.sh installed), installs it once more over
# itself, uninstalls it silently the way "Apps & Features" does and checks
# that all of it is gone; then once more with things of other programs beside
# it, which the uninstaller has to leave alone; last, a file it cannot write
# has to stop a silent install with an error.
# Usage: tests/windows/installer_test.sh SETUP_EXE VERSION ZARVO_SIM ZARVO_CLI FIXTURE [SCREENSHOT]
#   (the last four for program_test.sh: Linux zarvo-sim and zarvo-cli, a
#   configuration file, where the picture of zarvo-prog.exe FILE goes)
# Needs an X display (DISPLAY); without one it runs itself under xvfb-run.
set -euo pipefail

if [ $# -lt 5 ]; then
    echo "usage: $0 SETUP_EXE VERSION ZARVO_SIM ZARVO_CLI FIXTURE [SCREENSHOT]" >&2
    exit 2
fi
setup=$(realpath "$1")
version=$2
program_test_args=("$(realpath "$3")" "$(realpath "$4")" "$(realpath "$5")" ${6:+"$(realpath -m "$6")"})
[ -f "$setup" ] || { echo "FAIL: no installer $1" >&2; exit 1; }

if [ -z "${DISPLAY:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "FAIL: no DISPLAY and no xvfb-run (Debian package xvfb)" >&2; exit 1; }
    exec xvfb-run -a "$(realpath "$0")" "$@"
fi

# shellcheck source=fresh_prefix.sh
. "$(dirname "$0")/fresh_prefix.sh"
silent_log=$(mktemp "${TMPDIR:-/tmp}/zarvo-silent-log.XXXXXX")
cleanup_files=("$silent_log")

# The installed programs; Qt without its platform plugin waits in a message box.
run() { timeout 120 wine "$@" </dev/null; }
explain() { [ "$1" -eq 124 ] && echo " (still running after 120 s: waiting in a message box?)"; true; }

product="Zarvo Programmiersoftware"
install_win="C:\\Program Files\\$product"
classes='HKLM\Software\Classes'
uninst_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product"

install_dir=$(winepath -u "$install_win" 2>/dev/null | tr -d '\r')
programdata=$(w cmd /c 'echo %ProgramData%' 2>/dev/null | tr -d '\r')
[ -n "$programdata" ] || fail "cannot read %ProgramData% in the prefix"
shortcut=$(winepath -u "$programdata\\Microsoft\\Windows\\Start Menu\\Programs\\$product.lnk" 2>/dev/null | tr -d '\r')

# What is left of a failed install: the installer's own output, the install
# folder and the programs of the prefix that are still running.
install_failure() {
    echo "---- output of $(basename "$setup") /S:"
    cat "$silent_log"
    echo "---- $install_win:"
    (cd "$install_dir" 2>/dev/null && find . -mindepth 1 | LC_ALL=C sort | head -40) || echo "(not there)"
    echo "---- Windows programs still running:"
    pgrep -a -f -i '[.]exe' || echo "(none)"
}

# Runs the installer or uninstaller EXE silently (/S, then ARGS) once every
# program of the prefix has ended (those check_installed started too, as when
# a user installs over a program that is not running); its exit code in
# silent_rc, its output in silent_log. Silent, both end with 0 or, when they
# stopped, 2 (the installer 740 without administrator rights); 1 is wine's own
# fatal error (it could not start the program or reach its server): that
# start is made once more.
run_silently() {
    local exe=$1 attempt
    shift
    for attempt in 1 2; do
        wineserver -w
        silent_rc=0
        w "$exe" /S "$@" >"$silent_log" 2>&1 || silent_rc=$?
        wineserver -w
        [ "$silent_rc" -eq 1 ] && [ $attempt -eq 1 ] || return 0
        echo "note wine could not run $(basename "$exe") (exit code 1): $(tr '\n' ' ' <"$silent_log"); once more"
    done
}

install() {
    run_silently "$setup"
    if [ "$silent_rc" -ne 0 ]; then
        install_failure >&2
        fail "$(basename "$setup") /S ended with exit code $silent_rc ($1)"
    fi
    ok "$(basename "$setup") /S ended with exit code 0 ($1)"
}

check_installed() {
    local exe out rc progid command icon
    for exe in zarvo-prog.exe zarvo-cli.exe Uninstall.exe qt.conf platforms/qwindows.dll platforms/qoffscreen.dll \
               licenses/fonts-dejavu-core.txt; do
        [ -f "$install_dir/$exe" ] || fail "$install_win has no $exe"
    done
    ok "$install_win holds zarvo-prog.exe, zarvo-cli.exe, Uninstall.exe, qt.conf, platforms/qwindows.dll and qoffscreen.dll, the font's licence"

    rc=0
    out=$(run "$install_dir/zarvo-cli.exe" --help 2>&1 | tr -d '\r') || rc=$?
    [ $rc -eq 0 ] || fail "installed zarvo-cli.exe --help: exit code $rc$(explain $rc) (a DLL missing?): $out"
    grep -q 'zarvo-cli' <<<"$out" || fail "installed zarvo-cli.exe --help printed no line with zarvo-cli: $out"
    ok "installed zarvo-cli.exe --help: exit code 0, prints zarvo-cli"

    rc=0
    out=$(run "$install_dir/zarvo-prog.exe" --help 2>&1 | tr -d '\r') || rc=$?
    [ $rc -eq 0 ] || fail "installed zarvo-prog.exe --help: exit code $rc$(explain $rc) (a DLL missing?): $out"
    grep -q 'zarvo-prog' <<<"$out" || fail "installed zarvo-prog.exe --help printed no line with zarvo-prog: $out"
    ok "installed zarvo-prog.exe --help: exit code 0, prints zarvo-prog"

    # Two file names are refused with exit code 2 only once the application
    # object, and with it the Windows platform plugin, is up.
    rc=0
    out=$(run "$install_dir/zarvo-prog.exe" eins.rkx4a8a zwei.rkx4a8a 2>&1 | tr -d '\r') || rc=$?
    [ $rc -eq 2 ] || fail "installed zarvo-prog.exe with two files: exit code $rc$(explain $rc), expected 2 after Qt started (platform plugin?): $out"
    ok "installed zarvo-prog.exe starts Qt with its platform plugin (two files refused with exit code 2)"

    progid=$(reg_value "$classes\\.rkx4a8a" "") || fail "no key $classes\\.rkx4a8a"
    [ -n "$progid" ] || fail "$classes\\.rkx4a8a has no ProgID as its default value"
    ok "$classes\\.rkx4a8a -> $progid"
    [ "$(reg_value "$classes\\$progid" "")" = "Zarvo BOS 4a/8a Konfiguration" ] ||
        fail "$classes\\$progid does not describe the files as 'Zarvo BOS 4a/8a Konfiguration'"
    ok "$classes\\$progid = Zarvo BOS 4a/8a Konfiguration"
    command=$(reg_value "$classes\\$progid\\shell\\open\\command" "") || fail "no $classes\\$progid\\shell\\open\\command"
    [ "$command" = "\"$install_win\\zarvo-prog.exe\" \"%1\"" ] ||
        fail "open command is '$command', expected '\"$install_win\\zarvo-prog.exe\" \"%1\"'"
    ok "open command: $command"
    icon=$(reg_value "$classes\\$progid\\DefaultIcon" "") || fail "no $classes\\$progid\\DefaultIcon"
    [[ $icon == *"$install_win\\zarvo-prog.exe"* ]] || fail "DefaultIcon is '$icon', not the installed zarvo-prog.exe"
    ok "DefaultIcon: $icon"

    [ -f "$shortcut" ] || fail "no Start-menu entry $programdata\\Microsoft\\Windows\\Start Menu\\Programs\\$product.lnk"
    tr -d '\0' <"$shortcut" | grep -a -q -F "$install_win\\zarvo-prog.exe" ||
        fail "the Start-menu entry does not point to $install_win\\zarvo-prog.exe"
    ok "Start-menu entry $product.lnk -> $install_win\\zarvo-prog.exe"

    local listing
    listing=$(w reg query "$uninst_key" 2>/dev/null | tr -d '\r') || fail "no key $uninst_key"
    value() { sed -n "s/^    $1    REG_[A-Z_]*    //p" <<<"$listing"; }
    if ! { [ "$(value DisplayName)" = "$product" ] &&
           [ "$(value DisplayVersion)" = "$version" ] &&
           [ "$(value Publisher)" = "Zarvo" ] &&
           [[ "$(value DisplayIcon)" == *"$install_win\zarvo-prog.exe"* ]] &&
           [ "$(value UninstallString)" = "\"$install_win\Uninstall.exe\"" ] &&
           [ "$(value QuietUninstallString)" = "\"$install_win\Uninstall.exe\" /S" ]; }; then
        fail "$uninst_key should hold DisplayName $product, DisplayVersion $version, Publisher Zarvo, DisplayIcon zarvo-prog.exe, UninstallString and QuietUninstallString \"$install_win\Uninstall.exe\" (/S); holds:$(printf '\n%s' "$listing")"
    fi
    ok "Apps & Features: $product $version, Publisher Zarvo, UninstallString and QuietUninstallString"
}

# As "Apps & Features" does: the QuietUninstallString. The uninstaller copies
# itself to %TEMP% and starts that copy, which does the work, and returns at
# once; wineserver -w waits until every process of the prefix, the copy too,
# has ended.
uninstall() {
    local quiet exe
    quiet=$(reg_value "$uninst_key" QuietUninstallString) || fail "no QuietUninstallString to uninstall with"
    exe=$(sed -n 's/^"\([^"]*\)" \/S$/\1/p' <<<"$quiet")
    [ -n "$exe" ] || fail "QuietUninstallString '$quiet' is not '\"...\" /S'"
    # No program of the prefix holds a file the uninstaller removes.
    run_silently "$exe"
    [ "$silent_rc" -eq 0 ] || fail "$quiet ended with exit code $silent_rc: $(cat "$silent_log")"
    ok "$quiet ended with exit code 0 ($1)"
}

check_registry_gone() {
    local progid=Zarvo.Konfiguration
    reg_key_exists "$classes\\$progid" && fail "uninstalled, but $classes\\$progid is still there"
    reg_key_exists "$uninst_key" && fail "uninstalled, but $uninst_key is still there"
    [ ! -e "$shortcut" ] || fail "uninstalled, but the Start-menu entry $product.lnk is still there"
    ok "uninstalled: $classes\\$progid, the Apps & Features entry and the Start-menu entry are gone"
}

# Round 1: install, install over it, uninstall; nothing may stay.
install "first install"
check_installed
"$(dirname "$0")/program_test.sh" installed "$install_dir" "${program_test_args[@]}" ||
    fail "the installed programs' commands (above)"
install "installed once more over it"
check_installed
uninstall "after the second install"
[ ! -e "$install_dir" ] || fail "uninstalled, but $install_win is still there: $(cd "$install_dir" && find . | head -20 | tr '\n' ' ')"
ok "uninstalled: $install_win is gone"
check_registry_gone
reg_key_exists "$classes\\.rkx4a8a" && fail "uninstalled, but $classes\\.rkx4a8a is still there"
ok "uninstalled: $classes\\.rkx4a8a is gone"

# Round 2: what others put beside the installation stays.
install "install after the uninstall"
check_installed
w reg add "$classes\\.rkx4a8a\\OpenWithProgids" /v Anderes.Programm /t REG_SZ /d "" /f >/dev/null 2>&1 ||
    fail "cannot add a value of another program to $classes\\.rkx4a8a"
echo "eigene Notiz" >"$install_dir/notiz.txt"
other_link=$(dirname "$shortcut")/Anderes.lnk
cp "$shortcut" "$other_link"
uninstall "with things of others beside it"
[ "$(cd "$install_dir" 2>/dev/null && find . -mindepth 1)" = "./notiz.txt" ] ||
    fail "uninstalled: $install_win should hold only the user's notiz.txt, holds: $(cd "$install_dir" 2>/dev/null && find . -mindepth 1 | head -20 | tr '\n' ' ')"
ok "uninstalled: only the user's notiz.txt is left in $install_win"
[ -f "$other_link" ] || fail "uninstalled, and another program's Start-menu entry went with it"
ok "uninstalled: another program's Start-menu entry stays"
check_registry_gone
reg_value "$classes\\.rkx4a8a\\OpenWithProgids" Anderes.Programm >/dev/null ||
    fail "uninstalled, and another program's value in $classes\\.rkx4a8a\\OpenWithProgids went with it"
reg_value "$classes\\.rkx4a8a\\OpenWithProgids" Zarvo.Konfiguration >/dev/null &&
    fail "uninstalled, but $classes\\.rkx4a8a\\OpenWithProgids still names Zarvo.Konfiguration"
[ -z "$(reg_value "$classes\\.rkx4a8a" "" || true)" ] ||
    fail "uninstalled, but $classes\\.rkx4a8a still points to '$(reg_value "$classes\\.rkx4a8a" "")'"
ok "uninstalled: $classes\\.rkx4a8a keeps only another program's value"

# Round 3: a file the installer cannot write (here a folder in its way; on
# Windows a program still running) stops a silent install with exit code 2,
# before anything claims the installation is there.
blocked_win='C:\Zarvo-blockiert'
blocked_dir=$(winepath -u "$blocked_win" 2>/dev/null | tr -d '\r')
mkdir -p "$blocked_dir/zarvo-cli.exe/Ordner"
run_silently "$setup" "/D=$blocked_win"
[ "$silent_rc" -eq 2 ] ||
    fail "$(basename "$setup") /S into $blocked_win, where a folder is in the way of zarvo-cli.exe, ended with exit code $silent_rc; expected 2 (stopped): $(cat "$silent_log")"
ok "$(basename "$setup") /S stops with exit code 2 when it cannot write zarvo-cli.exe"
reg_key_exists "$uninst_key" && fail "a stopped install left an Apps & Features entry"
[ ! -e "$shortcut" ] || fail "a stopped install left the Start-menu entry"
ok "a stopped install leaves no Apps & Features entry and no Start-menu entry"

echo "installer_test: all checks passed"
