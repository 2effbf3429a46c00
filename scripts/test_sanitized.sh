#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UBSan into build-asan/ (or
# $ASAN_BUILD_DIR) and runs every test program once, leak checks on; any
# report fails the run.
#
# Each program runs whole in one process rather than one process per test:
# at every exit LeakSanitizer scans the game arena (a 1.2 GB block) for
# pointers, which takes seconds, too long to pay for each of a thousand
# tests.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ASAN_BUILD_DIR:-$top/build-asan}
jobs=${JOBS:-$(nproc)}
"$top/scripts/deps.sh"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZORA_BUILD_BENCH=OFF -DZORA_SANITIZE=address,undefined >/dev/null
cmake --build "$build" -j"$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=
logs="$build/sanitized-logs"
rm -rf "$logs"
mkdir -p "$logs"
mapfile -t programs < <(find "$build/tests" -type f -name '*_tests' -perm -u+x | sort)
run_one() {
  local program=$1 logs=$2
  local name
  name=$(basename "$program")
  # Tests find their fixtures beside their program, as under ctest.
  if (cd "$(dirname "$program")" && "$program" --gtest_brief=1) >"$logs/$name.log" 2>&1; then
    echo "passed $name"
  else
    echo "FAILED $name"
  fi
}
export -f run_one
results=$(printf '%s\n' "${programs[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$1" "$2"' _ {} "$logs")
echo "$results" | sort
passed=$(grep -c '^passed' <<<"$results" || true)
failed=$(grep -c '^FAILED' <<<"$results" || true)
for name in $(grep '^FAILED' <<<"$results" | awk '{print $2}'); do
  echo "== $name"
  grep -E 'ERROR|SUMMARY|runtime error|FAILED|Failure' "$logs/$name.log" | head -40 || true
done
echo "sanitized: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
