"""The Console's own keys in a terminal: Ctrl+S pauses (the next key only
resumes) in every phase, Alt+Enter (ESC then Enter) is swallowed; and editing
keys at the command entry."""

import time

from e2e_support import SETTLE, at_entry, echo
from played_games import Pause
from terminal_support import TerminalGameTest, main


class KeyTests(Pause, TerminalGameTest):
    # Pause is Ctrl+S in a terminal; a terminal sends no key for Shift alone.
    PAUSES = [("Pause", "x"), ("Pause", "Return"), ("Pause", "BackSpace")]

    def test_alt_enter_is_swallowed_and_backspace_edits(self):
        game = self.begin()
        game.tap("sx")
        game.keys("BackSpace")
        game.wait_turn(1, "S")
        game.keys("M-Enter")
        time.sleep(SETTLE)
        self.assertTrue(at_entry(game.screen(), 1) and echo(game.screen()) == "S")
        game.keys("Return")
        game.wait_turn(2)


if __name__ == "__main__":
    main()
