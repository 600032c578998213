"""Every way out of the game in a terminal gives the terminal back as the
shell gave it (its modes, the normal screen, the cursor) and exits as the
window does: 0, nothing on stderr; a failure is one line and exit 1.
Ctrl+Z gives the terminal back too, and fg draws the game again."""

import os
import pty
import signal
import socket
import subprocess
import time
import unittest

from e2e_support import END_PROMPT, HELP, lines_rows
from played_games import Quit
from terminal_support import TerminalGameTest, main
from tmux_harness import TerminalProgram


def run_in_pty(command, env):
    """Runs command on a pty of its own; (exit code, stderr)."""
    main_end, other_end = pty.openpty()
    try:
        done = subprocess.run(command, stdin=other_end, stdout=other_end, capture_output=False,
                              stderr=subprocess.PIPE, text=True, timeout=10,
                              env={**{k: v for k, v in os.environ.items() if k != "DISPLAY"},
                                   **env})
    finally:
        os.close(other_end)
        os.close(main_end)
    return done.returncode, done.stderr


class WaysOutTests(Quit, TerminalGameTest):
    def test_ctrl_c_and_the_stop_signals(self):
        # Ctrl+C is Break; SIGHUP is what a dropped SSH link sends.
        def at_help(game):
            self.enter(game, 1, "help")
            game.wait_rows(lines_rows(HELP), what="the help screen")

        cases = [("Ctrl+C at the help screen", at_help, lambda g: g.keys("Break")),
                 ("SIGHUP while typing", lambda g: g.type("nor"),
                  lambda g: g.signal(signal.SIGHUP)),
                 ("SIGTERM at the command entry", lambda g: None,
                  lambda g: g.signal(signal.SIGTERM)),
                 ("SIGQUIT at the command entry", lambda g: None,
                  lambda g: g.signal(signal.SIGQUIT))]
        for name, reach, stop in cases:
            with self.subTest(name):
                game = self.begin()
                reach(game)
                stop(game)
                self.assertEndsRestored(game, within=1)

    def test_ctrl_z_gives_the_terminal_back_and_fg_draws_the_game_again(self):
        game = self.begin()
        game.type("ab")
        game.wait_turn(1, "AB")
        game.keys("ctrl+z")
        game.wait_screen(lambda s: any("Stopped" in line for line in s.lines()),
                         what="the shell's word that the game stopped")
        self.assertEqual(game.restored()[1:], (True, True), "(normal screen, cursor shown)")
        game.type("fg\n")
        game.wait_turn(1, "AB")
        game.type("\n")
        game.wait_turn(1)
        game.tap("q\n")
        game.wait_screen(lambda s: s.row(30) == END_PROMPT, what="the end prompt")
        self.assertEndsOnKey(game)
        self.assertRestored(game)

    def test_a_stop_signal_ends_a_suspended_game(self):
        # As the shell's kill %1 does to a stopped job: the signal, then
        # SIGCONT; the game goes on in the background, where taking the
        # terminal back would stop it again with the stop unread.
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=number.name):
                game = self.begin()
                game.keys("ctrl+z")
                game.wait_screen(lambda s: any("Stopped" in line for line in s.lines()),
                                 what="the shell's word that the game stopped")
                game.signal(number)
                os.killpg(os.getpgid(game.pid), signal.SIGCONT)
                self.assertEndsCleanly(game, within=1)
                # The modes the shell finds are its own prompt's: the job ended in the background.
                self.assertEqual(game.restored()[1:], (True, True), "(normal screen, cursor shown)")

    def test_no_terminal_to_play_in_is_one_line_and_exit_code_1(self):
        # (arguments, environment, where stdin is: None, the tmux terminal, or
        # a pty of the test's own for a value a shell's line cannot carry; the line)
        cases = [(["--terminal"], {}, None,
                  "morrowvane: the terminal view needs a terminal on stdin and stdout\n"),
                 ([], {}, None, 'morrowvane: cannot open the X display "" (DISPLAY is not set)\n'),
                 (["--terminal"], {"TERM": "morrowvane-unknown"}, "tmux",
                  'morrowvane: cannot use the terminal "morrowvane-unknown": terminfo has no '
                  'entry for it\n'),
                 (["--terminal"], {"TERM": ""}, "pty",
                  'morrowvane: cannot use the terminal "": TERM is not set\n'),
                 # Its control characters would drive the terminal the line is shown on.
                 (["--terminal"], {"TERM": "vt\x1b[2J\x07\\x"}, "pty",
                  'morrowvane: cannot use the terminal "vt\\x1b[2J\\x07\\x5cx": terminfo has no '
                  'entry for it\n'),
                 # No cursor addressing: every row would run into the next.
                 (["--terminal"], {"TERM": "dumb"}, "tmux",
                  'morrowvane: cannot use the terminal "dumb": it cannot move the cursor\n'),
                 (["--terminal"], {"LINES": "100000", "COLUMNS": "100000"}, "tmux",
                  "morrowvane: cannot use a terminal of 100000x100000, the size COLUMNS and "
                  "LINES give\n")]
        for args, env, stdin, line in cases:
            with self.subTest(args=args, env=env):
                if stdin == "pty":
                    code, stderr = run_in_pty([os.environ["GAME"], *args], env)
                elif stdin == "tmux":
                    game = TerminalProgram(self.server, " ".join([os.environ["GAME"], *args]),
                                           env=env)
                    self.addCleanup(game.kill)
                    code, stderr = game.wait_exit(), game.stderr_text()
                    self.assertRestored(game)
                else:
                    done = subprocess.run([os.environ["GAME"], *args], stdin=subprocess.DEVNULL,
                                          capture_output=True, text=True, timeout=10,
                                          env={k: v for k, v in os.environ.items()
                                               if k != "DISPLAY"})
                    code, stderr = done.returncode, done.stderr
                self.assertEqual((code, stderr), (1, line))

    def test_help_and_version_that_cannot_be_written_exit_1(self):
        for argument in ("--help", "--version"):
            with self.subTest(argument), open("/dev/full", "w") as full:
                done = subprocess.run([os.environ["GAME"], argument], stdout=full,
                                      stderr=subprocess.PIPE, text=True, timeout=10)
                self.assertEqual((done.returncode, done.stderr),
                                 (1, "morrowvane: cannot write to stdout: No space left on device\n"))

    def test_a_display_that_never_answers(self):
        # It takes the connection and says nothing: past the window's
        # start-up deadline the game plays in the terminal, with one line
        # that says why; a stop signal meanwhile ends it at once. Either way
        # nothing is left holding the connection.
        silent = socket.socket()
        silent.bind(("127.0.0.1", 0))
        silent.listen()
        self.addCleanup(silent.close)
        display = f"127.0.0.1:{silent.getsockname()[1] - 6000}"
        for stop in (None, signal.SIGTERM):
            with self.subTest(stop=stop and stop.name):
                game = self.start_game(env={"DISPLAY": display})
                asked, _ = silent.accept()
                self.addCleanup(asked.close)
                if stop:
                    time.sleep(0.5)
                    game.signal(stop)
                    self.assertEndsCleanly(game, within=1)
                else:
                    self.wait_introduction(game)
                    game.keys("Break")
                    self.assertEqual(game.wait_exit(), 0)
                    self.assertRestored(game)
                    self.assertEqual(game.stderr_text(), f'morrowvane: the X display "{display}" '
                                     'did not answer within 5 seconds: playing in the terminal\n')
                asked.settimeout(2)
                while asked.recv(1 << 16):  # the client's greeting, then its end
                    pass

    def test_a_failure_is_one_line_and_exit_code_1(self):
        # Its line in a file, and on the terminal itself: written after the
        # terminal is given back, so it stays on the shell's screen.
        line = "morrowvane: a failure for the test"
        for stderr in ("file", "terminal"):
            with self.subTest(stderr=stderr):
                redirect = " 2>/dev/tty" if stderr == "terminal" else ""
                program = TerminalProgram(self.server,
                                          os.environ["TERMINAL_PROGRAM"] + " fail" + redirect)
                self.addCleanup(program.kill)
                program.wait_screen(lambda s: s.row(1) == "BEFORE", what="the program's first line")
                program.keys("x")
                self.assertEqual(program.wait_exit(), 1)
                self.assertRestored(program)
                if stderr == "file":
                    self.assertEqual(program.stderr_text(), line + "\n")
                else:
                    self.assertIn(line, program.screen().lines())


if __name__ == "__main__":
    main()
