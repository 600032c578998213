"""EndProgram through the real window: the prompt on row 30 in the colours in
force, keys from before the prompt drained, and a clean exit on the next key."""

import time
import unittest

from xvfb_harness import WindowTest

PROMPT = "Press any key to continue"


class EndProgramTests(WindowTest):
    def test_prompt_drain_and_exit(self):
        console = self.start("end_program")
        console.wait_screen(lambda s: s.row(1) == "THE END IS NEAR", what="the text")
        console.keys("a")  # ends the program's own wait; stays in the keyboard buffer
        screen = console.wait_screen(lambda s: s.row(30) == PROMPT, what="the prompt")
        self.assertEqual(screen.text_colours(30), (2, 0))
        self.assertEqual(screen.row(1), "THE END IS NEAR")
        console.keys("Shift_L", "Caps_Lock", "Caps_Lock")  # no character: no end
        time.sleep(0.3)
        console.assert_running()
        console.keys("b")
        self.assertEndsCleanly(console, within=0.5)


if __name__ == "__main__":
    unittest.main()
