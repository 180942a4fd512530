# Shared by the benchmark scripts (sourced): the time now, medians, and the
# start-up figure of a program that prints "shown <epoch us>" (shown_time.h).

now_us() { local t=$EPOCHREALTIME; echo "${t/[.,]/}"; }

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Milliseconds from starting the program (with its arguments, e.g. a wrapper
# first) to its "shown <epoch us>" line.
startup_ms() { # PROGRAM [ARGS...]
    local start shown
    start=$(now_us)
    shown=$("$@" | awk '/^shown / { print $2 }')
    [ -n "$shown" ] || { echo "$* did not report its window" >&2; return 1; }
    awk -v a="$start" -v b="$shown" 'BEGIN { printf "%.1f\n", (b - a) / 1000 }'
}

# Start-up of zarvo-prog's main window against a bare Qt dialog built the same
# way, $runs runs each, medians and their ratio.
# Usage: compare_startup LABEL ZARVO_STARTUP BARE_DIALOG [WRAPPER...]
compare_startup() {
    local label=$1 zarvo_program=$2 bare_program=$3
    shift 3
    "$@" "$bare_program" >/dev/null # warm the file cache for both
    "$@" "$zarvo_program" >/dev/null
    local zarvo=() bare=() i
    for ((i = 0; i < runs; i++)); do
        bare+=("$(startup_ms "$@" "$bare_program")")
        zarvo+=("$(startup_ms "$@" "$zarvo_program")")
    done
    local zarvo_median bare_median
    zarvo_median=$(printf '%s\n' "${zarvo[@]}" | median)
    bare_median=$(printf '%s\n' "${bare[@]}" | median)
    echo "start-up until the window is painted, median of $runs runs ($label):"
    printf '  zarvo-prog main window  %7.1f ms   (runs: %s)\n' "$zarvo_median" "${zarvo[*]}"
    printf '  bare Qt dialog          %7.1f ms   (runs: %s)\n' "$bare_median" "${bare[*]}"
    awk -v a="$zarvo_median" -v b="$bare_median" 'BEGIN { printf "  ratio                   %7.2f\n", a / b }'
}

# The protocol's floor of a full read and send of a model 8a console with
# board and FMS option (the sum of the waits it prescribes with a console that
# answers at once), in ms. Read: 576 requests at 40 ms, the final 3000 ms, and
# eight 102 ms time-outs (one ending the identification reply, one ending the
# drain, six of the ten reads after the FMS probe's four-byte answer). Send:
# 1000 ms after opening, 320 x 30 ms, 256 x 50 ms, the final 3000 ms.
# The send identifies the console within its first 1000 ms (the same eight time-outs).
read_floor_ms=$((576 * 40 + 3000 + 8 * 102))
send_floor_ms=$((1000 + 320 * 30 + 256 * 50 + 3000))
# A send of 8 changed base-block registers with its check: the send (1000 ms
# after opening, 8 x 30 ms, 3000 ms), then the check as a read of those 8
# (the identification's eight time-outs, 8 x 40 ms, 3000 ms).
change_floor_ms=$((1000 + 8 * 30 + 3000 + 8 * 102 + 8 * 40 + 3000))

report_transfer() { # NAME MEASURED_MS FLOOR_MS
    awk -v n="$1" -v m="$2" -v f="$3" \
        'BEGIN { printf "  %-6s measured %8.3f s   floor %8.3f s   ratio %.4f\n", n, m / 1000, f / 1000, m / f }'
}
