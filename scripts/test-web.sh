#!/usr/bin/env bash
# Builds the browser version (scripts/web.sh --build-only) and runs the browser tests against it in
# headless Chromium at phone size. A screenshot of every step goes to build/release/web-shots/.
#
# The libraries built from Debian's sources are cached outside the checkout, one folder per set of
# versions (BW_WEB_CACHE, default ~/.cache/boardwright/web-deps); so are the compiled game objects
# (ccache, BW_WEB_CCACHE, default ~/.cache/boardwright/web-ccache). Extra arguments go to CTest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/web.sh" --build-only
cd "$root"
[ -f build/release/build.ninja ] || cmake --preset release
cmake --build --preset release --target web_browser_tests web_font_tests
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export TMPDIR="$root/build/release/tmp-web"
rm -rf "$TMPDIR" build/release/web-shots
mkdir -p "$TMPDIR"
# The page must be there: a browser test that skips for want of it would pass without testing anything.
export BW_WEB_REQUIRED=1
ctest --preset release -R 'Web(Browser|FontCoverage)' -j "$(nproc)" --output-on-failure "$@"
echo "web: screenshots in $root/build/release/web-shots"
