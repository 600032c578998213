#!/usr/bin/env python3
"""The game's figures in its real window under Xvfb, beside a bare freeglut
window of the same size measured in the same run:
- peak memory (VmHWM, MiB) of a whole game, beside the bare window's;
- CPU of the program and of its X server (% of one core) at the command entry
  (countdown running), in interleaved samples: game, bare window with an
  empty 8-ms timer, game, bare window, ... (--rounds of --seconds each); and
  one sample each at the introduction and on the help screen;
- time from a key press to its echo at the command entry, single keys and
  bursts of keys 20 ms apart, beside the floor program (bench/window/
  echo_floor.cpp) that follows the entry's own rules and paints at once;
- time from starting the program to the introduction on screen.

Usage: bench/game_perf.py [--build DIR] [--seconds S] [--rounds R] [--keys N]
                          [--burst N] [--starts N]"""

import argparse
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
parser.add_argument("--build", default=os.path.join(ROOT, "build"))
parser.add_argument("--seconds", type=float, default=10, help="per CPU sample")
parser.add_argument("--rounds", type=int, default=4, help="interleaved CPU sample pairs")
parser.add_argument("--keys", type=int, default=100, help="key presses timed to their echo")
parser.add_argument("--burst", type=int, default=6, help="keys in a typing burst")
parser.add_argument("--starts", type=int, default=10, help="starts timed")
ARGS = parser.parse_args()
BUILD = os.path.abspath(ARGS.build)
BENCH_BIN = os.path.join(BUILD, "bench", "window")
os.environ["WINDOW_TEST_BIN"] = os.path.join(BUILD, "tests", "window")
os.environ["GAME"] = os.path.join(BUILD, "morrowvane")
sys.path[:0] = [os.path.join(ROOT, "tests", "window"), os.path.join(ROOT, "tests", "e2e")]

from e2e_support import (ENDINGS, GAME, Game, at_end_prompt, at_entry, at_help,  # noqa: E402
                         prompt_row)
from xvfb_harness import XServer, poll  # noqa: E402

from proc_figures import TICK, cpu_ticks, vm_hwm_mib  # noqa: E402


def cpu_sample(pid, server):
    """(program %, X server %) of one core over ARGS.seconds."""
    p0, x0, t0 = cpu_ticks(pid), cpu_ticks(server.process.pid), time.monotonic()
    time.sleep(ARGS.seconds)
    p1, x1, t1 = cpu_ticks(pid), cpu_ticks(server.process.pid), time.monotonic()
    return 100 * (p1 - p0) / TICK / (t1 - t0), 100 * (x1 - x0) / TICK / (t1 - t0)


def find_window(server, name):
    return poll(lambda: server.run("xdotool", "search", "--onlyvisible", "--name", f"^{name}$",
                                   check=False).split()[0:1], 10, what=f"the {name} window")[0]


class Program:
    """A bench program in an X server of its own."""

    def __init__(self, name, title, args=()):
        self.server = XServer().__enter__()
        self.process = subprocess.Popen([os.path.join(BENCH_BIN, name), *args],
                                        env=self.server.env, stdout=subprocess.DEVNULL)
        self.pid = self.process.pid
        self.window = find_window(self.server, title)

    def close(self):
        self.process.kill()
        self.process.wait()
        self.server.__exit__(None, None, None)


class GameRun:
    def __init__(self):
        self.server = XServer().__enter__()
        self.game = Game(self.server)
        self.pid = self.game.process.pid

    def close(self):
        self.game.close_box()
        code = self.game.wait_exit(timeout=10)
        if code != 0 or self.game.stderr_text():
            print(f"    exit code {code}, stderr {self.game.stderr_text()!r}")
        self.game.kill()
        self.server.__exit__(None, None, None)


def memory():
    print("Peak memory (VmHWM):")
    bare = Program("window_idle", "Idle")
    time.sleep(2)
    bare_mib = vm_hwm_mib(bare.pid)
    bare.close()
    run = GameRun()
    try:
        run.game.to_entry()
        time.sleep(3)  # the countdown running
        entry_mib = vm_hwm_mib(run.pid)
        moves, line, first = ENDINGS["monster slain"]
        run.game.walk(moves)
        run.game.command("help", at_help, "the help screen")
        run.game.keys("space")  # ends the help screen's wait for any key
        time.sleep(0.2)
        run.game.keys("space")  # the fresh key it then reads
        run.game.wait_for(lambda s: at_entry(s, run.game.place), "the entry after help")
        run.game.command(line, lambda s: s.row(1) == first and at_end_prompt(s), "the ending")
        whole_mib = vm_hwm_mib(run.pid)
    finally:
        run.close()
    print(f"  bare freeglut window 640x480      {bare_mib:6.1f} MiB")
    print(f"  game at the command entry         {entry_mib:6.1f} MiB  (+{entry_mib - bare_mib:.1f})")
    print(f"  game, a whole game to an ending   {whole_mib:6.1f} MiB  (+{whole_mib - bare_mib:.1f})")


def interleaved_cpu():
    print(f"\nCPU at the command entry (% of one core, program + its X server), "
          f"{ARGS.rounds} interleaved rounds of {ARGS.seconds:g} s each:")
    run = GameRun()
    bare = Program("window_idle", "Idle", ["--timer"])
    try:
        run.game.to_entry()
        time.sleep(1.5)  # past the last frames of the turn screen
        games, bares = [], []
        for number in range(1, ARGS.rounds + 1):
            program, server = cpu_sample(run.pid, run.server)
            games.append(program + server)
            print(f"  round {number}: game {program:5.2f} + X {server:5.2f} = {games[-1]:5.2f} %",
                  end="", flush=True)
            program, server = cpu_sample(bare.pid, bare.server)
            bares.append(program + server)
            print(f"   bare window, 8-ms timer {program:5.2f} + X {server:5.2f} = "
                  f"{bares[-1]:5.2f} %", flush=True)
        game, base = statistics.mean(games), statistics.mean(bares)
        print(f"  mean: game {game:.2f} %, bare window {base:.2f} %, "
              f"difference {game - base:+.2f} points")
    finally:
        bare.close()
        run.close()


def other_phases():
    print(f"\nCPU elsewhere (one sample of {ARGS.seconds:g} s each):")
    for label, reach in (("introduction", lambda game: game.to_intro()),
                         ("help screen", lambda game: game.to_help())):
        run = GameRun()
        try:
            reach(run.game)
            time.sleep(1.5)
            program, server = cpu_sample(run.pid, run.server)
            print(f"  game, {label:14} {program:5.2f} % + X {server:5.2f} %")
        finally:
            run.close()


def probe(window, row, server, burst):
    args = [os.path.join(BENCH_BIN, "window_echo_latency"), window, str(row), str(ARGS.keys)]
    if burst:
        args += ["--burst", str(ARGS.burst)]
    out = subprocess.run(args, env=server.env, capture_output=True, text=True).stdout.strip()
    mean = float(out.split("mean ")[1].split()[0]) if "mean " in out else float("nan")
    return out, mean


def echo_latency():
    print(f"\nKey to echo at the command entry ({ARGS.keys} keys each; the entry takes one "
          "key event a pass, 30 passes a second, and echoes on the next pass):")
    run = GameRun()
    try:
        row = prompt_row(run.game.to_entry())
        floor = Program("window_echo_floor", "Floor", [str(row)])
        try:
            means = {}
            for burst in (False, True):
                for name, target in (("game", run), ("floor", floor)):
                    window = target.game.window if target is run else target.window
                    out, means[name, burst] = probe(window, row, target.server, burst)
                    print(f"  {name:5} {out}", flush=True)
                print(f"  game / floor: {means['game', burst] / means['floor', burst]:.3f}")
        finally:
            floor.close()
    finally:
        run.close()


def start_time():
    print("\nStart of the program to the introduction on screen:")
    with XServer() as server:
        subprocess.run([os.path.join(BENCH_BIN, "window_start_time"), GAME, str(ARGS.starts)],
                       env=server.env)


def main():
    subprocess.run(["cmake", "--build", BUILD, "-j", str(os.cpu_count() or 2), "--target",
                    "morrowvane", "window_idle", "window_echo_latency", "window_echo_floor",
                    "window_start_time", "screen_dump", "send_close"], check=True,
                   stdout=subprocess.DEVNULL)
    memory()
    interleaved_cpu()
    other_phases()
    echo_latency()
    start_time()


if __name__ == "__main__":
    main()
