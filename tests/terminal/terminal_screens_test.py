"""Every screen of the game in a real terminal, read back from the terminal
with its colours and compared with the files the window tests use."""

from e2e_support import FLASHLIGHT, FLASHLIGHT_ON, HELP, INVENTORY
from played_games import Endings, WholeGame
from terminal_support import TerminalGameTest, main


class WholeGameTest(WholeGame, TerminalGameTest):
    """Started with no --terminal: with no X display, the game takes the
    terminal on its own."""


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


class EndingTests(Endings, TerminalGameTest):
    pass


if __name__ == "__main__":
    main()
