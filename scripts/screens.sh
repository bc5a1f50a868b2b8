#!/usr/bin/env bash
# The contact sheet: builds the game, then opens every screen and dialog headless in Japanese and
# Korean at 720x1280, 1080x2340 and 1536x2048, writes a PNG of each and one page showing them side by
# side, with any layout failure under its picture. The folder is the first argument (default
# build/release/screens); extra arguments go to the layout check (--only title,pause, --sizes 720x1280).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/build/release/screens}"
shift || true
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
mkdir -p "$out"
status=0
"$root/build/release/bin/layoutcheck" --out "$out" "$@" >"$out/layoutcheck.txt" || status=$?
# The failures (screen, element path, rule) and the count; the game's own chatter stays in the log.
grep -E '^[a-z0-9-]+ \((ja|ko) [0-9]+x[0-9]+\): |layout failure' "$out/layoutcheck.txt" || true
echo "contact sheet: $out/index.html"
exit "$status"
