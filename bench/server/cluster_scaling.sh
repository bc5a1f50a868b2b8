#!/bin/bash
# How the backend scales out: /Save/Save and /User/Login at 64 connections through nginx to 1, 2 and 4
# boardwright-server instances on one PostgreSQL (scripts/cluster.sh, durable commits), beside one
# instance on its own SQLite file. wrk drives the load (8 threads) as 64 registered players.
#
# On one machine the instances would otherwise share every core, and the figure would show the machine,
# not how instances add up. So each instance stands for a small machine of its own: it is pinned to two
# cores of its own (the SQLite instance too), and wrk to cores none of them use; nginx and PostgreSQL
# run where they like. Without enough cores for that, nothing is pinned and the table says so.
#
#   bench/server/cluster_scaling.sh [SECONDS] [INSTANCE COUNTS...]     (default: 10 s, 1 2 4)
#
# Needs a release build (scripts/build.sh), wrk, nginx and PostgreSQL (scripts/setup.sh installs them).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seconds=${1:-10}
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(1 2 4)
connections=64
# BW_CORES_PER_INSTANCE (default 2) sets each instance's share; BW_FIRST_CORE (default 0) where the
# pinned cores start, to keep the bench off cores something else is using.
cores_per_instance=${BW_CORES_PER_INSTANCE:-2}
first_core=${BW_FIRST_CORE:-0}
largest=0
for n in "${counts[@]}"; do [ "$n" -gt "$largest" ] && largest=$n; done
cores=$(nproc)
pinned=0
[ "$cores" -ge $((first_core + largest * cores_per_instance + 4)) ] && pinned=1
server=$root/build/release/bin/boardwright-server
for tool in wrk nginx curl "$server"; do
    command -v "$tool" >/dev/null || { echo "cluster_scaling: $tool is missing" >&2; exit 2; }
done
ulimit -n 8192 2>/dev/null || true

work=$(mktemp -d /tmp/bw-scaling.XXXXXX)
running=""
stop_running() {
    if [ -n "$running" ]; then
        kill "$running" 2>/dev/null || true
        wait "$running" 2>/dev/null || true
        running=""
    fi
}
trap 'stop_running; rm -rf "$work"' EXIT

# Waits for the first line starting with http:// in a log and prints it.
address_in() {
    for _ in $(seq 1 300); do
        if grep -q '^http://' "$1" 2>/dev/null; then
            grep -m 1 '^http://' "$1"
            return 0
        fi
        sleep 0.1
    done
    echo "cluster_scaling: no address in $1" >&2
    cat "$1" >&2
    return 1
}

register_players() {
    local url=$1 players=$2
    : >"$players"
    for _ in $(seq 1 $connections); do
        # The reply has no closing newline; give it one, so each id is a line of its own.
        { curl -s -d 'language=Japanese&appVer=1.0.0&model=Bench' "$url/User/Register"; echo; } |
            sed -n 's/.*"generateId":"\([0-9a-f]*\)".*/\1/p' >>"$players"
    done
    [ "$(wc -l <"$players")" -eq $connections ] || {
        echo "cluster_scaling: registering failed at $url:" >&2
        curl -s -d "language=Japanese&appVer=1.0.0&model=Bench" "$url/User/Register" >&2
        exit 1
    }
}

# Prints "rps p99_ms errors" for one path.
measure() {
    local url=$1 players=$2 mode=$3 line
    line=$(load_generator wrk -t 8 -c $connections -d "${seconds}s" --latency -s "$here/players.lua" "$url" -- "$players" "$mode" |
        sed -n 's/^RESULT //p')
    local rps p99 errors
    rps=$(sed -n 's/.*rps=\([0-9.]*\).*/\1/p' <<<"$line")
    p99=$(sed -n 's/.*p99_ms=\([0-9.]*\).*/\1/p' <<<"$line")
    errors=$(awk '{ n = 0; for (i = 1; i <= NF; i++) if ($i ~ /^(non2xx|connect|read|write|timeout)=/) { split($i, kv, "="); n += kv[2] } print n }' <<<"$line")
    echo "$rps $p99 $errors"
}

# Pins every thread of process $1 to the cores of instance slot $2 (0, 1, ...).
pin_instance() {
    [ $pinned = 1 ] || return 0
    local first=$((first_core + $2 * cores_per_instance))
    taskset -a -p -c "$first-$((first + cores_per_instance - 1))" "$1" >/dev/null
}

load_generator() {
    if [ $pinned = 1 ]; then
        taskset -c "$((first_core + largest * cores_per_instance))-$((cores - 1))" "$@"
    else
        "$@"
    fi
}

declare -A rps p99 errors
run_target() {
    local name=$1 url=$2
    local players=$work/players-$name.txt
    register_players "$url" "$players"
    for mode in save login; do
        read -r rps[$name.$mode] p99[$name.$mode] errors[$name.$mode] < <(measure "$url" "$players" "$mode")
        echo "cluster_scaling: $name $mode ${rps[$name.$mode]} req/s, p99 ${p99[$name.$mode]} ms" >&2
    done
}

echo "cluster_scaling: one instance on SQLite" >&2
"$server" --host 127.0.0.1 --port 0 --db "$work/sqlite.db" --quiet >"$work/sqlite.log" 2>&1 &
running=$!
sqlite_url=$(address_in "$work/sqlite.log")
pin_instance "$running" 0
run_target sqlite "$sqlite_url"
stop_running

for n in "${counts[@]}"; do
    echo "cluster_scaling: $n instance(s) on PostgreSQL behind nginx" >&2
    mkdir -p "$work/cluster$n"
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    "$root/scripts/cluster.sh" --instances "$n" --port "$port" --dir "$work/cluster$n" >"$work/cluster$n.log" 2>&1 &
    running=$!
    cluster_url=$(address_in "$work/cluster$n.log")
    for i in $(seq 1 "$n"); do pin_instance "$(cat "$work/cluster$n/instance$i.pid")" $((i - 1)); done
    run_target "pg$n" "$cluster_url"
    stop_running
done

base=pg${counts[0]}
if [ $pinned = 1 ]; then
    echo "each instance on $cores_per_instance core(s) of its own from core $first_core, wrk on cores $((first_core + largest * cores_per_instance))-$((cores - 1)), ${seconds} s a run"
else
    echo "not pinned: $cores cores are too few for $largest instances of $cores_per_instance cores; ${seconds} s a run"
fi
printf '\n| %-38s | %12s | %9s | %7s | %10s | %10s |\n' "backend, 64 connections" "req/s" "p99 ms" "errors" \
    "× ${counts[0]} inst." "× SQLite"
printf '|%s|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..40})" "$(printf -- '-%.0s' {1..14})" \
    "$(printf -- '-%.0s' {1..11})" "$(printf -- '-%.0s' {1..9})" "$(printf -- '-%.0s' {1..12})" "$(printf -- '-%.0s' {1..12})"
for mode in save login; do
    path=/Save/Save
    [ $mode = login ] && path=/User/Login
    for name in sqlite "${counts[@]/#/pg}"; do
        label="$path, one instance on SQLite"
        [ "$name" != sqlite ] && label="$path, ${name#pg} on PostgreSQL + nginx"
        printf '| %-38s | %12.0f | %9.2f | %7s | %9.2f× | %9.2f× |\n' "$label" "${rps[$name.$mode]}" \
            "${p99[$name.$mode]}" "${errors[$name.$mode]}" \
            "$(awk -v a="${rps[$name.$mode]}" -v b="${rps[$base.$mode]}" 'BEGIN { print a / b }')" \
            "$(awk -v a="${rps[$name.$mode]}" -v b="${rps[sqlite.$mode]}" 'BEGIN { print a / b }')"
    done
done
