#!/usr/bin/env bash
# Builds the fuzzer of number conversion and Str with clang and libFuzzer and
# runs it: scripts/fuzz.sh [seconds] [workers]
#   seconds  how long to run (default 3600, an hour; CI runs 60)
#   workers  parallel fuzzing processes (default 1)
# New inputs go to build-fuzz/corpus; fuzz/corpus holds the seeds.  A broken
# property or a sanitizer report stops the run and leaves crash-* beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-3600}"
workers="${2:-1}"
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ > /dev/null
cmake --build build-fuzz
mkdir -p build-fuzz/corpus build-fuzz/artifacts
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
args=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/)
if [ "$workers" -gt 1 ]; then
  args+=(-fork="$workers")
fi
./build-fuzz/numtext_fuzz "${args[@]}" build-fuzz/corpus fuzz/corpus
