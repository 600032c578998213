"""Keys a screen reader listens to, as the player meets them: a listener
that answers at once holds no key back, one that answers late still keeps
the keys it takes, one stuck for seconds holds the game only briefly, and
one that stops listening while keys wait leaves them in their order. The
listener is an AT-SPI client of the test's own, registered as a screen
reader registers its key listener (every key, synchronously, able to take
it)."""

import sys
import time
import unittest

from a11y_session import SYSTEM_PYTHON, become_subreaper, run_in_private_session

if __name__ == "__main__":
    run_in_private_session(SYSTEM_PYTHON)

from a11y_session import AccessibleGameTest, start_key_listener  # noqa: E402
from e2e_support import HELP, TIME_SCALE, at_entry, lines_rows  # noqa: E402
from xvfb_harness import poll  # noqa: E402

# argv: the key it takes ("" for none), the milliseconds each answer takes,
# and after how many presses it stops listening (0: never). It says
# "listening", then each key as it answers.
KEY_LISTENER = """
import sys, time
import pyatspi
from gi.repository import GLib
taken, answer_ms, presses_heard = sys.argv[1], int(sys.argv[2]) / 1000, int(sys.argv[3])
presses = 0
def heard(event):
    global presses
    time.sleep(answer_ms)
    print(event.event_string, flush=True)
    if event.type == pyatspi.KEY_PRESSED_EVENT:
        presses += 1
        if presses == presses_heard:
            GLib.idle_add(lambda: pyatspi.Registry.deregisterKeystrokeListener(
                heard, mask=pyatspi.allModifiers(),
                kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT)) and False)
    return event.event_string == taken
pyatspi.Registry.registerKeystrokeListener(
    heard, mask=pyatspi.allModifiers(), synchronous=True, preemptive=True,
    kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT))
print("listening", flush=True)
pyatspi.Registry.start()
"""


class KeyHoldTest(AccessibleGameTest):
    def listen(self, game, taken="", answer_ms=0, presses_heard=0):
        """A key listener beside game; the keys it has answered, a list that grows."""
        self.listener, heard = start_key_listener(
            self, KEY_LISTENER, [taken, str(answer_ms), str(presses_heard)], game.server.env)
        return heard

    def seconds_until(self, game, keys, check, what):
        """Seconds from pressing keys to a screen that check accepts."""
        started = time.monotonic()
        for key in keys:
            game.keys(key)
        game.wait_for(check, what, timeout=10)
        return time.monotonic() - started

    def test_keys_answered_at_once_are_not_held_on_still_screens(self):
        # The introduction and the help screen draw nothing until a key
        # comes: the answer itself must hand the key on, not a time-out.
        game = self.start_game()
        game.to_intro()
        heard = self.listen(game)
        took = [self.seconds_until(game, ["space"], lambda s: at_entry(s, 1),
                                   "the first turn screen")]
        self.assertIn("space", heard)
        for _ in range(3):
            self.enter(game, 1, "help")
            game.wait_rows(lines_rows(HELP), what="the help screen")
            # The help screen stays up for two keys.
            took.append(self.seconds_until(game, ["a", "b"], lambda s: at_entry(s, 1),
                                           "the turn screen again"))
        # A key held to the listener's time-out takes 0.3 s every time; a
        # busy machine makes some of these slow, never all.
        self.assertLess(min(took), 0.25 * TIME_SCALE, f"seconds from the key: {took}")

    def test_a_key_taken_late_never_reaches_the_game(self):
        # A screen reader's own command (here z), judged in 80 ms as a busy
        # reader may: it stays the reader's.
        game = self.start_game()
        game.to_entry()
        heard = self.listen(game, taken="z", answer_ms=80)
        game.type("z")
        poll(lambda: "z" in heard, 10, what="the listener's answer")
        game.type("n")
        game.wait_turn(1, "N")

    def test_a_listener_that_does_not_answer_holds_the_introduction_only_briefly(self):
        # A reader stuck for seconds over each key: the still introduction
        # must go on once the key is due (0.3 s), not when the reader is done.
        game = self.start_game()
        game.to_intro()
        self.listen(game, answer_ms=5000)
        took = self.seconds_until(game, ["space"], lambda s: at_entry(s, 1),
                                  "the first turn screen")
        self.assertLess(took, 1.5 * TIME_SCALE)

    def test_keys_waiting_when_the_listener_goes_stay_in_order(self):
        # A slow listener that stops listening after three keys, while the
        # player types on: the letters still come in the order typed.
        game = self.start_game()
        game.to_entry()
        self.listen(game, answer_ms=40, presses_heard=3)
        game.type("abcdefghijkl", delay_ms=15)
        game.wait_turn(1, "ABCDEFGHIJKL")


if __name__ == "__main__":
    become_subreaper()
    unittest.main(argv=sys.argv[:1], verbosity=2)
