# shellcheck shell=bash
# Sourced by the tests of consoles behind serial device servers: Debian's
# ser2net on the loopback interface, with a configuration of the test's own,
# in front of zarvo-sim's pseudo-terminals.

# free_ports N: N TCP ports nobody listens on, from a range the process id picks.
free_ports() {
    local port=$((20000 + ($$ * 7) % 30000)) found=()
    while [ ${#found[@]} -lt "$1" ]; do
        ss -Htln "sport = :$port" | grep -q . || found+=("$port")
        port=$((port + 1))
    done
    echo "${found[@]}"
}

# connection NAME ACCEPTER DEVICE: one connection of the configuration, at 19200 baud 8N1.
connection() {
    printf 'connection: &%s\n    accepter: %s\n    connector: serialdev(nouucplock=true),%s,19200n81,local\n' \
        "$1" "$2" "$3"
}

# start_ser2net CONFIG LOG PORT...: ser2net with CONFIG, back once it listens on every PORT.
start_ser2net() {
    local config=$1 log=$2 all port
    shift 2
    ser2net -n -c "$config" -P "$config.pid" >"$log" 2>&1 &
    ser2net_pid=$!
    for _ in $(seq 50); do
        all=1
        for port in "$@"; do ss -Htln "sport = :$port" | grep -q . || all=0; done
        [ "$all" = 1 ] && return 0
        sleep 0.1
    done
    echo "FAIL: ser2net does not listen on $*: $(cat "$log")" >&2
    return 1
}

# stop_ser2net: as a server switched off; killed when it does not go.
stop_ser2net() {
    [ -n "${ser2net_pid:-}" ] || return 0
    kill "$ser2net_pid" 2>/dev/null || true
    for _ in $(seq 20); do kill -0 "$ser2net_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$ser2net_pid" 2>/dev/null || true
    wait "$ser2net_pid" 2>/dev/null || true
    ser2net_pid=
}
