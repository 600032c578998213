"""The wall clock stepped during play (NTP, `date -s`): the window keeps
drawing and taking keys, and Break still stops the game, within a pass. The
game and its window count on the monotonic clock alone."""

import os
import tempfile
import time
import unittest

from e2e_support import GameTest, wall_clock_env
from xvfb_harness import TIME_SCALE

WITHIN_A_PASS = 1.0  # seconds for a key to show, with screenshots' own delay


class WallClockTests(GameTest):
    def test_steps_back_and_forward(self):
        stamp = tempfile.NamedTemporaryFile("w", suffix=".faketime", delete=False)
        self.addCleanup(os.unlink, stamp.name)

        def step(offset):
            with open(stamp.name, "w") as file:
                file.write(offset + "\n")

        step("+0")
        game = self.begin(env=wall_clock_env(stamp.name))
        typed = ""
        for offset, letter in [("-30", "n"), ("-3600", "o"), ("+0", "r"), ("+7200", "t")]:
            with self.subTest(step=offset):
                step(offset)
                time.sleep(0.1)
                game.type(letter)
                typed += letter
                game.wait_turn(1, typed.upper(), timeout=WITHIN_A_PASS * TIME_SCALE)
        step("-30")
        time.sleep(0.1)
        game.keys("Break")
        self.assertEndsCleanly(game, within=WITHIN_A_PASS)


if __name__ == "__main__":
    unittest.main()
