"""A whole game by ear in the terminal's line mode: gnome-terminal (VTE)
with Orca, every key decided on what speech-dispatcher really played. The
places are found by the exits heard at each one, not by a map: all nine,
then the way to the shore over the moves found, and home by boat. On the
way: a move that leads nowhere, help, inventory, Backspace, Pause and the
time left on F2. Figures printed: Enter to each description's first sound,
F2 to the time left's."""

import re
import statistics
import sys
import time
import unittest

from e2e_support import END_PROMPT, HELP, INVENTORY, PLACES, ROWED_HOME
from island_map import MAP
from heard import BACK, exits_told, place_told, says
from vte_session import SPEECH_TIMEOUT, VteTest, become_subreaper, run_in_private_session


class TerminalGameByEar(VteTest):
    def hear_place(self, after, pressed):
        """The place told after index after: its number and its exits, as heard."""
        index = self.speech.wait_for(
            lambda u: u.whole, lambda t: place_told(t) is not None and exits_told(t) is not None,
            SPEECH_TIMEOUT, "a place and its exits", after)
        said = self.speech.utterances()[index]
        self.delays.append(said.began - pressed)
        return place_told(said.text), exits_told(said.text), index

    def command(self, text):
        at = self.mark()
        self.type(text)
        return at, self.key("Return")

    def move(self, word):
        at, pressed = self.command(word)
        place, exits, _ = self.hear_place(at, pressed)
        expected = {w for w, to in MAP[place].items() if to is not None}
        self.assertEqual(exits, expected, f"the exits heard at place {place}")
        self.where = place
        return place, exits

    def test_nine_places_help_inventory_backspace_pause_the_time_and_home_by_boat(self):
        self.delays = []
        started = self.mark()
        self.start_game()
        self.heard("It was a nice and sunny day", "the introduction", started)
        at = self.mark()
        place, exits, _ = self.hear_place(at, self.key("space"))
        self.assertEqual(place, 1)
        self.where = 1

        # A move typed while the place is still being told: what is left of
        # it is not played on, and the next place is told.
        at, _ = self.command(next(w for w in "nesw" if w not in exits))  # leads nowhere
        self.speech.wait_began(says(PLACES[1]), SPEECH_TIMEOUT, "the place told again", at)
        at = self.mark()
        self.type("s")
        pressed = self.key("Return")
        self.assertEqual(self.hear_place(at, pressed)[0], 2)
        stale = self.speech.sounding_after(pressed + 1.0, says(PLACES[1]))
        self.assertEqual(stale, [], "place 1 still heard a second after the move")
        self.assertEqual(self.move("n")[0], 1)

        # A move the exits did not name: the place is told again.
        nowhere = next(w for w in "nesw" if w not in exits)
        self.assertEqual(self.move(nowhere), (1, exits))

        # Every place, found by the exits heard: depth first, each move tried
        # once from each place, back the way it came.
        known = {1: exits}
        leads = {}

        def explore(here, came_by):
            for word in sorted(known[here]):
                if len(known) == len(PLACES):
                    return
                if word == BACK.get(came_by) or (here, word) in leads:
                    continue
                there, exits = self.move(word)
                leads[(here, word)] = there
                leads[(there, BACK[word])] = here
                if there in known:
                    self.move(BACK[word])
                    continue
                known[there] = exits
                explore(there, word)
                if len(known) == len(PLACES):
                    return
                self.assertEqual(self.move(BACK[word])[0], here)

        explore(1, None)
        self.assertEqual(sorted(known), sorted(PLACES))
        here = self.where

        # Help (two keys), inventory, each told and the place told again after.
        at, _ = self.command("help")
        self.heard(HELP[0], "the help", at)
        self.key("space")
        time.sleep(0.5)
        at = self.mark()
        self.assertEqual(self.hear_place(at, self.key("space"))[0], here)
        at, _ = self.command("i")
        self.heard(INVENTORY[0], "the inventory", at)
        at = self.mark()
        self.assertEqual(self.hear_place(at, self.key("space"))[0], here)

        # The typed letter, and Backspace taking it back.
        at = self.mark()
        self.type("x")
        self.heard("x", "the letter typed", at)
        at = self.mark()
        self.key("BackSpace")
        self.heard("x", "the letter taken back", at)

        # The time left on F2, and Pause told both ways.
        at = self.mark()
        pressed = self.key("F2")
        time_left = self.speech.utterances()[self.speech.wait_played(
            lambda t: re.search(r"\d+ (minutes?|seconds?) .*left", t), SPEECH_TIMEOUT,
            "the time left", at)]
        self.f2_delay = time_left.began - pressed
        at = self.mark()
        self.key("ctrl+s")
        self.heard("Paused", "the pause", at)
        at = self.mark()
        self.key("z")  # the key that ends a pause is only that
        self.heard("Going on", "the end of the pause", at)

        # To the shore over the moves found, and home by boat.
        way = self.way(leads, here, 9)
        for word in way:
            here = self.move(word)[0]
        self.assertEqual(here, 9)
        at, _ = self.command("row home")
        ending = self.speech.wait_played(says(ROWED_HOME[0]), SPEECH_TIMEOUT,
                                         "the rowed-home ending", at)
        self.heard(END_PROMPT, "the end prompt, after the ending", ending)
        self.key("space")
        self.assertEqual(self.exit_code(), 0)
        spoken = " ".join(u.text for u in self.speech.utterances()).lower()
        self.assertNotRegex(spoken, r"\b(star|dash)\b", "box drawing read aloud")
        print(f"\nEnter to a place's first sound: median {statistics.median(self.delays):.2f} s, "
              f"longest {max(self.delays):.2f} s, {len(self.delays)} places; "
              f"F2 to the time left: {self.f2_delay:.2f} s", file=sys.stderr)

    @staticmethod
    def way(leads, start, goal):
        ways, queue = {start: []}, [start]
        for at in queue:
            for (here, word), there in leads.items():
                if here == at and there not in ways:
                    ways[there] = ways[at] + [word]
                    queue.append(there)
        return ways[goal]


if __name__ == "__main__":
    run_in_private_session("/usr/bin/python3")
    become_subreaper()
    unittest.main(verbosity=2)
