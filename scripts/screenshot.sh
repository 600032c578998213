#!/usr/bin/env bash
# Makes docs/screenshot.png again from the real window: the game under a
# private Xvfb, a key past the introduction, one move south, then the window
# taken with xwd and written as a PNG. Needs Xvfb, xdotool, xset and xwd
# (Debian: xvfb xdotool x11-xserver-utils x11-apps) and python3.
#   bash scripts/screenshot.sh [PROGRAM [OUT.png]]
# Without PROGRAM the game is built in build-screenshot/, a tree of its own.
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-}
out=${2:-docs/screenshot.png}
for tool in Xvfb xdotool xset xwd python3; do
  command -v "$tool" >/dev/null || { echo "screenshot.sh: $tool is missing" >&2; exit 1; }
done
if [ -z "$program" ]; then
  cmake -S . -B build-screenshot -DMORROWVANE_TESTS=OFF -DMORROWVANE_BENCH=OFF >/dev/null
  cmake --build build-screenshot --target morrowvane -j "$(nproc)" >/dev/null
  program=build-screenshot/morrowvane
fi

scratch=$(mktemp -d)
xvfb_pid='' game_pid=''
finish() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap finish EXIT

# -displayfd: Xvfb picks a free display and writes its number once it listens.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" \
  >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  grep -q . "$scratch/display" 2>/dev/null && break
  sleep 0.1
done
grep -q . "$scratch/display" || { echo "screenshot.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$scratch/display")"
xset r off

"$program" &
game_pid=$!
window=''
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Untitled$' 2>/dev/null | head -n 1) || true
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "screenshot.sh: the game's window did not appear" >&2; exit 1; }
xdotool windowfocus --sync "$window"

shot() { xwd -silent -nobdrs -id "$window" >"$1"; }
sleep 1  # the introduction
shot "$scratch/introduction.xwd"
xdotool key space
# Keys typed before the command entry starts are thrown away: wait for the
# turn screen to replace the introduction.
for _ in $(seq 100); do
  shot "$scratch/window.xwd"
  cmp -s "$scratch/introduction.xwd" "$scratch/window.xwd" || break
  sleep 0.1
done
sleep 0.5
xdotool type s
xdotool key Return
sleep 1.5  # place 2's turn screen, the countdown running
shot "$scratch/window.xwd"
python3 scripts/xwd_to_png.py "$scratch/window.xwd" "$out"

xdotool key Break  # the Console's own stop: the game exits with 0
wait "$game_pid"
game_pid=''
echo "wrote $out"
