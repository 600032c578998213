"""Every way out of the game ends the process with exit code 0 and nothing on
stderr, after what the player last sees: the quit prompt below the last turn
screen, the endings, the time-out. Rowing home ends the whole game of
e2e_screens_test."""

import time
import unittest

from e2e_support import (COUNTDOWN, DEVOURED, END_PROMPT, GREEN, HELP, LIGHT_GREY,
                         MONSTER_SLAIN, TIMED_OUT, TO_THE_MONSTER, GameTest, countdown_text,
                         faketime_env, lines_rows, rows_of, seconds_left, turn_rows)


class EndPromptTests(GameTest):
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

    def test_the_endings_in_green(self):
        # The keys typed for the command end the ending's own wait at once;
        # its text stays above the prompt until a fresh key.
        cases = [("monster slain", TO_THE_MONSTER, 8, "beat monster to death", MONSTER_SLAIN),
                 ("devoured", [], 1, "go home", DEVOURED)]
        for name, way, place, command, lines in cases:
            with self.subTest(name):
                game = self.begin()
                self.walk(game, way)
                self.enter(game, place, command)
                self.assertEnding(game, lines, GREEN)

    def test_the_time_out(self):
        # Ten minutes of the game's clock in about ten seconds, also across
        # midnight, where the time of day falls back to 0 but the limit holds.
        for start in ("+0", "@2024-03-01 23:57:00"):
            with self.subTest(start=start):
                game = self.begin(env=faketime_env(60, start))
                game.type("wait")  # dropped when the time runs out
                left, screen = self.countdown_to_the_end(game)
                self.assertEqual(left, sorted(left, reverse=True), "the countdown went up")
                self.assertGreaterEqual(len({int(s // 60) for s in left}), 4, left)
                self.assertEqual(rows_of(screen), lines_rows(TIMED_OUT, END_PROMPT))
                self.assertPainted(screen, LIGHT_GREY)
                self.assertEndsOnKey(game)

    def countdown_to_the_end(self, game):
        """The countdown of every screenshot of the entry, and the first
        screenshot with the end prompt."""
        left = []
        give_up = time.monotonic() + 60
        while True:
            game.assert_running()
            screen = game.screen()
            if screen.row(30) == END_PROMPT:
                return left, screen
            if screen.row(1) == "":  # not yet the time-out's text
                self.assertRegex(countdown_text(screen), "^" + COUNTDOWN.pattern + "$")
                left.append(seconds_left(screen))
            self.assertLess(time.monotonic(), give_up, f"no time-out: {screen.lines()}")
            time.sleep(0.02)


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
