#!/usr/bin/env bash
# Builds the fuzzers with clang and libFuzzer and runs each in turn for its
# share of the time: scripts/fuzz.sh [seconds] [workers]
#   seconds  how long to run in all (default 3600, an hour; CI runs 60)
#   workers  parallel fuzzing processes (default 1)
# The fuzzers: number conversion, Str and the shortest numbers
# (numtext_fuzz, seeds in fuzz/corpus), the reader of tables of cases (csv_fuzz, seeds in
# fuzz/corpus-csv), the reader of case files (casefile_fuzz, seeds in
# fuzz/corpus-case).  New inputs go to build-fuzz/corpus and
# build-fuzz/corpus-<name>.  A broken property or a sanitizer report stops
# the run and leaves crash-* beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-3600}"
workers="${2:-1}"
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ > /dev/null
cmake --build build-fuzz
mkdir -p build-fuzz/artifacts
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# fuzzer, build corpus, seed corpus
targets=(
  "numtext_fuzz build-fuzz/corpus fuzz/corpus"
  "csv_fuzz build-fuzz/corpus-csv fuzz/corpus-csv"
  "casefile_fuzz build-fuzz/corpus-case fuzz/corpus-case"
)
share=$(( seconds / ${#targets[@]} ))
[ "$share" -ge 1 ] || share=1
for t in "${targets[@]}"; do
  read -r fuzzer corpus seeds <<< "$t"
  mkdir -p "$corpus"
  args=(-max_total_time="$share" -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/)
  if [ "$workers" -gt 1 ]; then
    args+=(-fork="$workers")
  fi
  echo "== $fuzzer, $share s"
  "./build-fuzz/$fuzzer" "${args[@]}" "$corpus" "$seeds"
done
