#!/bin/sh
# Starts boardwright-server on a fresh SQLite database (WAL) on loopback, registers players and measures
# /Save/Save with wrk at 1, 16 and 64 connections. Usage: bench/server/run_wrk.sh [build dir] [seconds]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/release}
seconds=${2:-10}
server=$build/bin/boardwright-server
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

"$server" --host 127.0.0.1 --port 0 --db "$work/bench.db" --threads 80 --quiet >"$work/url" 2>"$work/log" &
pid=$!
for _ in $(seq 1 100); do
    [ -s "$work/url" ] && break
    sleep 0.05
done
url=$(head -n 1 "$work/url")
[ -n "$url" ] || { echo "server did not start"; cat "$work/log"; exit 1; }

for _ in $(seq 1 64); do
    id=$(curl -s -d 'language=Japanese&appVer=1.0.0&model=Bench' "$url/User/Register" |
        sed -n 's/.*"generateId":"\([0-9a-f]*\)".*/\1/p')
    [ -n "$id" ] && echo "$id" >>"$work/players.txt"
done

echo "server $url, $(wc -l <"$work/players.txt") players, ${seconds}s per run"
for connections in 1 16 64; do
    threads=$connections
    [ "$threads" -gt 8 ] && threads=8
    printf 'connections=%-3s ' "$connections"
    wrk -t "$threads" -c "$connections" -d "${seconds}s" --latency -s "$here/players.lua" "$url" -- "$work/players.txt" |
        sed -n 's/^RESULT //p'
done
