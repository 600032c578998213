"""The focus moves to another X client's window while a modifier is held, and
back: the modifier is pressed or released over there, and the game never sees
that half. No key may stay down afterwards: in the game a stuck Ctrl would
turn Pause into Break and a stuck Alt would swallow Enter. The key viewer's
codes show it exactly: the modifier's press and release where they happened
here and nowhere else, then a small letter's code."""

import time
import unittest

from e2e_support import GameTest, at_help, countdown, echo
from xvfb_harness import Console

MODIFIERS = {"Control_L": 100306, "Shift_L": 100304, "Alt_L": 100308}


class FocusTests(GameTest):
    def setUp(self):
        super().setUp()
        self.other = self.open_other_window()

    def change_hands(self, program, modifier, how):
        """Presses and releases modifier with the focus moving away and back."""
        down, up = lambda: program.key_down(modifier), lambda: program.key_up(modifier)
        away, back = lambda: program.focus(self.other), lambda: program.focus()
        steps = {
            "released elsewhere": [down, away, up, back],
            "pressed elsewhere": [away, down, back, up],
            "held across": [down, away, back, up],
        }[how]
        for step in steps:
            step()
        time.sleep(0.1)

    def cases(self):
        for modifier in MODIFIERS:
            for how in ("released elsewhere", "pressed elsewhere", "held across"):
                yield modifier, how

    def test_the_game_takes_plain_keys_afterwards(self):
        for modifier, how in self.cases():
            with self.subTest(modifier=modifier, how=how), self.fresh_game() as game:
                game.to_entry()
                self.change_hands(game, modifier, how)
                game.tap("ab")
                game.wait_for(lambda s: echo(s) == "AB", "AB echoed")
                # Pause, not Break: the countdown stands still and the game runs on.
                game.keys("Pause")
                time.sleep(0.3)
                halted = countdown(game.screen())
                time.sleep(0.5)
                game.assert_running()
                self.assertEqual(countdown(game.screen()), halted)
                game.keys("x")
                game.wait_for(lambda s: countdown(s) not in (None, halted), "the countdown again")
                # Enter, not Alt+Enter: the command is carried out.
                game.keys("BackSpace", "BackSpace", "h", "Return")
                game.wait_for(at_help, "the help screen")

    def test_key_codes_are_the_halves_seen_here_then_a_small_letter(self):
        # Several rounds in one viewer: a release that comes right after the
        # focus is back races the window's thread taking the focus event.
        rounds = 5
        for modifier, how in self.cases():
            with self.subTest(modifier=modifier, how=how):
                viewer = Console(self.server, "key_viewer")
                try:
                    viewer.wait_screen(lambda s: s.row(1) == "KEYS 0", what="the key viewer")
                    for _ in range(rounds):
                        self.change_hands(viewer, modifier, how)
                        viewer.keys("a")
                    code = MODIFIERS[modifier]
                    expected = {
                        "released elsewhere": [f"K {code}"],
                        "pressed elsewhere": [],
                        "held across": [f"K {code}", f"K -{code}"],
                    }[how] + ["K 97", "K -97", "B 97"]
                    logged = lambda s: [line for line in s.lines() if line[:2] in ("K ", "B ")]
                    viewer.wait_screen(lambda s: logged(s).count("K -97") == rounds,
                                       what=f"{rounds} releases of a")
                    time.sleep(0.2)
                    self.assertCountEqual(logged(viewer.screen()), expected * rounds)
                finally:
                    viewer.kill()


if __name__ == "__main__":
    unittest.main()
