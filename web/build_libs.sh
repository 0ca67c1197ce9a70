#!/usr/bin/env bash
# Builds the libraries the web game links (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf with
# FreeType, Box2D) for WebAssembly from Debian's source packages, installed into PREFIX.
# Debian's emscripten ships no SDL ports and its cache is read-only, so we build our own.
# Usage: web/build_libs.sh WORKDIR PREFIX JOBS
set -euo pipefail
work=$1 prefix=$2 jobs=${3:-8}
mkdir -p "$work/apt/lists/partial" "$work/src" "$work/build"
work=$(cd "$work" && pwd)

# A private apt set-up with source lines only, taken from the machine's own archives (so its
# mirror or cache serves them): the system's lists and sources stay as they are.
"$(dirname "$0")/apt_sources.sh" "$work/apt"
apt_opts=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
          -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache" -o APT::Sandbox::User=root)
mkdir -p "$work/apt/cache/archives/partial"
packages=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype box2d)
need_fetch=0
for p in "${packages[@]}"; do
  compgen -G "$work/src/$p-[0-9]*/" >/dev/null || need_fetch=1
done
if [ $need_fetch = 1 ]; then
  echo "web libs: fetching Debian sources: ${packages[*]}"
  apt-get -qq "${apt_opts[@]}" update
  (cd "$work/src" && apt-get -qq "${apt_opts[@]}" source "${packages[@]}" >/dev/null)
fi
src() { compgen -G "$work/src/$1-[0-9]*/" | head -1; }

export NODE_PATH=/usr/share/nodejs
common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF
        -DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2" -Wno-dev)
lib() {  # name source-dir cmake-args...
  local name=$1 dir=$2
  shift 2
  echo "web libs: building $name"
  emcmake cmake -S "$dir" -B "$work/build/$name" "${common[@]}" "$@" >"$work/build/$name.log" 2>&1 &&
    cmake --build "$work/build/$name" -j"$jobs" >>"$work/build/$name.log" 2>&1 &&
    cmake --install "$work/build/$name" >>"$work/build/$name.log" 2>&1 ||
    { echo "web libs: $name failed; see $work/build/$name.log" >&2; tail -20 "$work/build/$name.log" >&2; exit 1; }
}

lib SDL2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
sdl=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
lib freetype "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
lib SDL2_ttf "$(src libsdl2-ttf)" "${sdl[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
# Only what the game reads: SVG art (nanosvg) and PNG (stb_image). "Vendored" keeps its
# installed config from asking for a libpng that stb_image stands in for.
lib SDL2_image "$(src libsdl2-image)" "${sdl[@]}" -DSDL2IMAGE_VENDORED=ON -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
# WAV and OGG (stb_vorbis), nothing else.
lib SDL2_mixer "$(src libsdl2-mixer)" "${sdl[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF
lib box2d "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
