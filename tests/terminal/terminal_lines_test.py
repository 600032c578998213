"""The line mode on a real pseudo-terminal, every byte the game writes read
back: plain lines and nothing else (no escape sequence at all: no cursor
addressing, no colours, no screen of its own), each screen once, a place as
its description and its exits in words, the typed line echoed as typed and
taken back with Backspace, the time left on F2 and nothing at the entry
unasked; Pause told; the way out gives the terminal its modes back, exit 0."""

import os
import select
import signal
import struct
import termios
import fcntl
import time
import unittest

from tmux_harness import TerminalProgram, TmuxServer
from xvfb_harness import poll

GAME = os.environ["GAME"]
SCALE = float(os.environ.get("WINDOW_TEST_TIME_SCALE", "1"))
F2 = b"\x1bOQ"  # as xterm and VTE send it


class LinesGame:
    def __init__(self, argv=(GAME, "--lines")):
        self.pid, self.master = os.forkpty()
        if self.pid == 0:
            env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
            env.update(TERM="xterm-256color", LANG="C.UTF-8")
            os.execve(argv[0], list(argv), env)
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 60, 0, 0))
        self.modes = termios.tcgetattr(self.master)
        self.out = b""

    def read_for(self, seconds):
        got, until = b"", time.monotonic() + seconds
        while (left := until - time.monotonic()) > 0:
            if select.select([self.master], [], [], left)[0]:
                try:
                    chunk = os.read(self.master, 65536)
                except OSError:  # the game has ended
                    break
                if not chunk:
                    break
                got += chunk
        self.out += got
        return got

    def until(self, text, timeout=5):
        """What came from now up to and including text."""
        start, limit = len(self.out), time.monotonic() + timeout * SCALE
        while text not in self.out[start:]:
            if time.monotonic() > limit:
                raise AssertionError(f"no {text!r} within {timeout} s; got {self.out[start:]!r}")
            self.read_for(0.05)
        return self.out[start:]

    def send(self, data, settle=0.15):
        for byte in data:
            os.write(self.master, bytes([byte]) if isinstance(byte, int) else byte)
            time.sleep(0.03)
        time.sleep(settle)

    def command(self, text):
        """A command typed and entered: what came until the next prompt."""
        self.send(text.encode())
        start = len(self.out)
        os.write(self.master, b"\r")
        self.until(b"\r\n> ")
        return self.out[start:]

    def exit_code(self, timeout=5):
        limit = time.monotonic() + timeout * SCALE
        while time.monotonic() < limit:
            self.read_for(0.05)
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                return os.waitstatus_to_exitcode(status)
        os.kill(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)
        raise AssertionError("the game did not end")


class LineModeTests(unittest.TestCase):
    def setUp(self):
        self.game = LinesGame()
        self.addCleanup(self.close)

    def close(self):
        if self.game.master < 0:
            return
        try:
            os.kill(self.game.pid, signal.SIGKILL)
            os.waitpid(self.game.pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass
        os.close(self.game.master)
        self.game.master = -1

    def test_a_game_in_plain_lines(self):
        game = self.game
        intro = game.until(b"cursed land.\r\n")
        self.assertIn(b"It was a nice and sunny day.", intro)
        os.write(game.master, b" ")
        first = game.until(b"\r\n> ")
        self.assertIn(b"The sky is growing black.", first)
        self.assertIn(b"Exit: south.\r\n", first)
        self.assertNotIn(b"Morrowvane", first)  # the banner is left out
        game.read_for(1.0)  # the countdown's first reading, at ten minutes

        # At the entry the countdown runs on screen, and nothing is written for it.
        self.assertEqual(game.read_for(3.0), b"")

        # A move that leads nowhere tells the place again; a move tells the next.
        self.assertIn(b"Exit: south.", game.command("n"))
        second = game.command("s")
        self.assertIn(b"Exits: north, east and south.", second)

        # Letters as typed, Backspace as a terminal's own line editing does.
        game.send(b"hx")
        self.assertEqual(game.read_for(0.3), b"HX")
        game.send(b"\x7f")
        self.assertEqual(game.read_for(0.3), b"\b \b")

        # F2: the time left on a line of its own, the typed line written again.
        os.write(game.master, F2)
        said = game.until(b"> H", timeout=0.5)
        self.assertRegex(said, rb"\r\n\d+ minutes? (\d+ seconds? )?left\.\r\n> H$")
        game.send(b"elp\r")
        self.assertIn(b"\r\nHERE ARE SOME BASIC COMMANDS", game.until(b"PRESS ANY KEY...\r\n"))
        game.send(b" ", settle=0.3)  # the help screen takes two keys
        os.write(game.master, b" ")
        self.assertIn(b"Exits: north, east and south.", game.until(b"\r\n> "))

        # Pause (Ctrl+S), and the key that ends it.
        os.write(game.master, b"\x13")
        game.until(b"Paused.")
        os.write(game.master, b"x")
        game.until(b"Going on.")

        os.write(game.master, b"quit\r")
        self.assertIn(b"\r\nPress any key to continue\r\n", game.until(b"continue\r\n"))
        os.write(game.master, b" ")
        self.assertEqual(game.exit_code(), 0)
        self.assertNotIn(b"\x1b", game.out)  # no escape sequence, ever
        self.assertEqual(termios.tcgetattr(game.master)[3], game.modes[3])

    def test_the_error_dialog_and_a_failure(self):
        self.close()
        program = os.environ["TERMINAL_PROGRAM"]
        self.game = game = LinesGame((program, "dialog", "lines"))
        said = game.until(b"(Y/N) ")
        self.assertIn(b"BEFORE\r\n", said)
        self.assertIn(b"Unhandled Error #5\r\n", said)
        os.write(game.master, b"x")  # neither Y nor N: the dialog stays
        self.assertEqual(game.read_for(0.5), b"")
        os.write(game.master, b"y")
        said = game.until(b"(Y/N) ")
        self.assertIn(b"AFTER", said)
        self.assertIn(b"Unhandled Error #9", said)
        os.write(game.master, b"n")
        self.assertEqual(game.exit_code(), 0)
        self.assertEqual(termios.tcgetattr(game.master)[3], game.modes[3])
        self.close()

        self.game = game = LinesGame((program, "fail", "lines"))
        game.until(b"BEFORE")
        os.write(game.master, b" ")
        self.assertEqual(game.exit_code(), 1)
        self.assertIn(b"a failure for the test", game.out)
        self.assertEqual(termios.tcgetattr(game.master)[3], game.modes[3])

    def test_ctrl_c_ends_it_at_once(self):
        game = self.game
        game.until(b"cursed land.\r\n")
        os.write(game.master, b"\x03")
        self.assertEqual(game.exit_code(), 0)
        self.assertNotIn(b"\x1b", game.out)


class SuspendTests(unittest.TestCase):
    def test_ctrl_z_gives_the_shell_its_modes_and_fg_tells_the_screen_again(self):
        server = TmuxServer()
        self.addCleanup(server.close)
        game = TerminalProgram(server, f"{GAME} --lines", columns=80, rows=40)
        self.addCleanup(game.kill)
        text = lambda: "\n".join(game.screen().lines())
        poll(lambda: "cursed land." in text(), 10 * SCALE, what="the introduction")
        game.keys("space")
        poll(lambda: "Exit: south." in text(), 10 * SCALE, what="the first place")
        game.type("ab")
        poll(lambda: "> AB" in text(), 5 * SCALE, what="the typed line")
        game.keys("ctrl+z")
        poll(lambda: "Stopped" in text(), 5 * SCALE, what="the shell's word that the game stopped")
        told = text().count("Exit: south.")
        game.type("fg\n")
        poll(lambda: text().count("Exit: south.") > told, 5 * SCALE,
             what="the place told again after fg")
        poll(lambda: text().rstrip().endswith("> AB"), 5 * SCALE, what="the typed line again")
        game.keys("Break")
        self.assertEqual(game.wait_exit(), 0)
        self.assertTrue(game.restored()[0], "the shell's modes")


if __name__ == "__main__":
    unittest.main()
