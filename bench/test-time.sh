#!/usr/bin/env bash
# How long the test command takes a contributor: clones this repository's HEAD into a
# temporary folder, runs scripts/test.sh there as on a fresh machine (the Debian packages
# already installed), then the tests and the fuzz smoke run each on their own in the same
# build, then scripts/test.sh again after a one-line change in src/image/. Prints wall
# times; a benchmark, it never fails on a time.
#
#   bench/test-time.sh [REPOSITORY]      (default: this checkout)
set -euo pipefail
repo=$(cd "${1:-$(dirname "$0")/..}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }
# The wall time CTest gives for its run in a log of scripts/test.sh.
ctest_time() { sed -n 's/^Total Test time (real) = *\([0-9.]*\) sec.*/\1/p' "$1" | tail -n 1; }

git clone --quiet "$repo" "$work/ze4k"
cd "$work/ze4k"
scripts/install-deps.sh --test >/dev/null

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
jobs=$(( $(nproc) * 4 ))

run_test_command() { # LOG: scripts/test.sh, its wall time on stdout
  local start end
  start=$(seconds)
  if ! scripts/test.sh >"$1" 2>&1; then
    echo "scripts/test.sh failed; its output: $1" >&2
    tail -n 30 "$1" >&2
    exit 1
  fi
  end=$(seconds)
  elapsed "$start" "$end"
}

timed() { # COMMAND...: its wall time on stdout, its output discarded
  local start end
  start=$(seconds)
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  end=$(seconds)
  elapsed "$start" "$end"
}

fresh=$(run_test_command "$work/fresh.log")
fresh_ctest=$(ctest_time "$work/fresh.log")
tests_alone=$(timed ctest --test-dir build/asan -j "$jobs" -LE fuzz)
fuzz_alone=$(timed ctest --test-dir build/asan -j "$jobs" -L fuzz)

echo "// a one-line change" >>src/image/numbers.cpp
second=$(run_test_command "$work/second.log")
second_ctest=$(ctest_time "$work/second.log")

cores=$(nproc)
echo "machine: $cores cores; clone of $(git -C "$repo" rev-parse --short HEAD)"
echo "fresh clone, scripts/test.sh:          $fresh s" \
     "(build $(elapsed "$fresh_ctest" "$fresh") s, tests and fuzz smoke side by side $fresh_ctest s)"
echo "  tests alone (ctest -j $jobs -LE fuzz):  $tests_alone s"
echo "  fuzz smoke alone (ctest -j $jobs -L fuzz): $fuzz_alone s"
echo "after a one-line change in src/image/: $second s" \
     "(build $(elapsed "$second_ctest" "$second") s, tests and fuzz smoke $second_ctest s)"
