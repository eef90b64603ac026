#!/usr/bin/env bash
# The one test command: sets up a fresh Debian 12 machine, then builds and runs the whole
# suite as a normal build and under AddressSanitizer + UndefinedBehaviorSanitizer, the
# threading tests under ThreadSanitizer, and each fuzzer briefly when clang is there.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-20}

bash scripts/setup-debian.sh

build() {  # build <dir> <cmake args...>
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}
run_tests() {  # run_tests <dir> <ctest label args...>
  local dir=$1; shift
  (cd "$dir" && ctest --output-on-failure --timeout 600 -j "$jobs" "$@")
}
# Tests against the simulated board keep the reader's own deadlines (a reply must begin within
# 48 ms), so they run fewer at a time, and one that a loaded machine made miss a deadline gets
# a second try.
run_suite() {  # run_suite <dir> [e2e]: every test of the build, the board tests gently
  local dir=$1 exclude='integration|e2e'
  run_tests "$dir" -LE "$exclude"
  run_tests "$dir" -L integration -j 3 --repeat until-pass:2
  if [ "${2:-}" = e2e ]; then run_tests "$dir" -L e2e -j 1; fi
}

echo "== normal build"
build build/normal -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_suite build/normal e2e

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
build build/asan -DCMAKE_BUILD_TYPE=Debug -DRFID_SANITIZE=address,undefined
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build/asan

echo "== ThreadSanitizer (threading tests)"
build build/tsan -DCMAKE_BUILD_TYPE=Debug -DRFID_SANITIZE=thread -DRFID_BUILD_GUI=OFF
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  run_tests build/tsan -L threads -j 4 --repeat until-pass:2

if command -v clang++ >/dev/null; then
  echo "== fuzzers, ${fuzz_seconds}s each"
  build build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" \
    -DRFID_BUILD_FUZZ=ON -DRFID_BUILD_TESTS=OFF
  while read -r fuzzer; do
    [ -n "$fuzzer" ] || continue
    corpus=$root/fuzz/corpus/$fuzzer
    work=$(mktemp -d)
    [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
    echo "-- $fuzzer"
    "build/fuzz/fuzzers/$fuzzer" -max_total_time="$fuzz_seconds" -print_final_stats=1 "$work" 2>&1 | tail -n 3
    rm -rf "$work"
  done < build/fuzz/fuzzers.txt
fi
echo "All test stages passed."
