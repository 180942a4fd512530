#!/usr/bin/env bash
# The two Windows programs as Windows sees them before they run: zarvo-prog.exe
# a windowed program (no console window opens), zarvo-cli.exe a console one;
# both with the icon, version information and a manifest that asks for
# per-monitor DPI awareness and UTF-8 as the active code page.
# Usage: executables_test.sh BIN_FOLDER
set -euo pipefail
bin=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for exe in zarvo-prog zarvo-cli; do
    file=$bin/$exe.exe
    resources=$(wrestool -l "$file")
    grep -q "type=group_icon" <<<"$resources" || fail "$exe.exe has no icon"
    grep -q "type=version" <<<"$resources" || fail "$exe.exe has no version information"
    wrestool -x --raw --type=24 --name=1 "$file" >"$work/$exe.manifest" || fail "$exe.exe has no manifest"
    grep -q '<activeCodePage[^>]*>UTF-8</activeCodePage>' "$work/$exe.manifest" || fail "$exe.exe: no UTF-8 code page"
    grep -q '<dpiAwareness[^>]*>PerMonitorV2</dpiAwareness>' "$work/$exe.manifest" || fail "$exe.exe: not DPI aware"
    wrestool -x --raw --type=16 --name=1 "$file" | tr -d '\0' >"$work/$exe.version"
    grep -q "Zarvo BOS 4a/8a Programmiersoftware" "$work/$exe.version" \
        || fail "$exe.exe: version information without the product name"
    echo "ok   $exe.exe: icon, version information, manifest (UTF-8, per-monitor DPI)"
done
# Whole outputs first: grep -q ending a pipe early would fail it under pipefail.
prog=$(x86_64-w64-mingw32-objdump -p "$bin/zarvo-prog.exe")
cli=$(x86_64-w64-mingw32-objdump -p "$bin/zarvo-cli.exe")
grep -q 'Subsystem.*(Windows GUI)' <<<"$prog" || fail "zarvo-prog.exe would open a console window"
grep -q 'Subsystem.*(Windows CUI)' <<<"$cli" || fail "zarvo-cli.exe is no console program"
echo "ok   zarvo-prog.exe windowed, zarvo-cli.exe a console program"
