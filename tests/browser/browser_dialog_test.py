"""The error dialog in the page: the core's dialog picture with its caption
row over the canvas, answered with Y or N, as in the terminal."""

import unittest

from browser_harness import BrowserTest


class DialogTests(BrowserTest):
    def open_dialog(self, page, code):
        screen = page.wait_screen(lambda s: f"Unhandled Error #{code}" in " ".join(s.lines()),
                                  what=f"the dialog of error {code}")
        lines = [line.strip() for line in screen.lines()]
        return lines[lines.index(f"Unhandled Error #{code}") + 1:]

    def test_y_goes_on_after_each_error_and_n_stops(self):
        page = self.open_page("test-sites/error_program")
        self.assertEqual(self.open_dialog(page, 5)[:3],
                         ["Line:7", "Illegal function call", "Continue?"])
        page.keys("a", "Return")  # neither Yes nor No: the dialog stays
        self.open_dialog(page, 5)
        page.keys("y")
        self.assertEqual(self.open_dialog(page, 9)[:2], ["Line:9", "Subscript out of range"])
        told = page.transcript()
        self.assertTrue(any(text.startswith("Unhandled Error #9. Line:9") for text in told), told)
        page.keys("Y")
        screen = page.wait_screen(lambda s: "AFTER SECOND" in s.lines(), what="the program again")
        self.assertEqual(screen.lines(), ["BEFORE", "AFTER FIRST", "AFTER SECOND"])
        page.assert_running()

        page = self.open_page("test-sites/error_program")
        self.open_dialog(page, 5)
        page.keys("n")
        self.assertEqual(page.wait_exit(), 0)
        self.assertEqual(page.errors(), [])


if __name__ == "__main__":
    unittest.main()
