#!/usr/bin/env python3
"""The close box at the command entry: from the close (a WM_DELETE_WINDOW
client message) to the process's exit (waitpid), at a random moment of the
entry's pass, in the real window under Xvfb. Several builds are measured in
turns, run by run, so machine load falls on each alike.

Usage: bench/close_box.py [--runs N] BUILD-DIR [BUILD-DIR ...]"""

import argparse
import os
import random
import statistics
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
parser.add_argument("--runs", type=int, default=30, help="closes per build")
parser.add_argument("builds", nargs="+")
ARGS = parser.parse_args()
BUILDS = [os.path.abspath(build) for build in ARGS.builds]
# The harness's own tools (send_close, screen_dump) come from the first build.
os.environ["WINDOW_TEST_BIN"] = os.path.join(BUILDS[0], "tests", "window")
sys.path[:0] = [os.path.join(ROOT, "tests", "window"), os.path.join(ROOT, "tests", "e2e")]

from e2e_support import at_entry, at_intro  # noqa: E402
from xvfb_harness import Console, XServer  # noqa: E402


def close_at_entry(server, game_path, rng):
    """Seconds from the close box to the exit, or None if the run went wrong."""
    game = Console(server, game_path)
    try:
        game.wait_screen(at_intro, timeout=10, what="the introduction")
        game.keys("space")
        game.wait_screen(lambda s: at_entry(s, 1), timeout=10, what="the command entry")
        time.sleep(rng.uniform(0, 1 / 30))  # anywhere in a pass
        closed = time.monotonic()
        game.close_box()
        code = game.wait_exit(timeout=10)
        elapsed = time.monotonic() - closed
        return elapsed if code == 0 else None
    finally:
        game.kill()


def main():
    rng = random.Random(18)
    exits = {build: [] for build in BUILDS}
    with XServer() as server:
        for _ in range(ARGS.runs):
            for build in BUILDS:
                elapsed = close_at_entry(server, os.path.join(build, "morrowvane"), rng)
                if elapsed is not None:
                    exits[build].append(elapsed * 1000)
    print("Close box at the command entry to the exit, ms:")
    for build in BUILDS:
        times = sorted(exits[build])
        print(f"  {build}: {len(times)} runs, median {statistics.median(times):.1f}, "
              f"worst {times[-1]:.1f}, best {times[0]:.1f}")


if __name__ == "__main__":
    main()
