"""Every screen of the game as the player sees it in the real window: read
back from screenshots as text and colours after real X key events."""

import time
import unittest

from e2e_support import GameTest, countdown_text, seconds_left
from played_games import MessageScreens, WholeGame


class WholeGameTest(WholeGame, GameTest):
    pass


class MessageScreenTests(MessageScreens, GameTest):
    pass


class CountdownTests(GameTest):
    def test_the_countdown_starts_at_the_key_and_runs_down(self):
        game = self.start_game()
        self.wait_introduction(game)
        time.sleep(1)  # time spent on the introduction does not count
        pressed = time.monotonic()
        game.keys("space")
        first = game.wait_turn(1)
        first_at = time.monotonic()
        self.assertTurnScreen(first, 1)
        # A first pass within half a thousandth of the key shows 9:60.000: the
        # seconds, 59.9995 and up, round up as the picture rounds them.
        self.assertRegex(countdown_text(first), r"^(   9:5\d\.\d{3}|   9:60\.000|  10: 0\.000)$")
        self.assertGreaterEqual(seconds_left(first), 600 - (first_at - pressed) - 0.05)

        time.sleep(1)
        second = game.screen()
        second_at = time.monotonic()
        self.assertTurnScreen(second, 1)
        # Each screenshot shows the last pass, up to a pass and a paint old.
        self.assertAlmostEqual(seconds_left(first) - seconds_left(second),
                               second_at - first_at, delta=0.25)


if __name__ == "__main__":
    unittest.main()
