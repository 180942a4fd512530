#!/usr/bin/env bash
# zarvo-sim --stuck: the registers named keep their value whatever the console is
# sent, as worn EEPROM cells, through a factory reset too, while the others take
# what was sent; the commands are received (and traced) as usual. A wrong address
# is a wrong call (exit 2, a German message, no terminal opened); a register the
# console does not have is ignored with a warning. The commands go straight to the
# pseudo-terminal, so the test takes a second or two.
# Usage: sim_stuck_test.sh ZARVO_SIM FIXTURE
set -euo pipefail
sim=$1 fixture=$2
work=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# ---- wrong calls: expected exit code, the first line on stderr, arguments
while IFS=';' read -r status message arguments; do
    eval "set -- $arguments"
    set +e
    "$sim" "$@" >"$work/bad.out" 2>"$work/bad.err"
    got=$?
    set -e
    [ "$got" = "$status" ] || fail "zarvo-sim $arguments: exit $got, $(cat "$work/bad.err")"
    [ "$(head -1 "$work/bad.err")" = "$message" ] || fail "zarvo-sim $arguments: $(cat "$work/bad.err")"
    [ ! -s "$work/bad.out" ] || fail "zarvo-sim $arguments opened a terminal: $(cat "$work/bad.out")"
done <<'CASES'
2;zarvo-sim: --stuck braucht eine Registeradresse aus drei Hexadezimalziffern von 000 bis 2FF, nicht „5A“.;--stuck 5A
2;zarvo-sim: --stuck braucht eine Registeradresse aus drei Hexadezimalziffern von 000 bis 2FF, nicht „300“.;--stuck 05A --stuck 300
2;zarvo-sim: --stuck braucht eine Registeradresse aus drei Hexadezimalziffern von 000 bis 2FF, nicht „0G1“.;--stuck 0G1
2;zarvo-sim: --stuck braucht eine Registeradresse aus drei Hexadezimalziffern von 000 bis 2FF, nicht „“.;--stuck ""
2;Aufruf: zarvo-sim [--model 4a|8a] [--board] [--fms] [--file DATEI] [--device PFAD] [--trace];--model 8a --stuck
CASES

# ---- a console with two stuck registers (one written in lower case) and one it does not have
cp "$fixture" "$work/eeprom.rkx4a8a"
"$sim" --model 8a --file "$work/eeprom.rkx4a8a" --stuck 05A --stuck 09f --stuck 150 --trace \
    >"$work/sim.out" 2>"$work/sim.err" &
pid=$!
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
dev=$(head -1 "$work/sim.out")
[ -c "$dev" ] || fail "zarvo-sim gave no device: $dev $(cat "$work/sim.err")"
grep -qx "zarvo-sim: ein Register 150 hat dieses Gerät nicht (100 bis 19F nur mit --board, 200 bis 2FF nur mit --fms); --stuck 150 wird ignoriert." \
    "$work/sim.err" || fail "no warning for a register the console does not have: $(cat "$work/sim.err")"

# Writes the commands to the console, each ended by CR. A subshell opens the
# terminal, so it never becomes the test's controlling terminal.
commands() { (exec 3>"$dev" && printf '%s\r' "$@" >&3); }
# Waits until the simulator has saved its EEPROM with this line.
saved() { for _ in $(seq 50); do grep -q "^$1"$'\r$' "$work/eeprom.rkx4a8a" && return; sleep 0.1; done; false; }
value() { grep "^R$1 " "$work/eeprom.rkx4a8a" | tr -d '\r' | cut -c6-; }

commands '$K7' 'P05A 11' 'P09F 22' 'P024 5C' 'X'
saved 'R024 5C' || fail "register 024 was not written: $(value 024)"
[ "$(value 05A)" = 13 ] || fail "stuck register 05A changed to $(value 05A)"
[ "$(value 09F)" = 36 ] || fail "stuck register 09F changed to $(value 09F)"
for command in 'P05A 11' 'P09F 22'; do
    grep -q " $command\$" "$work/sim.out" || fail "$command was not received: $(cat "$work/sim.out")"
done

commands '$K7' 'H08778387698' 'X'
saved 'R024 01' || fail "the factory reset did not reach register 024: $(value 024)"
[ "$(value 05A)" = 13 ] && [ "$(value 09F)" = 36 ] \
    || fail "the factory reset changed a stuck register: 05A $(value 05A), 09F $(value 09F)"

echo "zarvo-sim --stuck: ok"
