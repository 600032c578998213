#!/usr/bin/env bash
# Window figures under Xvfb: CPU of the program and of the X server (% of one
# core) beside a bare freeglut window, while waiting for a key and in a
# 30-passes-a-second loop; key event to frame; Display's wait in automatic mode.
# Usage: bench/window_cpu.sh [BUILD-DIR] [SECONDS-PER-SAMPLE]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-10}
cmake --build "$build" -j "$(nproc)" --target window_idle window_display_wait \
  window_key_latency key_wait rate_loop key_viewer send_close >/dev/null
bin=$build/tests/window
benchbin=$build/bench/window
tick=$(getconf CLK_TCK)
work=$(mktemp -d)
xvfb_pid=
trap '[ -n "$xvfb_pid" ] && kill $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT

start_xvfb() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
    >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.02; done
  export DISPLAY=":$(cat "$work/display")"
  xset r off
}

stop_xvfb() { kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null || true; xvfb_pid=; }

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

window_of() {  # window_of TITLE
  for _ in $(seq 500); do
    w=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) && [ -n "$w" ] \
      && { echo "$w"; return; }
    sleep 0.02
  done
  echo "no window named $1" >&2; exit 1
}

# measure LABEL TITLE COMMAND...: prints the program's and Xvfb's CPU share.
measure() {
  local label=$1 title=$2; shift 2
  start_xvfb
  "$@" >/dev/null 2>"$work/stderr" &
  local pid=$!
  local win; win=$(window_of "$title")
  sleep 1.5  # past start-up and the first frames
  local p0 x0 p1 x1
  p0=$(cpu_ticks $pid); x0=$(cpu_ticks $xvfb_pid)
  sleep "$seconds"
  p1=$(cpu_ticks $pid); x1=$(cpu_ticks $xvfb_pid)
  awk -v l="$label" -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v t="$tick" -v s="$seconds" \
    'BEGIN { printf "%-34s program %5.1f %%   Xvfb %5.1f %%\n", l, 100*p/t/s, 100*x/t/s }'
  "$bin/send_close" "$win"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -s "$work/stderr" ] && { echo "  stderr:"; sed 's/^/  /' "$work/stderr"; }
  stop_xvfb
}

echo "CPU, % of one core, over $seconds s:"
measure "bare freeglut window, idle" Idle "$benchbin/window_idle"
measure "bare freeglut window, 8-ms timer" Idle "$benchbin/window_idle" --timer
measure "Console waiting for a key" Untitled "$bin/key_wait"
measure "Console, 30-pass Display loop" Untitled "$bin/rate_loop"

echo
start_xvfb
"$bin/rate_loop" >/dev/null 2>&1 & pid=$!
win=$(window_of Untitled); sleep 1
echo -n "30-pass loop (manual display):  "; "$benchbin/window_key_latency" "$win" 3 3 100
"$bin/send_close" "$win"; wait $pid || true
"$bin/key_viewer" >/dev/null 2>&1 & pid=$!
win=$(window_of Untitled); sleep 1
echo -n "key viewer (automatic display): "; "$benchbin/window_key_latency" "$win" 2 29 100
"$bin/send_close" "$win"; wait $pid || true
echo
"$benchbin/window_display_wait"
stop_xvfb
