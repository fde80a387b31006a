#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build/fuzz and runs each for SECONDS (default 60).
#
#   scripts/fuzz.sh [SECONDS]
#
# Each target starts from its seeds in tests/fuzz/corpus/<target> (only read) and
# the inputs earlier runs kept in build/fuzz/corpus/<target>, where new ones go.
# Inputs that fail land in build/fuzz/artifacts/<target>-crash-..., -leak-...,
# -timeout-... or -oom-...; run the target with that file to reproduce:
#   build/fuzz/bin/fuzz_csv build/fuzz/artifacts/fuzz_csv-crash-1234abcd
# Every target runs even after one has failed; the exit status is non-zero when
# any did.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS]  (a whole number of seconds per target)" >&2
  exit 2
fi

scripts/install-deps.sh --fuzz
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DZE4K_FUZZ=ON >/dev/null
cmake --build build/fuzz --target fuzz_all

# Qt's and ICU's caches live as long as the process and stay reachable, so leak
# detection reports only real leaks and can stay on.
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

mkdir -p build/fuzz/artifacts build/fuzz/logs
failed=()
while read -r target; do
  [ -n "$target" ] || continue
  corpus=build/fuzz/corpus/$target
  mkdir -p "$corpus"
  seeds=()
  [ -d "tests/fuzz/corpus/$target" ] && seeds=("tests/fuzz/corpus/$target")
  dict=()
  [ -f "tests/fuzz/$target.dict" ] && dict=("-dict=tests/fuzz/$target.dict")
  log=build/fuzz/logs/$target.log
  status=0
  "build/fuzz/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build/fuzz/artifacts/$target-" "${dict[@]}" \
    "$corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  corpus_size=$(grep -o 'corp: [0-9]*/[0-9]*[a-zA-Z]*' "$log" | tail -n 1 | sed 's/corp: //')
  if [ "$status" -eq 0 ]; then
    printf '%-16s ok      %12s executions, corpus %s\n' "$target" "${executions:-?}" "${corpus_size:-?}"
  else
    failed+=("$target")
    printf '%-16s FAILED  %12s executions, corpus %s (exit status %s)\n' "$target" "${executions:-?}" \
      "${corpus_size:-?}" "$status"
    grep -E 'check failed|ERROR: |runtime error|Test unit written to' "$log" | head -n 5 | sed 's/^/    /'
    echo "    whole output: $log"
  fi
done < build/fuzz/fuzz-targets.txt

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found failing inputs in: ${failed[*]} (build/fuzz/artifacts/)" >&2
  exit 1
fi
