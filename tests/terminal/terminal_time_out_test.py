"""The time-out in a terminal, ten minutes of the game's clock in about ten
seconds, also across midnight, as the window's test runs it."""

import unittest

import e2e_ways_out_test as window_ways_out
from e2e_support import END_PROMPT, LIGHT_GREY, TIMED_OUT, faketime_env, lines_rows, rows_of
from terminal_support import TerminalGameTest, main


class TimeOutTests(TerminalGameTest):
    countdown_to_the_end = window_ways_out.EndPromptTests.countdown_to_the_end

    def test_the_time_out(self):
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
                self.assertRestored(game)


if __name__ == "__main__":
    main()
