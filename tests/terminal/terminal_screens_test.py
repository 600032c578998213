"""Every screen of the game in a real terminal, read back from the terminal
with its colours and compared with the files the window tests use."""

import unittest

from e2e_support import (BOAT, DEVOURED, FLASHLIGHT, FLASHLIGHT_ON, GREEN, HELP, INTRODUCTION,
                         INVENTORY, LIGHT_GREY, MONSTER, MONSTER_SLAIN, ROWED_HOME, TO_THE_MONSTER,
                         TOUR, rows_of)
from terminal_support import TerminalGameTest, main


class WholeGameTest(TerminalGameTest):
    def test_a_whole_game_past_every_place_and_home_by_boat(self):
        # No --terminal: with no X display, the game takes the terminal on its own.
        game = self.start_game()
        intro = self.wait_introduction(game)
        self.assertEqual((intro.width, intro.height), (80, 30))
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
        self.assertRestored(game)


class MessageScreenTests(TerminalGameTest):
    def test_help_inventory_and_the_flashlight(self):
        cases = [
            ("help", HELP, ("space", "space")),
            ("  H", HELP, ("a", "F1")),
            ("i", INVENTORY, ("space",)),
            ("use flashlight", FLASHLIGHT_ON, ("Return",)),
            ("EXAMINE FLASHLIGHT", FLASHLIGHT, ("Delete",)),
        ]
        game = self.begin()
        for line, lines, keys in cases:
            with self.subTest(line=line):
                self.enter(game, 1, line)
                self.assertMessageScreen(game, lines, 1, keys)


class EndingTests(TerminalGameTest):
    def test_the_endings_in_green(self):
        cases = [("monster slain", TO_THE_MONSTER, 8, "beat monster to death", MONSTER_SLAIN),
                 ("devoured", [], 1, "go home", DEVOURED)]
        for name, way, place, command, lines in cases:
            with self.subTest(name):
                game = self.begin()
                self.walk(game, way)
                self.enter(game, place, command)
                self.assertEnding(game, lines, GREEN)
                self.assertRestored(game)


if __name__ == "__main__":
    main()
