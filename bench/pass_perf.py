#!/usr/bin/env python3
"""The game's cost beside floor programs in the same run, each figure as
now / floor / ratio:
- CPU per pass at the command entry (30 passes a second, the countdown
  running), in microseconds: in a terminal (a pseudo-terminal this script
  reads), the game against bench/terminal/ncurses_floor.cpp, which writes
  only the countdown's changed cells; in the window under Xvfb, the game and
  its X server against bench/window/echo_floor.cpp in countdown mode, which
  draws only the changed rows with glDrawPixels;
- start to the introduction on the pseudo-terminal, game against the ncurses
  floor;
- peak memory (VmHWM) at the command entry, in the terminal and in the window;
- key to echo on the pseudo-terminal (a letter typed at the entry until its
  echo is read), against the game of an older tree (--before), whose
  terminal is the floor for this figure: the ncurses floor echoes nothing.
CPU is the sum over every thread, from /proc/PID/task/*/schedstat.

Usage: bench/pass_perf.py [--build DIR] [--floors DIR] [--before DIR] [--seconds S] [--rounds R]
                          [--starts N] [--keys K]"""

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
parser.add_argument("--rounds", type=int, default=3, help="interleaved rounds, game and floor")
parser.add_argument("--starts", type=int, default=10, help="starts timed, each program")
parser.add_argument("--floors", help="the tree with the floor programs (default: --build), "
                    "to measure an older build against the same floors")
parser.add_argument("--before", help="a tree of an older game, for key to echo beside it")
parser.add_argument("--keys", type=int, default=30, help="keys timed a round, key to echo")
ARGS = parser.parse_args()
BUILD = os.path.abspath(ARGS.build)
os.environ["WINDOW_TEST_BIN"] = os.path.join(BUILD, "tests", "window")
os.environ["GAME"] = os.path.join(BUILD, "morrowvane")
sys.path[:0] = [os.path.join(ROOT, "tests", "window"), os.path.join(ROOT, "tests", "e2e")]

from e2e_support import GAME, Game  # noqa: E402
from xvfb_harness import XServer, poll  # noqa: E402

from proc_figures import cpu_ns, vm_hwm_mib  # noqa: E402
from pty_program import PtyProgram  # noqa: E402

FLOORS = os.path.abspath(ARGS.floors or BUILD)
NCURSES_FLOOR = os.path.join(FLOORS, "bench", "terminal_ncurses_floor")
GL_FLOOR = os.path.join(FLOORS, "bench", "window", "window_echo_floor")
PASSES_PER_SECOND = 30
INTRO_BYTES = b"It was a nice"  # the introduction's first words, as both write them
TURN_BYTES = b"Morrowvane"  # on the game's turn screen and the floor's screen


class Pty(PtyProgram):
    def to_entry(self):
        self.read_until(INTRO_BYTES)
        time.sleep(0.3)
        os.write(self.master, b" ")
        self.read_until(TURN_BYTES)
        self.read_for(1.0)


def per_pass_us(pids, seconds, drain=None):
    """Microseconds of CPU per pass of each process, over the same seconds."""
    before, t0 = [cpu_ns(p) for p in pids], time.monotonic()
    if drain:
        drain(seconds)
    else:
        time.sleep(seconds)
    after, t1 = [cpu_ns(p) for p in pids], time.monotonic()
    return [(a - b) / 1000 / ((t1 - t0) * PASSES_PER_SECOND) for a, b in zip(after, before)]


def line(what, now, floor, unit, digits=1):
    ratio = now / floor if floor else float("nan")
    print(f"  {what:46s} {now:8.{digits}f} / {floor:8.{digits}f} {unit:4s} {ratio:5.2f}x")


def terminal_figures():
    starts = {"game": [], "floor": []}
    for _ in range(ARGS.starts):
        for name, argv in (("game", [GAME, "--terminal"]), ("floor", [NCURSES_FLOOR])):
            program = Pty(argv)
            starts[name].append(1000 * program.read_until(INTRO_BYTES))
            program.close()
    passes = {"game": [], "floor": []}
    peaks = {}
    for _ in range(ARGS.rounds):
        for name, argv in (("game", [GAME, "--terminal"]), ("floor", [NCURSES_FLOOR])):
            program = Pty(argv)
            program.to_entry()
            passes[name] += per_pass_us([program.pid], ARGS.seconds, program.read_for)
            peaks[name] = max(peaks.get(name, 0), vm_hwm_mib(program.pid))
            code = program.close()
            if code:
                print(f"  {name} exit code {code}")
    print("In a terminal (now / floor, ratio):")
    line("CPU per pass at the command entry", statistics.mean(passes["game"]),
         statistics.mean(passes["floor"]), "us")
    print(f"    rounds: game {' / '.join(f'{p:.0f}' for p in passes['game'])}, "
          f"floor {' / '.join(f'{p:.0f}' for p in passes['floor'])} us")
    line(f"start to the introduction, median of {ARGS.starts}", statistics.median(starts["game"]),
         statistics.median(starts["floor"]), "ms")
    line("peak memory at the command entry", peaks["game"], peaks["floor"], "MiB")


def key_to_echo_ms(game):
    """Milliseconds from each letter written at the entry to its echo read."""
    program = Pty([game, "--terminal"])
    program.to_entry()
    times = []
    for n in range(ARGS.keys):
        time.sleep(0.15 + 0.011 * (n % 7))  # keys at every phase of the 33-ms pass
        program.seen = b""
        sent = time.monotonic()
        os.write(program.master, b"q")
        program.read_until(b"Q")  # the echo: the line is shown in capitals
        times.append(1000 * (time.monotonic() - sent))
        os.write(program.master, b"\x7f")  # Backspace: the line empty again
        program.read_for(0.1)
    program.close()
    return times


def echo_figures():
    games = {"game": os.path.join(BUILD, "morrowvane")}
    if ARGS.before:
        games["before"] = os.path.join(os.path.abspath(ARGS.before), "morrowvane")
    times = {name: [] for name in games}
    for _ in range(ARGS.rounds):
        for name, game in games.items():
            times[name] += key_to_echo_ms(game)
    print("Key to echo in a terminal (now / before, ratio):")
    if ARGS.before:
        line(f"mean of {len(times['game'])} keys", statistics.mean(times["game"]),
             statistics.mean(times["before"]), "ms")
    else:
        print(f"  mean of {len(times['game'])} keys {statistics.mean(times['game']):8.1f} ms")


def window_figures():
    passes = {"game": [], "floor": []}
    servers = {"game": [], "floor": []}
    peaks = {}
    for _ in range(ARGS.rounds):
        with XServer() as server:
            game = Game(server)
            try:
                game.to_entry()
                time.sleep(1)
                us, x = per_pass_us([game.process.pid, server.process.pid], ARGS.seconds)
                passes["game"].append(us)
                servers["game"].append(x)
                peaks["game"] = max(peaks.get("game", 0), vm_hwm_mib(game.process.pid))
            finally:
                game.kill()
        with XServer() as server:
            floor = subprocess.Popen([GL_FLOOR, "30", "countdown"], env=server.env,
                                     stdout=subprocess.DEVNULL)
            try:
                poll(lambda: server.run("xdotool", "search", "--onlyvisible", "--name", "^Floor$",
                                        check=False).strip(), 10, what="the floor's window")
                time.sleep(1)
                us, x = per_pass_us([floor.pid, server.process.pid], ARGS.seconds)
                passes["floor"].append(us)
                servers["floor"].append(x)
                peaks["floor"] = max(peaks.get("floor", 0), vm_hwm_mib(floor.pid))
            finally:
                floor.kill()
                floor.wait()
    print("In the window under Xvfb (now / floor, ratio):")
    game_total = statistics.mean(passes["game"]) + statistics.mean(servers["game"])
    floor_total = statistics.mean(passes["floor"]) + statistics.mean(servers["floor"])
    line("CPU per pass, the program", statistics.mean(passes["game"]),
         statistics.mean(passes["floor"]), "us")
    line("CPU per pass, its X server", statistics.mean(servers["game"]),
         statistics.mean(servers["floor"]), "us")
    line("CPU per pass, both", game_total, floor_total, "us")
    print(f"    rounds: game {' / '.join(f'{p:.0f}' for p in passes['game'])}, "
          f"floor {' / '.join(f'{p:.0f}' for p in passes['floor'])} us")
    line("peak memory at the command entry", peaks["game"], peaks["floor"], "MiB")


def main():
    for tree, targets in ((BUILD, ["morrowvane", "screen_dump"]),
                          (FLOORS, ["terminal_ncurses_floor", "window_echo_floor"])):
        subprocess.run(["cmake", "--build", tree, "-j", str(os.cpu_count() or 2), "--target",
                        *targets], check=True, stdout=subprocess.DEVNULL)
    terminal_figures()
    print()
    echo_figures()
    print()
    window_figures()


if __name__ == "__main__":
    main()
