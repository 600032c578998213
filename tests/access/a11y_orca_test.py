"""A blind player's game, heard through Orca: the real screen reader, on a
private session with its own AT-SPI bus, reads the game's window; its debug
log says what it spoke."""

import os
import re
import sys
import tempfile
import time
import unittest

from a11y_session import AccessibleGameTest, Orca, become_subreaper, run_in_private_session
from e2e_support import END_PROMPT, INTRODUCTION, PROMPT_ROW, TURN_SCREENS
from xvfb_harness import TIME_SCALE

# A countdown reading as spoken, "9:59.500" or "9 : 59.500".
COUNTDOWN_SPOKEN = re.compile(r"\d+\s*:\s*\d+\.\d{3}")


class OrcaTest(AccessibleGameTest):
    def setUp(self):
        super().setUp()
        log = tempfile.NamedTemporaryFile(prefix="orca-", suffix=".log", delete=False)
        log.close()
        self.addCleanup(os.unlink, log.name)
        self.orca = Orca(self.server, log.name).__enter__()
        self.addCleanup(self.orca.__exit__)

    def test_the_introduction_a_move_the_echo_and_the_end_prompt_are_spoken(self):
        started = time.monotonic()
        game = self.start_game()
        self.wait_introduction(game)
        time.sleep(1.5)  # Orca speaks in its own time; keys wait for it as a player would
        game.keys("space")
        game.wait_turn(1)
        time.sleep(1)
        self.enter(game, 1, "s")
        game.wait_turn(2)
        time.sleep(2)
        for letter in "quit":  # a player's pace, so each echo is its own
            game.type(letter)
            time.sleep(0.4)
        game.wait_turn(2, "QUIT")
        game.keys("Return")
        game.wait_screen(lambda s: s.row(30) == END_PROMPT, what="the end prompt")
        time.sleep(2 * TIME_SCALE)
        # Orca writes its log in blocks and, slowed down, may not end on
        # SIGINT in time to write the last: the focus leaving the window and
        # coming back makes it log enough to push the prompt's lines out.
        root = re.search(r"Window id: (0x[0-9a-f]+)",
                         game.server.run("xwininfo", "-root")).group(1)
        for _ in range(2):
            game.focus(root)
            time.sleep(TIME_SCALE)
            game.focus()
            time.sleep(TIME_SCALE)
        self.orca.stop()
        minutes = (time.monotonic() - started) / 60
        game.keys("space")
        self.assertEndsCleanly(game, within=5)

        spoken = self.orca.spoken()
        said = "\n".join(spoken)
        if os.environ.get("ORCA_SAID"):  # for a look at what a player hears
            with open(os.environ["ORCA_SAID"], "w") as out:
                out.write(said + "\n")
        self.assertIn("Untitled frame.", spoken, said)
        self.assertIn(INTRODUCTION[2].split(". ")[0] + ".", said)  # "It was a nice and sunny day."
        description = TURN_SCREENS[2].rows[19:PROMPT_ROW[2] - 1]  # row 20 down to the prompt
        place_2 = " ".join(" ".join(description).split())
        after_intro = spoken[next(i for i, s in enumerate(spoken) if "sunny day" in s):]
        self.assertTrue(any(place_2 in s for s in after_intro), f"{place_2!r} not in {said}")
        letters = [s for s in spoken if len(s) == 1]
        self.assertEqual(letters[-4:], list("QUIT"), said)
        self.assertIn("Press any key to continue", spoken, said)
        countdowns = [s for s in spoken if COUNTDOWN_SPOKEN.search(s)]
        self.assertLessEqual(len(countdowns), 1 + int(minutes), countdowns)


if __name__ == "__main__":
    run_in_private_session()
    become_subreaper()
    unittest.main(argv=sys.argv[:1] + sys.argv[1:], verbosity=2)
