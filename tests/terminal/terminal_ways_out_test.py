"""Every way out of the game in a terminal gives the terminal back as the
shell gave it (its modes, the normal screen, the cursor) and exits as the
window does: 0, nothing on stderr; a failure is one line and exit 1.
Ctrl+Z gives the terminal back too, and fg draws the game again."""

import os
import signal
import subprocess
import unittest

from e2e_support import END_PROMPT, HELP, lines_rows
from played_games import Quit
from terminal_support import TerminalGameTest, main
from tmux_harness import TerminalProgram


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
                  lambda g: g.signal(signal.SIGTERM))]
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

    def test_no_terminal_to_play_in_is_one_line_and_exit_code_1(self):
        # (arguments, environment, whether stdin is the tmux terminal, the line)
        cases = [(["--terminal"], {}, False,
                  "morrowvane: the terminal view needs a terminal on stdin and stdout\n"),
                 ([], {}, False, 'morrowvane: cannot open the X display "" (DISPLAY is not set)\n'),
                 (["--terminal"], {"TERM": "morrowvane-unknown"}, True,
                  'morrowvane: cannot use the terminal "morrowvane-unknown"\n')]
        for args, env, in_terminal, line in cases:
            with self.subTest(args=args, env=env):
                if in_terminal:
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

    def test_a_failure_is_one_line_and_exit_code_1(self):
        program = TerminalProgram(self.server, os.environ["TERMINAL_PROGRAM"] + " fail")
        self.addCleanup(program.kill)
        program.wait_screen(lambda s: s.row(1) == "BEFORE", what="the program's first line")
        program.keys("x")
        self.assertEqual(program.wait_exit(), 1)
        self.assertEqual(program.stderr_text(), "morrowvane: a failure for the test\n")
        self.assertRestored(program)


if __name__ == "__main__":
    main()
