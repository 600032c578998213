#!/usr/bin/env bash
# The painter's cost on the command entry's frames, in the real 640x480 window
# under Xvfb with the software renderer (bench/window/paint_bench.cpp).
# Usage: bench/window_paint.sh [BUILD-DIR] [PAINTS-PER-KIND] [MS-BETWEEN-PAINTS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" -j "$(nproc)" --target window_paint >/dev/null
work=$(mktemp -d)
xvfb_pid=
trap '[ -n "$xvfb_pid" ] && kill $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
  >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.02; done
DISPLAY=":$(cat "$work/display")" "$build/bench/window/window_paint" "${@:2}"
