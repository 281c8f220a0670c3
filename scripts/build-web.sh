#!/usr/bin/env bash
# Builds the game for the browser with Debian's emscripten and leaves in
# build-web/ the page (index.html), the module (index.js, index.wasm) and
# the game's data as a preloaded package (index.data: the Linux build's
# dat/ with the font file, since the browser has no fontconfig). The
# libraries are built once from Debian's sources (scripts/build-deps.sh web).
# Serve the folder over HTTP to play: python3 -m http.server -d build-web
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/deps.sh emscripten cmake fonts-ipafont-gothic dpkg-dev
prefix=$(scripts/build-deps.sh web | tail -n 1)

# The data is made by the Linux build's generator.
scripts/build.sh game gendata >/dev/null

out=build-web
rm -rf $out/data
mkdir -p $out/data
cp -r build/dat/. $out/data/
mkdir -p $out/data/font
cp /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf $out/data/font/
cp /usr/share/doc/fonts-ipafont-gothic/copyright $out/data/font/ipagp-copyright.txt

emcmake cmake -S . -B $out/cmake -DCMAKE_BUILD_TYPE=Release -DMILFENT_DEPS="$prefix" \
  -DMILFENT_WEB_DATA="$root/$out/data" >/dev/null
# The package is remade whenever the data may have changed.
rm -f $out/cmake/index.html
cmake --build $out/cmake -j2 --target game
cp $out/cmake/index.{html,js,wasm,data} $out/
total=$(cat $out/index.{html,js,wasm,data} | wc -c)
echo "$out/index.html: $((total / 1024)) KiB to download" \
  "(wasm $(($(wc -c < $out/index.wasm) / 1024)) KiB, data $(($(wc -c < $out/index.data) / 1024)) KiB)"
