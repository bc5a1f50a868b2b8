#!/usr/bin/env bash
# Builds with the debug preset (address and undefined-behaviour sanitizers) and runs the whole suite
# under it, as many tests at a time as there are cores. Extra arguments go to CTest. The benchmarks
# are left out of this build: their figures mean nothing under the sanitizers.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
cd "$root"
cmake --preset debug -DBW_WERROR="${BW_WERROR:-OFF}" -DBW_BUILD_BENCH=OFF >/dev/null
cmake --build --preset debug -j "$(nproc)"
# The suite's scratch files go to a folder of this build's own, emptied first, so that suites of two
# checkouts running on one machine never meet under the same temporary name.
export TMPDIR="$root/build/debug/tmp"
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"
ctest --preset debug -j "$(nproc)" "$@"
