"""The page in Firefox ESR, as in Chromium: a whole game and the time-out,
the site served by the repo's own server (scripts/serve_site.py), Firefox on
an X server of the test's own, driven over WebDriver BiDi, the keys typed
for real through the X server once a click has put the keyboard in the
command field, and each screen read from what the X server shows where the
canvas is, compared with the files of tests/screens/. Beside them,
Chromium's checks of the page that hold in any browser: the fit to every
viewport, the browser's own keys (Firefox's, which zoom and find), the
warning before leaving a game, nothing moving at the end, and what the page
says when the game cannot load."""

import os
import re
import shutil
import subprocess
import tempfile
import threading
import time
import types
import unittest

import browser_failures_test
import browser_fit_test
import browser_page_test

from browser_harness import SCREEN_DUMP, SITES, PageProgram, canvas_screen
from browser_support import BrowserGameTest, clock_script
from e2e_support import GameSteps, at_intro
from firefox_bidi import Firefox
from played_games import TimeOut, WholeGame
from xvfb_harness import TIME_SCALE, Console, XServer, end_with_parent, poll, read_dump

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "serve_site.py")


class Served:
    """scripts/serve_site.py serving a folder, as a player would serve the
    site, from a free port on; url once it says it listens."""

    def __init__(self, folder):
        # A first port of its own (the server takes the next free one after
        # it), so that tests at once seldom try the same ports.
        first = 20000 + os.getpid() % 30000
        self.process = subprocess.Popen(
            ["/usr/bin/python3", SERVER, folder, "--from", str(first)], stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT, text=True, preexec_fn=end_with_parent)
        said = {}
        reader = threading.Thread(target=lambda: said.update(line=self.process.stdout.readline()),
                                  daemon=True)
        reader.start()
        reader.join(10 * TIME_SCALE)
        address = re.search(r"http://127\.0\.0\.1:\d+/", said.get("line", ""))
        if not address:
            self.close()
            raise AssertionError("scripts/serve_site.py did not say where it serves within "
                                 f"{10 * TIME_SCALE:g} s: expected \"Serving ... on "
                                 f"http://127.0.0.1:N/\", got {said.get('line', '').strip()!r}")
        self.url = address.group(0)

    def close(self):
        self.process.terminate()
        self.process.wait()
        self.process.stdout.close()


class FirefoxGame(GameSteps, PageProgram):
    """The game's page in Firefox, with the window tests' ways of typing and
    of reading the screen."""

    def __init__(self, firefox, x_server, url):
        self.firefox = firefox
        self.server = x_server  # the name the window tests' keys type on
        self.place = 1
        limit = 10 * TIME_SCALE
        try:
            firefox.command("browsingContext.navigate", timeout=10, context=firefox.context,
                            url=url, wait="complete")
        except AssertionError as error:
            raise AssertionError(f"expected {url} to load within {limit:g} s: {error}") from None
        poll(lambda: self.script("return !!document.getElementById('screen')"), limit,
             what="the page's screen")
        self.click_the_field()

    def script(self, source, *args):
        """source, a function's body, run in the page (its arguments in arguments)."""
        return self.firefox.call(f"function() {{ {source} }}", *args)

    def click_the_field(self):
        """The real pointer's click in the command field, as a player gives
        Firefox's window the keyboard; once the page has it, X's keys reach
        the field."""
        x, y = self.script("""const box = document.getElementById('command')
            .getBoundingClientRect();
            return [mozInnerScreenX + box.left + 10, mozInnerScreenY + box.top + box.height / 2]
                .map((n) => Math.round(n * devicePixelRatio));""")
        self.server.run("xdotool", "mousemove", str(x), str(y), "click", "1")
        poll(lambda: self.script("return document.hasFocus() && "
                                 "document.activeElement.id === 'command'"),
             10 * TIME_SCALE, what="the keyboard's focus in the page's command field")

    # Real keys through the X server, as the window's tests type them.
    keys = Console.keys
    type = Console.type
    key_down = Console.key_down
    key_up = Console.key_up

    # Screen -------------------------------------------------------------

    def screen(self, window=None):
        """The canvas as the X server shows it: the root window's pixels
        where the page says the canvas is, in device pixels."""
        left, top, width, height = self.script("""
            const box = document.getElementById('screen').getBoundingClientRect();
            const ratio = devicePixelRatio;
            return [mozInnerScreenX + box.left, mozInnerScreenY + box.top, box.width, box.height]
                .map((n) => Math.round(n * ratio));""")
        shot = subprocess.run(["xwd", "-silent", "-root"], env=self.server.env, check=True,
                              capture_output=True, timeout=10 * TIME_SCALE).stdout
        dump = subprocess.run([SCREEN_DUMP], input=crop_xwd(shot, left, top, width, height),
                              check=True, capture_output=True).stdout.decode("latin-1")
        return read_dump(dump)

    def errors(self):
        """What went wrong in the page: its console's errors."""
        self.firefox.command("session.status")  # the events sent so far, read
        return [entry["text"] for entry in self.firefox.events("log.entryAdded")
                if entry.get("level") == "error"]


def crop_xwd(shot, left, top, width, height):
    """The rectangle of a TrueColor xwd image of 8 bits a channel as a binary PPM."""
    def field(index):
        return int.from_bytes(shot[4 * index:4 * index + 4], "big")
    header, shot_width, shot_height = field(0), field(4), field(5)
    little, line = field(7) == 0, field(12)
    # With Firefox's windows on it, xwd writes the root in 3-byte pixels.
    size = field(11) // 8
    masks = (field(14), field(15), field(16))
    if size not in (3, 4) or any(mask.bit_count() != 8 for mask in masks):
        raise AssertionError(f"expected a screen of 8 bits a channel, got pixels of "
                             f"{field(11)} bits, masks {[hex(m) for m in masks]}")
    if left < 0 or top < 0 or left + width > shot_width or top + height > shot_height:
        raise AssertionError(f"the canvas ({width}×{height} at {left},{top}) is not all on "
                             f"the {shot_width}×{shot_height} screen")
    start = header + 12 * field(19)
    order = [byte_of(mask, size, little) for mask in masks]
    rgb = bytearray(3 * width * height)
    for y in range(height):
        first = start + (top + y) * line + size * left
        row = shot[first:first + size * width]
        for channel, at in enumerate(order):
            rgb[3 * width * y + channel:3 * width * (y + 1):3] = row[at::size]
    return f"P6 {width} {height} 255\n".encode() + bytes(rgb)


def byte_of(mask, size, little):
    """The byte of a pixel of size bytes that holds mask's channel."""
    byte = ((mask & -mask).bit_length() - 1) // 8
    return byte if little else size - 1 - byte


class CanvasGame(FirefoxGame):
    """The game with its screen read from the canvas's own pixels, as in
    Chromium: for a page zoomed by the browser's keys, or with its find bar
    open, whose screen the X server shows at some other scale."""

    def screen(self, window=None):
        return canvas_screen(self.script)


class ViewportGame(CanvasGame):
    """An emulated viewport is no window on the X server: nothing is typed
    into it."""

    def click_the_field(self):
        pass


class FirefoxGameTest(BrowserGameTest):
    """Firefox on an X server of its own for every test, the site served to it."""

    GAME = FirefoxGame

    def setUp(self):
        self.x_server = XServer().__enter__()
        self.addCleanup(self.x_server.__exit__)
        self.firefox = Firefox(self.x_server)
        self.addCleanup(self.firefox.close)

    def after_the_end(self, game):
        # The screen shows what the page drew a frame or so later than the
        # page holds it: the spent prompt may still be seen as the offer of
        # another game appears, but must then go (2 s: a loaded machine's
        # frames come late).
        poll(lambda: game.screen().row(30) == "", 2 * TIME_SCALE,
             what="the spent end prompt to go from row 30")
        BrowserGameTest.after_the_end(self, game)

    def start_game(self, env=None):
        self.firefox.preload(clock_script(env))
        served = Served(os.path.join(SITES, "site"))
        self.addCleanup(served.close)
        return self.GAME(self.firefox, self.x_server, served.url)


class StartTests(unittest.TestCase):
    """A Firefox that is missing or cannot start fails the tests in one line
    that says what was expected and what came."""

    def start_with(self, script):
        """Firefox started from a PATH whose firefox-esr is script (None: none)."""
        folder = tempfile.mkdtemp(prefix="morrowvane-path-")
        self.addCleanup(shutil.rmtree, folder, True)
        if script is not None:
            path = os.path.join(folder, "firefox-esr")
            with open(path, "w") as file:
                file.write("#!/bin/sh\n" + script)
            os.chmod(path, 0o755)
        with self.assertRaises(AssertionError) as failure:
            Firefox(types.SimpleNamespace(env=dict(os.environ, PATH=folder)))
        return str(failure.exception)

    def test_a_missing_or_failing_firefox_is_told(self):
        cases = [
            (None, "Firefox ESR is not installed: expected firefox-esr on PATH"),
            ("echo 'Error: no DISPLAY environment variable specified' >&2; exit 1",
             "Firefox ESR did not start: expected \"WebDriver BiDi listening on ws://...\" "
             "on its stderr, but it ended with 1; it said: "
             "'Error: no DISPLAY environment variable specified'"),
            ("echo 'starting' >&2; exec /bin/sleep 60",
             f"but it said no BiDi address within {10 * TIME_SCALE:g} s; it said: 'starting'"),
        ]
        for script, told in cases:
            with self.subTest(script=script):
                started = time.monotonic()
                message = self.start_with(script)
                self.assertIn(told, message)
                self.assertNotIn("\n", message)
                self.assertLess(time.monotonic() - started, 12 * TIME_SCALE)


class WholeGameTest(WholeGame, FirefoxGameTest):
    pass


class TimeOutTests(TimeOut, FirefoxGameTest):
    pass


class PageTests(FirefoxGameTest):
    """The page's own checks of Chromium's that hold in any browser."""

    GAME = CanvasGame

    def test_the_browsers_keys_leave_the_game_untouched(self):
        # Firefox's own keys, typed for real: they zoom, and open the find
        # bar, which takes the keyboard until Escape; none is "any key".
        game = self.start_game()
        game.to_intro()

        def ratio():
            return game.script("return devicePixelRatio")
        for keys, zoomed in ((["ctrl+plus"], True), (["ctrl+minus"], False),
                             (["ctrl+plus", "ctrl+0"], False)):
            game.keys(*keys)
            poll(lambda: (ratio() > 1.01) == zoomed, 5, what=f"the zoom after {keys}")
        self.assertStays(game, at_intro, what="the introduction")
        game.keys("ctrl+f")
        poll(lambda: not game.script("return document.hasFocus()"), 5, what="the find bar")
        self.assertStays(game, at_intro, what="the introduction")
        game.keys("Escape")
        poll(lambda: game.script("return document.hasFocus() && "
                                 "document.activeElement.id === 'command'"), 5,
             what="the field's focus again once the find bar is closed")
        self.assertTabLeavesAndTheClockWaits(game)

    assertTabLeavesAndTheClockWaits = \
        browser_page_test.PageTests.assertTabLeavesAndTheClockWaits
    test_ctrl_backspace_is_break_only_with_shift = \
        browser_page_test.PageTests.test_ctrl_backspace_is_break_only_with_shift
    test_leaving_a_game_in_progress_asks_first = \
        browser_page_test.PageTests.test_leaving_a_game_in_progress_asks_first
    test_nothing_moves_when_the_end_button_appears = \
        browser_page_test.PageTests.test_nothing_moves_when_the_end_button_appears


class FailureTests(FirefoxGameTest):
    """Chromium's checks of what the page says when the game cannot load."""

    def open_folder(self, folder):
        served = Served(folder)
        self.addCleanup(served.close)
        self.open_address(served.url)

    def open_address(self, url):
        self.firefox.command("browsingContext.navigate", context=self.firefox.context, url=url,
                             wait="complete")

    def script(self, source):
        return self.firefox.call(f"function() {{ {source} }}")

    site_without = browser_failures_test.FailureTests.site_without
    test_a_missing_file_is_named_on_the_page = \
        browser_failures_test.FailureTests.test_a_missing_file_is_named_on_the_page
    test_a_page_opened_from_a_file_says_to_serve_the_folder = \
        browser_failures_test.FailureTests.test_a_page_opened_from_a_file_says_to_serve_the_folder


class FitTests(FirefoxGameTest):
    """Chromium's fit to every viewport, in Firefox's emulated viewports
    (with no touch: Firefox emulates none)."""

    GAME = ViewportGame

    def emulate(self, width, height, ratio, touch):
        self.firefox.command("browsingContext.setViewport", context=self.firefox.context,
                             viewport={"width": width, "height": height},
                             devicePixelRatio=ratio)

    assertInside = browser_fit_test.FitTests.assertInside
    assertFits = browser_fit_test.FitTests.assertFits
    test_the_screen_fits_every_viewport = \
        browser_fit_test.FitTests.test_the_screen_fits_every_viewport
    test_the_screen_follows_a_resize_and_a_new_pixel_density = \
        browser_fit_test.FitTests.test_the_screen_follows_a_resize_and_a_new_pixel_density


if __name__ == "__main__":
    unittest.main()
