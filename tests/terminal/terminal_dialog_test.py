"""The error dialog in a terminal: the core's dialog drawn over the screen,
its caption above it, answered with Y or N, each error asked on its own;
Ctrl+C while it waits. Its
colours are checked in terminal_colours_test."""

import os
import time
import unittest

from terminal_support import TerminalGameTest, main
from tmux_harness import TerminalProgram
from colours import BLACK, LIGHT_GREY  # tests/support, on the path through the above
from view_harness import first


class DialogTests(TerminalGameTest):
    def start_program(self):
        program = TerminalProgram(self.server, os.environ["TERMINAL_PROGRAM"] + " dialog")
        self.addCleanup(program.kill)
        screen = program.wait_screen(
            lambda s: s.row(1) == "BEFORE" and any("Continue?" in r for r in s.lines()),
            what="the dialog over the program's screen")
        return program, screen

    def test_the_dialog_and_yes(self):
        program, screen = self.start_program()
        lines = [line.strip() for line in screen.lines()]
        self.assertEqual(lines[:5], ["BEFORE", "Unhandled Error #5", "Line:7",
                                     "Illegal function call", "Continue?"])
        buttons = first((n for n in range(1, 31) if "Yes" in screen.row(n)),
                        f"row with the buttons: {screen.lines()}")
        self.assertRegex(screen.row(buttons).strip(), r"^Yes +No$")
        program.keys("y")
        # The second error asks again: the first answer does not answer it.
        second = program.wait_screen(lambda s: any("Line:9" in r for r in s.lines()),
                                     what="the second dialog")
        lines = [line.strip() for line in second.lines()]
        at = lines.index("Line:9")
        self.assertEqual(lines[at - 1:at + 2],
                         ["Unhandled Error #9", "Line:9", "Subscript out of range"])
        time.sleep(0.3)
        self.assertNotIn("AFTER SECOND", program.screen().lines())
        program.keys("y")
        after = program.wait_screen(
            lambda s: s.lines() == ["BEFORE", "AFTER", "AFTER SECOND"], what="AFTER SECOND")
        self.assertEqual(after.cells(2)[0], ("A", LIGHT_GREY, BLACK))
        program.keys("Break")
        self.assertEndsRestored(program, within=1)

    def test_no_and_ctrl_c_stop_the_program(self):
        for key in ("n", "Break"):
            with self.subTest(key=key):
                program, _ = self.start_program()
                program.keys("x")  # neither Y nor N: the dialog stays
                time.sleep(0.3)
                program.assert_running()
                lines = program.screen().lines()
                self.assertTrue(any("Continue?" in r for r in lines), f"no dialog after x: {lines}")
                program.keys(key)
                self.assertEndsRestored(program, within=1)


if __name__ == "__main__":
    main()
