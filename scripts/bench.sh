#!/bin/bash
# Builds the release preset and prints the speed and memory figures as one table: each figure of ours
# beside a reference measured in the same run on the same machine, their ratio and the goal. Absolute
# times move with the machine and its load; the ratios are what to compare between runs.
#
#   scripts/bench.sh [ROUNDS]
#
# ROUNDS (default 7) is how often each whole-process run is repeated, built-in backend and separate
# server taking turns; the median of each is reported. The rest are the Google Benchmark programs under
# bench/. Needs jq and GNU time (scripts/packages.txt). Takes about two minutes after the build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-7}
cd "$root"

for tool in jq /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "bench: $tool is missing (scripts/setup.sh installs it)" >&2; exit 2; }
done

echo "bench: building the release preset" >&2
cmake --preset release >/dev/null
cmake --build --preset release -j 8 >/tmp/bw-bench-build.$$.log 2>&1 || {
    tail -n 40 /tmp/bw-bench-build.$$.log >&2
    exit 1
}
rm -f /tmp/bw-bench-build.$$.log
bin=$root/build/release/bin

work=$(mktemp -d /tmp/bw-bench.XXXXXX)
server_pid=""
cleanup() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The load runs open a hundred sockets and more at once.
ulimit -n 4096 2>/dev/null || true
export XDG_DATA_HOME=$work/data
mkdir -p "$XDG_DATA_HOME"

# --- whole-process figures: the game with its built-in backend against the same game and a separately
# running boardwright-server ---
"$bin/boardwright-server" --host 127.0.0.1 --port 0 --db "$work/server.db" --quiet >"$work/url" 2>"$work/server.log" &
server_pid=$!
for _ in $(seq 1 200); do
    [ -s "$work/url" ] && break
    sleep 0.05
done
url=$(head -n 1 "$work/url")
[ -n "$url" ] || { echo "bench: the server did not start" >&2; cat "$work/server.log" >&2; exit 1; }

printf 'wait-scene Title 30\nread frame\nquit\n' >"$work/title.script"

now_ms() { date +%s%3N; }

# Milliseconds from the start of the process to the title on show (the script's `read frame` after the
# wait), and the process's peak RSS in KiB; prints "ms kib".
title_run() {
    local start stamp
    start=$(now_ms)
    stamp=$(/usr/bin/time -f %M -o "$work/rss" "$bin/boardwright" --headless --script "$work/title.script" "$@" 2>/dev/null |
        while IFS= read -r line; do
            case $line in frame=*) now_ms ;; esac
        done)
    echo "$((stamp - start)) $(cat "$work/rss")"
}

# Milliseconds of a whole one-frame headless run.
frame_run() {
    local start
    start=$(now_ms)
    "$bin/boardwright" --headless --frames 1 "$@" >/dev/null 2>&1
    echo $(($(now_ms) - start))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "bench: whole-process runs ($rounds rounds)" >&2
# One run of each first, so the databases exist and the files are in the page cache for both.
title_run >/dev/null
title_run --server "$url" >/dev/null
: >"$work/title-ours" >"$work/title-ref" >"$work/frame-ours" >"$work/frame-ref"
for _ in $(seq 1 "$rounds"); do
    title_run >>"$work/title-ours"
    title_run --server "$url" >>"$work/title-ref"
    frame_run >>"$work/frame-ours"
    frame_run --server "$url" >>"$work/frame-ref"
done
title_ours=$(cut -d' ' -f1 "$work/title-ours" | median)
title_ref=$(cut -d' ' -f1 "$work/title-ref" | median)
rss_ours=$(cut -d' ' -f2 "$work/title-ours" | median)
rss_ref=$(cut -d' ' -f2 "$work/title-ref" | median)
frame_ours=$(median <"$work/frame-ours")
frame_ref=$(median <"$work/frame-ref")
kill "$server_pid" 2>/dev/null || true
wait "$server_pid" 2>/dev/null || true
server_pid=""

# --- Google Benchmark programs, each writing JSON ---
run_bench() {
    local name=$1
    shift
    echo "bench: $name" >&2
    "$bin/$name" --benchmark_format=json --benchmark_out="$work/$name.json" --benchmark_out_format=json "$@" \
        >/dev/null 2>"$work/$name.err" || { cat "$work/$name.err" >&2; exit 1; }
}
run_bench server_load_bench --benchmark_repetitions=3
run_bench engine_core_bench --benchmark_filter='BuildAndDestroyScene|AllocateObjectsOnly' --benchmark_repetitions=5
run_bench render_bench --benchmark_filter='ClearOnlyFrame|BoardAndFullInterfaceMoving' --benchmark_repetitions=5
run_bench board_bench --benchmark_filter='/(36|72|136|200)$|FaceSearchStep' --benchmark_repetitions=5

# The repetitions of one benchmark (named without the settings Google Benchmark adds, such as
# "/manual_time"), leaving out those that stopped with an error.
runs='[.benchmarks[] | select(.run_type == "iteration" and (.error_occurred | not)
    and (.run_name | gsub("/(min_time|iterations):[^/]*|/(manual|real)_time"; "")) == $name)]'
# The best repetition: the least real time, or the most of a counter given as the third argument (the
# figures least disturbed by other work on the machine); "nan" when no repetition gave a figure.
fastest() {
    jq -r --arg name "$2" "$runs"' | if length == 0 then "nan" else (min_by(.real_time) | .real_time) end' \
        "$work/$1.json"
}
most() {
    jq -r --arg name "$2" --arg field "$3" "$runs"' | if length == 0 then "nan" else (max_by(.[$field]) | .[$field]) end' \
        "$work/$1.json"
}
# The p99 of the repetition with the most requests a second.
p99_of_best() {
    jq -r --arg name "$2" "$runs"' | if length == 0 then "nan" else (max_by(.rps) | .p99_ms) end' "$work/$1.json"
}

upsert=$(most server_load_bench BM_SqliteUpsertLoop rps)
nothing16=$(most server_load_bench BM_NothingServer/16 rps)
nothing64=$(most server_load_bench BM_NothingServer/64 rps)
save16=$(most server_load_bench BM_SaveSave/16 rps)
save64=$(most server_load_bench BM_SaveSave/64 rps)
login64=$(most server_load_bench BM_UserLogin/64 rps)
login_p99=$(p99_of_best server_load_bench BM_UserLogin/64)
ceiling16=$(awk -v a="$upsert" -v b="$nothing16" 'BEGIN { print (a < b) ? a : b }')
ceiling64=$(awk -v a="$upsert" -v b="$nothing64" 'BEGIN { print (a < b) ? a : b }')
scene=$(fastest engine_core_bench BM_BuildAndDestroyScene/5000)
plain=$(fastest engine_core_bench BM_AllocateObjectsOnly/5000)
moving=$(fastest render_bench BM_BoardAndFullInterfaceMoving)
clear=$(fastest render_bench BM_ClearOnlyFrame)

# One table row: figure, ours, reference, unit, goal kind (le / ge), goal ratio. The ratio is ours over
# the reference; "ok" when it meets the goal.
row() {
    awk -v f="$1" -v o="$2" -v r="$3" -v u="$4" -v kind="$5" -v g="$6" 'BEGIN {
        known = (o "" != "nan" && r "" != "nan" && r > 0)
        ratio = known ? o / r : 0
        met = known && ((kind == "le") ? (ratio <= g) : (ratio >= g))
        printf "| %-44s | %12.4g %-5s | %12.4g %-5s | %7.3fx | %s %.2fx %s |\n", f, o, u, r, u, ratio,
            (kind == "le") ? "<=" : ">=", g, met ? "ok" : "MISSED"
    }'
}
# A row with an absolute goal and no reference.
absolute_row() {
    awk -v f="$1" -v o="$2" -v u="$3" -v g="$4" 'BEGIN {
        printf "| %-44s | %12.4g %-5s | %18s | %8s | < %g %s %s |\n", f, o, u, "-", "-", g, u, (o "" != "nan" && o < g) ? "ok" : "MISSED"
    }'
}

echo
echo "| figure                                       |              ours  |          reference |    ratio | goal |"
echo "|----------------------------------------------|--------------------|--------------------|----------|------|"
row "start to title: built-in vs separate server" "$title_ours" "$title_ref" ms le 1.3
row "one-frame headless run: built-in vs separate" "$frame_ours" "$frame_ref" ms le 1.3
row "peak RSS at the title: built-in vs separate" "$(awk -v k="$rss_ours" 'BEGIN { print k / 1024 }')" \
    "$(awk -v k="$rss_ref" 'BEGIN { print k / 1024 }')" MB le 1.2
row "/Save/Save 16 conn vs min(upsert, nothing)" "$save16" "$ceiling16" req/s ge 0.6
row "/Save/Save 64 conn vs min(upsert, nothing)" "$save64" "$ceiling64" req/s ge 0.6
row "/Save/Save 64 conn vs 16 conn (not falling)" "$save64" "$save16" req/s ge 1.0
row "/User/Login 64 conn vs min(upsert, nothing)" "$login64" "$ceiling64" req/s ge 0.6
absolute_row "/User/Login 64 conn p99" "$login_p99" ms 10
row "scene build+destroy 5000 vs plain alloc" "$scene" "$plain" us le 5
row "frame, a tile moving vs clear-only frame" "$moving" "$clear" ms le 3
for tiles in 36 72 136 200; do
    row "deal attempt $tiles tiles vs cell-grid form" "$(fastest board_bench BM_DealAndSimulateCompact/$tiles)" \
        "$(fastest board_bench BM_DealAndSimulateGrid/$tiles)" us le 1.0
done
# The slowest frame of the wait for a dealt board: the slowest search step of the built-in stages whose
# wait is longest, on top of a frame that draws the board while a tile moves.
slowest_step=0
for stage in 148 162 198; do
    slowest_step=$(awk -v a="$slowest_step" -v b="$(fastest board_bench BM_FaceSearchStep/$stage)" 'BEGIN { print (b > a) ? b : a }')
done
absolute_row "deal wait frame: search step + moving frame" \
    "$(awk -v s="$slowest_step" -v f="$moving" 'BEGIN { print s / 1000 + f }')" ms 33.3
echo
echo "references: bare SQLite upsert loop $(printf '%.0f' "$upsert") req/s, do-nothing server" \
    "$(printf '%.0f' "$nothing16") req/s at 16 and $(printf '%.0f' "$nothing64") at 64 connections"
