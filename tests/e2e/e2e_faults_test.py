"""The close box at random moments of a game, in every phase: start-up, the
introduction, the command entry while keys are being typed, the help screen,
a message screen, an ending, the end prompt and a pause. Every run must end
with exit code 0, nothing on stderr, soon after the close.

The moments are drawn from a seed, printed first; FAULT_SEED=N repeats a run
of the test. Games run in parallel, each worker on its own Xvfb."""

import os
import queue
import random
import string
import subprocess
import sys
import threading
import time
import unittest
from dataclasses import dataclass

from e2e_support import ENDINGS, MESSAGES, Game, echo
from xvfb_harness import XServer

RUNS_PER_PHASE = 7
EXIT_WITHIN = 1.0  # seconds from the close to the process's exit
WORKERS = min(4, max(2, len(os.sched_getaffinity(0))))


def at_start_up(game, rng):
    return "window up"


def at_introduction(game, rng):
    game.to_intro()
    return "introduction shown"


def while_typing(game, rng):
    """Keys keep coming while the close arrives; returns the typist too."""
    game.to_entry()
    keys = [rng.choice(string.ascii_lowercase + "  ") for _ in range(rng.randint(15, 40))]
    keys = ["BackSpace" if rng.random() < 0.15 else ("space" if k == " " else k) for k in keys]
    delay = rng.randint(15, 60)
    typist = subprocess.Popen(["xdotool", "key", "--delay", str(delay), *keys],
                              env=game.server.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    game.typist = typist
    game.wait_for(lambda s: echo(s) or typist.poll() is not None, "the first echo")
    return f"{len(keys)} keys {delay} ms apart"


def drawn_now(rng):
    """Whether this run closes right after the command's Enter, as its screen
    is being drawn, rather than once the screen is up."""
    return rng.random() < 0.25


def on_help(game, rng):
    if drawn_now(rng):
        game.to_entry()
        game.tap("help\n")
        return "help, as it is drawn"
    game.to_help()
    if rng.random() < 0.5:
        return "help, waiting for its first key"
    # The first key ends the help screen's wait for any key; a second is needed.
    game.keys("space")
    time.sleep(0.1)
    return "help, after its first key"


def on_message(game, rng):
    name = rng.choice(sorted(MESSAGES))
    if drawn_now(rng):
        game.to_entry()
        game.tap(MESSAGES[name][0] + "\n")
        return f"{name}, as it is drawn"
    game.to_message(name)
    return name


def at_ending(game, rng):
    name = rng.choice(sorted(ENDINGS))
    if drawn_now(rng):
        moves, line, _ = ENDINGS[name]
        game.to_entry()
        game.walk(moves)
        game.tap(line + "\n")
        return f"{name}, as it is drawn"
    game.to_ending(name)
    return name


def at_end_prompt(game, rng):
    if drawn_now(rng):
        game.to_entry()
        game.tap("q\n")
        return "after Q, as it is drawn"
    game.to_quit_prompt()
    return "after Q"


def in_pause(game, rng):
    where = rng.choice([at_introduction, while_typing, on_help, on_message, at_ending,
                        at_end_prompt])
    detail = where(game, rng)
    if game.typist is not None:
        game.typist.wait(timeout=30)  # any key after Pause would end the pause
    game.pause_and_hold()
    return f"paused at {where.__name__}: {detail}"


PHASES = [at_start_up, at_introduction, while_typing, on_help, on_message, at_ending,
          at_end_prompt, in_pause]


@dataclass
class Run:
    index: int
    phase: str
    detail: str = ""
    delay: float = 0.0
    code: int = None
    exit_seconds: float = None
    stderr: str = ""
    error: str = None


def close_at_random(server, run, seed):
    """One game: drive it to its phase, wait a random moment, close the window."""
    rng = random.Random(f"{seed}:{run.index}")
    phase = PHASES[run.index % len(PHASES)]
    game = None
    try:
        game = Game(server)
        game.typist = None
        run.detail = phase(game, rng)
        run.delay = rng.uniform(0, 0.4)
        time.sleep(run.delay)
        closed = time.monotonic()
        game.close_box()
        run.code = game.wait_exit(timeout=10)
        run.exit_seconds = time.monotonic() - closed
        run.stderr = game.stderr_text()
    except (AssertionError, subprocess.SubprocessError, OSError) as error:
        run.error = f"{type(error).__name__}: {error}"
    finally:
        if game is not None:
            if game.typist is not None:
                game.typist.wait(timeout=30)
            game.kill()


def run_all(seed, count):
    runs = [Run(index, PHASES[index % len(PHASES)].__name__) for index in range(count)]
    jobs = queue.Queue()
    for run in runs:
        jobs.put(run)

    def worker():
        with XServer() as server:
            while True:
                try:
                    run = jobs.get_nowait()
                except queue.Empty:
                    return
                close_at_random(server, run, seed)

    threads = [threading.Thread(target=worker) for _ in range(WORKERS)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    return runs


class CloseBoxTests(unittest.TestCase):
    def test_close_box_at_random_moments_of_every_phase(self):
        seed = int(os.environ.get("FAULT_SEED", time.time_ns() % 2**31))
        print(f"\nclose-box runs: seed {seed} (FAULT_SEED={seed} repeats them), "
              f"{WORKERS} workers", file=sys.stderr, flush=True)
        started = time.monotonic()
        runs = run_all(seed, RUNS_PER_PHASE * len(PHASES))
        for run in runs:
            with self.subTest(run=run.index, phase=run.phase, detail=run.detail,
                              delay=round(run.delay, 3)):
                self.assertIsNone(run.error)
                self.assertEqual(run.code, 0, run.stderr)
                self.assertEqual(run.stderr, "")
                self.assertLess(run.exit_seconds, EXIT_WITHIN)
        print(f"{len(runs)} runs in {time.monotonic() - started:.1f} s; close to exit:",
              file=sys.stderr)
        for phase in PHASES:
            exits = sorted(run.exit_seconds for run in runs
                           if run.phase == phase.__name__ and run.exit_seconds is not None)
            figures = (f"median {exits[len(exits) // 2] * 1000:.0f} ms, max "
                       f"{exits[-1] * 1000:.0f} ms" if exits else "none closed")
            print(f"  {phase.__name__:16} {len(exits)} runs, {figures}", file=sys.stderr)


if __name__ == "__main__":
    unittest.main()
