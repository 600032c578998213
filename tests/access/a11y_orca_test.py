"""A blind player's games, heard through Orca: the real screen reader, on a
private session with its own AT-SPI bus, reads the game's window and speaks
through a speech-dispatcher of the test's own, whose log says what was really
played, to its end or cut short."""

import os
import re
import subprocess
import sys
import tempfile
import time
import unittest

from a11y_session import AccessibleGameTest, Orca, Speech, become_subreaper, run_in_private_session
from e2e_support import (GAME, BOAT, DEVOURED, END_PROMPT, HELP, INTRODUCTION, INVENTORY, MONSTER_SLAIN,
                         ROWED_HOME, TIMED_OUT, TO_CLEARING, TO_SHORE, TOUR, TURN_SCREENS,
                         faketime_env, lines_rows, rows_of)
from island_map import follow
from xvfb_harness import TIME_SCALE

# A countdown reading as spoken: "9:59.500", "9 : 59.500" or "9 point ...".
COUNTDOWN_SPOKEN = re.compile(r"\b\d{1,2}\s*(:|colon)\s*\d{1,2}")
# Long enough for the longest screen (the help) read aloud at espeak's pace.
SPEECH_TIMEOUT = 60 * TIME_SCALE


def sanitized(program):
    """Whether program loads a sanitizer's runtime, which must come first:
    then libfaketime cannot be preloaded."""
    linked = subprocess.run(["ldd", program], capture_output=True, text=True).stdout
    return "libasan" in linked or "libtsan" in linked


def words(text):
    return " ".join(re.findall(r"[a-z0-9]+", text.lower()))


def says(text):
    """A check of an utterance: it holds text's words, in order."""
    want = words(text)
    return lambda said: want in words(said)


def description(place):
    """A place's description as shown: row 20 down to the prompt."""
    turn = TURN_SCREENS[place]
    return " ".join(turn.rows[19:turn.row_of(">") - 1])


def compass_rows(place):
    return TURN_SCREENS[place].rows[15:18]  # rows 16 to 18


class OrcaTest(AccessibleGameTest):
    def setUp(self):
        super().setUp()
        log = tempfile.NamedTemporaryFile(prefix="orca-", suffix=".log", delete=False)
        log.close()
        if not os.environ.get("ORCA_SAID"):  # else kept, beside what was played
            self.addCleanup(os.unlink, log.name)
        self.speech = Speech().__enter__()
        self.addCleanup(self.speech.__exit__)
        self.orca = Orca(self.server, log.name, self.speech).__enter__()
        self.addCleanup(self.orca.__exit__)
        self.heard_from = 0  # the first utterance not yet looked at

    def tearDown(self):
        if os.environ.get("ORCA_SAID"):  # for a look at what a player hears
            with open(os.environ["ORCA_SAID"], "a") as out:
                out.write(f"== {self.id()} (Orca's log: {self.orca.log_path})\n")
                for said in self.speech.utterances():
                    began = f"{said.began - said.queued:.3f}" if said.heard else "-"
                    ended = f"{said.ended - said.queued:.3f}" if said.ended else "-"
                    out.write(f"{said.outcome or 'not done'}\t{began}\t{ended}\t{said.text}\n")

    def hear(self, text, what=None):
        """Waits for text to be played whole, after what was heard before."""
        self.heard_from = self.speech.wait_played(says(text), SPEECH_TIMEOUT, what or text,
                                                  self.heard_from) + 1

    def hear_in_order(self, text, then, what):
        """Waits for text played whole, then for the text then: later in the
        same utterance, or in one after it."""
        index = self.speech.wait_played(says(text), SPEECH_TIMEOUT, what, self.heard_from)
        said = words(self.speech.utterances()[index].text)
        rest = said[said.index(words(text)) + len(words(text)):]
        self.heard_from = index + 1
        if words(then) not in rest:
            self.hear(then, f"{what}: then {then!r}")

    def spoken_since(self, start):
        return [u.text for u in self.speech.utterances()[start:]]

    def move(self, game, place, command, reached):
        self.enter(game, place, command)
        game.wait_turn(reached)
        self.hear(description(reached), f"place {reached} on arrival from {place}")

    def start_and_cut_the_introduction(self):
        game = self.start_game()
        self.wait_introduction(game)
        index = self.speech.wait_began(says(INTRODUCTION[2]), SPEECH_TIMEOUT, "the introduction",
                                       self.heard_from)
        game.keys("space")
        game.wait_turn(1)
        self.assertTrue(self.speech.wait_done(index, 10).cut, "a key cuts the introduction short")
        self.heard_from = index + 1
        self.hear(description(1), "place 1")
        return game

    def poll(self, check, timeout, what):
        until = time.monotonic() + timeout
        while time.monotonic() < until:
            got = check()
            if got is not None and got is not False:
                return got
            time.sleep(0.1)
        raise AssertionError(f"no {what}: {self.speech.utterances()[self.heard_from:]}")

    # Ten minutes of real-time speech, twice that under a sanitizer: the
    # sanitized game is heard through the introduction and the other endings,
    # whose keys take the same way through the screen reader.
    @unittest.skipIf(sanitized(GAME), "the whole tour by ear runs in the plain build")
    def test_every_place_help_inventory_backspace_review_and_home_by_boat(self):
        started = time.monotonic()
        game = self.start_and_cut_the_introduction()

        # 1 to 2 and back: the compass lines that change are read whole.
        self.move(game, 1, "s", 2)
        self.move(game, 2, "n", 1)
        self.assertTrue(any(words(compass_rows(1)[1]) in words(s)
                            for s in self.spoken_since(0)), "place 1's compass")

        place = 1
        for command, reached in TOUR + follow(["s", "w", "w"], 9):  # and back 9, 8, 7, 6
            self.move(game, place, command, reached)
            place = reached
        hints = [s for s in self.spoken_since(0) if says("If you are stuck")(s)]
        self.assertEqual(len(hints), 1, "the hint, with the first turn screen only")

        self.enter(game, 6, "help")
        game.wait_rows(lines_rows(HELP), what="the help")
        self.hear(HELP[0], "the help")
        game.keys("space")  # the help asks for two keys
        time.sleep(0.5)
        game.keys("space")
        game.wait_turn(6)
        self.enter(game, 6, "inventory")
        game.wait_rows(lines_rows(INVENTORY), what="the inventory")
        self.hear(INVENTORY[0], "the inventory")
        game.keys("space")
        game.wait_turn(6)

        # Backspace says the letter it erased.
        game.type("x")
        game.wait_turn(6, "X")
        self.hear("x", "the echo")
        game.keys("BackSpace")
        game.wait_turn(6)
        self.hear("x", "the letter Backspace erased")

        # Flat review (desktop layout, Num Lock off): Orca+KP_7 goes to the
        # top line, KP_9 to the next one, the countdown's.
        before = len(self.speech.utterances())
        game.keys("Insert+KP_Home")
        time.sleep(1)
        game.keys("KP_Prior")
        self.poll(lambda: any(COUNTDOWN_SPOKEN.search(s) for s in self.spoken_since(before)),
                  10, "the countdown read by flat review")
        self.heard_from = len(self.speech.utterances())

        minutes = (time.monotonic() - started) / 60
        unasked = [s for s in self.spoken_since(0)[:before] if COUNTDOWN_SPOKEN.search(s)]
        self.assertLessEqual(len(unasked), 1 + int(minutes), unasked)

        # Back to the shore and home by boat: the ending's text, then its prompt.
        for command, reached in follow(["e", "e", "n"], 6):
            self.move(game, place, command, reached)
            place = reached
        self.enter(game, 9, "row home")
        game.wait_rows(lines_rows(ROWED_HOME, END_PROMPT), what="the rowed-home ending")
        self.hear_in_order(ROWED_HOME[0], END_PROMPT, "the rowed-home ending, then its prompt")
        game.keys("space")
        self.assertEndsCleanly(game, within=5)

    def test_the_introduction_whole_and_the_other_endings(self):
        game = self.start_game()
        self.wait_introduction(game)
        self.hear(" ".join(INTRODUCTION[2:]), "the whole introduction")
        game.keys("space")
        game.wait_turn(1)
        self.enter(game, 1, "go home")
        game.wait_rows(lines_rows(DEVOURED, END_PROMPT), what="the devoured ending")
        self.hear_in_order(DEVOURED[0], END_PROMPT, "the devoured ending, then its prompt")
        game.keys("space")
        self.assertEndsCleanly(game, within=5)

        game = self.start_and_cut_the_introduction()
        place = 1
        for command, reached in follow(TO_CLEARING):
            self.move(game, place, command, reached)
            place = reached
        self.enter(game, place, "beat monster to death")
        game.wait_rows(lines_rows(MONSTER_SLAIN, END_PROMPT), what="the monster-slain ending")
        self.hear_in_order(MONSTER_SLAIN[0], END_PROMPT, "the monster-slain ending, then its prompt")
        game.keys("space")
        self.assertEndsCleanly(game, within=5)

        game = self.start_and_cut_the_introduction()
        self.enter(game, 1, "quit")
        game.wait_screen(lambda s: s.row(30) == END_PROMPT, what="the quit's end prompt")
        self.hear(END_PROMPT, "the quit's end prompt")
        game.keys("space")
        self.assertEndsCleanly(game, within=5)

    @unittest.skipIf(sanitized(GAME), "the time is sped up by preloading libfaketime")
    def test_the_time_out(self):
        # Ten minutes of the game's clock in about twenty seconds.
        game = self.start_game(env=faketime_env(30))
        self.wait_introduction(game)
        game.keys("space")
        game.wait_turn(1)
        game.type("wait")
        game.wait_rows(lines_rows(TIMED_OUT, END_PROMPT), what="the time-out", timeout=60)
        self.hear_in_order(TIMED_OUT[0], END_PROMPT, "the time-out's text, then its prompt")
        game.keys("space")
        self.assertEndsCleanly(game, within=5)


if __name__ == "__main__":
    run_in_private_session()
    become_subreaper()
    unittest.main(argv=sys.argv[:1] + sys.argv[1:], verbosity=2)
