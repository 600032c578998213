"""Drives the built game in a real window under Xvfb, as a player would: reads
its screens back as text and brings it to each phase of a game, so that faults
(the close box, resizes, Pause, focus changes) can be injected there."""

import contextlib
import os
import re
import subprocess
import time

from expected_screens import screen as expected_screen
from island_map import ALL_PLACES, lead, way_to
from xvfb_harness import Console, WindowTest, poll

GAME = os.environ.get("GAME", os.path.join(os.getcwd(), "morrowvane"))

INTRO_FIRST = expected_screen("introduction").row(3)
HELP_FIRST = expected_screen("help").row(1)
END_PROMPT = expected_screen("ending_timed_out").row(30)  # EndProgram's, below every ending
TITLE = expected_screen("turn_place_1").row(6).strip()  # row 6 of every turn screen
COUNTDOWN = re.compile(r"^ {31} +\d+:[ \d]\d\.\d{3}$")

# The first description line of each place, on row 20 of its turn screen.
PLACES = {place: expected_screen(f"turn_place_{place}").row(20) for place in ALL_PLACES}
# The rows the turn screens' prompt stands on.
PROMPT_ROWS = sorted({expected_screen(f"turn_place_{place}").row_of(">") for place in PLACES})
# From place 1, the moves that lead to the monster's clearing and then the shore.
TO_CLEARING = [word for word, _ in way_to(8)]
TO_SHORE = [word for word, _ in way_to(9)]

# Message screens: the command and the first line it shows.
MESSAGES = {
    "inventory": ("inventory", expected_screen("inventory").row(1)),
    "use flashlight": ("use flashlight", expected_screen("use_flashlight").row(1)),
    "examine flashlight": ("examine flashlight", expected_screen("examine_flashlight").row(1)),
}
# Endings: the moves that lead there, the command and the ending's first line.
ENDINGS = {
    "devoured": ([], "go home", expected_screen("ending_devoured").row(1)),
    "monster slain": (TO_CLEARING, "beat monster to death",
                      expected_screen("ending_monster_slain").row(1)),
    "row home": (TO_SHORE, "row home", expected_screen("ending_rowed_home").row(1)),
}


def xdotool_keys(text):
    """The xdotool key names that type text: letters, digits, space, Enter."""
    names = {" ": "space", "\n": "Return"}
    return [names.get(ch, ch) for ch in text]


def prompt_row(screen):
    """The row of the turn screen's "> " prompt, or None off a turn screen."""
    if TITLE not in screen.row(6) or not screen.row(15).startswith("*---"):
        return None
    for number in PROMPT_ROWS:
        if screen.row(number).startswith(">"):
            return number
    return None


def echo(screen):
    """The typed text echoed after the prompt (None off a turn screen)."""
    row = prompt_row(screen)
    return None if row is None else screen.row(row)[2:]


def countdown(screen):
    """The countdown text on row 2, or None if row 2 shows none."""
    row = screen.row(2)
    return row.strip() if COUNTDOWN.match(row) else None


def at_intro(screen):
    return screen.row(3) == INTRO_FIRST


def at_entry(screen, place=None):
    if prompt_row(screen) is None or countdown(screen) is None:
        return False
    return place is None or screen.row(20) == PLACES[place]


def at_help(screen):
    return screen.row(1) == HELP_FIRST


def at_end_prompt(screen):
    return screen.row(30) == END_PROMPT


class Game(Console):
    """The built game in its window, with the steps of a game as methods."""

    def __init__(self, server):
        super().__init__(server, GAME)
        self.place = 1

    def tap(self, text):
        """Taps the keys of text; unlike xdotool type, a line end is Return."""
        self.keys(*xdotool_keys(text))

    def wait_for(self, check, what, timeout=5):
        return self.wait_screen(check, timeout=timeout, what=what)

    def to_intro(self):
        return self.wait_for(at_intro, "the introduction")

    def to_entry(self):
        """From the start to the first command entry, in place 1."""
        self.to_intro()
        self.keys("space")
        return self.wait_for(lambda s: at_entry(s, 1), "the first command entry")

    def command(self, line, then, what):
        """Types line and Enter at a command entry; waits until then(screen)."""
        self.tap(line + "\n")
        return self.wait_for(then, what)

    def walk(self, moves):
        """One move per turn: keys typed ahead of an entry would be discarded."""
        for move in moves:
            target = lead(self.place, move)
            self.command(move, lambda s, t=target: at_entry(s, t), f"place {target}")
            self.place = target

    def to_help(self):
        self.to_entry()
        return self.command("help", at_help, "the help screen")

    def to_message(self, name):
        line, first = MESSAGES[name]
        self.to_entry()
        return self.command(line, lambda s: s.row(1) == first, f"the {name} screen")

    def to_ending(self, name):
        """The ending's text in green with the end prompt below it."""
        moves, line, first = ENDINGS[name]
        self.to_entry()
        self.walk(moves)
        return self.command(line, lambda s: s.row(1) == first and at_end_prompt(s),
                            f"the {name} ending")

    def to_quit_prompt(self):
        self.to_entry()
        return self.command("q", lambda s: at_end_prompt(s) and prompt_row(s) is not None,
                            "the end prompt after Q")

    def pause_and_hold(self):
        """Presses Pause; returns once two screenshots 0.3 s apart agree."""
        self.keys("Pause")

        def still():
            before = self.screen().rows
            time.sleep(0.3)
            return self.screen().rows == before
        poll(still, 5, what="the screen to stand still after Pause")

    def size(self):
        """The window's width and height as the X server has them."""
        info = self.server.run("xwininfo", "-id", self.window)
        return tuple(int(re.search(name + r":\s+(\d+)", info).group(1))
                     for name in ("Width", "Height"))


class GameTest(WindowTest):
    """A fresh X server per test; start_game gives a game killed at the end."""

    def start_game(self):
        game = Game(self.server)
        self.addCleanup(game.kill)
        return game

    @contextlib.contextmanager
    def fresh_game(self):
        """A game killed when the block ends, so that a failed case leaves no
        window in front of the next case's."""
        game = Game(self.server)
        try:
            yield game
        finally:
            game.kill()

    def open_other_window(self):
        """A second X client's window (xlogo) to move the focus to, beside the
        game's window so that it hides none of it."""
        other = subprocess.Popen(["xlogo", "-geometry", "200x200+700+0"], env=self.server.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (other.kill(), other.wait()))

        def search():
            found = self.server.run("xdotool", "search", "--onlyvisible", "--name", "^xlogo$",
                                    check=False).split()
            return found[0] if found else None
        return poll(search, 10, what="the xlogo window")
