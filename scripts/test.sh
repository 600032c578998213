#!/usr/bin/env bash
# Installs what is missing, then builds five trees side by side and runs their
# stages, which share nothing: every test in a plain build (the window's, the
# whole game under Xvfb and in tmux, the accessible view, each benchmark once,
# the package); the browser build's in headless Chromium (built once the plain
# tree, whose screen reader it uses, is); the unit tests, the window
# programs, the accessible view's short checks and the terminal's ways out
# under AddressSanitizer with UndefinedBehaviorSanitizer and again under
# ThreadSanitizer; and the screen fuzzer for a bounded time. Once every tree
# is built, the plain tree's tests run alone, then the other four at once.
# Each stage's output goes to a log of its own (test-logs/, TEST_LOGS to
# change), printed whole, in this order, as soon as the stages before it are
# done. The first stage that fails stops the others (TEST_KEEP_GOING=1: they
# go on) and is named last.
# Labels say what a test needs (CONTRIBUTING.md).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test

cores=$(nproc)
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
export NODE_PATH=/usr/share/nodejs  # emscripten's own modules (acorn)

logs=${TEST_LOGS:-test-logs}
rm -rf "$logs"
mkdir -p "$logs"
logs=$(cd "$logs" && pwd)

# Every option is given each time: a tree that play.sh or a packaging recipe
# configured keeps its cache, and a cached MORROWVANE_TESTS=OFF would leave
# nothing to test.
build_tree() {  # build_tree DIR SANITIZER
  echo "== build $1 (sanitizer: ${2:-none})"
  cmake -S . -B "$1" -DMORROWVANE_SANITIZE="$2" -DMORROWVANE_TESTS=ON -DMORROWVANE_BENCH=ON \
    -DMORROWVANE_HARDENING=ON -DMORROWVANE_INSTALL_BINDIR=games -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    >/dev/null
  nice -n "$build_nice" cmake --build "$1" -j "$cores"
}
build_nice=0  # the other stages' builds yield to the plain one, which the most waits on
# A stage that finds no test fails: it must never pass for tests it did not
# run. The stages' tests share the machine: the plain tree's, whose time limits
# are not stretched, come first; the others' take fewer cores, yield, and
# start no test while the load is above the number of cores (a wait that no
# test's time limit counts).
run_tests() {  # run_tests DIR CTEST-ARGS...
  local dir=$1; shift
  echo "== test $dir $*"
  (cd "$dir" && nice -n "$test_nice" ctest --output-on-failure --no-tests=error -j "$test_jobs" \
    ${test_load:+--test-load "$test_load"} "$@")
}
test_nice=0
test_jobs=$cores
test_load=

# No stage's tests start before every tree is built: a build's load would
# slow the tests that hold a program to a time limit. The plain tree's tests
# hold programs to limits that are not stretched, to a tenth of a second and
# less, and were late beside the other stages' tests: those wait for them to
# be done, then all run at once.
built() {  # built STAGE
  local other
  touch "$logs/.$1-built"
  echo "== $1 built; waiting for the other trees"
  for other in "${stages[@]}"; do
    while [ ! -e "$logs/.$other-built" ]; do sleep 1; done
  done
  if [ "$1" != plain ]; then
    echo "== $1: waiting for the plain tree's tests"
    while [ ! -e "$logs/.plain-tested" ]; do sleep 1; done
  fi
}

stage_plain() {
  local status=0
  build_tree build ""
  built plain
  run_tests build || status=$?
  touch "$logs/.plain-tested"  # passed or not: with TEST_KEEP_GOING the others go on
  return $status
}

# The browser view: the game and two of the Console's own programs built with
# emscripten, played in headless Chromium from a local server, each screen
# read back from the canvas by the plain tree's screen reader.
stage_browser() {
  echo "== build build-web (emscripten), once build/ is built"
  while [ ! -e "$logs/.plain-built" ]; do
    kill -0 "${pid_of[plain]}" 2>/dev/null || { echo "the plain tree was not built"; return 1; }
    sleep 1
  done
  emcmake cmake -S . -B build-web -DMORROWVANE_TESTS=ON -DCMAKE_BUILD_TYPE=Release \
    -DMORROWVANE_SCREEN_DUMP="$PWD/build/tests/window/screen_dump" >/dev/null
  nice -n "$build_nice" cmake --build build-web -j "$cores"
  built browser
  run_tests build-web -L browser
}

# Under a sanitizer: every unit test (none of them needs X, a terminal or a
# package; the benchmarks are the plain tree's), and the Console's own window
# programs (not the whole-game suite or the package, which the plain tree
# covers). The software OpenGL driver is unloaded at exit with allocations
# LeakSanitizer cannot name, so leaks are checked in the unit tests only.
# Sanitizer builds react several times slower, so the window tests' time
# limits stretch. The game with its accessible view is read through AT-SPI and
# heard by Orca in the short checks (whole games by ear, access-game, are the
# plain tree's); then the game's ways out in a terminal (tmux), the terminal
# given back each time.
stage_sanitized() {  # stage_sanitized DIR SANITIZER STAGE
  local dir=$1 leaks_off= turns
  build_tree "$dir" "$2"
  built "$3"
  [ "$2" = address ] && leaks_off=:detect_leaks=0
  run_tests "$dir" -LE "window|terminal|package|bench"
  # The two sanitized trees' window programs take turns: each is timed to the
  # moment it exits, and both at once, on a machine running the rest, were
  # late beyond even their stretched limits.
  exec {turns}>"$logs/.sanitized-windows"
  flock "$turns"
  ASAN_OPTIONS=$ASAN_OPTIONS$leaks_off WINDOW_TEST_TIME_SCALE=4 run_tests "$dir" -L window -LE e2e
  flock -u "$turns"
  ASAN_OPTIONS=$ASAN_OPTIONS$leaks_off WINDOW_TEST_TIME_SCALE=4 \
    run_tests "$dir" -L access -LE access-game
  WINDOW_TEST_TIME_SCALE=4 run_tests "$dir" -L terminal-exits
}
stage_asan() { stage_sanitized build-asan address asan; }
stage_tsan() { stage_sanitized build-tsan thread tsan; }

# The screen fuzzer: clang's libFuzzer under ASan+UBSan, for a bounded time,
# from its corpus (read only; what it finds goes to a scratch folder).
stage_fuzz() {
  echo "== fuzz build-fuzz"
  cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  nice -n "$build_nice" cmake --build build-fuzz -j "$cores"
  [ -x build-fuzz/screen_fuzzer ] ||
    { echo "screen_fuzzer was not built (clang with libFuzzer?)"; return 1; }
  built fuzz
  local found status=0
  found=$(mktemp -d)
  nice -n "$test_nice" build-fuzz/screen_fuzzer -max_total_time="${FUZZ_SECONDS:-75}" -timeout=20 \
    -print_final_stats=1 "$found" tests/fuzz/corpus || status=$?
  rm -rf "$found"
  return $status
}

stages=(plain browser asan fuzz tsan)
declare -A pid_of status_of started_at took stopped
set -m  # each stage a process group of its own, to be stopped whole
for s in "${stages[@]}"; do
  started_at[$s]=$SECONDS
  # Its own status file, named now: the stage may use the name s itself.
  ( trap "echo \$? >'$logs/.$s.status'" EXIT
    if [ "$s" != plain ]; then
      build_nice=5 test_nice=5 test_load=$cores
      test_jobs=$(( cores / 3 > 2 ? cores / 3 : 2 ))
    fi
    "stage_$s" ) >"$logs/$s.log" 2>&1 &
  pid_of[$s]=$!
done
set +m

stop_all() {
  for s in "${stages[@]}"; do
    [ -z "${status_of[$s]:-}" ] || continue
    stopped[$s]=1  # whatever it says as it goes
    kill -TERM -- "-${pid_of[$s]}" 2>/dev/null || true
  done
}
trap 'stop_all; exit 130' INT TERM
trap 'stop_all' EXIT

echo "== stages at once: ${stages[*]} (each one's log in $logs/)"
printed=0
failed=
while [ "$printed" -lt "${#stages[@]}" ]; do
  for s in "${stages[@]}"; do
    [ -z "${status_of[$s]:-}" ] || continue
    if [ -s "$logs/.$s.status" ]; then
      status_of[$s]=$(cat "$logs/.$s.status")
    elif ! kill -0 "${pid_of[$s]}" 2>/dev/null; then
      status_of[$s]=143  # ended by a signal, with no word of its own
    else
      continue
    fi
    took[$s]=$((SECONDS - started_at[$s]))
  done
  for s in "${stages[@]}"; do
    if [ -z "$failed" ] && [ "${status_of[$s]:-0}" -ne 0 ] && [ -z "${stopped[$s]:-}" ]; then
      failed=$s
      if [ -n "${TEST_KEEP_GOING:-}" ]; then
        echo "== $s failed after ${took[$s]} s; the other stages go on (TEST_KEEP_GOING)"
      else
        echo "== $s failed after ${took[$s]} s: stopping the other stages"
        stop_all
      fi
    fi
  done
  # Print, in order, each stage whose turn has come and that is done.
  while [ "$printed" -lt "${#stages[@]}" ] && [ -n "${status_of[${stages[$printed]}]:-}" ]; do
    p=${stages[$printed]}
    cat "$logs/$p.log"
    if [ -n "${stopped[$p]:-}" ]; then
      echo "== $p stopped (another stage failed)"
    elif [ "${status_of[$p]}" -eq 0 ]; then
      echo "== $p passed (${took[$p]} s)"
    else
      echo "== $p FAILED (exit ${status_of[$p]}, ${took[$p]} s)"
    fi
    printed=$((printed + 1))
  done
  [ "$printed" -lt "${#stages[@]}" ] && sleep 1
done
trap - EXIT INT TERM
wait

if [ -n "$failed" ]; then
  for s in "${stages[@]}"; do
    [ "${status_of[$s]}" -eq 0 ] || [ -n "${stopped[$s]:-}" ] || [ "$s" = "$failed" ] ||
      echo "FAILED too: the $s stage (its log: $logs/$s.log)"
  done
  echo "FAILED: the $failed stage, the first (its log: $logs/$failed.log)"
  exit 1
fi
echo "All test runs passed."
