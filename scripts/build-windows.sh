#!/usr/bin/env bash
# Cross-compiles the game for 64-bit Windows with Debian's mingw-w64 and
# leaves build-windows/milfent-VERSION-win64.zip: milfent.exe, the DLLs it
# needs and dat/ (the Linux build's data, with the font files, since
# Windows has no fontconfig). The libraries are built once from Debian's
# sources (scripts/build-deps.sh windows). MILFENT_VERSION names the
# version (default: git describe).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/deps.sh g++-mingw-w64-x86-64-posix cmake zip fonts-ipafont-gothic dpkg-dev
prefix=$(scripts/build-deps.sh windows | tail -n 1)

# The data is made by the Linux build's generator.
scripts/build.sh game gendata >/dev/null

out=build-windows
cmake -S . -B $out/cmake -DCMAKE_TOOLCHAIN_FILE="$root/scripts/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMILFENT_DEPS="$prefix" >/dev/null
cmake --build $out/cmake -j2 --target game

version=${MILFENT_VERSION:-$(git describe --tags --always)}
name=milfent-$version-win64
stage=$out/$name
rm -rf "$stage" "$out/$name.zip"
mkdir -p "$stage"
x86_64-w64-mingw32-strip -o "$stage/milfent.exe" $out/cmake/milfent.exe
# The DLLs it loads, and theirs, from the libraries' prefix and mingw's.
dll_dirs=("$prefix/bin" /usr/lib/gcc/x86_64-w64-mingw32/*-posix /usr/x86_64-w64-mingw32/lib)
queue=("$stage/milfent.exe")
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  for dll in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\tDLL Name: //p'); do
    [ -f "$stage/$dll" ] && continue
    for d in "${dll_dirs[@]}"; do
      if [ -f "$d/$dll" ]; then
        cp "$d/$dll" "$stage/"
        queue+=("$stage/$dll")
        break
      fi
    done
  done
done
cp -r build/dat "$stage/dat"
mkdir -p "$stage/dat/font"
# The one face the game draws with, and its licence.
cp /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf "$stage/dat/font/"
cp /usr/share/doc/fonts-ipafont-gothic/copyright "$stage/dat/font/ipagp-copyright.txt"
(cd $out && zip -qr "$name.zip" "$name")
echo "$out/$name.zip: $(du -h "$out/$name.zip" | cut -f1)"
