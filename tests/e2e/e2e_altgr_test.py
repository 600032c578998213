"""Alt+Enter at the command line is the Console's own key and is swallowed,
with either Alt: the key table calls AltGr Right Alt, so AltGr+Enter is
swallowed too, and the line stays open until a plain Enter."""

import unittest

from e2e_support import GameTest


class AltEnterTests(GameTest):
    def test_alt_enter_is_swallowed(self):
        for chord in ("alt+Return", "Alt_R+Return", "ISO_Level3_Shift+Return"):
            with self.subTest(chord=chord), self.begun() as game:
                game.type("s")
                game.wait_turn(1, "S")
                game.keys(chord)
                self.assertStays(game, lambda s: s.row(23) == "> S", seconds=0.4,
                                 what="the line after " + chord)
                game.keys("Return")
                self.assertTurnScreen(game.wait_turn(2), 2)


if __name__ == "__main__":
    unittest.main()
