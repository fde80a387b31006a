#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (clang) and
# runs the whole test suite through CTest, several programs at a time: every test
# program and a short run of every fuzz target, which the same build makes from the
# same libraries. Exits non-zero on any failure.
#
#   scripts/test.sh [CTEST_OPTIONS...]     e.g. scripts/test.sh -R tst_channelgrid
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
build=build/asan
# A folder configured with another compiler (an older gcc build) is made anew.
if [ -f $build/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' $build/CMakeCache.txt; then
  rm -rf $build
fi
CC=clang CXX=clang++ cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O0 -gline-tables-only" -DZE4K_SANITIZE=ON -DZE4K_FUZZ_TARGETS=ON \
  -DZE4K_BENCH=OFF >/dev/null
cmake --build $build
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
# Most programs wait on a radio or a timer much of the time: more jobs than cores.
jobs=$(( $(nproc) * 4 ))
ctest --test-dir $build --output-on-failure -j "$jobs" "$@"
