#!/usr/bin/env bash
# Builds SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, FreeType, Ogg and Vorbis
# for another target from Debian's source packages, once, into a cache
# outside the repository; later runs reuse what is there.
#   scripts/build-deps.sh web|windows
# Prints the prefix the libraries were installed into.
# MILFENT_PORTS_CACHE names the cache (default ~/.cache/milfent-ports).
set -euo pipefail
target=${1:?usage: build-deps.sh web|windows}
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${MILFENT_PORTS_CACHE:-$HOME/.cache/milfent-ports}
sources=$cache/src
prefix=$cache/$target/prefix
work=$cache/$target/build
mkdir -p "$sources" "$prefix" "$work"

case $target in
  web)
    configure=(emcmake cmake)
    shared=OFF
    extra=()
    ;;
  windows)
    configure=(cmake)
    shared=ON
    extra=(-DCMAKE_TOOLCHAIN_FILE="$root/scripts/mingw-w64.cmake")
    ;;
  *) echo "build-deps.sh: unknown target $target (web or windows)" >&2; exit 2 ;;
esac

# Debian's source packages, fetched once. apt-get source needs a deb-src
# line for this release.
packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype libogg libvorbis)
source_dir() { find "$sources" -maxdepth 1 -type d -name "$1-[0-9]*" | sort | tail -n 1; }
need_fetch=0
for p in "${packages[@]}"; do [ -n "$(source_dir "$p")" ] || need_fetch=1; done
if [ $need_fetch = 1 ]; then
  if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "build-deps.sh: apt has no deb-src line; add one for $(. /etc/os-release; echo "$VERSION_CODENAME") and run apt-get update" >&2
      exit 1
    fi
    codename=$(. /etc/os-release; echo "$VERSION_CODENAME")
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$codename" "$codename" > /etc/apt/sources.list.d/milfent-deb-src.sources
    apt-get update -qq
  fi
  (cd "$sources" && apt-get source -qq "${packages[@]}")
fi

jobs=2
# One library: configure, build and install under nice, then a stamp so
# the next run skips it. A run that was stopped goes on where it was.
build() {
  local name=$1 package=$2
  shift 2
  [ -f "$work/$name.done" ] && return 0
  local src
  src=$(source_dir "$package")
  echo "== $name ($target) from $(basename "$src")" >&2
  if [ ! -f "$work/$name/Makefile" ]; then
    rm -rf "$work/$name"
    nice -n 10 "${configure[@]}" -S "$src" -B "$work/$name" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=$shared \
      -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "${extra[@]}" "$@" > "$work/$name.log" 2>&1 ||
      { tail -n 30 "$work/$name.log" >&2; exit 1; }
  fi
  nice -n 10 cmake --build "$work/$name" -j$jobs >> "$work/$name.log" 2>&1 ||
    { tail -n 30 "$work/$name.log" >&2; exit 1; }
  cmake --install "$work/$name" >> "$work/$name.log" 2>&1 || { tail -n 30 "$work/$name.log" >&2; exit 1; }
  touch "$work/$name.done"
}

sdl_options=(-DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL2_DISABLE_SDL2MAIN=OFF)
if [ "$target" = web ]; then
  # No threads in the page: the browser runs everything on its one thread.
  sdl_options+=(-DSDL_THREADS=OFF -DSDL_PTHREADS=OFF)
else
  sdl_options+=(-DSDL_STATIC=OFF)
fi
build sdl2 libsdl2 "${sdl_options[@]}"
build ogg libogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
build vorbis libvorbis -DBUILD_TESTING=OFF
build freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2_image libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_TGA=OFF
build sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build sdl2_mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_VORBIS=STB
echo "$prefix"
