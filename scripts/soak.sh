#!/bin/sh
# Reliability runs against the backend on loopback, bounded in time and count: parallel brute force of a
# takeover ID, slow clients and busy load (a new player's login latency), kill -9 of the server during
# acknowledged backups, lost replies to present claims, and a fuzzer over every route. Prints one table.
#
#   scripts/soak.sh [--short] [BUILD_DIR]
#
# The full run takes about three minutes; --short is the version the test suite runs (label "soak").
set -eu
mode=--full
if [ "${1:-}" = "--short" ]; then
    mode=""
    shift
fi
build=${1:-build/release}
soak="$build/bin/server_soak"
server="$build/bin/boardwright-server"
for binary in "$soak" "$server"; do
    if [ ! -x "$binary" ]; then
        echo "soak: $binary is missing; build first (cmake --build --preset release)" >&2
        exit 2
    fi
done
# Slow and busy clients open many sockets at once.
if [ "$(ulimit -n)" != unlimited ] && [ "$(ulimit -n)" -lt 4096 ]; then
    ulimit -n 4096 2>/dev/null || true
fi
exec "$soak" $mode --server "$server"
