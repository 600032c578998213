"""Stops from outside the game, in every phase of it: the window destroyed by
another client (xdotool windowclose) and the signals SIGTERM, SIGINT and
SIGHUP (kill, Ctrl+C in the terminal that started it, logout). Each ends the
process as the close box does: exit code 0, nothing on stderr, at once."""

import os
import signal
import subprocess
import sys
import time
import unittest

from e2e_support import GAME, Game, GameTest
from xvfb_harness import TIME_SCALE

EXIT_WITHIN = 1.0  # seconds from the stop to the process's exit
STUCK_EXIT_WITHIN = 2.0  # the same while the X server does not answer


def window_up(game):
    pass


def introduction(game):
    game.to_intro()


def typing(game):
    game.to_entry()
    game.tap("nor")
    game.wait_for(lambda s: s.row(23) == "> NOR", "the echo")


def help_screen(game):
    game.to_help()


def end_prompt(game):
    game.to_quit_prompt()


def paused(game):
    game.to_entry()
    game.pause_and_hold()


PHASES = [window_up, introduction, typing, help_screen, end_prompt, paused]


def destroy_window(game):
    game.server.run("xdotool", "windowclose", game.window)


def signal_of(number):
    return lambda game: game.process.send_signal(number)


STOPS = {"window destroyed": destroy_window, "SIGTERM": signal_of(signal.SIGTERM),
         "SIGINT": signal_of(signal.SIGINT), "SIGHUP": signal_of(signal.SIGHUP)}


class OutsideStopTests(GameTest):
    def test_every_phase(self):
        exits = []
        for phase in PHASES:
            for name, stop in STOPS.items():
                with self.subTest(phase=phase.__name__, stop=name), self.fresh_game() as game:
                    phase(game)
                    elapsed = self.stop_quietly(game, stop)
                    exits.append(f"{phase.__name__}/{name} {elapsed * 1000:.0f} ms")
                    self.assertLess(elapsed, EXIT_WITHIN * TIME_SCALE)
        print("\nstop to exit: " + ", ".join(exits), file=sys.stderr)

    def test_a_signal_while_the_x_server_is_stopped(self):
        # The window's thread then waits in a round trip to the server, for
        # as long as the server stays stopped; the signal must not.
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=number.name), self.fresh_game() as game:
                game.to_entry()
                self.server.process.send_signal(signal.SIGSTOP)
                try:
                    time.sleep(0.2)
                    elapsed = self.stop_quietly(game, signal_of(number))
                finally:
                    self.server.process.send_signal(signal.SIGCONT)
                self.assertLess(elapsed, STUCK_EXIT_WITHIN * TIME_SCALE)

    def test_signal_before_the_window_exists(self):
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=number.name):
                process = subprocess.Popen([GAME], env=self.server.env, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.PIPE, text=True)
                self.addCleanup(lambda p=process: p.poll() is None and (p.kill(), p.wait()))
                time.sleep(0.05)
                process.send_signal(number)
                stopped = time.monotonic()
                _, stderr = process.communicate(timeout=10)
                self.assertEqual((process.returncode, stderr), (0, ""))
                self.assertLess(time.monotonic() - stopped, EXIT_WITHIN * TIME_SCALE)


if __name__ == "__main__":
    unittest.main()
