"""Every way the player stops a program from outside: the close box, Break and
Ctrl+Scroll Lock, at a key wait, in a LimitRate loop and during a pause. Each
ends the process with code 0 within a few hundred milliseconds, silently."""

import unittest

from xvfb_harness import WindowTest, wait_halted

QUICK = 0.5  # seconds from the stop to the process's exit


class StopTests(WindowTest):
    def ready(self, program, pause):
        console = self.start(program)
        first_row = {"key_wait": "WAITING", "rate_loop": "RATE LOOP", "key_viewer": "KEYS 0"}
        console.wait_screen(lambda s: s.row(1) == first_row[program], what=program)
        if pause:
            console.keys("Pause")
            wait_halted(console)
        return console

    def test_every_stop_ends_at_once_with_code_0(self):
        stops = {
            "close box": lambda console: console.close_box(),
            "Break": lambda console: console.keys("Break"),
            "Ctrl+Scroll Lock": lambda console: console.keys("ctrl+Scroll_Lock"),
        }
        places = [("key_wait", False), ("rate_loop", False), ("key_viewer", True)]
        for program, pause in places:
            for stop_name, stop in stops.items():
                with self.subTest(program=program, paused=pause, stop=stop_name):
                    console = self.ready(program, pause)
                    stop(console)
                    self.assertEndsCleanly(console, within=QUICK)


if __name__ == "__main__":
    unittest.main()
