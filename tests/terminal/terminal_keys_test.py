"""The Console's own keys in a terminal: Ctrl+S pauses (the next key only
resumes) in every phase, Alt+Enter (ESC then Enter) is swallowed; each press
with its release; and editing keys at the command entry."""

import os
import time

from e2e_support import PROMPT_ROW, SETTLE, at_entry, echo
from played_games import Pause
from terminal_support import TerminalGameTest, main
from tmux_harness import TerminalProgram


class KeyTests(Pause, TerminalGameTest):
    # Pause is Ctrl+S in a terminal; a terminal sends no key for Shift alone.
    PAUSES = [("Pause", "x"), ("Pause", "Return"), ("Pause", "BackSpace")]

    def test_each_press_is_followed_by_its_release(self):
        # A terminal reports presses only: the release comes at once after each.
        program = TerminalProgram(self.server, os.environ["TERMINAL_PROGRAM"] + " keys")
        self.addCleanup(program.kill)
        program.wait_screen(lambda s: s.row(1) == "BEFORE", what="the program's first line")
        program.type("a")
        program.keys("Return", "Left")
        program.wait_screen(lambda s: s.row(2).split() == ["97", "-97", "13", "-13",
                                                           "19200", "-19200"],
                            what="the codes of a, Enter and Left")
        program.keys("Break")
        self.assertEndsRestored(program, within=1)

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

    def test_the_cursor_stands_where_the_player_types(self):
        # Not after the countdown, redrawn thirty times a second: braille
        # displays and terminal screen readers follow the cursor.
        game = self.begin()
        row = PROMPT_ROW[1] - 1  # tmux counts from 0
        for key, shown in (("", ""), ("n", "N"), ("o", "NO"), ("BackSpace", "N")):
            with self.subTest(key=key):
                if key == "BackSpace":
                    game.keys(key)
                elif key:
                    game.tap(key)
                game.wait_turn(1, shown)
                for _ in range(10):  # across several of the countdown's passes
                    self.assertEqual(game.pane_format("#{cursor_x},#{cursor_y}"),
                                     f"{2 + len(shown)},{row}")
                    time.sleep(0.03)


if __name__ == "__main__":
    main()
