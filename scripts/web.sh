#!/usr/bin/env bash
# Builds the game for the browser and serves it from the reference backend.
#
#   scripts/web.sh              install what is missing, build, start the server, print its address
#   scripts/web.sh --build-only install and build only (build/web/site is the page's folder)
#   scripts/web.sh --port N     serve on port N (default: a free one)
#
# Every library of the web build comes from Debian's source packages, built with emscripten into a cache
# outside the checkout (BW_WEB_CACHE, default ~/.cache/boardwright/web-deps), one folder per set of versions;
# the game's compiled objects in ccache's (BW_WEB_CCACHE, default ~/.cache/boardwright/web-ccache).
set -euo pipefail
shopt -s inherit_errexit
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_only=0
port=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=1 ;;
    --port) port="$2"; shift ;;
    *) echo "web: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done

say() { echo "web: $*" >&2; }
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

# --- packages ---------------------------------------------------------------------------------------
bash "$root/scripts/setup.sh" >&2
mapfile -t wanted < <(grep -v '^\s*#' "$root/web/packages.txt" | sed '/^\s*$/d')
missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
if [ "${#missing[@]}" -gt 0 ]; then
  say "installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

# --- the toolchain's environment -------------------------------------------------------------------
cache_root="${BW_WEB_CACHE:-$HOME/.cache/boardwright/web-deps}"
emver="$(dpkg-query -W -f='${Version}' emscripten)"
export EM_CACHE="$cache_root/em-cache-$emver"
if [ ! -d "$EM_CACHE" ]; then
  # Debian's cache folder is read-only; emscripten writes its libraries' builds there.
  say "copying emscripten's cache to $EM_CACHE"
  mkdir -p "$cache_root"
  cp -r /usr/share/emscripten/cache "$EM_CACHE.tmp"
  chmod -R u+w "$EM_CACHE.tmp"
  mv "$EM_CACHE.tmp" "$EM_CACHE"
fi
# Debian's configuration freezes that cache; ours is the same with the copy writable.
export EM_CONFIG="$cache_root/emscripten-config-$emver"
sed -e 's/^FROZEN_CACHE = .*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten >"$EM_CONFIG"
printf '\nCACHE = %s\n' "'$EM_CACHE'" >>"$EM_CONFIG"
export NODE_PATH=/usr/share/nodejs
export EMCC_SKIP_SANITY_CHECK=1
node_major="$(node --version | sed 's/^v\([0-9]*\).*/\1/')"
if [ "$node_major" -ge 18 ]; then
  # emscripten 3.1.6's node glue predates node's own fetch and trips over it.
  export NODE_OPTIONS="--no-experimental-fetch"
fi

# --- the libraries, from Debian's sources ----------------------------------------------------------
. "$root/web/deps.sh"
deps_prefix="$(bw_web_deps "$cache_root")"
say "libraries in $deps_prefix"

# --- native tools (art, sounds, the server) --------------------------------------------------------
cd "$root"
[ -f build/release/build.ninja ] || cmake --preset release >&2
cmake --build --preset release --target bw_art bw_sounds bw_resources boardwright-server >&2

# --- the home-screen icon, drawn natively ------------------------------------------------------------
mkdir -p "$root/build/web"
if [ ! -x "$root/build/web/appicon" ] || [ "$root/web/AppIcon.cpp" -nt "$root/build/web/appicon" ]; then
  # shellcheck disable=SC2046
  clang++ -std=c++20 -O2 -Wall -Wextra "$root/web/AppIcon.cpp" -o "$root/build/web/appicon" $(pkg-config --cflags --libs cairo)
fi

# --- the resources of the page: the native build's, with the music loops thinned for the download ---
web_resources="$root/build/web/resources"
rm -rf "$web_resources"
cp -r "$root/build/release/bin/Resources" "$web_resources"
for music in "$web_resources"/Sound/BGM_*.wav; do
  [ -f "$music" ] || continue
  python3 -W ignore::DeprecationWarning "$root/web/thin-music.py" "$music" "$music.thin" && mv "$music.thin" "$music"
done

# --- the fonts, cut down to the characters the game shows (a text without its glyphs stops here) -----
fonts=(/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf /usr/share/fonts/truetype/nanum/NanumGothic.ttf
  /usr/share/fonts/truetype/nanum/NanumGothicBold.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
cut_fonts="$root/build/web/fonts"
# Debian's own python, which has Debian's fontTools (another python may come first on the PATH).
/usr/bin/python3 "$root/web/subset-fonts.py" "$cut_fonts" "$root/assets/Resources/Localization.tsv" "$root/src" "${fonts[@]}"

# --- the game ----------------------------------------------------------------------------------------
web_build="$root/build/web"
# The compiled objects are cached too (a clean checkout in CI builds the same objects again).
export CCACHE_DIR="${BW_WEB_CCACHE:-$HOME/.cache/boardwright/web-ccache}"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=2G
emcmake cmake -S "$root/web" -B "$web_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DBW_WEB_DEPS="$deps_prefix" -DBW_NATIVE_RESOURCES="$web_resources" -DBW_CUT_FONTS="$cut_fonts" >&2
cmake --build "$web_build" -j "$(nproc)" >&2

# --- the page's folder: every file beside a gzip copy, addresses versioned by the build's digest -----
site="$web_build/site"
rm -rf "$site.new"
mkdir -p "$site.new/icons"
cp "$web_build/boardwright.js" "$web_build/boardwright.wasm" "$web_build/boardwright.data" "$site.new/"
version="$(cat "$site.new"/boardwright.* | sha256sum | cut -c1-12)"
sed "s/@VERSION@/$version/g" "$root/web/index.html" >"$site.new/index.html"
cp "$root/web/manifest.webmanifest" "$site.new/"
# The whole fonts, for the page to fetch when the player starts typing.
mkdir -p "$site.new/fonts"
for font in "${fonts[@]}"; do cp -L "$font" "$site.new/fonts/"; done
"$web_build/appicon" 192 "$site.new/icons/icon-192.png"
"$web_build/appicon" 512 "$site.new/icons/icon-512.png"
for file in "$site.new"/*.js "$site.new"/*.wasm "$site.new"/*.data "$site.new"/*.html "$site.new"/*.webmanifest \
  "$site.new"/fonts/*.ttf; do
  gzip -9 -n -k -f "$file"
done
rm -rf "$site"
mv "$site.new" "$site"
say "page in $site ($(du -cb "$site"/*.gz "$site"/icons/*.png | tail -1 | cut -f1) bytes compressed, whole fonts for typing aside)"

[ "$build_only" -eq 1 ] && exit 0

# --- serve ------------------------------------------------------------------------------------------
exec "$root/build/release/bin/boardwright-server" --web "$site" --port "$port"
