#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build/fuzz and runs every one of them.
#
#   scripts/fuzz.sh [SECONDS]   run each target for SECONDS (default 60)
#   scripts/fuzz.sh --smoke     a short bounded run of each (the tests use it)
#
# Each target starts from its seed corpus in fuzz/corpus/ and keeps what it
# finds new in build/fuzz/corpus/. A finding stops the run and leaves the
# input that caused it in build/fuzz/ as crash-*, leak-* or timeout-*.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

mode=time
seconds=60
case "${1:-}" in
  --smoke) mode=smoke ;;
  "") ;;
  *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS | --smoke]" >&2; exit 2 ;;
  *) seconds=$1 ;;
esac

scripts/deps.sh
out=${FUZZ_BUILD_DIR:-$root/build/fuzz}
cmake -S fuzz -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None >/dev/null
cmake --build "$out" -j"$(nproc)"

# Smoke: a few thousand inputs each, from a fixed seed, so a regression in a
# reader shows in the tests without making them long.
smoke_runs=3000
status=0
for reader in blockgrid segments placement script bindings record; do
  corpus=$out/corpus/$reader
  limit=(-max_total_time="$seconds")
  if [ "$mode" = smoke ]; then
    # From the seeds alone each time, so the smoke repeats exactly.
    corpus=$out/smoke-corpus/$reader
    rm -rf "$corpus"
    limit=(-runs="$smoke_runs" -seed=1)
  fi
  mkdir -p "$corpus"
  log=$out/fuzz_$reader.log
  # Paths are absolute: each target works in a folder of its own.
  if "$out/fuzz_$reader" "$corpus" "$root/fuzz/corpus/$reader" "${limit[@]}" \
      -max_len=8192 -timeout=10 -close_fd_mask=3 -print_final_stats=1 \
      -artifact_prefix="$out/" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$reader: ${runs:-?} inputs, no findings"
  else
    echo "fuzz_$reader: FAILED, see $log" >&2
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$log" >&2 || tail -20 "$log" >&2
    status=1
  fi
done
exit $status
