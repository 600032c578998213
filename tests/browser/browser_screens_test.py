"""Every screen of the game in the browser, read back from the canvas and
compared with the files the window and terminal tests use; the endings, the
quit and the time-out with the end prompt, and the offer of another game."""

from browser_support import BrowserGameTest, main
from played_games import Endings, MessageScreens, Quit, TimeOut, WholeGame


class WholeGameTest(WholeGame, BrowserGameTest):
    pass


class MessageScreenTests(MessageScreens, BrowserGameTest):
    pass


class EndingTests(Endings, BrowserGameTest):
    pass


class QuitTests(Quit, BrowserGameTest):
    pass


class TimeOutTests(TimeOut, BrowserGameTest):
    pass


if __name__ == "__main__":
    main()
