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
# $FUZZ_PARALLEL targets run at once (default 1; each uses one core).
# Each target's summary gives its runs and its runs per CPU-second.
set -euo pipefail
seconds=${1:-60}
shift || true
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$top/build-fuzz}

# Optimised, with line tables only: the reports name files and lines, and
# the build is quicker than with full debug information.
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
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

# Runs one target; its summary goes to <folder>/<target>.summary, its
# first line "passed" or "FAILED".
run_target() {
  local t=$1 build=$2 seeds=$3 seconds=$4
  local corpus="$build/corpus/$t" log="$build/$t.log" summary="$build/$t.summary" cpu status=0
  mkdir -p "$corpus" "$seeds/$t"
  cpu=$( { TIMEFORMAT='%U %S'; time "$build/fuzz/$t" -max_total_time="$seconds" \
      -timeout="${FUZZ_INPUT_SECONDS:-20}" -print_final_stats=1 -rss_limit_mb=4096 \
      -artifact_prefix="$build/crashes/$t-" "$corpus" "$seeds/$t" >"$log" 2>&1; } 2>&1 ) || status=$?
  {
    if [ "$status" -eq 0 ]; then echo "passed"; else echo "FAILED, see $log"; fi
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" || true
    awk -v cpu="$cpu" '/^stat::number_of_executed_units/ {
        split(cpu, c, " "); s = c[1] + c[2]
        if (s > 0) printf "runs per CPU-second: %.0f (%.1f CPU-s)\n", $2 / s, s }' "$log"
    if [ "$status" -ne 0 ]; then grep -E 'ERROR|SUMMARY|artifact' "$log" || true; fi
  } >"$summary"
}
export -f run_target

rm -f "$build"/*.summary
echo "${#targets[@]} targets, ${seconds}s each, ${FUZZ_PARALLEL:-1} at a time"
printf '%s\n' "${targets[@]}" |
  xargs -P "${FUZZ_PARALLEL:-1}" -I{} bash -c 'run_target "$1" "$2" "$3" "$4"' _ {} "$build" "$seeds" "$seconds"
failed=0
for t in "${targets[@]}"; do
  echo "== $t: ${seconds}s"
  cat "$build/$t.summary"
  head -1 "$build/$t.summary" | grep -q '^passed' || failed=1
done
exit $failed
