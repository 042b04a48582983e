#!/usr/bin/env bash
# Builds the fuzz targets with clang (tests/fuzz/CMakeLists.txt) into
# BUILD_DIR and runs each for SECONDS seconds from its seeds in
# tests/fuzz/corpus/<target>/, four at a time; fails on any crash, leak,
# sanitizer report or hang, and prints the runs each reached. Exits 77
# (skipped) when clang++ is not installed.
# Usage: run_fuzzers.sh CLANGXX BUILD_DIR [SECONDS]
set -euo pipefail
clangxx=${1:-}
seconds=${3:-10}
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "$clangxx" ] || ! command -v "$clangxx" >/dev/null 2>&1; then
  echo "fuzz targets skipped: clang++ is not installed (scripts/setup.sh installs clang and libclang-rt-dev)"
  exit 77
fi
mkdir -p "$2"
build=$(cd "$2" && pwd)

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER="$clangxx" -DCMAKE_BUILD_TYPE=None >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j8 >"$build.build.log" 2>&1 || { cat "$build.build.log"; exit 1; }
if grep -q "warning:" "$build.build.log"; then
  grep -A3 "warning:" "$build.build.log"
  exit 1
fi

# One target in a scratch folder of its own (its work tables, the corpus
# it grows from the seeds); its log kept for the summary.
run_one() {
  local target=$1 work=$build/runs/$1
  rm -rf "$work" && mkdir -p "$work/corpus"
  cp "$here/corpus/$target/"* "$work/corpus/"
  (cd "$work" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
     "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -max_len=65536 \
     -print_final_stats=1 corpus >log.txt 2>&1)
}

targets=()
for source in "$here"/*_fuzzer.cpp; do targets+=("$(basename "$source" .cpp)"); done
failed=0
pids=()
for target in "${targets[@]}"; do
  run_one "$target" &
  pids+=($!)
  if [ ${#pids[@]} -eq 4 ]; then
    for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
    pids=()
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done

for target in "${targets[@]}"; do
  log=$build/runs/$target/log.txt
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "$target: ${runs:-?} runs in ${seconds} s"
  if ! grep -q "^Done [0-9]* runs" "$log"; then
    echo "$target FAILED:"
    tail -n 60 "$log"
    failed=1
  fi
done
exit $failed
