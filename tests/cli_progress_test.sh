#!/usr/bin/env bash
# The progress line: with stderr on a terminal (a pseudo-terminal made by
# script), read-type and send transfers show one line with the percentage, the
# register in flight and the time left, redrawn in place (fewer times than
# there are registers) and cleared at the end; with --quiet, or with stderr
# on a pipe, nothing of it. stdout is the same either way, and so is the
# pacing of the read (zarvo-sim's trace).
# Usage: cli_progress_test.sh ZARVO_SIM ZARVO_CLI
set -euo pipefail
sim=$1 cli=$2
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export XDG_DATA_HOME=$work/data

"$sim" --model 8a --file "$work/eeprom.rkx4a8a" --trace >"$work/sim.out" 2>&1 &
pid=$!
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
dev=$(head -1 "$work/sim.out")
[ -c "$dev" ] || fail "zarvo-sim gave no device: $dev"
"$cli" read --no-history "$dev" "$work/console.rkx4a8a" >/dev/null 2>&1 || fail "first read: exit $?"

# stderr  command   last line on stdout   progress ("-" for none)
cases="tty verify --no-history	Keine Abweichung.	Lesen
pipe verify --no-history	Keine Abweichung.	-
tty send --no-history	160 Register gesendet.	Senden
tty send --no-history --quiet	160 Register gesendet.	-"

done=0
while IFS=$'\t' read -r command expected progress; do
    done=$((done + 1))
    stderr=${command%% *} command=${command#* }
    verb=${command%% *} options=${command#* }
    args="$options '$work/console.rkx4a8a' '$dev'"
    name="$verb $options with stderr on a $stderr"
    trace_from=$(wc -l <"$work/sim.out")
    if [ "$stderr" = tty ]; then
        script -qec "'$cli' $verb $args >'$work/out'" /dev/null >"$work/err" </dev/null || fail "$name: exit $?"
    else
        eval "'$cli' $verb $args" >"$work/out" 2>"$work/err" </dev/null || fail "$name: exit $?"
    fi
    # Drawing the progress leaves the pacing as it is.
    if [ "$verb" = verify ]; then
        tail -n +"$((trace_from + 1))" "$work/sim.out" | awk -v registers=160 -f "$(dirname "$0")/read_pacing.awk" >/dev/null \
            || fail "$name: the read is not paced as the console needs"
    fi
    [ "$(tail -1 "$work/out")" = "$expected" ] || fail "$name: stdout $(cat "$work/out")"
    [ "$verb" != verify ] || [ "$(head -1 "$work/out")" = "Version:  KRTX8a V3.07 12.03.2004" ] \
        || fail "$name: stdout $(cat "$work/out")"
    if [ "$progress" = - ]; then
        [ ! -s "$work/err" ] || fail "$name: stderr $(cat -v "$work/err" | head -c 300)"
        continue
    fi
    grep -qE "$progress: [0-9]+ %  Register [0-9A-F]{3}  noch [0-9]+ s" "$work/err" \
        || fail "$name: no progress line: $(cat -v "$work/err" | head -c 300)"
    grep -qE "$progress: 100 %  Register 09F  noch [0-9]+ s" "$work/err" || fail "$name: progress never at the end"
    redraws=$(grep -o $'\e\\[2K' "$work/err" | wc -l)
    [ "$redraws" -lt 160 ] || fail "$name: $redraws redraws for 160 registers"
    # The last thing written erases the line (carriage return, clear to the end of the screen).
    [ "$(tail -c 4 "$work/err" | od -An -c | tr -s ' ')" = " \r 033 [ J" ] \
        || fail "$name: the progress line is not cleared at the end: $(tail -c 40 "$work/err" | cat -v)"
done <<<"$cases"
[ "$done" = 4 ] || fail "$done of 4 cases ran"

echo "progress lines: ok"
