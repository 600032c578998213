"""A terminal that floods the game or stops taking its output: a paste of
megabytes at the command entry, a terminal whose reader stalls (a frozen
SSH link). The countdown goes on while the keys are read, and a stop signal
ends the game at once in both."""

import os
import signal
import time
import unittest

from e2e_support import countdown, echo
from terminal_support import TerminalGameTest, main
from xvfb_harness import TIME_SCALE

PASTE_BYTES = 2_000_000


class FloodTests(TerminalGameTest):
    def paste(self, game):
        path = os.path.join(self.server.folder, "paste")
        with open(path, "w") as file:
            file.write("a" * PASTE_BYTES)
        self.server.run("load-buffer", path)
        self.server.run("paste-buffer", "-t", game.pane)

    def test_a_long_paste_leaves_the_countdown_running_and_a_signal_ends_it(self):
        game = self.begin()
        self.paste(game)
        shown = countdown(game.screen())
        game.wait_for(lambda s: countdown(s) not in (None, shown), "the countdown during the paste",
                      timeout=2)
        game.signal(signal.SIGTERM)
        self.assertEndsRestored(game, within=1)

    def test_a_break_typed_behind_a_long_paste_ends_the_game_at_once(self):
        game = self.begin()
        self.paste(game)
        game.wait_screen(lambda s: (echo(s) or "").startswith("A"), what="the paste echoed")
        game.keys("C-c")
        self.assertEndsRestored(game, within=1)

    def test_a_terminal_that_stops_reading(self):
        # The tmux server stopped reads nothing of the pane; redraws after
        # resizes fill the pty's buffers in a moment.
        game = self.begin()
        tmux = int(self.server.run("display", "-p", "#{pid}").strip())
        os.kill(tmux, signal.SIGSTOP)
        try:
            for _ in range(60):
                game.signal(signal.SIGWINCH)
                time.sleep(0.01)
            time.sleep(0.3)
            stopped = time.monotonic()
            game.signal(signal.SIGTERM)
            exited = None
            while exited is None and time.monotonic() - stopped < 5:
                exited = game.file("rc")
                time.sleep(0.02)
            elapsed = time.monotonic() - stopped
        finally:
            os.kill(tmux, signal.SIGCONT)
        self.assertEqual(game.wait_exit(), 0, game.stderr_text())
        self.assertLess(elapsed, 1.0 * TIME_SCALE, f"took {elapsed:.2f} s to exit")
        self.assertEqual(game.stderr_text(), "")
        self.assertTrue(game.restored()[0], "the shell's modes")


if __name__ == "__main__":
    main()
