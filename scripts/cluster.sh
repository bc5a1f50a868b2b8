#!/usr/bin/env bash
# Starts the backend the way it runs behind a load balancer, all on this machine: a PostgreSQL cluster,
# N boardwright-server instances on it (default 4) and nginx in front with deploy/nginx.conf.
#   scripts/cluster.sh [--instances N] [--port PORT] [--dir DIR]
# Prints the address to give the game (./scripts/play.sh --server ADDRESS); Ctrl-C stops everything.
# Run as root, PostgreSQL runs as the unprivileged user bwtest (created when missing).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
instances=4
port=8090
dir=""
while [ $# -gt 0 ]; do
  case "$1" in
    --instances) instances="$2"; shift 2 ;;
    --port) port="$2"; shift 2 ;;
    --dir) dir="$2"; shift 2 ;;
    *) echo "usage: scripts/cluster.sh [--instances N] [--port PORT] [--dir DIR]" >&2; exit 2 ;;
  esac
done
server="$root/build/release/bin/boardwright-server"
[ -x "$server" ] || { "$root/scripts/setup.sh"; "$root/scripts/build.sh"; }
dir="${dir:-$(mktemp -d /tmp/bw-cluster-XXXXXX)}"
mkdir -p "$dir"
info="$dir/postgres.txt"
pids=()

stop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  "$root/tests/server/pg_test_cluster.sh" stop "$info"
}
trap stop EXIT INT TERM

# The database runs as it would in production: every acknowledged commit is on disk (BW_PG_DURABLE=0
# runs it without waiting for the disk, to see what the disk costs).
BW_PG_DURABLE="${BW_PG_DURABLE:-1}" "$root/tests/server/pg_test_cluster.sh" start "$info"
[ -f "$info" ] || { echo "cluster: PostgreSQL is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
conninfo="$(sed -n 2p "$info")"
# One key for every instance: player keys are stored as digests made with it.
if [ ! -f "$dir/server.key" ]; then
  (umask 077; head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n' >"$dir/server.key")
fi
export BOARDWRIGHT_SERVER_KEY="$(cat "$dir/server.key")"

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

upstreams=""
for i in $(seq 1 "$instances"); do
  p="$(free_port)"
  # nginx connects from 127.0.0.1: its connections are not capped per address, and the player's own
  # address comes in X-Forwarded-For.
  "$server" --port "$p" --quiet --store "postgres:$conninfo" --trusted-proxy 127.0.0.1 \
    >"$dir/instance$i.log" 2>&1 &
  pids+=($!)
  echo "$!" >"$dir/instance$i.pid"
  upstreams+="        server 127.0.0.1:$p max_fails=3 fail_timeout=10s;"$'\n'
done
for i in $(seq 1 "$instances"); do
  for _ in $(seq 1 50); do grep -q '^http://' "$dir/instance$i.log" && break; sleep 0.1; done
  grep -q '^http://' "$dir/instance$i.log" || { cat "$dir/instance$i.log" >&2; exit 1; }
done
export UPSTREAMS="$upstreams"
sed -e "s|@LISTEN@|127.0.0.1:$port|" -e "s|@RUNDIR@|$dir|g" "$root/deploy/nginx.conf" |
  python3 -c 'import os, sys; sys.stdout.write(sys.stdin.read().replace("@UPSTREAMS@\n", os.environ["UPSTREAMS"]))' \
    >"$dir/nginx.conf"
nginx -c "$dir/nginx.conf" -p "$dir" &
pids+=($!)
echo "$!" >"$dir/nginx.pid.shell"
for _ in $(seq 1 50); do curl -s -o /dev/null "http://127.0.0.1:$port/" && break; sleep 0.1; done
echo "cluster: $instances instances on PostgreSQL behind nginx; logs and pids in $dir"
echo "http://127.0.0.1:$port"
wait
