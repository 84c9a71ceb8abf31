#!/usr/bin/env bash
# Builds the libraries the browser build links, for WebAssembly, from Debian's own source
# packages: SDL2 (its emscripten video, audio and input drivers), SDL2_mixer (no codecs: the
# game makes its own sounds), FreeType and SDL2_ttf (the text), Box2D. Everything lands in
# build/web/deps/prefix; a library already there is not built again, so a second run takes a
# moment. The source entries for apt are derived from the machine's own Debian sources.
#
#   bash tools/web-deps.sh            # prints the prefix on its last line
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=$root/build/web/deps
prefix=$deps/prefix
# Four compile jobs on a shared machine; CI has the machine to itself.
if [ -n "${CI:-}" ]; then jobs=${ROWGUARD_JOBS:-$(nproc)}; else jobs=${ROWGUARD_JOBS:-4}; fi
export NODE_PATH=/usr/share/nodejs  # emscripten's optimiser uses Debian's node modules

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

# Debian's source package names, in build order.
libs=(libsdl2 libsdl2-mixer freetype libsdl2-ttf box2d)

all_built=1
for lib in "${libs[@]}"; do [ -f "$prefix/.built-$lib" ] || all_built=0; done
if [ $all_built -eq 1 ]; then
  echo "$prefix"
  exit 0
fi

# deb-src entries beside the machine's own deb ones, made once.
src_list=/etc/apt/sources.list.d/rowguard-deb-src.sources
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ /etc/apt/sources.list; then
  base=/etc/apt/sources.list.d/debian.sources
  if [ ! -f "$base" ]; then
    echo "web-deps: no $base to derive source entries from; add deb-src entries by hand" >&2
    exit 1
  fi
  sed 's/^Types:.*/Types: deb-src/' "$base" | "${sudo_cmd[@]}" tee "$src_list" >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
fi

mkdir -p "$deps/src" "$prefix"

# The unpacked source folder of a Debian source package, fetched and unpacked once into a
# folder of its own.
source_dir() {
  local pkg=$1 here=$deps/src/$1
  if [ ! -f "$here/.unpacked" ]; then
    rm -rf "$here" && mkdir -p "$here"
    (cd "$here" && apt-get source -qq "$pkg" >"$deps/src/$pkg.log" 2>&1) ||
      { tail -n 20 "$deps/src/$pkg.log" >&2; echo "web-deps: apt-get source $pkg failed" >&2; exit 1; }
    touch "$here/.unpacked"
  fi
  find "$here" -mindepth 1 -maxdepth 1 -type d | head -n1
}

# Configures, builds and installs one CMake project for WebAssembly into the prefix.
build_cmake() {
  local pkg=$1
  shift
  [ -f "$prefix/.built-$pkg" ] && return 0
  local dir
  dir=$(source_dir "$pkg")
  echo "web-deps: building $pkg ($dir)"
  emcmake cmake -S "$dir" -B "$deps/build-$pkg" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build-$pkg.log" 2>&1 ||
    { tail -n 30 "$deps/build-$pkg.log" >&2; exit 1; }
  { cmake --build "$deps/build-$pkg" -j "$jobs" && cmake --install "$deps/build-$pkg"; } \
    >>"$deps/build-$pkg.log" 2>&1 || { tail -n 30 "$deps/build-$pkg.log" >&2; exit 1; }
  touch "$prefix/.built-$pkg"
}

build_cmake libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build_cmake libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_INSTALL=ON
build_cmake freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_cmake libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON
build_cmake box2d -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_DOCS=OFF

echo "$prefix"
