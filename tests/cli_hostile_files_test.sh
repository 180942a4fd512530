#!/usr/bin/env bash
# zarvo-cli show, diff, send and verify on files that are no configuration file
# or damaged ones: each command ends at once with the German message naming the
# file and exit code 1, sends nothing, and no file is written or changed.
# Usage: cli_hostile_files_test.sh ZARVO_CLI FIXTURE
set -euo pipefail
cli=$(realpath "$1") fixture=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$work"
cp "$fixture" good.rkx4a8a

# The hostile files.
: >empty.rkx4a8a
printf 'NoKF\0\377\023\067\n\r\210\231\252\273\314\335\356\377' >binary.rkx4a8a
{ sed -n '1,39p' good.rkx4a8a; printf 'R026 \0A\r\n'; sed -n '41,$p' good.rkx4a8a; } >nul.rkx4a8a
sed $'9s/^R007 ../R007 \xc3(/' good.rkx4a8a >utf8.rkx4a8a
{ sed -n '1,20p' good.rkx4a8a; printf 'R013 %0100000d\r\n' 0; sed -n '22,$p' good.rkx4a8a; } >long.rkx4a8a
sed '1s/^NoKF    /WithKF F/' good.rkx4a8a >lying.rkx4a8a
mkdir folder.rkx4a8a
mkfifo pipe.rkx4a8a
hostile=(empty binary nul utf8 long lying folder pipe vanished)
[ "$(tr -dc '\000' <nul.rkx4a8a | wc -c)" = 1 ] || fail "the NUL file has no NUL"

snapshot() { find . -mindepth 1 -maxdepth 1 -printf '%f %s %T@\n' | sort; }
before=$(snapshot)

run() { # expected exit, command...: stdout, stderr into run.out/run.err (outside the watched folder)
    local expected=$1
    shift
    set +e
    timeout 20 "$cli" "$@" >"$work/../run.$$.out" 2>"$work/../run.$$.err"
    local status=$?
    set -e
    [ "$status" = "$expected" ] || fail "zarvo-cli $*: exit $status, $(cat "$work/../run.$$.err")"
}
trap 'rm -rf "$work" "$work/../run.$$.out" "$work/../run.$$.err"' EXIT

for name in "${hostile[@]}"; do
    file=$name.rkx4a8a
    for command in "show $file" "show --registers $file" "diff good.rkx4a8a $file" "diff $file good.rkx4a8a" \
                   "send $file /dev/ttyZarvoNone" "verify $file /dev/ttyZarvoNone"; do
        # shellcheck disable=SC2086
        run 1 $command
        grep -qx 'Datei konnte nicht gelesen werden.' "$work/../run.$$.err" || fail "zarvo-cli $command: $(cat "$work/../run.$$.err")"
        grep -qx "Datei: $file" "$work/../run.$$.err" || fail "zarvo-cli $command does not name $file"
        [ ! -s "$work/../run.$$.out" ] || fail "zarvo-cli $command printed: $(head -3 "$work/../run.$$.out")"
        ! grep -q 'Port' "$work/../run.$$.err" || fail "zarvo-cli $command went on to the port"
    done
done

# Lines ended by CR LF and by a lone LF, mixed: a configuration file all the same.
sed '5s/\r$//; 9s/\r$//' good.rkx4a8a >mixed.rkx4a8a
run 0 diff good.rkx4a8a mixed.rkx4a8a
grep -qx 'Keine Abweichung.' "$work/../run.$$.out" || fail "mixed line ends: $(cat "$work/../run.$$.out")"
rm mixed.rkx4a8a

after=$(snapshot)
[ "$after" = "$before" ] || fail "a failed command wrote or changed a file: $(diff <(echo "$before") <(echo "$after"))"
echo "cli hostile files: ok"
