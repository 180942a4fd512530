#!/usr/bin/env bash
# zarvo-cli apply --to: eight simulated model 8a consoles at once (each read,
# the features taken, the changed registers sent and checked) against one of
# them alone, each over its own pseudo-terminal; medians of $APPLY_RUNS runs
# (default 3) and their ratio (goal: at most 1.1). The runs take their
# settings from three sources in turn, so that every console changes in every
# run. Figures only.
# Build folder: $ZARVO_BUILD (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${ZARVO_BUILD:-build}/bin
runs=${APPLY_RUNS:-3}
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data

devs=()
for n in 1 2 3 4 5 6 7 8; do
    "$bin/zarvo-sim" --model 8a >"$work/sim$n.out" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do [ -s "$work/sim$n.out" ] && break; sleep 0.1; done
    devs+=("$(head -1 "$work/sim$n.out")")
done

. bench/lib.sh
now_ms() { echo $(($(now_us) / 1000)); }
ms_of() { # COMMAND...: its wall time in ms
    local start
    start=$(now_ms)
    "$@" >"$work/last.out" 2>&1 </dev/null || { echo "failed: $*" >&2; cat "$work/last.out" >&2; }
    echo $(($(now_ms) - start))
}

# Three sources that differ in ten registers of Lautsprecher and Kreisauswahl.
for value in 01 02 03; do
    {
        printf 'NoKF    \r\n'
        for n in $(seq 0 $((0x9F))); do printf 'R%03X 00\r\n' "$n"; done
        for n in $(seq $((0x200)) $((0x2FF))); do printf 'R%03X 00\r\n' "$n"; done
    } | sed -E "s/^R01([89A-F]) 00/R01\1 $value/; s/^R02([45]) 00/R02\1 $value/" >"$work/source$value.rkx4a8a"
done

one=() eight=()
for ((i = 0; i < runs; i++)); do
    one+=("$(ms_of "$bin/zarvo-cli" apply --quiet --no-history "$work/source0$((2 * i % 3 + 1)).rkx4a8a" \
        --features Lautsprecher,Kreisauswahl --to "${devs[0]}")")
    eight+=("$(ms_of "$bin/zarvo-cli" apply --quiet --no-history "$work/source0$(((2 * i + 1) % 3 + 1)).rkx4a8a" \
        --features Lautsprecher,Kreisauswahl --to "${devs[@]}")")
done
median_one=$(printf '%s\n' "${one[@]}" | median)
median_eight=$(printf '%s\n' "${eight[@]}" | median)
echo "apply --to: read, take, send the changes and check them, median of $runs runs:"
printf '  %-32s %7d ms   (runs: %s)\n' "eight consoles in parallel" "$median_eight" "${eight[*]}"
printf '  %-32s %7d ms   (runs: %s)\n' "one console alone" "$median_one" "${one[*]}"
awk -v a="$median_eight" -v b="$median_one" 'BEGIN { printf "  ratio                            %7.3f   (goal: at most 1.1)\n", a / b }'
