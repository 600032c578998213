"""The terminal's line mode at the command entry says nothing unasked but the
minute readings: with Orca in gnome-terminal (VTE) and the game's clock run
six times as fast, a whole minute of the countdown running gives one thing
heard, the reading at the whole minute."""

import time
import unittest

from e2e_support import PLACES, faketime_env, sanitized
from heard import says
from vte_session import GAME, VteTest, become_subreaper, run_in_private_session

RATE = 6


@unittest.skipIf(sanitized(GAME), "libfaketime cannot be preloaded into a sanitized game")
class QuietAtTheEntry(VteTest):
    GAME_ENV = faketime_env(RATE)

    def test_a_minute_at_the_entry_is_one_reading(self):
        at = self.mark()
        self.start_game()
        self.heard("It was a nice and sunny day", "the introduction", at)
        at = self.mark()
        self.key("space")  # the ten minutes start
        first = self.speech.wait_played(says(PLACES[1]), 30, "the first place", at)
        at = first + 1
        time.sleep(60 / RATE + 2)  # the whole minute from 10:00 to 9:00, and some
        # Orca's echo of the key that started the minute is no reading.
        heard = [u.text for u in self.speech.utterances()[at:] if u.text != "space"]
        self.assertEqual(len(heard), 1, heard)
        self.assertTrue(says("9 minutes left")(heard[0]), heard)
        self.key("ctrl+c")
        self.assertEqual(self.exit_code(), 0)


if __name__ == "__main__":
    run_in_private_session("/usr/bin/python3")
    become_subreaper()
    unittest.main(verbosity=2)
