#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs one for a given time.
# usage: fuzz/run.sh TARGET SECONDS   (TARGET: fuzz_program, fuzz_metafile, fuzz_png, ...)
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?target}
seconds=${2:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKRESLIO_FUZZ=ON -DKRESLIO_GUI=OFF >/dev/null
cmake --build build-fuzz -j2 --target "$target"
corpus=fuzz-out/$target/corpus
mkdir -p "$corpus" fuzz-out/$target/crashes
seeds=fuzz/seeds/$target
dirs=("$corpus")
[ -d "$seeds" ] && dirs+=("$seeds")
# Undefined behaviour is a finding like a crash, not a line in the log.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}
# fontconfig's process-wide caches are not leaks of ours.
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}
exec build-fuzz/bin/"$target" -max_total_time="$seconds" -artifact_prefix=fuzz-out/$target/crashes/ \
  -print_final_stats=1 "${dirs[@]}"
