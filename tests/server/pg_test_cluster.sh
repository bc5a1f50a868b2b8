#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the server tests.
#   pg_test_cluster.sh start INFO_FILE   initdb into a fresh temporary folder, start it on a free port with
#                                        its socket in that folder, write "DIR\nCONNINFO" to INFO_FILE
#   pg_test_cluster.sh stop INFO_FILE    stop the cluster and remove its folder and INFO_FILE
# When the PostgreSQL binaries are missing, start writes no INFO_FILE and the PostgreSQL tests skip.
# Run as root, the cluster belongs to the unprivileged user bwtest (created when missing).
set -euo pipefail
action="$1"
info="$2"
bin="${BW_PG_BIN:-/usr/lib/postgresql/15/bin}"
user="$(id -un)"

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u bwtest -- "$@"
  else
    "$@"
  fi
}

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

case "$action" in
start)
  rm -f "$info"
  if [ ! -x "$bin/initdb" ] || [ ! -x "$bin/pg_ctl" ]; then
    echo "pg_test_cluster: no PostgreSQL binaries in $bin; the PostgreSQL tests will skip"
    exit 0
  fi
  if [ "$(id -u)" -eq 0 ]; then
    id bwtest >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin bwtest
    user=bwtest
  fi
  dir="$(mktemp -d /tmp/bw-pg-XXXXXX)"
  chmod 755 "$dir"
  [ "$(id -u)" -eq 0 ] && chown bwtest "$dir"
  as_owner "$bin/initdb" -D "$dir/data" -U "$user" --auth=trust --no-locale -E UTF8 >"$dir/initdb.log" 2>&1 || {
    cat "$dir/initdb.log"; exit 1; }
  port="$(free_port)"
  # Durability is not what the tests look at; fsync off keeps a fresh database per test cheap. A cluster
  # that stands in for a deployment (BW_PG_DURABLE=1) keeps PostgreSQL's own durable defaults.
  durability="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
  [ "${BW_PG_DURABLE:-0}" = 1 ] && durability=""
  as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 start \
    -o "-p $port -k $dir -c listen_addresses='' $durability -c max_connections=300" \
    >/dev/null || { cat "$dir/server.log"; exit 1; }
  printf '%s\nhost=%s port=%s user=%s dbname=postgres\n' "$dir" "$dir" "$port" "$user" >"$info"
  echo "pg_test_cluster: started on port $port in $dir"
  ;;
stop)
  [ -f "$info" ] || exit 0
  dir="$(head -n 1 "$info")"
  if [ -d "$dir/data" ]; then
    as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  case "$dir" in /tmp/bw-pg-*) rm -rf "$dir" ;; esac
  rm -f "$info"
  ;;
*)
  echo "usage: pg_test_cluster.sh start|stop INFO_FILE" >&2
  exit 2
  ;;
esac
