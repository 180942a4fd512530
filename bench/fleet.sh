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

ms_of() { # COMMAND...: its wall time in ms
    local start
    start=$(now_ms)
    "$@" >/dev/null 2>&1 </dev/null
    echo $(($(now_ms) - start))
}

# TITLE LABEL_A LABEL_B GOAL, then the runs of A, "--", the runs of B: medians and A / B.
report_pair() {
    local title=$1 label_a=$2 label_b=$3 goal=$4 a=() b=()
    shift 4
    while [ "$1" != -- ]; do a+=("$1"); shift; done
    shift
    b=("$@")
    local median_a median_b
    median_a=$(printf '%s\n' "${a[@]}" | median)
    median_b=$(printf '%s\n' "${b[@]}" | median)
    echo "$title, median of $runs runs:"
    printf '  %-30s %7d ms   (runs: %s)\n' "$label_a" "$median_a" "${a[*]}"
    printf '  %-30s %7d ms   (runs: %s)\n' "$label_b" "$median_b" "${b[*]}"
    awk -v a="$median_a" -v b="$median_b" -v goal="$goal" 'BEGIN { printf "  ratio                          %7.3f%s\n", a / b, goal }'
}

one=() four=() tty=() pipe=()
for ((i = 0; i < runs; i++)); do
    one+=("$(ms_of "$bin/zarvo-cli" read --no-history "${devs[0]}" "$work/one.rkx4a8a")")
    four+=("$(ms_of "$bin/zarvo-cli" read --no-history "${devs[@]}" --into "$work/run$i")")
done
report_pair "full reads of model 8a consoles with board and FMS" "four consoles in parallel" "one console alone" \
    "   (goal: at most 1.05)" "${four[@]}" -- "${one[@]}"

for ((i = 0; i < runs; i++)); do
    tty+=("$(ms_of script -qec "'$bin/zarvo-cli' read --no-history '${devs[0]}' '$work/tty.rkx4a8a' >/dev/null" /dev/null)")
    pipe+=("$(ms_of "$bin/zarvo-cli" read --no-history "${devs[0]}" "$work/pipe.rkx4a8a")")
done
report_pair "the same read with and without its progress line" "progress on a terminal" "stderr on a pipe" "" \
    "${tty[@]}" -- "${pipe[@]}"
