"""Every screen of the game as the player sees it in the real window: read
back from screenshots as text and colours after real X key events."""

import time
import unittest

from e2e_support import (BOAT, FLASHLIGHT, FLASHLIGHT_ON, HELP, INTRODUCTION, INVENTORY,
                         LIGHT_GREY, GREEN, MONSTER, ROWED_HOME, TOUR, GameTest,
                         countdown_text, rows_of, seconds_left)


class WholeGameTest(GameTest):
    def test_a_whole_game_past_every_place_and_home_by_boat(self):
        game = self.start_game()
        intro = self.wait_introduction(game)
        self.assertEqual((intro.width, intro.height), (640, 480))
        self.assertPainted(intro, LIGHT_GREY)
        self.assertStays(game, lambda s: rows_of(s) == INTRODUCTION + [""] * 18,
                         what="the introduction")
        game.keys("space")
        self.assertTurnScreen(game.wait_turn(1), 1)

        place = 1
        for command, reached in TOUR:
            self.walk(game, [(command, reached)], place)
            place = reached
            if place == 8:
                self.enter(game, 8, "examine monster")
                self.assertMessageScreen(game, MONSTER, 8)
        self.enter(game, 9, "Return To Boat")
        self.assertMessageScreen(game, BOAT, 9, keys=("Up",))  # an extended key will do

        self.enter(game, 9, "row home")
        self.assertEnding(game, ROWED_HOME, GREEN)


class MessageScreenTests(GameTest):
    def test_help_inventory_and_the_flashlight_anywhere(self):
        # (line typed, screen shown, keys it waits for): help needs two.
        cases = [
            ("help", HELP, ("space", "space")),
            ("  H", HELP, ("a", "F1")),
            ("i", INVENTORY, ("space",)),
            ("Items", INVENTORY, ("space",)),
            ("use flashlight", FLASHLIGHT_ON, ("space",)),
            ("EXAMINE FLASHLIGHT", FLASHLIGHT, ("space",)),
        ]
        game = self.begin()
        for line, lines, keys in cases:
            with self.subTest(line=line):
                self.enter(game, 1, line)
                self.assertMessageScreen(game, lines, 1, keys)
        self.walk(game, [("s", 2)])
        self.enter(game, 2, "use flashlight")
        self.assertMessageScreen(game, FLASHLIGHT_ON, 2)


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
        self.assertRegex(countdown_text(first), r"^(   9:5\d\.\d{3}|  10: 0\.000)$")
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
