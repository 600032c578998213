"""The terminal view in a VTE terminal (gnome-terminal) with Orca: a
terminal's screen reader speaks the terminal's changes itself, so the
countdown, redrawn thirty times a second, must not flood its speech. A
minute at the command entry, what was played read from speech-dispatcher's
own log."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from a11y_session import AccessibleGameTest, Orca, Speech, become_subreaper, run_in_private_session
from e2e_support import GAME
from xvfb_harness import poll

COUNTDOWN_SPOKEN = re.compile(r"\b\d{1,2}\s*(colon|:)\s*\d{1,2}")
MINUTE = 60


@unittest.skipUnless(shutil.which("gnome-terminal"), "no gnome-terminal here")
class VteTest(AccessibleGameTest):
    def setUp(self):
        super().setUp()
        log = tempfile.NamedTemporaryFile(prefix="orca-", suffix=".log", delete=False)
        log.close()
        self.addCleanup(os.unlink, log.name)
        self.speech = Speech().__enter__()
        self.addCleanup(self.speech.__exit__)
        self.orca = Orca(self.server, log.name, self.speech).__enter__()
        self.addCleanup(self.orca.__exit__)

    def terminal_window(self):
        found = self.server.run("xdotool", "search", "--onlyvisible", "--class",
                                "gnome-terminal", check=False).split()
        return found[-1] if found else None

    def test_a_minute_at_the_command_entry(self):
        env = dict(self.server.env, **self.speech.env)
        terminal = subprocess.Popen(
            ["gnome-terminal", "--wait", "--geometry=80x30+0+0", "--", GAME, "--terminal"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (terminal.kill(), terminal.wait()))
        window = poll(self.terminal_window, 30, interval=0.3, what="gnome-terminal's window")
        self.server.run("xdotool", "windowfocus", "--sync", window)
        self.speech.wait_played(lambda s: "sunny day" in s, 60, "the introduction")
        self.server.run("xdotool", "key", "--window", window, "space")
        poll(lambda: any("Good luck" in u.text for u in self.speech.utterances()), 30,
             what="the first turn screen spoken")
        first = len(self.speech.utterances())
        time.sleep(MINUTE)
        said = [u.text for u in self.speech.utterances()[first:]]
        if os.environ.get("ORCA_SAID"):
            with open(os.environ["ORCA_SAID"], "a") as out:
                out.write(f"== {self.id()}: {len(said)} utterances in {MINUTE} s\n")
                out.writelines(s + "\n" for s in said)
        countdowns = [s for s in said if COUNTDOWN_SPOKEN.search(s)]
        self.assertLessEqual(len(countdowns), 2, countdowns[:10])


if __name__ == "__main__":
    run_in_private_session()
    become_subreaper()
    unittest.main(argv=sys.argv[:1] + sys.argv[1:], verbosity=2)
