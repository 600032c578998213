"""The game in the browser: the window tests' game steps, expected screens
and checks, with the page's keys and canvas."""

import re
import unittest

from browser_harness import BrowserTest, Page, sped_up_clock
from e2e_support import END_PROMPT, GameSteps, ViewGameTest


def clock_script(env):
    """The page's clock for the variables a shared test asks the game's
    clock with (libfaketime's FAKETIME, "+0 x60" or "@2024-03-01 23:57:00 x60")."""
    if not env or "FAKETIME" not in env:
        return None
    start, rate = re.fullmatch(r"(\+0|@.+) x(\d+)", env["FAKETIME"]).groups()
    return sped_up_clock(int(rate), None if start == "+0" else start[1:])


class BrowserGame(GameSteps, Page):
    """The game's page; the game's steps drive it."""

    def __init__(self, browser, url, env=None, script=None):
        """script, if given, runs before the page's own in place of a clock."""
        Page.__init__(self, browser, url, script or clock_script(env))
        self.place = 1


class BrowserGameTest(BrowserTest, ViewGameTest):
    """A fresh Chromium for every test, the game's site served to it."""

    SCREEN_SIZE = (640, 480)

    def setUp(self):
        BrowserTest.setUp(self)

    def start_game(self, env=None):
        return BrowserGame(self.browser, self.serve("site").url, env)

    def after_the_end(self, game):
        """The page keeps the last screen, with the offer of another game in
        place of the command field; the end prompt's key is taken, so the
        prompt is gone, and the transcript says so."""
        self.assertTrue(game.offers_another_game(), "no offer of another game at the end")
        self.assertEqual(game.screen().row(30), "")
        self.assertEqual(game.transcript()[-1], "The game is over. Press Enter to play again.")
        self.assertEqual(game.script("return document.activeElement.id"), "play-again")


def main():
    unittest.main()
