#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cd "$root"
ctest --preset release -j "$(nproc)" "$@"
