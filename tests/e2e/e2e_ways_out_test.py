"""Every way out of the game ends the process with exit code 0 and nothing on
stderr, after what the player last sees: the quit prompt below the last turn
screen, the endings, the time-out. Rowing home ends the whole game of
e2e_screens_test."""

import unittest

from e2e_support import (COUNTDOWN, END_PROMPT, HELP, LIGHT_GREY, GameTest, countdown_text,
                         lines_rows, rows_of, turn_rows)
from played_games import Endings, TimeOut


class EndPromptTests(Endings, TimeOut, GameTest):
    def test_quit_shows_the_prompt_below_the_last_turn_screen(self):
        game = self.begin()
        self.walk(game, [("s", 2)])
        self.enter(game, 2, "q")
        screen = game.wait_screen(lambda s: s.row(30) == END_PROMPT, what="the end prompt")
        rows = rows_of(screen)
        self.assertRegex(countdown_text(screen), "^" + COUNTDOWN.pattern + "$")
        rows[1] = None
        self.assertEqual(rows, turn_rows(2, "Q")[:29] + [END_PROMPT])
        self.assertPainted(screen, LIGHT_GREY)
        self.assertEndsOnKey(game)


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
