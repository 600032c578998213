"""Pause in every phase: the game halts (at the command entry the countdown
stands still), and the next key press resumes it without being taken as a
key of the game: not typed into the command line, not ending a key wait."""

import time
import unittest

from e2e_support import GameTest, at_entry, countdown, echo
from xvfb_harness import poll

SETTLE = 0.4  # seconds for a key to have reached the game and the screen


def halted_countdown(game):
    """The countdown once two screenshots 0.3 s apart show the same one."""
    def still():
        before = countdown(game.screen())
        time.sleep(0.3)
        return before if before and countdown(game.screen()) == before else None
    return poll(still, 5, what="the countdown to stand still")


def step_to(step, *args):
    """The Game method that brings a game to a screen, as a function of the game."""
    return lambda game: getattr(game, step)(*args)


class PauseTests(GameTest):
    def test_command_entry_halts_and_the_resuming_key_is_not_typed(self):
        # If the resuming key got through, the line would read ABX, be sent
        # (a new turn with an empty line) or lose its B.
        cases = [("Pause", "x"), ("Pause", "Return"), ("Pause", "BackSpace"),
                 ("Pause", "shift"), ("ctrl+Num_Lock", "x")]
        for pause, resume in cases:
            with self.subTest(pause=pause, resume=resume), self.fresh_game() as game:
                game.to_entry()
                game.tap("ab")
                game.wait_for(lambda s: echo(s) == "AB", "AB echoed")
                game.keys(pause)
                halted = halted_countdown(game)
                time.sleep(1.0)
                screen = game.screen()
                self.assertEqual((countdown(screen), echo(screen)), (halted, "AB"))
                game.keys(resume)
                game.wait_for(lambda s: countdown(s) not in (None, halted), "the countdown again")
                time.sleep(SETTLE)
                self.assertEqual(echo(game.screen()), "AB")
                game.tap("c")
                game.wait_for(lambda s: echo(s) == "ABC", "ABC echoed")

    def test_key_waits_halt_and_the_resuming_key_does_not_end_them(self):
        def turn_screen(game):
            game.wait_for(at_entry, "the turn screen")

        def process_ends(game):
            self.assertEndsCleanly(game, within=1.0)

        # Each screen, the keys it takes to leave it, and what comes next.
        screens = {
            "introduction": (step_to("to_intro"), 1, turn_screen),
            "help": (step_to("to_help"), 2, turn_screen),
            "inventory": (step_to("to_message", "inventory"), 1, turn_screen),
            "ending": (step_to("to_ending", "devoured"), 1, process_ends),
            "end prompt after Q": (step_to("to_quit_prompt"), 1, process_ends),
        }
        for name, (reach, keys_to_leave, next_thing) in screens.items():
            with self.subTest(screen=name), self.fresh_game() as game:
                reach(game)
                shown = game.screen().rows
                game.keys("Pause")
                time.sleep(SETTLE)
                game.keys("space")  # resumes, and only that
                for _ in range(keys_to_leave):
                    time.sleep(SETTLE)
                    game.assert_running()
                    self.assertEqual(game.screen().rows, shown)
                    game.keys("space")
                next_thing(game)


if __name__ == "__main__":
    unittest.main()
