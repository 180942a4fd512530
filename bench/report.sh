#!/usr/bin/env bash
# zarvo-cli on a full model 8a file with switching-matrix board and FMS option:
# `show` (decoded from the editors) beside `show --registers` (the hex dump),
# with their ratio (goal: at most 2), and `report -o x.pdf` (goal: under 1 s).
# Medians of whole processes. Figures only. Build folder: $ZARVO_BUILD (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${ZARVO_BUILD:-build}/bin
runs=${RUNS:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fixture=tests/scenarios/fixtures/varied.rkx4a8a
{
    printf 'WithKF F\r\n'
    sed -n '2,161p' "$fixture"
    for n in $(seq 256 415); do printf 'R%03X 0A\r\n' "$n"; done
    sed -n '162,$p' "$fixture"
} >"$work/full.rkx4a8a"

median_ms() { # COMMAND...: the median wall time of $runs runs in milliseconds
    local times=() start end
    for ((i = 0; i < runs; i++)); do
        start=$EPOCHREALTIME
        "$@" >/dev/null 2>&1
        end=$EPOCHREALTIME
        times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", (b - a) * 1000 }')")
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

decoded=$(median_ms "$bin/zarvo-cli" show "$work/full.rkx4a8a")
registers=$(median_ms "$bin/zarvo-cli" show --registers "$work/full.rkx4a8a")
pdf=$(median_ms "$bin/zarvo-cli" report "$work/full.rkx4a8a" -o "$work/x.pdf")
echo "zarvo-cli on a full 8a file with board and FMS, median of $runs runs:"
printf '  show               %7.2f ms\n' "$decoded"
printf '  show --registers   %7.2f ms\n' "$registers"
awk -v a="$decoded" -v b="$registers" 'BEGIN { printf "  ratio              %7.2f\n", a / b }'
printf '  report -o x.pdf    %7.2f ms\n' "$pdf"
