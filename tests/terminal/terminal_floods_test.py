"""A terminal that floods the game or stops taking its output: a paste of
megabytes at the command entry, a terminal whose reader stalls (a frozen
SSH link). The countdown goes on while the keys are read, and a stop signal
ends the game at once in both."""

import fcntl
import os
import pty
import select
import signal
import struct
import subprocess
import termios
import time
import unittest

from e2e_support import countdown, echo, halted_countdown
from terminal_support import TerminalGameTest, main
from xvfb_harness import TIME_SCALE, poll

PASTE_BYTES = 2_000_000


class FloodTests(TerminalGameTest):
    def paste(self, game, last=""):
        path = os.path.join(self.server.folder, "paste")
        with open(path, "w") as file:
            file.write("a" * PASTE_BYTES + last)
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

    def test_the_loops_own_keys_typed_behind_a_long_paste(self):
        # The flood is skimmed, and Break, Pause and Ctrl+Z in it are kept.
        def ends(game):
            self.assertEndsRestored(game, within=1)

        def halts(game):
            halted_countdown(game)
            game.keys("x")  # the key that ends the pause, and only that
            shown = countdown(game.screen())
            game.wait_for(lambda s: countdown(s) not in (None, shown), "the countdown again")

        def stops(game):
            game.wait_screen(lambda s: any("Stopped" in line for line in s.lines()),
                             what="the shell's word that the game stopped")

        # Each as the paste's last byte, so that it comes among the flood's
        # last bytes, which are skimmed, rather than on its own after them.
        for name, key, then in (("Ctrl+C", "\x03", ends), ("Ctrl+S", "\x13", halts),
                                ("Ctrl+Z", "\x1a", stops)):
            with self.subTest(name):
                game = self.begin()
                self.paste(game, last=key)
                then(game)
                game.kill()

    def test_a_terminal_that_stops_reading(self):
        # The tmux server stopped reads nothing of the pane; redraws after
        # resizes fill the pty's buffers in a moment.
        game = self.begin()
        tmux = int(self.server.run("display", "-p", "#{pid}").strip())
        # The pane's pty, opened only to see when it takes no more.
        pane = os.open(game.pane_format("#{pane_tty}"), os.O_WRONLY | os.O_NOCTTY | os.O_NONBLOCK)
        self.addCleanup(os.close, pane)

        def held():
            game.signal(signal.SIGWINCH)
            time.sleep(0.01)
            return not select.select([], [pane], [], 0)[1]
        os.kill(tmux, signal.SIGSTOP)
        try:
            poll(held, 10 * TIME_SCALE, interval=0, what="the pane's pty to fill")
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
        # Once it reads again the terminal gets its normal screen and cursor
        # back: what was never drawn is dropped, the restore never.
        deadline = time.monotonic() + 5 * TIME_SCALE
        while game.restored() != (True, True, True) and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertRestored(game)

    def test_ctrl_c_in_a_terminal_that_holds_its_output(self):
        # As the console's Hold key or XOFF: the terminal takes keys but shows
        # nothing. A pty of the test's own, whose output is read only after
        # the game has ended; the last of each mode's sequences decides.
        main_end, other_end = pty.openpty()
        self.addCleanup(os.close, main_end)
        fcntl.ioctl(other_end, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 80, 0, 0))
        before = termios.tcgetattr(other_end)
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        env.update(TERM="xterm-256color", LANG="C.UTF-8")
        game = subprocess.Popen([os.environ["GAME"], "--terminal"], stdin=other_end,
                                stdout=other_end, stderr=subprocess.PIPE, env=env,
                                start_new_session=True)
        self.addCleanup(lambda: game.poll() is None and game.kill())
        # Until the game has the terminal in its own modes, a resize causes no
        # redraw and a Ctrl+C is the line discipline's, not the game's; a
        # loaded machine can start the game late.
        poll(lambda: not termios.tcgetattr(other_end)[3] & termios.ICANON, 10 * TIME_SCALE,
             what="the game to take the terminal")
        # Redraws from scratch, until the pty takes no more. A set number of
        # resizes is not enough: a game held off the processor takes several
        # as one redraw, and two dozen fill the pty only just.
        def held():
            game.send_signal(signal.SIGWINCH)
            time.sleep(0.01)
            return not select.select([], [other_end], [], 0)[1]
        poll(held, 10 * TIME_SCALE, interval=0, what="the pty to fill")
        os.write(main_end, b"\x03")
        code = game.wait(timeout=5 * TIME_SCALE)
        after = termios.tcgetattr(other_end)
        os.close(other_end)
        shown = b""
        while select.select([main_end], [], [], 2 * TIME_SCALE)[0]:
            try:
                part = os.read(main_end, 65536)
            except OSError:  # EIO: every writer has closed it
                break
            if not part:
                break
            shown += part
        self.assertEqual((code, game.stderr.read()), (0, b""))
        self.assertEqual(after, before, "the shell's modes")
        self.assertGreater(len(shown), 16384, "the terminal's output was not held")

        def last(on, off):
            sequences = [tput(on), tput(off)]
            return max(sequences, key=shown.rfind) if any(s in shown for s in sequences) else None

        self.assertEqual(last("smcup", "rmcup"), tput("rmcup"), "alternate screen left")
        self.assertEqual(last("civis", "cnorm"), tput("cnorm"), "cursor shown")


def tput(capability):
    return subprocess.run(["tput", "-T", "xterm-256color", capability], check=True,
                          capture_output=True).stdout


if __name__ == "__main__":
    main()
