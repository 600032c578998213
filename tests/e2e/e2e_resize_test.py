"""Resize attempts during play: in every phase the window goes back to 640x480
and shows the same screen as before, and the game goes on as if nothing had
happened."""

import random
import time
import unittest

from e2e_support import GameTest, at_entry, countdown, echo
from xvfb_harness import poll

# Larger, smaller, one pixel off either way, tiny, and larger than the screen.
SIZES = [(800, 600), (320, 200), (641, 480), (640, 479), (1, 1), (1024, 768), (2000, 1500)]


def without_countdown(screen):
    """Rows and colours, with row 2 left out: the countdown moves on its own."""
    return ({n: t for n, t in screen.rows.items() if n != 2},
            {n: c for n, c in screen.cell_rows.items() if n != 2})


class ResizeTests(GameTest):
    def resize(self, game, width, height):
        game.server.run("xdotool", "windowsize", game.window, str(width), str(height))

    def assert_screen_as_before(self, game, before):
        game.wait_for(lambda s: (s.width, s.height) == (640, 480) and
                      without_countdown(s) == before,
                      "the screen as it was before the resizes", timeout=3)

    def test_every_phase_keeps_its_size_and_its_screen(self):
        def entry_with_echo(game):
            game.to_entry()
            game.tap("ab")
            game.wait_for(lambda s: echo(s) == "AB", "AB echoed")

        # Each phase, and a key that moves the game on, with what then shows.
        phases = {
            "introduction": (lambda g: g.to_intro(), "space", at_entry),
            "command entry": (entry_with_echo, "c", lambda s: echo(s) == "ABC"),
            "help": (lambda g: g.to_help(), None, None),
            "examine flashlight": (lambda g: g.to_message("examine flashlight"), "space",
                                   at_entry),
            "ending": (lambda g: g.to_ending("row home"), None, None),
            "end prompt after Q": (lambda g: g.to_quit_prompt(), None, None),
        }
        for name, (reach, key, then) in phases.items():
            with self.subTest(phase=name), self.fresh_game() as game:
                reach(game)
                before = without_countdown(game.screen())
                for width, height in SIZES:
                    self.resize(game, width, height)
                    poll(lambda: game.size() == (640, 480), 2,
                         what=f"640x480 again after {width}x{height}")
                self.assert_screen_as_before(game, before)
                if name == "command entry":
                    self.assertIsNotNone(countdown(game.screen()))
                if key:
                    game.keys(key)
                    game.wait_for(then, f"the game going on after {key}")
                game.close_box()
                self.assertEndsCleanly(game, within=1.0)

    def test_a_burst_of_resizes_while_typing(self):
        rng = random.Random(7)
        game = self.start_game()
        game.to_entry()
        for letter in "north":
            game.tap(letter)
            for _ in range(6):
                self.resize(game, rng.randint(1, 1500), rng.randint(1, 1100))
        game.wait_for(lambda s: echo(s) == "NORTH", "NORTH echoed")
        poll(lambda: game.size() == (640, 480), 2, what="640x480 after the burst")
        game.tap("\n")
        game.wait_for(lambda s: at_entry(s, 1) and echo(s) == "", "place 1 drawn again")
        time.sleep(0.2)
        game.assert_running()
        game.close_box()
        self.assertEndsCleanly(game, within=1.0)


if __name__ == "__main__":
    unittest.main()
