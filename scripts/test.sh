#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: once in a plain
# build (window tests under Xvfb included), once under AddressSanitizer and
# UndefinedBehaviorSanitizer, once under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test

jobs=$(nproc)
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

run_tree() {  # run_tree DIR SANITIZER CTEST-ARGS...
  local dir=$1 sanitize=$2; shift 2
  echo "== build $dir (sanitizer: ${sanitize:-none})"
  cmake -S . -B "$dir" -DMORROWVANE_SANITIZE="$sanitize" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== test $dir"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" "$@")
}

run_tree build "" 
run_tree build-asan address -LE "window|package"
run_tree build-tsan thread -LE "window|package"
echo "All test runs passed."
