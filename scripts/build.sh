#!/usr/bin/env bash
# Configures and builds the project with the release preset. BW_WERROR=ON in the environment turns
# compiler warnings into errors (CI does this).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
cmake --preset release -DBW_WERROR="${BW_WERROR:-OFF}" >/dev/null
cmake --build --preset release -j "$(nproc)"
