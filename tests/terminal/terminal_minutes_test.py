"""A longer time limit on request (--minutes N): the countdown starts from
the limit chosen and runs out there; a value that is none is one line and
exit code 1, with nothing started."""

import os
import subprocess
import time
import unittest

from e2e_support import (END_PROMPT, TIMED_OUT, countdown_text, faketime_env, lines_rows,
                         rows_of, sanitized, seconds_left)
from terminal_support import TerminalGameTest, main


class MinutesTests(TerminalGameTest):
    def test_values_that_are_no_limit_are_one_line_and_exit_1(self):
        for args in (["--minutes", "abc"], ["--minutes", "9"], ["--minutes=1000"],
                     ["--minutes", "12x"], ["--minutes", "-15"], ["--minutes=+15"],
                     ["--minutes", " 15"], ["--minutes"]):
            with self.subTest(args=args):
                started = time.monotonic()
                done = subprocess.run([os.environ["GAME"], "--terminal", *args],
                                      stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                      timeout=10)
                value = args[1] if len(args) > 1 else args[0].partition("=")[2]
                self.assertEqual((done.returncode, done.stdout, done.stderr),
                                 (1, "", "morrowvane: --minutes takes a whole number of minutes"
                                         f' from 10 to 999, not "{value}"\n'))
                self.assertLess(time.monotonic() - started, 5, "nothing started")

    @unittest.skipIf(sanitized(os.environ.get("GAME", "")), "the clock is sped up by libfaketime")
    def test_fifteen_minutes_counted_down_from_fifteen_to_the_time_out(self):
        # Fifteen minutes of the game's clock in about fifteen seconds.
        game = self.start_game(env=faketime_env(60), args="--terminal --minutes 15")
        self.wait_introduction(game)
        game.keys("space")
        left = []
        give_up = time.monotonic() + 60
        while True:
            game.assert_running()
            screen = game.screen()
            if screen.row(30) == END_PROMPT:
                break
            if screen.row(1) == "" and countdown_text(screen).strip():
                left.append(seconds_left(screen))
            self.assertLess(time.monotonic() - give_up, 0, f"no time-out: {screen.lines()}")
            time.sleep(0.02)
        self.assertEqual(rows_of(screen), lines_rows(TIMED_OUT, END_PROMPT))
        self.assertGreater(left[0], 14 * 60, f"the first reading, {left[0]} s")
        self.assertLessEqual(left[0], 15 * 60)
        self.assertEqual(left, sorted(left, reverse=True), "the countdown went up")
        self.assertGreaterEqual(len({int(s // 60) for s in left}), 10, "fifteen minutes run down")
        self.assertEndsOnKey(game)


if __name__ == "__main__":
    main()
