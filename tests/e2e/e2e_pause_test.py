"""Pause in every phase: the game halts (at the command entry the countdown
stands still), and the next key press resumes it without being taken as a
key of the game: not typed into the command line, not ending a key wait."""

import unittest

from e2e_support import GameTest
from played_games import Pause


class PauseTests(Pause, GameTest):
    # The pause key and the key that resumes: any key, Shift alone included;
    # Ctrl+Num Lock pauses as Pause does.
    PAUSES = [("Pause", "x"), ("Pause", "Return"), ("Pause", "BackSpace"), ("Pause", "shift"),
              ("ctrl+Num_Lock", "x")]


if __name__ == "__main__":
    unittest.main()
