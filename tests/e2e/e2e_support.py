"""The built game in its window under Xvfb, as a player meets it: starting
it, typing, the rows and colours that each of its screens must show, and the
steps that bring it to each phase of a game, so that faults (the close box,
resizes, Pause, focus changes) can be injected there."""

import contextlib
import glob
import os
import re
import subprocess
import time

from expected_screens import screen as expected_screen
from island_map import ALL_PLACES, follow, lead, tour, way_to  # noqa: F401
from xvfb_harness import TIME_SCALE, Console, ViewTest, WindowTest, poll  # noqa: F401

HERE = os.path.dirname(os.path.abspath(__file__))
GAME = os.environ.get("GAME") or os.path.join(HERE, "..", "..", "build", "morrowvane")


TURN_SCREENS = {place: expected_screen(f"turn_place_{place}") for place in ALL_PLACES}

INTRODUCTION = expected_screen("introduction").rows[:12]  # rows 1 to 12; the rest are blank
PROMPT_ROW = {place: turn.row_of(">") for place, turn in TURN_SCREENS.items()}

HELP = expected_screen("help").lines()
INVENTORY = expected_screen("inventory").lines()
FLASHLIGHT_ON = expected_screen("use_flashlight").lines()
FLASHLIGHT = expected_screen("examine_flashlight").lines()
MONSTER = expected_screen("examine_monster").lines()
BOAT = expected_screen("return_to_boat").lines()

MONSTER_SLAIN = expected_screen("ending_monster_slain").lines(before=30)
ROWED_HOME = expected_screen("ending_rowed_home").lines(before=30)
DEVOURED = expected_screen("ending_devoured").lines(before=30)
TIMED_OUT = expected_screen("ending_timed_out").lines(before=30)
END_PROMPT = expected_screen("ending_timed_out").row(30)  # EndProgram's, below every ending

# Row 2, columns 32 to 42: minutes right-aligned in three places, seconds with
# two places before the point (a space, not a 0, in front of one digit).
COUNTDOWN = re.compile(r" (  \d| [1-9]\d|[1-9]\d\d):( \d|[1-6]\d)\.\d{3}")

# The screens' landmarks that tell the phases of a game apart.
INTRO_FIRST = expected_screen("introduction").row(3)
HELP_FIRST = expected_screen("help").row(1)
TITLE = expected_screen("turn_place_1").row(6).strip()  # row 6 of every turn screen
# The first description line of each place, on row 20 of its turn screen.
PLACES = {place: TURN_SCREENS[place].row(20) for place in ALL_PLACES}
PROMPT_ROWS = sorted(set(PROMPT_ROW.values()))

# The way from the start past every place to the shore (place 9), as
# (command, place reached), read off the map. The forms vary on purpose:
# capitals come with Shift, spaces around are trimmed.
SHORE = 9
DIRECTIONS = {"n": "NORTH", "e": "EAST", "s": "SOUTH", "w": "WEST"}
FORMS = [lambda w: w, lambda w: "GO " + DIRECTIONS[w], lambda w: DIRECTIONS[w].lower(),
         lambda w: f" {w} ", lambda w: w, lambda w: DIRECTIONS[w].lower(), lambda w: w,
         lambda w: "go " + DIRECTIONS[w].lower(), lambda w: w.upper()]
TOUR = [(FORMS[n % len(FORMS)](word), to) for n, (word, to) in enumerate(tour(SHORE))]
TO_THE_MONSTER = way_to(8)  # the clearing
# From place 1, the moves that lead to the monster's clearing and then the shore.
TO_CLEARING = [word for word, _ in TO_THE_MONSTER]
TO_SHORE = [word for word, _ in way_to(SHORE)]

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


def echo_rows(echo):
    """The prompt row and the rows below it while echo is typed after "> "."""
    if len(echo) <= 78:
        return [("> " + echo).rstrip(" ")]
    return [">"] + [echo[i:i + 80].rstrip(" ") for i in range(0, len(echo), 80)]


def turn_rows(place, echo=""):
    """Rows 1 to 30 of place's turn screen during the entry. Row 2, the
    countdown, is None: it is checked on its own."""
    rows = TURN_SCREENS[place].rows[:PROMPT_ROW[place] - 1] + echo_rows(echo)
    if len(rows) > 29:
        raise ValueError("an echo this long scrolls the screen")
    return rows + [""] * (30 - len(rows))


def lines_rows(lines, row_30=""):
    """A screen that shows lines from row 1 on and nothing else but row 30."""
    return lines + [""] * (29 - len(lines)) + [row_30]


def row_differences(got, want):
    """The rows that differ, as row: got != want, for a failure message."""
    return "rows that differ: " + "; ".join(
        f"{n}: {g!r} != {w!r}" for n, (g, w) in enumerate(zip(got, want), 1) if g != w)


def rows_of(screen):
    return [screen.row(n) for n in range(1, 31)]


def countdown_text(screen):
    return screen.text(2, 32, 11)


def seconds_left(screen):
    """The countdown on row 2 as seconds."""
    minutes, seconds = countdown_text(screen).split(":")
    return int(minutes) * 60 + float(seconds)


def shows_turn(screen, place, echo=""):
    """Whether the screen is place's turn screen in the entry with echo."""
    rows = rows_of(screen)
    rows[1] = None
    return rows == turn_rows(place, echo) and COUNTDOWN.fullmatch(countdown_text(screen))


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
    """The countdown text on row 2, without its leading spaces, or None if
    row 2 shows none."""
    row = screen.row(2)
    shown = row[:31] == " " * 31 and COUNTDOWN.fullmatch(row[31:])
    return row.strip() if shown else None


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


def sanitized(program):
    """Whether program loads a sanitizer's runtime, which must come first:
    then libfaketime cannot be preloaded."""
    linked = subprocess.run(["ldd", program], capture_output=True, text=True).stdout
    return "libasan" in linked or "libtsan" in linked


def faketime_env(rate, start="+0"):
    """Variables that make the game's clocks run rate times as fast, from the
    time of day now ("+0") or from a given one ("@2024-03-01 23:57:00").

    libfaketime is preloaded into the game alone, so Xvfb, xdotool and these
    scripts keep real time. It works on this program because:
    - the game counts on the steady clock, which libstdc++ reads through libc's
      clock_gettime(CLOCK_MONOTONIC); the preloaded clock_gettime comes before
      libc's (and its vDSO call) in the dynamic linker's search order, and
      libfaketime scales the monotonic clock too unless it is told not to
      (FAKETIME_DONT_FAKE_MONOTONIC, the wrapper's --exclude-monotonic);
    - its sleeps (nanosleep, which std::this_thread::sleep_for calls) shrink
      by the same rate and time() runs as fast, so the pacer and the refresh
      loop keep their rhythm in game time instead of spinning through it;
    - the game reads the clock on three threads at once: the MT build of the
      library keeps its cached state behind a lock, the plain one does not;
    - "+0" leaves the time of day alone, so the clock base reads the real one;
      "@..." starts the game's wall clock there, and its monotonic clock runs
      on at the same rate.
    The variables are set here rather than through the faketime wrapper: the
    wrapper forks and waits, so the process the test holds, and kills when it
    fails, would be the wrapper and not the game. Preloading needs a
    dynamically linked game, and no sanitizer runtime (those must come first),
    which is why the window tests run in the plain build only."""
    found = sorted(glob.glob("/usr/lib/*/faketime/libfaketimeMT.so.1"))
    if not found:
        raise AssertionError("libfaketimeMT.so.1 not found: install the faketime package")
    return {"LD_PRELOAD": found[0], "FAKETIME": f"{start} x{rate}"}


SETTLE = 0.4  # seconds for a key to have reached the game and the screen


def halted_countdown(game):
    """The countdown once two screenshots 0.3 s apart show the same one."""
    def still():
        before = countdown(game.screen())
        time.sleep(0.3)
        return before if before and countdown(game.screen()) == before else None
    return poll(still, 5, what="the countdown to stand still")


class GameSteps:
    """The steps of a game as methods of the game in any view; the view's
    program class gives keys, type, screen and wait_screen."""

    place = 1

    def wait_rows(self, rows, timeout=10, what="the screen"):
        """The first screenshot whose rows 1 to 30 are rows."""
        return self.wait_screen(lambda s: rows_of(s) == rows, timeout, what,
                                describe=lambda s: row_differences(rows_of(s), rows))

    def wait_turn(self, place, echo="", timeout=10):
        def describe(screen):
            rows = rows_of(screen)
            rows[1] = None
            return (f"countdown {countdown_text(screen)!r}, " +
                    row_differences(rows, turn_rows(place, echo)))
        return self.wait_screen(lambda s: shows_turn(s, place, echo), timeout,
                                f"place {place}'s turn screen with {echo!r} typed",
                                describe=describe)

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


class Game(GameSteps, Console):
    """The built game in its window."""

    def __init__(self, server, env=None):
        super().__init__(server, os.path.abspath(GAME), env=env)
        self.place = 1

    def size(self):
        """The window's width and height as the X server has them."""
        info = self.server.run("xwininfo", "-id", self.window)
        return tuple(int(re.search(name + r":\s+(\d+)", info).group(1))
                     for name in ("Width", "Height"))


class ViewGameTest(ViewTest):
    """The checks of what the game shows, in any view. A view's test class
    gives start_game, fresh_game, SCREEN_SIZE and after_the_end."""

    def stop_quietly(self, game, stop):
        """Stops game with stop(game), checks it ended silently with exit
        code 0, and returns the seconds from the stop to its exit."""
        stopped = time.monotonic()
        stop(game)
        code = game.wait_exit(timeout=10)
        elapsed = time.monotonic() - stopped
        self.assertEqual((code, game.stderr_text()), (0, ""))
        return elapsed

    def wait_introduction(self, game):
        return game.wait_rows(INTRODUCTION + [""] * 18, what="the introduction")

    def begin(self, env=None):
        """A game past its introduction, at the first command entry in place 1."""
        game = self.start_game(env)
        self.wait_introduction(game)
        game.keys("space")
        game.wait_turn(1)
        return game

    @contextlib.contextmanager
    def begun(self, env=None):
        """begin()'s game, ended when the block ends, so that a case that
        fails leaves nothing to the next: no keys queued, no window."""
        game = self.begin(env)
        try:
            yield game
        finally:
            game.kill()

    def enter(self, game, place, line):
        """Types line in place's entry, sees it echoed in capitals, then Enter.
        The entry takes one key code a pass, 30 a second, so typing faster
        only queues the keys: the echo is polled for, not slept for."""
        game.type(line)
        self.assertTurnScreen(game.wait_turn(place, line.upper()), place, line.upper())
        game.keys("Return")

    def walk(self, game, way, place=1):
        """Follows way, (command, place reached) pairs, from place; checks each
        turn screen on the way."""
        for command, reached in way:
            self.enter(game, place, command)
            place = reached
            self.assertTurnScreen(game.wait_turn(place), place)

    def assertPainted(self, screen, expected):
        """Every cell in the colours expected (a screen of tests/screens, or
        its name) gives it; a blank cell shows only its background."""
        if isinstance(expected, str):
            expected = expected_screen(expected)
        wrong = expected.colour_differences(screen.cells)
        self.assertEqual(wrong[:5], [], f"cells not in {expected.name}'s colours "
                         "(row, column, character, got, expected)")

    def assertTurnScreen(self, screen, place, echo=""):
        rows = rows_of(screen)
        self.assertEqual(rows[1][:31].strip(), "", "row 2 before the countdown")
        self.assertRegex(countdown_text(screen), "^" + COUNTDOWN.pattern + "$")
        self.assertEqual(len(rows[1]), 42, "row 2 after the countdown")
        rows[1] = None
        self.assertEqual(rows, turn_rows(place, echo))
        self.assertPainted(screen, TURN_SCREENS[place])

    def assertStays(self, game, check, seconds=0.3, what="the screen"):
        """check(screen) holds on every screenshot for seconds; the game runs on."""
        until = time.monotonic() + seconds
        while time.monotonic() < until:
            game.assert_running()
            screen = game.screen()
            self.assertTrue(check(screen), f"{what} changed: {screen.lines()}")
            time.sleep(0.05)

    def assertMessageScreen(self, game, name, place, keys=("space",)):
        """The screen of tests/screens/<name> on a cleared screen until the
        last of keys; then place again. The keys typed for the command do not
        end it, nor do the keys before the last one."""
        lines = expected_screen(name).lines()
        screen = game.wait_rows(lines_rows(lines), what=f"the screen of {lines[0]!r}")
        self.assertPainted(screen, name)
        for key in keys:
            self.assertStays(game, lambda s: rows_of(s) == rows_of(screen), what=lines[0])
            game.keys(key)
        self.assertTurnScreen(game.wait_turn(place), place)

    def assertEnding(self, game, name):
        """The ending of tests/screens/<name> from row 1 with the end prompt
        on row 30, in its colours; a fresh key then ends the game cleanly."""
        lines = expected_screen(name).lines(before=30)
        screen = game.wait_rows(lines_rows(lines, END_PROMPT), what=f"the ending {lines[0]!r}")
        self.assertPainted(screen, name)
        self.assertEndsOnKey(game)

    def assertEndsOnKey(self, game, key="x"):
        """The end prompt holds until a fresh key, which ends the game cleanly."""
        self.assertStays(game, lambda s: s.row(30) == END_PROMPT, what="the end prompt")
        game.keys(key)
        self.assertEndsCleanly(game, within=2)


class GameTest(ViewGameTest, WindowTest):
    """A fresh X server for every test; start_game gives a game killed at the
    end."""

    SCREEN_SIZE = (640, 480)  # a screenshot's, in pixels

    def after_the_end(self, game):
        """What a view checks once a game has ended: in the window, nothing
        more than the ending's own checks."""

    def start_game(self, env=None):
        game = Game(self.server, env)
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



def wall_clock_env(stamp_path):
    """Variables that let a test step the game's wall clock while it runs, by
    writing an offset such as "-30" (seconds) or "+0" to stamp_path: libfaketime
    reads the file on every clock read, and leaves the monotonic clock alone, as
    an NTP step or `date -s` would."""
    found = sorted(glob.glob("/usr/lib/*/faketime/libfaketimeMT.so.1"))
    if not found:
        raise AssertionError("libfaketimeMT.so.1 not found: install the faketime package")
    return {"LD_PRELOAD": found[0], "FAKETIME_TIMESTAMP_FILE": stamp_path,
            "FAKETIME_NO_CACHE": "1", "FAKETIME_DONT_FAKE_MONOTONIC": "1"}
