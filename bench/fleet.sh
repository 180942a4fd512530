#!/usr/bin/env bash
# Several consoles at once: four simulated model 8a consoles with board and FMS
# option read in parallel (zarvo-cli read PORT... --into FOLDER) against one of
# them read alone, each over its own pseudo-terminal; medians of $FLEET_RUNS
# runs (default 3) and their ratio (goal: at most 1.05). Then one read with its
# progress line drawn on a terminal (script) against one with stderr on a
# pipe: the progress costs nothing measurable. Figures only.
# Build folder: $ZARVO_BUILD (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${ZARVO_BUILD:-build}/bin
runs=${FLEET_RUNS:-3}
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

devs=()
for n in 1 2 3 4; do
    "$bin/zarvo-sim" --model 8a --board --fms >"$work/sim$n.out" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do [ -s "$work/sim$n.out" ] && break; sleep 0.1; done
    devs+=("$(head -1 "$work/sim$n.out")")
done

. bench/lib.sh
now_ms() { echo $(($(now_us) / 1000)); }

one=() four=()
for ((i = 0; i < runs; i++)); do
    start=$(now_ms)
    "$bin/zarvo-cli" read --no-history "${devs[0]}" "$work/one.rkx4a8a" >/dev/null 2>&1
    one+=($(($(now_ms) - start)))
    start=$(now_ms)
    "$bin/zarvo-cli" read --no-history "${devs[@]}" --into "$work/run$i" >/dev/null 2>&1
    four+=($(($(now_ms) - start)))
done
one_median=$(printf '%s\n' "${one[@]}" | median)
four_median=$(printf '%s\n' "${four[@]}" | median)
echo "full reads of model 8a consoles with board and FMS, median of $runs runs:"
printf '  one console alone              %7d ms   (runs: %s)\n' "$one_median" "${one[*]}"
printf '  four consoles in parallel      %7d ms   (runs: %s)\n' "$four_median" "${four[*]}"
awk -v a="$four_median" -v b="$one_median" 'BEGIN { printf "  ratio                          %7.3f   (goal: at most 1.05)\n", a / b }'

tty=() pipe=()
for ((i = 0; i < runs; i++)); do
    start=$(now_ms)
    script -qec "'$bin/zarvo-cli' read --no-history '${devs[0]}' '$work/tty.rkx4a8a' >/dev/null" /dev/null >/dev/null </dev/null
    tty+=($(($(now_ms) - start)))
    start=$(now_ms)
    "$bin/zarvo-cli" read --no-history "${devs[0]}" "$work/pipe.rkx4a8a" >/dev/null 2>&1
    pipe+=($(($(now_ms) - start)))
done
tty_median=$(printf '%s\n' "${tty[@]}" | median)
pipe_median=$(printf '%s\n' "${pipe[@]}" | median)
echo "the same read with and without its progress line, median of $runs runs:"
printf '  progress on a terminal         %7d ms   (runs: %s)\n' "$tty_median" "${tty[*]}"
printf '  stderr on a pipe               %7d ms   (runs: %s)\n' "$pipe_median" "${pipe[*]}"
awk -v a="$tty_median" -v b="$pipe_median" 'BEGIN { printf "  ratio                          %7.3f\n", a / b }'
