#!/usr/bin/env python3
"""The game's figures in its real window under Xvfb, beside a bare freeglut
window of the same size measured in the same run:
- CPU of the program and of the X server (% of one core) at the introduction,
  at the command entry (countdown running) and on the help screen;
- time from a key press to its echo at the command entry;
- time from starting the program to its window and to the introduction;
- peak memory (VmHWM) of each program measured.

Usage: bench/game_perf.py [--build DIR] [--seconds S] [--keys N] [--starts N]"""

import argparse
import os
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
parser.add_argument("--build", default=os.path.join(ROOT, "build"))
parser.add_argument("--seconds", type=float, default=10, help="per CPU sample")
parser.add_argument("--keys", type=int, default=100, help="key presses timed to their echo")
parser.add_argument("--starts", type=int, default=10, help="starts timed")
ARGS = parser.parse_args()
BUILD = os.path.abspath(ARGS.build)
BENCH_BIN = os.path.join(BUILD, "bench", "window")
os.environ["WINDOW_TEST_BIN"] = os.path.join(BUILD, "tests", "window")
os.environ["GAME"] = os.path.join(BUILD, "morrowvane")
sys.path[:0] = [os.path.join(ROOT, "tests", "window"), os.path.join(ROOT, "tests", "e2e")]

from faults_support import GAME, Game, prompt_row  # noqa: E402
from xvfb_harness import XServer, poll  # noqa: E402

TICK = os.sysconf("SC_CLK_TCK")


def cpu_ticks(pid):
    """User and system time of the whole process, in clock ticks."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def vm_hwm_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def sample(label, pid, server):
    time.sleep(1.5)  # past the last frames of what brought it here
    p0, x0, t0 = cpu_ticks(pid), cpu_ticks(server.process.pid), time.monotonic()
    time.sleep(ARGS.seconds)
    p1, x1, t1 = cpu_ticks(pid), cpu_ticks(server.process.pid), time.monotonic()
    seconds = t1 - t0
    print(f"  {label:40} program {100 * (p1 - p0) / TICK / seconds:5.1f} %   "
          f"Xvfb {100 * (x1 - x0) / TICK / seconds:5.1f} %   "
          f"VmHWM {vm_hwm_mb(pid):6.1f} MB", flush=True)


def idle_window(label, args):
    with XServer() as server:
        program = subprocess.Popen([os.path.join(BENCH_BIN, "window_idle"), *args],
                                   env=server.env, stdout=subprocess.DEVNULL)
        try:
            poll(lambda: server.run("xdotool", "search", "--onlyvisible", "--name", "^Idle$",
                                    check=False).strip(), 10, what="the idle window")
            sample(label, program.pid, server)
        finally:
            program.kill()
            program.wait()


def game_phase(label, reach):
    with XServer() as server:
        game = Game(server)
        try:
            reach(game)
            sample(label, game.process.pid, server)
            game.close_box()
            code = game.wait_exit(timeout=10)
            if code != 0 or game.stderr_text():
                print(f"    exit code {code}, stderr {game.stderr_text()!r}")
        finally:
            game.kill()


def echo_latency():
    with XServer() as server:
        game = Game(server)
        try:
            screen = game.to_entry()
            print("  at the command entry: ", end="", flush=True)
            subprocess.run([os.path.join(BENCH_BIN, "window_echo_latency"), game.window,
                            str(prompt_row(screen)), str(ARGS.keys)], env=server.env)
            game.close_box()
            game.wait_exit(timeout=10)
        finally:
            game.kill()


def start_time():
    with XServer() as server:
        subprocess.run([os.path.join(BENCH_BIN, "window_start_time"), GAME, str(ARGS.starts)],
                       env=server.env)


def main():
    subprocess.run(["cmake", "--build", BUILD, "-j", str(os.cpu_count() or 2), "--target",
                    "morrowvane", "window_idle", "window_echo_latency", "window_start_time",
                    "screen_dump", "send_close"], check=True, stdout=subprocess.DEVNULL)
    print(f"CPU (% of one core) over {ARGS.seconds:g} s, and peak memory:")
    idle_window("bare freeglut window 640x480, idle", [])
    idle_window("bare freeglut window, empty 8-ms timer", ["--timer"])
    game_phase("game: introduction", lambda game: game.to_intro())
    game_phase("game: command entry, countdown running", lambda game: game.to_entry())
    game_phase("game: help screen", lambda game: game.to_help())
    print("\nKey press to echo on screen (the entry takes one key event a pass, "
          "30 passes a second):")
    echo_latency()
    print("\nStart of the program to the introduction on screen:")
    start_time()


if __name__ == "__main__":
    main()
