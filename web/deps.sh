# Sourced by scripts/web.sh: builds the libraries of the web build from Debian's source packages with
# emscripten, into a folder of the cache named after their versions, and prints that folder.
# The source lines come from the machine's own apt sources (as deb-src) in a private apt configuration:
# the machine's apt setup is left as it is.

bw_web_apt() {
  local tool="$1" dir="$2"
  shift 2
  "$tool" -o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts="$dir/sources.list.d" \
    -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" -o APT::Sandbox::User=root "$@"
}

bw_web_apt_setup() {
  local dir="$1"
  mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial"
  : >"$dir/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list >"$dir/sources.list"
  fi
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -q '^Types:.*\bdeb\b' "$f" || continue
    sed 's/^Types: .*/Types: deb-src/' "$f" >"$dir/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^deb \(.*\)$/deb-src \1/p' "$f" >"$dir/sources.list.d/$(basename "$f")"
  done
  [ -n "$(ls "$dir/lists" | grep -v partial)" ] || bw_web_apt apt-get "$dir" update >&2
}

# The source packages, in build order.
bw_web_sources=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer)

bw_web_deps() {
  local cache="$1"
  local aptdir="$cache/apt"
  bw_web_apt_setup "$aptdir"
  local key="" pkg ver
  declare -A versions
  for pkg in "${bw_web_sources[@]}"; do
    ver="$(bw_web_apt apt-cache "$aptdir" showsrc "$pkg" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1)"
    if [ -z "$ver" ]; then
      bw_web_apt apt-get "$aptdir" update >&2
      ver="$(bw_web_apt apt-cache "$aptdir" showsrc "$pkg" | sed -n 's/^Version: //p' | sort -V | tail -1)"
    fi
    versions[$pkg]="$ver"
    key="$key$pkg=$ver;"
  done
  key="$key emscripten=$(dpkg-query -W -f='${Version}' emscripten)"
  local hash
  hash="$(echo "$key" | sha256sum | cut -c1-16)"
  local prefix="$cache/libs-$hash"
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    return
  fi
  rm -rf "$prefix" "$cache/src-$hash"
  mkdir -p "$prefix" "$cache/src-$hash"
  echo "$key" >"$prefix/versions.txt"
  local src="$cache/src-$hash"
  for pkg in "${bw_web_sources[@]}"; do
    echo "web: fetching the source of $pkg ${versions[$pkg]}" >&2
    (cd "$src" && bw_web_apt apt-get "$aptdir" source "$pkg=${versions[$pkg]}" >&2)
  done
  local jobs
  jobs="$(nproc)"
  local common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)
  bw_web_cmake() {
    local name="$1"
    shift
    local dir
    dir="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$name-[0-9]*" | head -1)"
    echo "web: building $(basename "$dir")" >&2
    emcmake cmake -S "$dir" -B "$dir/build-web" "${common[@]}" "$@" >&2
    cmake --build "$dir/build-web" -j "$jobs" >&2
    cmake --install "$dir/build-web" >&2
  }
  bw_web_cmake libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  bw_web_cmake freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  bw_web_cmake libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  # Pictures are PNGs only, read by SDL_image's built-in stb_image: no libpng or zlib to build.
  bw_web_cmake libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
  # Sounds are WAV files only.
  bw_web_cmake libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF
  touch "$prefix/.complete"
  echo "$prefix"
}
