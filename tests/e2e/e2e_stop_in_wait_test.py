"""A stop at the command entry acts within a pass: the entry's wait between
passes is woken by the close box, Break or Ctrl+Scroll Lock, not slept out.
The game's clocks run at a quarter speed (libfaketime), so a pass lasts
133 ms of real time: a stop that waited for the pass's end would take up to
that long, beside the tens of milliseconds the process takes to end."""

import random
import sys
import time
import unittest

from e2e_support import GameTest, faketime_env

SPEED = 0.25
PASS_SECONDS = 1 / 30 / SPEED
EXIT_WITHIN = 0.08  # seconds: under most of a slowed pass, above the exit itself
TRIALS = 3

STOPS = {
    "close box": lambda game: game.close_box(),
    "Break": lambda game: game.keys("Break"),
    "Ctrl+Scroll Lock": lambda game: game.keys("ctrl+Scroll_Lock"),
}


class StopInWaitTests(GameTest):
    def test_a_stop_wakes_the_wait_between_passes(self):
        rng = random.Random(18)
        figures = []
        for name, stop in STOPS.items():
            for trial in range(TRIALS):
                with self.subTest(stop=name, trial=trial):
                    game = self.begin(env=faketime_env(SPEED))
                    time.sleep(rng.uniform(0, PASS_SECONDS))  # anywhere in a pass
                    elapsed = self.stop_quietly(game, stop)
                    figures.append(f"{name} {elapsed * 1000:.0f} ms")
                    self.assertLess(elapsed, EXIT_WITHIN, f"{name}: {elapsed * 1000:.0f} ms")
        print("\nstop to exit, clocks at a quarter speed: " + ", ".join(figures), file=sys.stderr)


if __name__ == "__main__":
    unittest.main()
