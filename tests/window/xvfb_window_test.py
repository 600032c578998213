"""The window itself: title, size, position, held size, and no display."""

import os
import re
import subprocess
import unittest

from xvfb_harness import BIN, WindowTest, poll


def geometry(server, window):
    info = server.run("xwininfo", "-id", window)
    field = lambda name: int(re.search(name + r":\s+(-?\d+)", info).group(1))
    return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
            field("Width"), field("Height"))


class WindowTests(WindowTest):
    def test_title_size_and_first_screen(self):
        console = self.start("key_viewer")
        self.assertEqual(self.server.run("xdotool", "getwindowname", console.window).strip(),
                         "Untitled")
        screen = console.wait_screen(lambda s: s.row(1) == "KEYS 0", what="KEYS on row 1")
        self.assertEqual((screen.width, screen.height), (640, 480))
        self.assertEqual(screen.text_colours(1), (7, 0))
        self.assertEqual(geometry(self.server, console.window), (0, 0, 640, 480))

    def test_window_options_on_the_command_line_change_nothing(self):
        console = self.start("key_viewer", ["-display", ":987", "-geometry", "200x100+50+50",
                                            "-iconic"])
        console.wait_screen(lambda s: s.row(1) == "KEYS 0", what="KEYS on row 1")
        self.assertEqual(geometry(self.server, console.window), (0, 0, 640, 480))

    def test_resize_is_put_back(self):
        console = self.start("key_viewer")
        console.wait_screen(lambda s: s.row(1) == "KEYS 0", what="KEYS on row 1")
        for width, height in ((800, 600), (320, 200), (640, 481)):
            self.server.run("xdotool", "windowsize", console.window, str(width), str(height))
            poll(lambda: geometry(self.server, console.window)[2:] == (640, 480), 2,
                 what=f"640x480 again after {width}x{height}")
        screen = console.wait_screen(lambda s: s.row(1) == "KEYS 0", what="the page after resizes")
        self.assertEqual((screen.width, screen.height), (640, 480))

    def test_the_window_follows_the_shown_page_and_holds_its_size(self):
        # The initial 80x25 screen is 640x400; the game's screen mode 640x480.
        for program, height in (("initial_screen", 400), ("key_viewer", 480)):
            with self.subTest(program=program):
                console = self.start(program)
                size = (640, height)
                poll(lambda: geometry(self.server, console.window)[2:] == size, 2,
                     what=f"the window at 640x{height}")
                hints = self.server.run("xprop", "-id", console.window, "WM_NORMAL_HINTS")
                self.assertIn(f"program specified minimum size: 640 by {height}", hints)
                self.assertIn(f"program specified maximum size: 640 by {height}", hints)
                self.server.run("xdotool", "windowsize", console.window, "700", "500")
                poll(lambda: geometry(self.server, console.window)[2:] == size, 2,
                     what=f"640x{height} again")
                console.close_box()
                self.assertEndsCleanly(console, within=0.5)


class NoDisplayTests(unittest.TestCase):
    def test_one_clear_line_and_a_failure_exit(self):
        cases = {"DISPLAY unset": None, "no server there": ":987"}
        for what, display in cases.items():
            with self.subTest(what):
                env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
                if display:
                    env["DISPLAY"] = display
                run = subprocess.run([os.path.join(BIN, "key_wait")], env=env,
                                     capture_output=True, text=True, timeout=10)
                self.assertNotEqual(run.returncode, 0)
                lines = run.stderr.splitlines()
                self.assertEqual(len(lines), 1, run.stderr)
                self.assertTrue(lines[0].startswith("morrowvane: cannot open the X display"), lines[0])
                self.assertEqual(run.stdout, "")


if __name__ == "__main__":
    unittest.main()
