"""A blind player's game in the browser, heard through Orca in Chromium: the
page from its load to an ending and to the next game, every key chosen on
what speech-dispatcher really played (the places are found by their
descriptions and left by the exits heard), never Orca+A."""

import sys
import time
import unittest

from a11y_session import become_subreaper, run_in_private_session
from browser_orca import OrcaPageTest
from e2e_support import DEVOURED, HELP, INTRODUCTION, INVENTORY, ROWED_HOME
from heard import BACK, DIRECTIONS, description, exits_told, place_told, says, words
from island_map import ALL_PLACES, MAP

# How long a test waits for speech it expects (the help is the longest).
HEARD_WITHIN = 30
# What a player must not wait longer for: a place after Enter, an answer to a
# move that leads nowhere; the time left after its key.
PLACE_WITHIN = 1.0
COUNTDOWN_WITHIN = 0.5


def logged_time(line):
    """The moment of a line of Orca's log ("22:05:26.223102 - ..."), today's,
    on time.time()'s clock."""
    clock = line.split(" ", 1)[0]
    hours, minutes, seconds = clock.split(":")
    midnight = time.mktime(time.localtime()[:3] + (0, 0, 0, 0, 0, -1))
    return midnight + int(hours) * 3600 + int(minutes) * 60 + float(seconds)


class ByEarTest(OrcaPageTest):
    def setUp(self):
        super().setUp()
        self.heard_from = 0

    def hear(self, check, what, began_within=None, since=None):
        """Waits for an utterance that check accepts to be played whole, after
        what was heard before; with began_within, it must have begun that many
        seconds after since. Returns its text."""
        index = self.speech.wait_played(check, HEARD_WITHIN, what, self.heard_from)
        said = self.last_heard = self.speech.utterances()[index]
        self.heard_from = index + 1
        if began_within is not None:
            self.assertLessEqual(said.began - since, began_within,
                                 f"{what}: begun {said.began - since:.2f} s after its key")
        self.figures.setdefault(what.split(":")[0], []).append(said.began - since
                                                              if since else None)
        return said.text

    def enter(self, game, line):
        """Types line and Enter; returns the moment Enter went."""
        game.type(line)
        time.sleep(0.3)
        pressed = time.time()
        game.keys("Return")
        return pressed

    def arrive(self, game, line):
        """Enters a move and waits for the place it leads to: its description
        and its exits, heard; returns (place, exits)."""
        before = self.last_heard
        pressed = self.enter(game, line)
        text = self.hear(lambda t: place_told(t) is not None and exits_told(t) is not None,
                         f"a place after {line!r}", PLACE_WITHIN, pressed)
        place = place_told(text)
        exits = exits_told(text)
        self.assertEqual(exits, {w for w, to in MAP[place].items() if to}, f"place {place}: {text}")
        heard = words(text)
        self.assertLess(heard.index(words(description(place))), heard.index("exit"),
                        "the description, then the exits")
        # What was said of the screen before is not heard a second after it went.
        self.assertFalse(before.sounding_after(pressed + 1.0), f"{before!r} after {line!r}")
        return place, exits

    def test_a_whole_game_by_ear_and_the_next(self):
        self.figures = {}
        game = self.open_game()
        self.hear(says(INTRODUCTION[2]), "the introduction")
        loaded = len(self.speech.utterances())
        game.press("space")
        text = self.hear(lambda t: place_told(t) == 1, "place 1 after the introduction")
        exits = exits_told(text)
        place = 1

        # The island explored depth first by the exits heard, each place
        # known by its description; back the way it came from a dead end.
        seen, way, probed = {1}, [], False
        tried = {1: set()}
        while len(seen) < len(ALL_PLACES):
            untried = [w for w in "nesw" if w in exits and w not in tried[place]]
            if not untried:
                step = BACK[way.pop()]
            else:
                step = untried[0]
                tried[place].add(step)
            reached, exits = self.arrive(game, DIRECTIONS[step])
            if reached not in seen:
                seen.add(reached)
                tried[reached] = {BACK[step]}
                way.append(step)
            place = reached

            if len(exits) == 1 and not probed:
                # The first dead end heard: a move it has no exit for is
                # answered at once, with the same place.
                probed = True
                again, _ = self.arrive(game, DIRECTIONS[next(w for w in "nesw" if w not in exits)])
                self.assertEqual(again, place)
        self.assertEqual(seen, set(ALL_PLACES))

        # Help (two keys), the inventory, each told whole.
        pressed = self.enter(game, "help")
        self.hear(says(HELP[0]), "the help", PLACE_WITHIN, pressed)
        game.press("space")
        time.sleep(0.5)
        game.press("space")
        self.hear(lambda t: place_told(t) == place, "the place after the help")
        pressed = self.enter(game, "inventory")
        self.hear(says(INVENTORY[0]), "the inventory", PLACE_WITHIN, pressed)
        game.press("space")
        self.hear(lambda t: place_told(t) == place, "the place after the inventory")

        # Backspace tells what it took back.
        game.type("x")
        time.sleep(0.5)
        game.press("BackSpace")
        self.hear(says("x erased"), "the letter Backspace took back")

        # The time left on demand, at once.
        pressed = time.time()
        game.press("F2")
        self.hear(says("left"), "the time left on demand", COUNTDOWN_WITHIN, pressed)

        # Pause, and the key that ends it.
        game.press("Pause")
        self.hear(says("Paused"), "the pause")
        game.press("space")
        self.hear(says("Going on"), "the end of the pause")

        # Home by boat: the ending, its prompt, then the offer of another game.
        pressed = self.enter(game, "row home")
        text = self.hear(says(ROWED_HOME[0]), "the rowed-home ending", PLACE_WITHIN, pressed)
        if not says("Press any key to continue")(text):
            self.hear(says("Press any key to continue"), "the end prompt")
        over = time.time()
        game.press("space")
        self.hear(says("The game is over. Press Enter to play again."), "the offer of another game")
        self.assertEqual(game.focused(), "play-again")

        # Another game, from the button, in focus mode again: devoured.
        game.press("Return")
        self.hear(says(INTRODUCTION[2]), "the second introduction")
        again = time.time()
        game.press("space")
        self.hear(lambda t: place_told(t) == 1, "place 1 of the second game")
        pressed = self.enter(game, "go home")
        self.hear(says(DEVOURED[0]), "the devoured ending", PLACE_WITHIN, pressed)

        said = self.speech.utterances()
        self.orca.stop()
        intro_heard = [u for u in said[:loaded] if says(INTRODUCTION[2])(u.text)]
        self.assertEqual(len(intro_heard), 1, f"the introduction, once: {intro_heard}")
        spoken = [words(u.text).split() for u in said if u.heard and not says(HELP[0])(u.text)]
        self.assertFalse([w for w in spoken if "star" in w or "dash" in w], "box drawing spoken")
        # Focus starts in the field: Orca never reads the whole page by itself.
        self.assertEqual(self.orca_lines("SayAll called"), [])
        # Every key Orca heard in the game's field was in focus mode; only
        # the button between the games is browsed.
        modes = [(logged_time(m), m) for m in self.orca_lines("INPUT EVENT: _inFocusMode:")]
        in_field = [m for at, m in modes if not over < at < again]
        self.assertGreater(len(in_field), 50, "Orca logged the game's keys")
        self.assertEqual([m for m in in_field if not m.endswith("True")], [],
                         "every key in the field in focus mode")
        print("\nfigures (seconds from the key to the start of speech):", file=sys.stderr)
        for what, figures in self.figures.items():
            shown = ", ".join(f"{f:.2f}" for f in figures if f is not None)
            if shown:
                print(f"  {what}: {shown}", file=sys.stderr)


if __name__ == "__main__":
    run_in_private_session()
    become_subreaper()
    unittest.main(argv=sys.argv[:1] + sys.argv[1:], verbosity=2)
