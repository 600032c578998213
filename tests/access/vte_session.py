"""The game's line mode in a VTE terminal (gnome-terminal) with Orca, on a
private session: an Xvfb with openbox, the AT-SPI bus, a speech-dispatcher
of the test's own and Orca (a11y_session). The terminal runs a shell in a
folder of the test's own; the game is started by typing its command there,
as a player does, so that Orca has a key as the cause of what it speaks
next. What the test decides, it decides on what speech-dispatcher played."""

import os
import shutil
import stat
import subprocess
import tempfile
import time
import unittest

from a11y_session import (AccessibilityBus, Orca, Speech, become_subreaper, end_descendants,
                          end_process, run_in_private_session)

__all__ = ["VteTest", "SPEECH_TIMEOUT", "become_subreaper", "run_in_private_session"]
from heard import says
from xvfb_harness import TIME_SCALE, XServer, poll

GAME = os.environ["GAME"]
SPEECH_TIMEOUT = 30 * TIME_SCALE


def terminal_servers(bus_address):
    """The gnome-terminal-server processes that serve the session at bus_address:
    the bus starts them, so they are not this test's children."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                if b"gnome-terminal-server" not in cmdline.read():
                    continue
            with open(f"/proc/{entry}/environ", "rb") as environ:
                if f"DBUS_SESSION_BUS_ADDRESS={bus_address}".encode() in environ.read():
                    found.append(int(entry))
        except OSError:
            continue
    return found


class VteTest(unittest.TestCase):
    """Each test: a terminal with a shell, Orca listening; start_game() types
    the game's command. env: variables for the game alone (a sped clock)."""

    GAME_ENV = {}

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="mv-vte-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        self.server = XServer().__enter__()
        self.addCleanup(self.server.__exit__)
        self.addCleanup(end_descendants, keep=(self.server.process.pid,))
        env = self.server.env
        env.update(LANG="C.UTF-8", GSETTINGS_BACKEND="memory")
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(end_process, self.wm.pid)
        self.bus = AccessibilityBus(self.server).__enter__()
        self.addCleanup(self.bus.__exit__)
        self.speech = Speech().__enter__()
        self.addCleanup(self.speech.__exit__)
        log = os.path.join(self.folder, "orca.log")
        self.orca = Orca(self.server, log, self.speech).__enter__()
        self.addCleanup(self.orca.__exit__)
        # The bus starts the terminal's server, with the bus's environment.
        subprocess.run(["dbus-update-activation-environment", f"DISPLAY={self.server.display}",
                        "LANG=C.UTF-8", "GSETTINGS_BACKEND=memory"], env=env, check=True)
        address = os.environ["DBUS_SESSION_BUS_ADDRESS"]
        self.addCleanup(lambda: [end_process(p) for p in terminal_servers(address)])
        self.write_play_script()
        subprocess.run(["gnome-terminal", "--geometry=90x34", f"--working-directory={self.folder}",
                        "--", "bash", "--norc", "--noprofile", "-i"],
                       env=dict(env, PS1="$ "), check=True, timeout=30)
        poll(lambda: self.x("xdotool", "search", "--onlyvisible", "--class", "gnome-terminal"),
             20, what="the terminal's window")
        self.heard("Terminal", "the terminal, as Orca finds it")

    def write_play_script(self):
        """./play: the game in line mode, its exit code kept in ./rc."""
        setting = " ".join(f"{k}='{v}'" for k, v in self.GAME_ENV.items())
        path = os.path.join(self.folder, "play")
        with open(path, "w") as script:
            script.write(f"#!/bin/sh\nenv {setting} '{GAME}' --lines\necho $? > rc\n")
        os.chmod(path, os.stat(path).st_mode | stat.S_IEXEC)

    def x(self, *argv):
        return subprocess.run(argv, env=self.server.env, capture_output=True, text=True,
                              timeout=30).stdout.strip()

    def key(self, *names):
        """Keys pressed; the moment of the last, for what must follow it."""
        self.x("xdotool", "key", "--delay", "80", *names)
        return time.time()

    def type(self, text):
        self.x("xdotool", "type", "--delay", "90", text)

    def mark(self):
        """Where the utterances stand now: what is heard from here on."""
        return len(self.speech.utterances())

    def heard(self, text, what, after=0, timeout=SPEECH_TIMEOUT):
        """The utterance that holds text's words, played to its end."""
        index = self.speech.wait_played(says(text), timeout, what, after)
        return self.speech.utterances()[index]

    def start_game(self):
        self.type("./play")
        self.key("Return")

    def exit_code(self):
        rc = os.path.join(self.folder, "rc")

        def noted():
            if not os.path.exists(rc):
                return None
            with open(rc) as file:
                return file.read().strip() or None
        return int(poll(noted, 10 * TIME_SCALE, what="the game's exit"))
