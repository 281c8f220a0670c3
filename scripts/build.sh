#!/usr/bin/env bash
# Builds into build/: the given targets, or everything (the game, the
# content and the tests). The first build checks the packages and
# configures; later ones leave that to cmake, which configures again when
# a CMakeLists.txt changed.
#   scripts/build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/CMakeCache.txt ]; then
  scripts/deps.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j"$(nproc)" "${targets[@]}"
