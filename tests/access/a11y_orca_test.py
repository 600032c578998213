"""A blind player's games, heard through Orca: the real screen reader, on a
private session with its own AT-SPI bus, reads the game's window and speaks
through a speech-dispatcher of the test's own, whose log says what was really
played, to its end or cut short."""

import os
import re
import sys
import tempfile
import time
import unittest

from a11y_session import AccessibleGameTest, Orca, Speech, become_subreaper, run_in_private_session
from e2e_support import (GAME, DEVOURED, END_PROMPT, HELP, INTRODUCTION, INVENTORY, MONSTER_SLAIN,
                         ROWED_HOME, TIMED_OUT, TO_CLEARING, faketime_env, lines_rows, sanitized)
from heard import BACK, BOX_SPOKEN, DIRECTIONS, description, says, words
from island_map import ALL_PLACES, MAP, follow
from speech_log import now
from xvfb_harness import TIME_SCALE

# A countdown reading as the screen shows it: "9:59.500", "9 : 59.500".
COUNTDOWN_SPOKEN = re.compile(r"\b\d{1,2}\s*(:|colon)\s*\d{1,2}")
# The time left in words, asked for or at a whole minute.
COUNTDOWN_WORDS = re.compile(r"(\d+ minutes? )?(\d+ seconds? )?left\.")
MINUTE_SPOKEN = re.compile(r"\d+ minutes? left\.")
# A place's exits as words, at the end of its description.
EXITS_SPOKEN = re.compile(r"\bExits?: ([a-z, ]+)\.")
SHORE = 9  # where the boat is
# Long enough for the longest screen (the help) read aloud at espeak's pace.
SPEECH_TIMEOUT = 60 * TIME_SCALE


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

    # A game played by ear alone: every key is chosen on what was played,
    # never on the screen. Orca's speech is interrupted by each new screen,
    # so a key may come as soon as what it answers has been heard.
    def type_and_enter(self, line):
        """Types line, waits to hear its last letter echoed, presses Enter;
        returns the moment of the Enter, on the speech log's clock."""
        start = len(self.speech.utterances())
        self.game.type(line)
        last = "space" if line.endswith(" ") else line.strip()[-1]
        self.speech.wait_began(lambda said: words(said) == words(last), SPEECH_TIMEOUT,
                               f"the echo of {line!r}", start)
        self.heard_from = len(self.speech.utterances())
        moment = now()
        self.game.keys("Return")
        return moment, self.heard_from

    def hear_place(self, moment, what):
        """Waits for a place told whole after moment: (place, exits heard,
        seconds from moment to the start of its description)."""
        index = self.speech.wait_played(lambda said: EXITS_SPOKEN.search(said), SPEECH_TIMEOUT,
                                        what, self.heard_from)
        said = self.speech.utterances()[index]
        self.heard_from = index + 1
        place = next((p for p in ALL_PLACES if words(description(p)) in words(said.text)), None)
        self.assertIsNotNone(place, f"{what}: no place's description in {said.text!r}")
        self.assertTrue(words(said.text).startswith(words(description(place))),
                        f"{what}: the description first: {said.text!r}")
        heard = EXITS_SPOKEN.search(said.text).group(1)
        exits = set(re.split(r", | and ", heard))
        return place, exits, said.began - moment

    def move_by_ear(self, command, what):
        moment, before = self.type_and_enter(command)
        place, exits, delay = self.hear_place(moment, what)
        self.moves.append((moment, before, place, delay))
        return place, exits

    @unittest.skipIf(sanitized(GAME), "the whole game by ear runs in the plain build")
    def test_a_whole_game_by_ear(self):
        self.game = game = self.start_game()
        started = now()
        self.speech.wait_began(says(INTRODUCTION[2]), SPEECH_TIMEOUT, "the introduction")
        game.keys("space")
        self.moves = []
        first, before = now(), len(self.speech.utterances())
        place, exits = self.hear_place(first, "the first place")[:2]
        self.moves.append((first, before, place, None))

        # A move that leads nowhere: the place again, at once.
        nowhere = next(word for word in "nesw" if DIRECTIONS[word] not in exits)
        again, _ = self.move_by_ear(nowhere, f"{nowhere!r} where it leads nowhere")
        self.assertEqual(again, place, "a move that leads nowhere stays")

        # Every place, depth first, by the exits heard; back the way it came.
        heard_exits = {place: exits}
        ways = {}  # (place, word): the place it led to
        path = []
        while len(heard_exits) < len(ALL_PLACES):
            untried = [w for w in "nesw" if DIRECTIONS[w] in heard_exits[place]
                       and (place, w) not in ways]
            if untried:
                word = untried[0]
                path.append(BACK[word])
            else:
                self.assertTrue(path, f"stuck in place {place}: heard {heard_exits}")
                word = path.pop()
            reached, exits = self.move_by_ear(word, f"{word!r} from place {place}")
            ways[(place, word)] = reached
            ways.setdefault((reached, BACK[word]), place)
            if reached in heard_exits:
                self.assertEqual(exits, heard_exits[reached], f"place {reached} told the same")
            heard_exits[reached] = exits
            place = reached
        for number in ALL_PLACES:
            want = {DIRECTIONS[w] for w, to in MAP[number].items() if to is not None}
            self.assertEqual(heard_exits[number], want, f"the exits heard in place {number}")

        # Help: its text, then two keys back to the place.
        self.type_and_enter("help")
        self.hear(HELP[0], "the help")
        game.keys("space")
        time.sleep(0.3)
        game.keys("space")
        self.assertEqual(self.hear_place(now(), "the place after the help")[0], place)
        self.type_and_enter("inventory")
        self.hear_in_order(INVENTORY[0], INVENTORY[-1], "the inventory")
        game.keys("space")
        self.assertEqual(self.hear_place(now(), "the place after the inventory")[0], place)

        # Backspace tells the letter it took back.
        start = len(self.speech.utterances())
        game.type("x")
        self.speech.wait_began(lambda said: words(said) == "x", SPEECH_TIMEOUT, "the echo", start)
        game.keys("BackSpace")
        self.speech.wait_began(says("x erased"), SPEECH_TIMEOUT, "Backspace", start)

        # The countdown on its key, within half a second.
        start = len(self.speech.utterances())
        asked = now()
        game.keys("F2")
        index = self.speech.wait_began(lambda said: COUNTDOWN_WORDS.fullmatch(said),
                                       SPEECH_TIMEOUT, "the countdown on F2", start)
        self.countdown_delay = self.speech.utterances()[index].began - asked

        # Review: the text is the screen. Orca's flat review (desktop
        # layout, Num Lock off) goes to the top line, then to the next one,
        # the countdown's, read as the screen shows it.
        self.reviewed = start = len(self.speech.utterances())
        game.keys("Insert+KP_Home")
        time.sleep(0.5)
        game.keys("KP_Prior")
        self.speech.wait_began(lambda said: COUNTDOWN_SPOKEN.search(said), SPEECH_TIMEOUT,
                               "the countdown's line by flat review", start)
        self.reviewed_to = len(self.speech.utterances())

        # Pause, told; any key goes on.
        start = len(self.speech.utterances())
        game.keys("Pause")
        self.speech.wait_played(says("Paused"), SPEECH_TIMEOUT, "the pause", start)
        game.keys("space")
        self.speech.wait_began(says("Going on"), SPEECH_TIMEOUT, "the end of the pause", start)

        # Orca restarted mid-game hears the place it is in.
        self.heard_from = len(self.speech.utterances())
        self.orca.stop()
        self.orca = Orca(self.server, self.orca.log_path + ".again", self.speech).__enter__()
        self.addCleanup(self.orca.__exit__)
        self.assertEqual(self.hear_place(now(), "the place, to an Orca started again")[0], place)

        # To the shore by the ways heard, and home by boat.
        for word in self.way(ways, place, SHORE):
            place, _ = self.move_by_ear(word, f"{word!r} towards the shore")
        self.assertEqual(place, SHORE)
        self.type_and_enter("row home")
        self.hear_in_order(ROWED_HOME[0], END_PROMPT, "the rowed-home ending, then its prompt")
        game.keys("space")
        self.assertEndsCleanly(game, within=5)
        self.report_and_check_the_figures(started)

    @staticmethod
    def way(ways, start, goal):
        """The fewest moves from start to goal along the ways heard."""
        routes, queue = {start: []}, [start]
        for at in queue:
            for (here, word), to in ways.items():
                if here == at and to not in routes:
                    routes[to] = routes[at] + [word]
                    queue.append(to)
        return routes[goal]

    def report_and_check_the_figures(self, started):
        said = self.speech.utterances()
        delays = [(place, delay) for _, _, place, delay in self.moves if delay is not None]
        print(f"\nheard: {len(said)} utterances, {sum(u.cut for u in said)} cut")
        for place in ALL_PLACES:
            mine = [d for p, d in delays if p == place]
            print(f"place {place}: description began {min(mine):.3f}-{max(mine):.3f} s "
                  f"after Enter ({len(mine)} arrivals)")
        print(f"countdown on F2: began {self.countdown_delay:.3f} s after the key")
        # Nothing of a screen plays on a second after Enter replaced it:
        # nothing sent before the key sounds a second after it.
        stale = []
        for moment, before, _, _ in self.moves:
            for u in said[:before]:
                if u.sounding_after(moment + 1.0):
                    stale.append((round(u.ended - moment, 3) if u.ended else None, u.text[:40]))
        print(f"played more than 1.0 s after its screen was replaced: {stale}")
        unasked = [u.text for u in said if MINUTE_SPOKEN.fullmatch(u.text)]
        minutes = (now() - started) / 60
        print(f"unasked minute readings in {minutes:.1f} minutes: {unasked}")
        self.assertEqual(stale, [])
        for place, delay in delays:
            self.assertLessEqual(delay, 1.0, f"place {place}'s description after Enter")
        self.assertLessEqual(self.countdown_delay, 0.5, "the countdown on F2")
        self.assertEqual([u.text for u in said if BOX_SPOKEN.search(u.text)], [])
        unreviewed = said[:self.reviewed] + said[self.reviewed_to:]
        self.assertEqual([u.text for u in unreviewed if COUNTDOWN_SPOKEN.search(u.text)], [])
        self.assertLessEqual(len(unasked), 1 + int(minutes), unasked)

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
        # Unasked, the countdown was told at whole minutes only, one reading
        # each, counting down; never as the screen shows it.
        said = self.speech.utterances()
        minutes = [int(u.text.split()[0]) for u in said if MINUTE_SPOKEN.fullmatch(u.text)]
        print(f"\nminute readings heard in ten minutes sped up: {minutes}")
        self.assertGreaterEqual(len(minutes), 5, minutes)
        self.assertEqual(minutes, sorted(set(minutes), reverse=True), "once each, counting down")
        self.assertTrue(set(minutes) <= set(range(1, 10)), minutes)
        self.assertEqual([u.text for u in said if COUNTDOWN_SPOKEN.search(u.text)], [])


if __name__ == "__main__":
    run_in_private_session()
    become_subreaper()
    unittest.main(argv=sys.argv[:1] + sys.argv[1:], verbosity=2)
