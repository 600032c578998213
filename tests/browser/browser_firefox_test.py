"""A whole game in Firefox ESR, as in Chromium: the site served by the
repo's own server (scripts/serve_site.py), Firefox on an X server of the
test's own, keys typed through WebDriver BiDi's key actions, and each screen
read from what the X server shows where the canvas is, compared with the
files of tests/screens/."""

import os
import re
import subprocess
import threading
import unittest

from browser_harness import SCREEN_DUMP, SITES, PageProgram
from browser_support import BrowserGameTest
from e2e_support import GameSteps
from firefox_bidi import Firefox
from played_games import WholeGame
from xvfb_harness import TIME_SCALE, XServer, end_with_parent, poll, read_dump

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "serve_site.py")

# xdotool's key names, as the shared game steps use them, as WebDriver's key values.
KEY_VALUES = {
    "space": " ", "Return": "\ue007", "BackSpace": "\ue003", "Tab": "\ue004",
    "Escape": "\ue00c", "Delete": "\ue017", "Insert": "\ue016", "Home": "\ue011",
    "End": "\ue010", "Prior": "\ue00e", "Next": "\ue00f", "Up": "\ue013", "Down": "\ue015",
    "Left": "\ue012", "Right": "\ue014", "Pause": "\ue00b", "Shift_L": "\ue008",
    "Control_L": "\ue009", "Alt_L": "\ue00a", "shift": "\ue008", "ctrl": "\ue009",
    "alt": "\ue00a",
}
KEY_VALUES.update({f"F{n}": chr(0xe031 + n - 1) for n in range(1, 13)})


def key_value(name):
    if name in KEY_VALUES:
        return KEY_VALUES[name]
    if len(name) == 1:
        return name
    raise ValueError(f"no key named {name!r}")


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
        self.x_server = x_server
        self.place = 1
        limit = 10 * TIME_SCALE
        try:
            firefox.command("browsingContext.navigate", timeout=10, context=firefox.context,
                            url=url, wait="complete")
        except AssertionError as error:
            raise AssertionError(f"expected {url} to load within {limit:g} s: {error}") from None
        poll(lambda: self.script("return !!document.getElementById('screen')"), limit,
             what="the page's screen")

    def script(self, source, *args):
        """source, a function's body, run in the page (its arguments in arguments)."""
        return self.firefox.call(f"function() {{ {source} }}", *args)

    # Keys ---------------------------------------------------------------

    def act(self, steps):
        self.firefox.command("input.performActions", context=self.firefox.context, actions=[
            {"type": "key", "id": "keyboard", "actions": steps}])

    def keys(self, *names):
        """Taps each key; "ctrl+a" holds the modifiers around it, as xdotool does."""
        steps = []
        for name in names:
            *held, last = name.split("+") if name != "+" else [name]
            steps += [{"type": "keyDown", "value": key_value(m)} for m in held]
            steps.append({"type": "keyDown", "value": key_value(last)})
            steps += [{"type": "keyUp", "value": key_value(m)} for m in reversed(held)]
            steps.append({"type": "keyUp", "value": key_value(last)})
        self.act(steps)

    def type(self, text, delay_ms=12):
        steps = []
        for ch in text:
            value = key_value({"\n": "Return"}.get(ch, ch))
            steps += [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value},
                      {"type": "pause", "duration": delay_ms}]
        self.act(steps)

    def key_down(self, *names):
        self.act([{"type": "keyDown", "value": key_value(name)} for name in names])

    def key_up(self, *names):
        self.act([{"type": "keyUp", "value": key_value(name)} for name in names])

    # Screen -------------------------------------------------------------

    def screen(self, window=None):
        """The canvas as the X server shows it: the root window's pixels
        where the page says the canvas is, in device pixels."""
        left, top, width, height = self.script("""
            const box = document.getElementById('screen').getBoundingClientRect();
            const ratio = devicePixelRatio;
            return [mozInnerScreenX + box.left, mozInnerScreenY + box.top, box.width, box.height]
                .map((n) => Math.round(n * ratio));""")
        shot = subprocess.run(["xwd", "-silent", "-root"], env=self.x_server.env, check=True,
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


class FirefoxGameTest(BrowserGameTest):
    """Firefox on an X server of its own for every test, the site served to it."""

    def setUp(self):
        self.x_server = XServer().__enter__()
        self.addCleanup(self.x_server.__exit__)
        self.firefox = Firefox(self.x_server)
        self.addCleanup(self.firefox.close)

    def after_the_end(self, game):
        # The screen shows what the page drew a frame or so later than the
        # page holds it: the spent prompt may still be seen as the offer of
        # another game appears, but must then go at once.
        poll(lambda: game.screen().row(30) == "", 0.5 * TIME_SCALE,
             what="the spent end prompt to go from row 30")
        BrowserGameTest.after_the_end(self, game)

    def start_game(self, env=None):
        assert env is None, "the page's clock is the real one here"
        served = Served(os.path.join(SITES, "site"))
        self.addCleanup(served.close)
        return FirefoxGame(self.firefox, self.x_server, served.url)


class WholeGameTest(WholeGame, FirefoxGameTest):
    pass


if __name__ == "__main__":
    unittest.main()
