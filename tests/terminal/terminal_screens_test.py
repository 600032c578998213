"""Every screen of the game in a real terminal, read back from the terminal
with its colours and compared with the files the window tests use."""

from played_games import Endings, MessageScreens, WholeGame
from terminal_support import TerminalGameTest, main


class WholeGameTest(WholeGame, TerminalGameTest):
    """Started with no --terminal: with no X display, the game takes the
    terminal on its own."""


class MessageScreenTests(MessageScreens, TerminalGameTest):
    pass


class EndingTests(Endings, TerminalGameTest):
    pass


if __name__ == "__main__":
    main()
