#!/bin/sh
# Reliability runs on loopback, bounded in time and count. Against the backend: parallel brute force of a
# takeover ID, slow clients and busy load (a new player's login latency), kill -9 of the server during
# acknowledged backups, lost replies to present claims, and a fuzzer over every route. Against the game:
# kill -9 of the shipped game during play, hostile backends (slow, hanging up, garbage, huge, wrong types,
# 500s, redirect loops) and damaged save files. Prints one table.
#
#   scripts/soak.sh [--short] [BUILD_DIR]
#
# The full run takes several minutes; --short is the version the test suite runs (label "soak").
set -eu
mode=--full
if [ "${1:-}" = "--short" ]; then
    mode=""
    shift
fi
build=${1:-build/release}
soak="$build/bin/server_soak"
server="$build/bin/boardwright-server"
game_soak="$build/bin/game_soak"
game="$build/bin/boardwright"
for binary in "$soak" "$server" "$game_soak" "$game"; do
    if [ ! -x "$binary" ]; then
        echo "soak: $binary is missing; build first (cmake --build --preset release)" >&2
        exit 2
    fi
done
# Slow and busy clients open many sockets at once.
if [ "$(ulimit -n)" != unlimited ] && [ "$(ulimit -n)" -lt 4096 ]; then
    ulimit -n 4096 2>/dev/null || true
fi
rows=$(mktemp /tmp/soak-rows.XXXXXX)
game_rows=$(mktemp /tmp/soak-game-rows.XXXXXX)
trap 'rm -f "$rows" "$game_rows"' EXIT
status=0
"$soak" $mode --server "$server" >"$rows" || status=1
# Headless drivers for the game, as the test suite sets them.
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game_soak" $mode --game "$game" >"$game_rows" || status=1
tail -n +3 "$game_rows" >>"$rows"
# Both tables as one, the columns widened to the longest cell.
awk -F' [|] ' '
    { sub(/^[|] /, ""); sub(/ [|]$/, ""); n++; for (i = 1; i <= 4; i++) { c[n, i] = $i; gsub(/ +$/, "", c[n, i]);
      if (length(c[n, i]) > w[i]) w[i] = length(c[n, i]) } }
    END { for (r = 1; r <= n; r++) {
            line = "|"
            for (i = 1; i <= 4; i++) {
                cell = c[r, i]
                if (r == 2) { cell = ""; while (length(cell) < w[i]) cell = cell "-" }
                line = line sprintf(" %-*s |", w[i], cell)
            }
            print line } }' "$rows"
exit $status
