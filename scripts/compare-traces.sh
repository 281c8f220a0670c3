#!/usr/bin/env bash
# Runs every scripted run of tests/data in this checkout's build and in the
# build of another commit (default: HEAD), and compares their traces line for
# line and the generated content file for file. For changes that must keep
# behaviour and content as they are:
#   scripts/compare-traces.sh [REF]
set -euo pipefail
cd "$(dirname "$0")/.."
ref=${1:-HEAD}
here=$PWD
refdir=$here/build/compare-ref
out=$here/build/compare
mkdir -p "$out"

# The reference build lives in a worktree of its own under build/.
if [ -d "$refdir" ]; then git worktree remove --force "$refdir"; fi
git worktree add --detach "$refdir" "$ref" >/dev/null
cmake -S "$refdir" -B "$refdir/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$refdir/build" -j"$(nproc)" --target game gendata >/dev/null
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target game gendata >/dev/null

# script, frames, options
runs=(
  "stage1_clear.txt 2100"
  "stage1_kills.txt 2400"
  "stage1_fall.txt 600"
  "stage1_walk_off.txt 700"
  "stage1_walk_off.txt 3000 --campaign"
  "boss1_defeat.txt 6200 --boss 1 --seed 1"
  "stage1_walk_off.txt 2000 --boss 1 --seed 3"
  "boss2_defeat.txt 3500 --boss 2 --seed 2"
  "boss3_defeat.txt 8600 --boss 3 --seed 1"
  "boss4_defeat.txt 4800 --boss 4 --seed 4"
  "boss5_defeat.txt 8900 --boss 5 --seed 1"
  "stage2_clear.txt 2335 --stage 2 --seed 1"
  "stage3_clear.txt 4008 --stage 3 --seed 1"
  "stage4_clear.txt 2557 --stage 4 --seed 1"
  "stage5_clear.txt 4675 --stage 5 --seed 1"
  "campaign_1.txt 15177 --campaign --seed 1"
  "campaign_2.txt 9377 --stage 2 --seed 1"
  "campaign_3.txt 15344 --stage 3 --seed 1"
  "campaign_4.txt 10123 --stage 4 --seed 1"
  "campaign_5.txt 17349 --stage 5 --seed 1"
)
# No run may read or write the player's own settings.
export XDG_CONFIG_HOME=$out/config XDG_DATA_HOME=$out/data
status=0
for run in "${runs[@]}"; do
  read -r script frames options <<<"$run"
  name="${script%.txt}-${frames}${options// /}"
  for side in ref here; do
    dir=$here/build
    [ "$side" = ref ] && dir=$refdir/build
    (cd "$dir" && ./game --headless --trace --frames "$frames" ${options:-} \
      --input "$here/tests/data/$script") >"$out/$name.$side" 2>&1 || true
  done
  if cmp -s "$out/$name.ref" "$out/$name.here"; then
    echo "same      $name ($(wc -l <"$out/$name.here") lines)"
  else
    echo "DIFFERENT $name: first difference:"
    diff "$out/$name.ref" "$out/$name.here" | head -4 || true
    status=1
  fi
done

if diff -r -q -x compare -x compare-ref "$refdir/build/dat" build/dat >"$out/dat.diff"; then
  echo "same      generated content ($(find build/dat -type f | wc -l) files)"
else
  echo "DIFFERENT generated content:"
  head -10 "$out/dat.diff"
  status=1
fi
git worktree remove --force "$refdir"
exit $status
