"""The game's page heard through Orca in Chromium, as a blind player meets it:
Chromium on screen (not headless) on a private Xvfb with a window manager,
its renderer's accessibility on, on a private D-Bus session with its own
AT-SPI bus; Orca speaking through a speech-dispatcher of the test's own
(a11y_session), whose log says what was played, when, whole or cut. Keys go
in as real X key events, so Orca hears each one first, as it hears a
player's; the canvas is read back only to say what went wrong."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

from a11y_session import AccessibilityBus, Orca, Speech, end_descendants
from browser_harness import SITES, Page, SiteServer
from xvfb_harness import XServer, poll


def chromium_on_screen_arguments(profile):
    """As the headless tests' Chromium, but shown, with the page given to
    screen readers; nothing reaches the network; the sandbox is left out only
    for root, where Chromium refuses to start with it."""
    arguments = ["--force-renderer-accessibility", "--disable-gpu", "--disable-quic",
                 "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--no-default-browser-check",
                 f"--user-data-dir={profile}", "--window-position=0,0", "--window-size=1000,740"]
    if os.geteuid() == 0:
        arguments.append("--no-sandbox")
    return arguments


class HeardPage(Page):
    """The game's page in a shown Chromium: keys through X, as a player types."""

    def __init__(self, server, driver, url):
        self.server = server
        self.driver = driver
        self.held = 0
        self.driver.get(url)
        poll(lambda: self.script("return !!document.getElementById('screen')"), 20,
             what="the page")
        window = poll(lambda: self.server.run("xdotool", "search", "--onlyvisible", "--class",
                                              "chromium", check=False).split(), 20,
                      what="Chromium's window")[-1]
        self.server.run("xdotool", "windowactivate", "--sync", window, check=False)

    def keys(self, *names):
        self.server.run("xdotool", "key", *names)

    def press(self, name, hold=0.1):
        """One key held as long as a player's finger holds it."""
        self.server.run("xdotool", "keydown", name)
        time.sleep(hold)
        self.server.run("xdotool", "keyup", name)

    def type(self, text, delay_ms=60):
        self.server.run("xdotool", "type", "--delay", str(delay_ms), text)

    def key_down(self, *names):
        self.server.run("xdotool", "keydown", *names)

    def key_up(self, *names):
        self.server.run("xdotool", "keyup", *names)

    def focused(self):
        """The id of the page's focused element ("" for none)."""
        return self.script("return document.activeElement ? document.activeElement.id : ''")


class OrcaPageTest(unittest.TestCase):
    """Each test: a fresh desktop (X, a window manager, the AT-SPI bus),
    speech, Orca, then Chromium; the game's site served from this machine."""

    def setUp(self):
        self.addCleanup(end_descendants)
        self.server = XServer(("-screen", "0", "1024x768x24")).__enter__()
        self.addCleanup(self.server.__exit__)
        self.window_manager = subprocess.Popen(
            ["openbox", "--sm-disable"], env=self.server.env, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        self.addCleanup(self.end, self.window_manager)
        self.bus = AccessibilityBus(self.server).__enter__()
        self.addCleanup(self.bus.__exit__)
        self.speech = Speech().__enter__()
        self.addCleanup(self.speech.__exit__)
        log = tempfile.NamedTemporaryFile(prefix="orca-page-", suffix=".log", delete=False)
        log.close()
        self.orca_log = log.name
        if not os.environ.get("ORCA_SAID"):
            self.addCleanup(os.unlink, log.name)
        self.orca = Orca(self.server, log.name, self.speech).__enter__()
        self.addCleanup(self.orca.__exit__)
        site = SiteServer(os.path.join(SITES, "site"))
        self.addCleanup(site.close)
        self.url = site.url
        self.profile = tempfile.mkdtemp(prefix="morrowvane-chromium-")
        self.addCleanup(shutil.rmtree, self.profile, True)
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium")
        for argument in chromium_on_screen_arguments(self.profile):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        # Chromium takes the desktop's session bus, and with it the AT-SPI
        # bus, from chromedriver's environment.
        self.driver = webdriver.Chrome(
            service=Service(shutil.which("chromedriver"), env=self.server.env), options=options)
        self.addCleanup(self.driver.quit)

    @staticmethod
    def end(process):
        if process.poll() is None:
            process.terminate()
            process.wait(timeout=10)

    def open_game(self, query=""):
        return HeardPage(self.server, self.driver, self.url + query)

    def orca_lines(self, marker):
        """Lines of Orca's debug log that hold marker; Orca writes it in
        blocks, so this is whole only after Orca has stopped."""
        with open(self.orca_log, errors="replace") as log:
            return [line.rstrip("\n") for line in log if marker in line]
