"""A terminal smaller than 80x30 shows one line and the game waits, paused
as the Console's Pause pauses it, until the terminal is large enough again."""

import time
import unittest

from e2e_support import (INTRODUCTION, SETTLE, at_entry, countdown, echo, halted_countdown, rows_of,
                         seconds_left)
from terminal_support import TerminalGameTest, main


def size_line(columns, rows):
    return f"Morrowvane needs a terminal of 80\u00d730; this one is {columns}\u00d7{rows}"


class SizeTests(TerminalGameTest):
    def assertOnlySizeLine(self, game, columns, rows):
        screen = game.wait_screen(lambda s: s.row(1) == size_line(columns, rows),
                                  what="the size line")
        self.assertEqual(screen.lines(), [size_line(columns, rows)])

    def test_too_small_from_the_start_until_resized(self):
        game = self.start_game(columns=60, rows=20)
        self.assertOnlySizeLine(game, 60, 20)
        game.resize(80, 29)  # one row short is still too small
        self.assertOnlySizeLine(game, 80, 29)
        game.resize(80, 30)
        self.wait_introduction(game)

    def test_the_entry_waits_while_too_small(self):
        # The game thread halts; the clock runs on, as under Pause, so the
        # countdown shown after the resize has lost the time spent small.
        game = self.begin()
        game.type("ab")
        before = game.wait_for(lambda s: echo(s) == "AB", "AB echoed")
        game.resize(60, 20)
        self.assertOnlySizeLine(game, 60, 20)
        shrunk = time.monotonic()
        game.tap("c\n")  # not taken: the game waits
        time.sleep(1.5)
        self.assertOnlySizeLine(game, 60, 20)
        game.resize(80, 30)
        after = game.wait_for(lambda s: at_entry(s, 1), "the entry again")
        self.assertEqual(echo(after), "AB")
        self.assertLessEqual(seconds_left(after),
                             seconds_left(before) - (time.monotonic() - shrunk) + 0.5)
        shown = countdown(after)
        game.wait_for(lambda s: countdown(s) not in (None, shown), "the countdown running again")
        game.tap("c")
        game.wait_for(lambda s: echo(s) == "ABC", "ABC echoed")

    def test_a_pause_from_before_stays_after_the_resize(self):
        game = self.begin()
        game.type("ab")
        game.wait_for(lambda s: echo(s) == "AB", "AB echoed")
        game.keys("Pause")
        halted = halted_countdown(game)
        game.resize(60, 20)
        self.assertOnlySizeLine(game, 60, 20)
        game.resize(80, 30)
        game.wait_for(lambda s: at_entry(s, 1), "the entry again")
        time.sleep(SETTLE)
        self.assertEqual(countdown(game.screen()), halted, "the countdown while still paused")
        game.keys("x")  # only resumes
        game.wait_for(lambda s: countdown(s) not in (None, halted), "the countdown again")
        time.sleep(SETTLE)
        self.assertEqual(echo(game.screen()), "AB")


if __name__ == "__main__":
    main()
