#!/usr/bin/env bash
# Runs every golden script (tests/golden/*.script) through the built game and writes what it prints as
# the script's .expected file. Build first (cmake --build --preset release), then read the diff before
# committing: a changed expected file is a changed behaviour.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${BOARDWRIGHT:-$root/build/release/bin/boardwright}
if [[ ! -x $game ]]; then
    echo "no game at $game: build it first (cmake --build --preset release)" >&2
    exit 1
fi
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for script in "$root"/tests/golden/*.script; do
    expected=${script%.script}.expected
    cmake -DGAME="$game" -DSCRIPT="$script" -DEXPECTED="$expected" -DUPDATE=ON -P "$root/tests/golden/RunGolden.cmake"
    echo "wrote ${expected#$root/}"
done
