"""The error dialog: its caption and text, Yes and No with keys and mouse, on
screens of 24 and of 15 or 16 bits, the dialog destroyed by another client,
and a stop that arrives while it waits."""

import unittest

from xvfb_harness import Console, WindowTest, XServer, first

QUICK = 0.5


class DialogTests(WindowTest):
    def open_dialog(self, console, code):
        window = console.find_window(f"^Unhandled Error #{code}$")
        return window, console.wait_screen(lambda s: "  Continue?" in s.lines(), window=window,
                                           what="the dialog's text")

    def answer(self, console, window, screen, button, by):
        if by == "key":
            console.focus(window)
            console.keys(button[0].lower())
            return
        row = first((n for n, text in screen.rows.items() if button in text),
                    f"row with the button {button!r}: {screen.lines()}")
        column = screen.row(row).index(button) + 1
        self.server.run("xdotool", "mousemove", "--window", window,
                        str(column * 8 + 4), str(row * 16 - 8), "click", "1")

    def test_yes_goes_on_after_each_error(self):
        for by in ("key", "mouse"):
            with self.subTest(by=by):
                console = self.start("error_program")
                window, screen = self.open_dialog(console, 5)
                self.assertEqual([line.strip() for line in screen.lines()[:3]],
                                 ["Line:7", "Illegal function call", "Continue?"])
                self.assertIn("Yes", screen.lines()[3])
                self.assertIn("No", screen.lines()[3])
                self.answer(console, window, screen, "Yes", by)
                console.focus()
                window, screen = self.open_dialog(console, 9)
                self.assertEqual([line.strip() for line in screen.lines()[:2]],
                                 ["Line:9", "Subscript out of range"])
                self.answer(console, window, screen, "Yes", by)
                lines = console.wait_lines(lambda lines: "AFTER SECOND" in lines)
                self.assertEqual(lines, ["BEFORE", "AFTER FIRST", "AFTER SECOND"])
                console.close_box()
                self.assertEndsCleanly(console, within=QUICK)

    def test_no_stops_the_program(self):
        for by in ("key", "mouse"):
            with self.subTest(by=by):
                console = self.start("error_program")
                window, screen = self.open_dialog(console, 5)
                self.answer(console, window, screen, "No", by)
                self.assertEndsCleanly(console, within=QUICK)

    def test_the_dialog_at_each_screen_depth(self):
        """Drawn at the screen's depth, its text readable, its Yes answered."""
        for depth in (15, 16, 24):
            with self.subTest(depth=depth), XServer(["-screen", "0", f"1024x768x{depth}"]) as server:
                console = Console(server, "error_program")
                try:
                    window, screen = self.open_dialog(console, 5)
                    self.assertEqual(screen.lines()[1].strip(), "Illegal function call")
                    self.answer(console, window, screen, "Yes", "key")
                    console.focus()
                    self.open_dialog(console, 9)
                    console.close_box()
                    self.assertEndsCleanly(console, within=QUICK)
                finally:
                    console.kill()

    def test_the_dialog_destroyed_or_its_connection_killed_is_no(self):
        # windowclose destroys the dialog's window; xkill closes its connection.
        for how in (["xdotool", "windowclose"], ["xkill", "-id"]):
            with self.subTest(how=how[0]):
                console = self.start("error_program")
                window, _ = self.open_dialog(console, 5)
                self.server.run(*how, window)
                self.assertEndsCleanly(console, within=QUICK)

    def test_the_close_box_ends_a_waiting_dialog(self):
        console = self.start("error_program")
        self.open_dialog(console, 5)
        console.close_box()
        self.assertEndsCleanly(console, within=QUICK)


if __name__ == "__main__":
    unittest.main()
