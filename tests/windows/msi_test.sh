#!/usr/bin/env bash
# zarvo-VERSION.msi as IT departments deploy it, in a new 64-bit Wine prefix:
# an older version (0.9.0, made here by make-msi from the portable zip, with a
# file the new one lacks) installed with msiexec /i /qn, then this version
# over it (a major upgrade in place: one entry in "Apps & Features", the old
# file gone; the older one refused over it), its files, Start-menu entry,
# .rkx4a8a association with icon, Apps & Features entry with version and
# publisher, zarvo-cli.exe --help from the installed folder; then msiexec /x
# /qn, after which nothing of it is left.
# Before that, from the package itself: per machine, the same UpgradeCode in
# both versions, and the GUIDs of the product and its components the same
# when the package is made again from the same files (derived, not random).
# Usage: tests/windows/msi_test.sh MSI VERSION PORTABLE_ZIP
# Needs an X display (DISPLAY); without one it runs itself under xvfb-run.
set -euo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 MSI VERSION PORTABLE_ZIP" >&2
    exit 2
fi
msi=$(realpath "$1")
version=$2
zip=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
make_msi=$here/../../packaging/windows/make-msi
[ -f "$msi" ] || { echo "FAIL: no MSI $1" >&2; exit 1; }

if [ -z "${DISPLAY:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "FAIL: no DISPLAY and no xvfb-run (Debian package xvfb)" >&2; exit 1; }
    exec xvfb-run -a "$(realpath "$0")" "$@"
fi

# shellcheck source=fresh_prefix.sh
. "$here/fresh_prefix.sh"
work=$(mktemp -d)
cleanup_files=("$work")

# ---- the package: per machine, GUIDs made from names
unzip -q "$zip" -d "$work"
stage=$work/zarvo-$version
[ -f "$stage/zarvo-prog.exe" ] || fail "$zip holds no zarvo-$version/zarvo-prog.exe"
"$here/../../packaging/windows/make-icon" "$work/zarvo.ico"
"$make_msi" "$stage" "$version" "$work/zarvo.ico" "$work/again.msi" || fail "make-msi of this version again"
cp -r "$stage" "$work/old"
echo "nur in der alten Version" >"$work/old/alt.txt"
"$make_msi" "$work/old" 0.9.0 "$work/zarvo.ico" "$work/old.msi" || fail "make-msi of version 0.9.0"

property() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v name="$2" '$1 == name { print $2 }'; }
components() { msiinfo export "$1" Component | tr -d '\r' | tail -n +4 | cut -f1,2 | LC_ALL=C sort; }
for check in "ALLUSERS 1" "Manufacturer Zarvo" "ProductName Zarvo Programmiersoftware" "ProductVersion $version"; do
    [ "$(property "$msi" "${check%% *}")" = "${check#* }" ] || fail "the MSI's ${check%% *} is '$(property "$msi" "${check%% *}")', expected '${check#* }'"
done
[ -n "$(property "$msi" ARPPRODUCTICON)" ] || fail "the MSI gives Apps & Features no icon (ARPPRODUCTICON)"
ok "the MSI: per machine (ALLUSERS 1), Zarvo Programmiersoftware $version by Zarvo, with an icon"
upgrade=$(property "$msi" UpgradeCode)
product_code=$(property "$msi" ProductCode)
old_code=$(property "$work/old.msi" ProductCode)
[ -n "$upgrade" ] && [ "$(property "$work/old.msi" UpgradeCode)" = "$upgrade" ] ||
    fail "UpgradeCode $upgrade here, $(property "$work/old.msi" UpgradeCode) in version 0.9.0"
[ "$product_code" != "$old_code" ] || fail "versions 0.9.0 and $version have the same ProductCode"
[ "$(property "$work/again.msi" ProductCode)" = "$product_code" ] || fail "made again, the MSI has another ProductCode"
cmp -s <(components "$msi") <(components "$work/again.msi") ||
    fail "made again from the same files, the components have other GUIDs: $(diff <(components "$msi") <(components "$work/again.msi") | head -4)"
[ "$(components "$work/old.msi" | grep -vcFf <(components "$msi"))" = 1 ] ||
    fail "version 0.9.0 should differ from $version by alt.txt's component alone"
ok "UpgradeCode $upgrade in both versions; the same ProductCode and component GUIDs when made again"

product="Zarvo Programmiersoftware"
install_win="C:\\Program Files\\$product"
install_dir=$(winepath -u "$install_win" 2>/dev/null | tr -d '\r')
classes='HKLM\Software\Classes'
uninstall_key() { echo "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1"; }

msiexec() { # what msiexec is given; fails the test unless it ends with exit code 0
    local rc=0
    wineserver -w
    w msiexec "$@" >"$work/msiexec.log" 2>&1 || rc=$?
    wineserver -w
    [ "$rc" -eq 0 ] || fail "msiexec $*: exit code $rc$([ "$rc" -eq 124 ] && echo ' (still running after 300 s)'): $(cat "$work/msiexec.log")"
    ok "msiexec $* ended with exit code 0"
}

# ---- the older version, then this one over it
msiexec /i "$(winepath -w "$work/old.msi" | tr -d '\r')" /qn
[ "$(reg_value "$(uninstall_key "$old_code")" DisplayVersion)" = 0.9.0 ] && [ -f "$install_dir/alt.txt" ] ||
    fail "version 0.9.0 is not installed"
msiexec /i "$(winepath -w "$msi" | tr -d '\r')" /qn
reg_key_exists "$(uninstall_key "$old_code")" && fail "upgraded, but version 0.9.0 is still in Apps & Features"
[ ! -e "$install_dir/alt.txt" ] || fail "upgraded, but the old version's alt.txt is still there"
ok "$version replaced 0.9.0 in place: its entry and its alt.txt are gone"
# An older version over a newer one is refused, and the newer one stays.
rc=0
w msiexec /i "$(winepath -w "$work/old.msi" | tr -d '\r')" /qn >"$work/msiexec.log" 2>&1 || rc=$?
wineserver -w
# 1603, a fatal error, which the shell sees modulo 256.
[ "$rc" -eq $((1603 % 256)) ] || fail "msiexec /i of version 0.9.0 over $version: exit code $rc, expected 1603: $(cat "$work/msiexec.log")"
reg_key_exists "$(uninstall_key "$old_code")" && fail "version 0.9.0 was installed over $version"
[ "$(reg_value "$(uninstall_key "$product_code")" DisplayVersion)" = "$version" ] || fail "the downgrade took $version away"
ok "msiexec /i of version 0.9.0 over $version refused (exit code 1603), $version stays"

for file in zarvo-prog.exe zarvo-cli.exe qt.conf platforms/qwindows.dll platforms/qoffscreen.dll \
    translations/qtbase_de.qm licenses/fonts-dejavu-core.txt LIESMICH-Qt.txt; do
    [ -f "$install_dir/$file" ] || fail "$install_win has no $file"
done
[ "$(cd "$install_dir" && find . -type f | LC_ALL=C sort)" = "$(cd "$stage" && find . -type f | LC_ALL=C sort)" ] ||
    fail "$install_win holds other files than the portable zip: $(diff <(cd "$stage" && find . -type f | sort) <(cd "$install_dir" && find . -type f | sort) | head -5)"
ok "$install_win holds the files of the portable zip"
out=$(timeout 120 wine "$install_dir/zarvo-cli.exe" --help </dev/null 2>&1 | tr -d '\r') || fail "installed zarvo-cli.exe --help: exit code $?: $out"
grep -q 'zarvo-cli report' <<<"$out" || fail "installed zarvo-cli.exe --help: $out"
ok "installed zarvo-cli.exe --help: exit code 0"

entry=$(uninstall_key "$product_code")
for check in "DisplayName $product" "DisplayVersion $version" "Publisher Zarvo"; do
    [ "$(reg_value "$entry" "${check%% *}")" = "${check#* }" ] ||
        fail "Apps & Features: ${check%% *} is '$(reg_value "$entry" "${check%% *}" || true)', expected '${check#* }'"
done
ok "Apps & Features: $product $version, Publisher Zarvo"
# Windows Installer's own record of the product, which removal has to take too.
registered() {
    local products
    products=$(w reg query 'HKLM\Software\Classes\Installer\Products' /s 2>/dev/null | tr -d '\r') || true
    grep -q "ProductName    REG_SZ    $product\$" <<<"$products"
}
registered || fail "Windows Installer has no record of $product (HKLM\Software\Classes\Installer\Products)"

progid=$(reg_value "$classes\\.rkx4a8a" "") || fail "no key $classes\\.rkx4a8a"
[ "$progid" = Zarvo.Konfiguration ] || fail "$classes\\.rkx4a8a -> $progid"
[ "$(reg_value "$classes\\$progid" "")" = "Zarvo BOS 4a/8a Konfiguration" ] || fail "$classes\\$progid has no description"
command=$(reg_value "$classes\\$progid\\shell\\open\\command" "") || fail "no open command"
[ "$command" = "\"$install_win\\zarvo-prog.exe\" \"%1\"" ] || fail "open command is '$command'"
icon=$(reg_value "$classes\\$progid\\DefaultIcon" "") || fail "no DefaultIcon"
[ "$icon" = "\"$install_win\\zarvo-prog.exe\",0" ] || fail "DefaultIcon is '$icon'"
ok ".rkx4a8a -> $progid, opened by $command, icon $icon"

# Windows puts a per-machine package's Start-menu entry into the common
# Programs folder; Wine 8 into the user's.
programdata=$(w cmd /c 'echo %ProgramData%' 2>/dev/null | tr -d '\r')
appdata=$(w cmd /c 'echo %AppData%' 2>/dev/null | tr -d '\r')
shortcuts=()
for base in "$programdata" "$appdata"; do
    shortcuts+=("$(winepath -u "$base\\Microsoft\\Windows\\Start Menu\\Programs\\$product.lnk" 2>/dev/null | tr -d '\r')")
done
found=""
for link in "${shortcuts[@]}"; do [ -f "$link" ] && found=$link; done
[ -n "$found" ] || fail "no Start-menu entry $product.lnk"
tr -d '\0' <"$found" | grep -a -q -F "$install_win\\zarvo-prog.exe" || fail "the Start-menu entry does not start zarvo-prog.exe"
ok "Start-menu entry $product.lnk -> $install_win\\zarvo-prog.exe"

# ---- removed as it came: nothing of it left
msiexec /x "$(winepath -w "$msi" | tr -d '\r')" /qn
[ ! -e "$install_dir" ] || fail "removed, but $install_win is still there: $(cd "$install_dir" && find . | head -5 | tr '\n' ' ')"
for link in "${shortcuts[@]}"; do [ ! -e "$link" ] || fail "removed, but $link is still there"; done
for key in "$entry" "$classes\\.rkx4a8a" "$classes\\Zarvo.Konfiguration"; do
    reg_key_exists "$key" && fail "removed, but $key is still there"
done
registered && fail "removed, but Windows Installer still has a record of $product"
ok "msiexec /x: the folder, the Start-menu entry, the association, the Apps & Features entry and Windows Installer's record are gone"
echo "msi_test: all checks passed"
