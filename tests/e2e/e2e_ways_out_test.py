"""Every way out of the game ends the process with exit code 0 and nothing on
stderr, after what the player last sees: the quit prompt below the last turn
screen, the endings, the time-out. Rowing home ends the whole game of
e2e_screens_test."""

import unittest

from e2e_support import HELP, GameTest, lines_rows
from played_games import Endings, Quit, TimeOut


class EndPromptTests(Quit, Endings, TimeOut, GameTest):
    pass


class StopTests(GameTest):
    def test_the_close_box_while_typing(self):
        game = self.begin()
        game.type("north")
        game.wait_turn(1, "NORTH")
        game.close_box()
        self.assertEndsCleanly(game, within=1)

    def test_break_at_the_help_screen(self):
        game = self.begin()
        self.enter(game, 1, "help")
        game.wait_rows(lines_rows(HELP), what="the help screen")
        game.keys("Break")
        self.assertEndsCleanly(game, within=1)


if __name__ == "__main__":
    unittest.main()
