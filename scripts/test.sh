#!/usr/bin/env bash
# Installs what is missing, then builds five trees and runs every test: all of
# them in a plain build (the window's, the whole game under Xvfb and in tmux,
# the accessible view, each benchmark once, the package); the browser build's
# in headless Chromium; the unit tests, the window programs, the accessible
# view and the terminal's ways out under AddressSanitizer with
# UndefinedBehaviorSanitizer and again under ThreadSanitizer; and the screen
# fuzzer for a bounded time. Labels say what a test needs (CONTRIBUTING.md).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test

jobs=$(nproc)
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

# Every option is given each time: a tree that play.sh or a packaging recipe
# configured keeps its cache, and a cached MORROWVANE_TESTS=OFF would leave
# nothing to test.
build_tree() {  # build_tree DIR SANITIZER
  echo "== build $1 (sanitizer: ${2:-none})"
  cmake -S . -B "$1" -DMORROWVANE_SANITIZE="$2" -DMORROWVANE_TESTS=ON -DMORROWVANE_BENCH=ON \
    -DMORROWVANE_HARDENING=ON -DMORROWVANE_INSTALL_BINDIR=games -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    >/dev/null
  cmake --build "$1" -j "$jobs"
}
# A stage that finds no test fails: it must never pass for tests it did not run.
run_tests() {  # run_tests DIR CTEST-ARGS...
  local dir=$1; shift
  echo "== test $dir $*"
  (cd "$dir" && ctest --output-on-failure --no-tests=error -j "$jobs" "$@")
}

build_tree build ""
run_tests build

# The browser view: the game and two of the Console's own programs built with
# emscripten, played in headless Chromium from a local server, each screen
# read back from the canvas by the plain tree's screen reader.
echo "== build build-web (emscripten)"
export NODE_PATH=/usr/share/nodejs  # emscripten's own modules (acorn)
emcmake cmake -S . -B build-web -DMORROWVANE_TESTS=ON -DCMAKE_BUILD_TYPE=Release \
  -DMORROWVANE_SCREEN_DUMP="$PWD/build/tests/window/screen_dump" >/dev/null
cmake --build build-web -j "$jobs"
run_tests build-web -L browser

# Under the sanitizers: every unit test (none of them needs X, a terminal or a
# package), and the Console's own window programs (not the whole-game suite or
# the package, which the plain tree covers).
# The software OpenGL driver is unloaded at exit with allocations LeakSanitizer
# cannot name, so leaks are checked in the unit tests only. Sanitizer builds
# react several times slower, so the window tests' time limits stretch.
build_tree build-asan address
run_tests build-asan -LE "window|terminal|package"
ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 WINDOW_TEST_TIME_SCALE=4 \
  run_tests build-asan -L window -LE e2e
# The game with its accessible view under the sanitizers, heard by Orca (the
# introduction and the endings; the whole tour by ear is the plain build's) and
# read through AT-SPI (leaks unchecked: the same driver, and GLib's types).
ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 WINDOW_TEST_TIME_SCALE=4 run_tests build-asan -L access
# The game's ways out in a terminal (tmux), the terminal given back each time.
WINDOW_TEST_TIME_SCALE=4 run_tests build-asan -L terminal-exits

# The screen fuzzer: clang's libFuzzer under ASan+UBSan, for a bounded time,
# from its corpus (read only; what it finds goes to a scratch folder).
echo "== fuzz build-fuzz"
cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j "$jobs"
[ -x build-fuzz/screen_fuzzer ] || { echo "screen_fuzzer was not built (clang with libFuzzer?)"; exit 1; }
fuzz_found=$(mktemp -d)
trap 'rm -rf "$fuzz_found"' EXIT
build-fuzz/screen_fuzzer -max_total_time="${FUZZ_SECONDS:-75}" -timeout=20 -print_final_stats=1 \
  "$fuzz_found" tests/fuzz/corpus

build_tree build-tsan thread
run_tests build-tsan -LE "window|terminal|package"
WINDOW_TEST_TIME_SCALE=4 run_tests build-tsan -L window -LE e2e
WINDOW_TEST_TIME_SCALE=4 run_tests build-tsan -L access
WINDOW_TEST_TIME_SCALE=4 run_tests build-tsan -L terminal-exits
echo "All test runs passed."
