#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cd "$root"
# The suite's scratch files go to a folder of this build's own, emptied first, so that suites of two
# checkouts running on one machine never meet under the same temporary name.
export TMPDIR="$root/build/release/tmp"
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"
ctest --preset release -j "$(nproc)" "$@"
