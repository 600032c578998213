"""The whole game in a real terminal (tmux): the window tests' game steps,
expected screens and checks, with the terminal's start, keys and screen."""

import os
import time
import unittest

from e2e_support import GAME, GameSteps, ViewGameTest
from tmux_harness import TerminalProgram, TmuxServer


class TerminalGame(GameSteps, TerminalProgram):
    """The game typed into the terminal's shell; the game's steps drive it."""

    def __init__(self, server, env=None, args="", columns=80, rows=30):
        TerminalProgram.__init__(self, server, f"{os.path.abspath(GAME)} {args}".strip(),
                                 columns, rows, env)
        self.place = 1


class TerminalGameTest(ViewGameTest):
    """A tmux server of its own for every test, killed at its end."""

    SCREEN_SIZE = (80, 30)  # a capture's, in cells

    def setUp(self):
        self.server = TmuxServer()
        self.addCleanup(self.server.close)

    def start_game(self, env=None, args="", columns=80, rows=30):
        game = TerminalGame(self.server, env, args, columns, rows)
        self.addCleanup(game.kill)
        return game

    def fresh_game(self):
        return _Fresh(self)

    def assertRestored(self, game):
        """The shell got the terminal back as it gave it: modes, screen, cursor."""
        self.assertEqual(game.restored(), (True, True, True),
                         "(modes as before, alternate screen left, cursor shown)")

    def after_the_end(self, game):
        self.assertRestored(game)

    def assertEndsRestored(self, game, within):
        self.assertEndsCleanly(game, within)
        self.assertRestored(game)


class _Fresh:
    def __init__(self, test):
        self.test = test

    def __enter__(self):
        self.game = TerminalGame(self.test.server)
        return self.game

    def __exit__(self, *exc):
        self.game.kill()


def main():
    unittest.main()
