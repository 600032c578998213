"""Every screen of the game in the browser, read back from the canvas and
compared with the files the window and terminal tests use; the endings, the
quit and the time-out with the end prompt, and the offer of another game."""

from browser_support import BrowserGameTest, main
from e2e_support import FLASHLIGHT, FLASHLIGHT_ON, HELP, INVENTORY
from played_games import Endings, Quit, TimeOut, WholeGame


class WholeGameTest(WholeGame, BrowserGameTest):
    pass


class MessageScreenTests(BrowserGameTest):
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


class EndingTests(Endings, BrowserGameTest):
    pass


class QuitTests(Quit, BrowserGameTest):
    pass


class TimeOutTests(TimeOut, BrowserGameTest):
    pass


if __name__ == "__main__":
    main()
