#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into their own folder and runs
# each one for a bounded time.
#   fuzz/run.sh [seconds per target, default 60] [target ...]
# An input that runs longer than $FUZZ_INPUT_SECONDS (20 by default) is a
# finding, like a crash.
# Without target names every target of fuzz/CMakeLists.txt runs (every
# program named *_fuzz); the seed corpus comes from every program named
# make_*corpus there, which writes <seeds>/<target>/. The folder is
# build-fuzz/ (or $FUZZ_BUILD_DIR); each target keeps its corpus in
# <folder>/corpus/<target>/ between runs. Crashes go to <folder>/crashes/.
set -euo pipefail
seconds=${1:-60}
shift || true
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$top/build-fuzz}

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZORA_BUILD_FUZZ=ON -DZORA_BUILD_TESTS=OFF -DZORA_BUILD_BENCH=OFF \
  -DZORA_SANITIZE=address,undefined,fuzzer-no-link >/dev/null
ninja -C "$build" -j"${JOBS:-$(nproc)}" fuzz/all

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for f in "$build"/fuzz/*_fuzz; do
    [ -x "$f" ] && targets+=("$(basename "$f")")
  done
fi

seeds="$build/seeds"
rm -rf "$seeds"
for maker in "$build"/fuzz/make_*corpus; do
  [ -x "$maker" ] && "$maker" "$seeds"
done
mkdir -p "$build/crashes"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
failed=0
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  log="$build/$t.log"
  mkdir -p "$corpus" "$seeds/$t"
  echo "== $t: ${seconds}s"
  if "$build/fuzz/$t" -max_total_time="$seconds" -timeout="${FUZZ_INPUT_SECONDS:-20}" \
      -print_final_stats=1 -rss_limit_mb=4096 \
      -artifact_prefix="$build/crashes/$t-" "$corpus" "$seeds/$t" >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" || true
  else
    failed=1
    echo "FAILED, see $log"
    grep -E 'ERROR|SUMMARY|artifact' "$log" || true
  fi
done
exit $failed
