"""The time-out in a terminal, ten minutes of the game's clock in about ten
seconds, also across midnight, as the window's test runs it."""

from played_games import TimeOut
from terminal_support import TerminalGameTest, main


class TimeOutTests(TimeOut, TerminalGameTest):
    pass


if __name__ == "__main__":
    main()
