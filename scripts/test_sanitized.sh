#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UBSan into build-asan/ (or
# $ASAN_BUILD_DIR) and runs them, leak checks on; any report fails the run.
#
# Each test program runs in $SHARDS processes (default: the job count),
# each with its own share of the tests (GoogleTest's sharding), rather
# than one process per test: at every exit LeakSanitizer scans the game
# arena (a 1.2 GB block) for pointers, which takes seconds, too long to pay
# for each of a thousand tests.
#
# By default only the test programs of the readers of untrusted data run:
# the loaders (saves, scenarios, packages, tables, messages, flow files,
# the map's data), the save archive, the compressor and the file layer;
# and the application base's (its boot tests see a boot that leaves its
# graphics behind; a second or so to run, a few minutes of compiling);
# building and running every program under the sanitizers made CI too
# slow. The AI's readers (script parameters, tree packs) have fuzz targets
# and their program, the largest of the rest, is left out.
#   JOBS            parallel compiles and test processes (default: nproc)
#   SHARDS          processes per test program (default: JOBS)
#   SANITIZED_TESTS the test programs, or "all" for every one
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ASAN_BUILD_DIR:-$top/build-asan}
jobs=${JOBS:-$(nproc)}
shards=${SHARDS:-$jobs}
"$top/scripts/deps.sh"
# -O1 and line tables only: the sanitizers' usual build, and much quicker
# to compile than the optimised build with full debug information. The
# test programs' own sources, most of the compile and little of the run,
# are not optimised at all (half the compile time of -O1). ccache may take
# objects compiled in another folder (their debug paths then name that
# folder).
export CCACHE_NOHASHDIR=1
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DZORA_TEST_COMPILE_OPTIONS=-O0 -DZORA_BUILD_BENCH=OFF -DZORA_SANITIZE=address,undefined >/dev/null
wanted=${SANITIZED_TESTS:-engine_system_tests lib_qwinsys_tests game_base_tests game_system_tests game_data_tests game_events_tests game_map_tests}
if [ "$wanted" = all ]; then
  cmake --build "$build" -j"$jobs"
else
  # With the sample game folder and the full-size world the tests read.
  # shellcheck disable=SC2086
  cmake --build "$build" -j"$jobs" --target $wanted sample_game_folder full_world
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=
logs="$build/sanitized-logs"
rm -rf "$logs"
mkdir -p "$logs"
programs=()
while IFS= read -r p; do
  if [ "$wanted" = all ] || [[ " $wanted " == *" $(basename "$p") "* ]]; then programs+=("$p"); fi
done < <(find "$build/tests" -type f -name '*_tests' -perm -u+x | sort)
run_one() {
  local program=$1 shard=$2 shards=$3 logs=$4
  local name
  name=$(basename "$program")-$shard
  # Tests find their fixtures beside their program, as under ctest.
  if (cd "$(dirname "$program")" &&
      GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard "$program" --gtest_brief=1) \
      >"$logs/$name.log" 2>&1; then
    echo "passed $name"
  else
    echo "FAILED $name"
  fi
}
export -f run_one
results=$(for p in "${programs[@]}"; do
  for ((s = 0; s < shards; ++s)); do printf '%s %s\n' "$p" "$s"; done
done | xargs -P "$jobs" -L 1 bash -c 'run_one "$3" "$4" "$1" "$2"' _ "$shards" "$logs" |
  sort)
# (xargs puts each line's program and shard after the fixed arguments.)
echo "$results"
passed=$(grep -c '^passed' <<<"$results" || true)
failed=$(grep -c '^FAILED' <<<"$results" || true)
for name in $(grep '^FAILED' <<<"$results" | awk '{print $2}'); do
  echo "== $name"
  grep -E 'ERROR|SUMMARY|runtime error|FAILED|Failure' "$logs/$name.log" | head -40 || true
done
echo "sanitized: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
