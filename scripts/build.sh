#!/usr/bin/env bash
# Configures and builds the project with the release preset.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
