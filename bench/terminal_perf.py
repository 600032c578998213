#!/usr/bin/env python3
"""The game's figures in a terminal beside its window, in one run:
- start of the program to the introduction: in a terminal, the first bytes of
  the introduction read from the game's pseudo-terminal (80x30); in the
  window, bench/window/start_time.cpp's first lit pixel under Xvfb;
- CPU at the command entry (countdown running), % of one core, the game with
  its terminal (tmux server) or its X server, in interleaved rounds;
- peak memory (VmHWM, MiB) at the command entry and after a whole game;
- bytes the game writes to its terminal per second at the command entry.

Usage: bench/terminal_perf.py [--build DIR] [--seconds S] [--rounds R] [--starts N]"""

import argparse
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
parser.add_argument("--build", default=os.path.join(ROOT, "build"))
parser.add_argument("--seconds", type=float, default=10, help="per CPU or bytes sample")
parser.add_argument("--rounds", type=int, default=3, help="interleaved CPU sample pairs")
parser.add_argument("--starts", type=int, default=10, help="starts timed")
ARGS = parser.parse_args()
BUILD = os.path.abspath(ARGS.build)
os.environ["WINDOW_TEST_BIN"] = os.path.join(BUILD, "tests", "window")
os.environ["GAME"] = os.path.join(BUILD, "morrowvane")
os.environ["COLOUR_TABLE"] = os.path.join(BUILD, "tests", "terminal", "colour_table")
sys.path[:0] = [os.path.join(ROOT, "tests", x) for x in ("window", "e2e", "terminal")]

from e2e_support import ENDINGS, GAME, Game, at_end_prompt, at_entry  # noqa: E402
from terminal_support import TerminalGame  # noqa: E402
from tmux_harness import TmuxServer  # noqa: E402
from xvfb_harness import XServer  # noqa: E402

from proc_figures import TICK, cpu_ticks, vm_hwm_mib  # noqa: E402
from pty_program import PtyProgram  # noqa: E402

INTRO_BYTES = b"It was a nice"  # the introduction's first words, as the game writes them


class PtyGame(PtyProgram):
    """The game on a pseudo-terminal of 80x30 that this script reads."""

    def __init__(self):
        super().__init__([GAME, "--terminal"])


def terminal_starts():
    """(ms to the terminal taken over, ms to the introduction) of each start."""
    times = []
    for _ in range(ARGS.starts):
        game = PtyGame()
        taken = game.read_until(b"\x1b[?1049h")  # the alternate screen: ncurses has started
        times.append((1000 * taken, 1000 * game.read_until(INTRO_BYTES)))
        code = game.close()
        if code:
            print(f"  exit code {code}")
    return times


def window_starts():
    with XServer() as server:
        out = subprocess.run([os.path.join(BUILD, "bench", "window", "window_start_time"), GAME,
                              str(ARGS.starts)], env=server.env, capture_output=True, text=True)
    return out.stdout.strip().splitlines()


def bytes_per_second():
    game = PtyGame()
    game.read_until(INTRO_BYTES)
    time.sleep(0.5)
    os.write(game.master, b" ")
    game.read_for(1.5)  # the turn screen, then the entry's passes
    rate = game.read_for(ARGS.seconds) / ARGS.seconds
    game.close()
    return rate


def cpu(pids, seconds):
    """Each process's % of one core over the same seconds."""
    before, t0 = [cpu_ticks(p) for p in pids], time.monotonic()
    time.sleep(seconds)
    after, t1 = [cpu_ticks(p) for p in pids], time.monotonic()
    return [100 * (a - b) / TICK / (t1 - t0) for a, b in zip(after, before)]


def whole_game(game, pid):
    moves, line, first = ENDINGS["monster slain"]
    game.walk(moves)
    game.command(line, lambda s: s.row(1) == first and at_end_prompt(s), "the ending")
    return vm_hwm_mib(pid)


def main():
    subprocess.run(["cmake", "--build", BUILD, "-j", str(os.cpu_count() or 2), "--target",
                    "morrowvane", "window_start_time", "screen_dump"], check=True,
                   stdout=subprocess.DEVNULL)
    print("Start of the program to the introduction:")
    starts = terminal_starts()
    for what, index in (("the terminal taken over", 0), ("the introduction written", 1)):
        ms = [start[index] for start in starts]
        print(f"  terminal, start to {what}: median {statistics.median(ms):.1f} ms, "
              f"{min(ms):.1f}-{max(ms):.1f} ms over {len(ms)} starts")
    print("  window:")
    for line in window_starts():
        print("    " + line)

    print(f"\nBytes written to the terminal at the command entry, over {ARGS.seconds:g} s:")
    print(f"  {bytes_per_second():.0f} bytes/s")

    tmux = TmuxServer()
    xserver = XServer().__enter__()
    try:
        terminal = TerminalGame(tmux)
        terminal.to_entry()
        tmux_pid = int(tmux.run("display", "-p", "#{pid}").strip())
        window = Game(xserver)
        window.to_entry()
        time.sleep(1.5)
        print(f"\nCPU at the command entry (% of one core), {ARGS.rounds} interleaved rounds "
              f"of {ARGS.seconds:g} s:")
        both = {"terminal": [], "window": []}
        for number in range(1, ARGS.rounds + 1):
            t_game, t_tmux = cpu([terminal.pid, tmux_pid], ARGS.seconds)
            w_game, w_x = cpu([window.process.pid, xserver.process.pid], ARGS.seconds)
            both["terminal"].append((t_game, t_tmux))
            both["window"].append((w_game, w_x))
            print(f"  round {number}: terminal game {t_game:.2f} + tmux {t_tmux:.2f} = "
                  f"{t_game + t_tmux:.2f} %; window game {w_game:.2f} + X {w_x:.2f} = "
                  f"{w_game + w_x:.2f} %")
        for name, samples in both.items():
            print(f"  {name} mean: game {statistics.mean(g for g, _ in samples):.2f} %, "
                  f"with its {'tmux' if name == 'terminal' else 'X server'} "
                  f"{statistics.mean(g + o for g, o in samples):.2f} %")
        print("\nPeak memory (VmHWM):")
        t_entry, w_entry = vm_hwm_mib(terminal.pid), vm_hwm_mib(window.process.pid)
        t_whole = whole_game(terminal, terminal.pid)
        w_whole = whole_game(window, window.process.pid)
        print(f"  at the command entry: terminal {t_entry:.1f} MiB, window {w_entry:.1f} MiB")
        print(f"  a whole game to an ending: terminal {t_whole:.1f} MiB, window {w_whole:.1f} MiB")
        terminal.kill()
        window.kill()
    finally:
        tmux.close()
        xserver.__exit__(None, None, None)


if __name__ == "__main__":
    main()
