# shellcheck shell=bash
# Sourced by the shell tests that run zarvo-sim: start_sim NAME ARGS... starts a
# simulator with --trace (its output in $work/NAME.out, its pid in $pids) and
# puts its device in $dev. Needs $sim, $work, the array pids and fail().
start_sim() {
    "$sim" "${@:2}" --trace >"$work/$1.out" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do [ -s "$work/$1.out" ] && break; sleep 0.1; done
    dev=$(head -1 "$work/$1.out")
    [ -c "$dev" ] || fail "zarvo-sim $1 gave no device: $dev"
}
