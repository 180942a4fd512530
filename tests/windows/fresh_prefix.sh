# Sourced by the installer tests (installer_test.sh, msi_test.sh): a new
# 64-bit Wine prefix of their own, removed at the end with the files in
# cleanup_files; ok and fail; w runs a Windows program of it, reg_value and
# reg_key_exists read its registry.

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/zarvo-wine.XXXXXX")
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all
# No Mono/Gecko download prompts, and no menu entries or MIME types of the
# test prefix in the desktop of whoever runs this.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cleanup_files=()
cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX" "${cleanup_files[@]}"
}
trap cleanup EXIT

ok() { echo "ok   $*"; }
fail() { echo "FAIL $*" >&2; exit 1; }

# A guard against an installer that waits for a click nobody makes; no result
# depends on how long anything takes.
w() { timeout 300 wine "$@" </dev/null; }

# The data of a registry value (NAME empty: the key's default value);
# fails if the key or the value is not there.
reg_value() {
    local out
    if [ -z "$2" ]; then
        out=$(w reg query "$1" /ve 2>/dev/null) || return 1
    else
        out=$(w reg query "$1" /v "$2" 2>/dev/null) || return 1
    fi
    out=$(printf '%s\n' "$out" | tr -d '\r' | sed -n 's/^    .*    REG_[A-Z_]*    \{0,1\}//p' | head -1)
    # What reg prints for a default value that is not there.
    [ "$out" != "(value not set)" ] || return 1
    printf '%s\n' "$out"
}
reg_key_exists() { w reg query "$1" >/dev/null 2>&1; }

# A prefix that can run a program, or wineboot's messages.
make_prefix() {
    local log
    log=$(timeout 300 wineboot --init </dev/null 2>&1) || { echo "$log"; return 1; }
    wineserver -w
    [ "$(w cmd /c echo ready 2>&1 | tr -d '\r')" = ready ] || { echo "$log"; return 1; }
}
# Making a prefix has now and then failed here (no kernel32.dll in it), which
# says nothing about the installer: one more try, in a folder of its own.
if ! boot_log=$(make_prefix); then
    echo "note the first Wine prefix did not come up; a new one: $boot_log"
    cleanup
    WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/zarvo-wine.XXXXXX")
    boot_log=$(make_prefix) || fail "wineboot: the Wine prefix could not be made: $boot_log"
fi
ok "64-bit Wine prefix $WINEPREFIX"
