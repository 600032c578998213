"""Real X key events through the key viewer: the codes in the key queue
("K code") and the entries of the keyboard buffer ("B bytes")."""

import re
import time
import unittest

from xvfb_harness import WindowTest, passes, wait_halted


def codes(lines):
    return [int(line[2:]) for line in lines if line.startswith("K ")]


def entries(lines):
    return [line[2:] for line in lines if line.startswith("B ")]


class KeyCodeTests(WindowTest):
    def setUp(self):
        super().setUp()
        self.console = self.start("key_viewer")
        self.console.wait_screen(lambda s: s.row(1) == "KEYS 0", what="the key viewer")
        self.clears = 0

    def clear_log(self):
        """F10's release makes the viewer clear its log and count the clear."""
        self.clears += 1
        self.console.keys("F10")
        self.console.wait_screen(lambda s: s.row(1) == f"KEYS {self.clears}",
                                 what=f"clear {self.clears}")

    def read_codes(self, count):
        """The log once it holds count codes, and a moment after, so extras show."""
        self.console.wait_lines(lambda lines: len(codes(lines)) >= count,
                                what=f"{count} codes")
        time.sleep(0.1)
        lines = self.console.screen().lines()
        return lines[1:] if lines[0].startswith("KEYS") else lines

    def test_real_keys_give_their_codes(self):
        # (keys sent, codes in the key queue, keyboard buffer entries). xdotool
        # lets go of the modifier first: the key's release must still repeat
        # its press's code (-65 after Shift is up, not -97).
        cases = [
            (["a"], [97, -97], ["97"]),
            (["shift+a"], [100304, 65, -100304, -65], ["65"]),
            (["Caps_Lock", "a", "Caps_Lock"],
             [100301, -100301, 65, -65, 100301, -100301], ["65"]),
            (["Shift_L"], [100304, -100304], []),
            (["ctrl+a"], [100306, 97, -100306, -97], None),
            (["ctrl+h"], [100306, 104, -100306, -104], None),
            (["ctrl+Return"], [100306, 13, -100306, -13], None),
            (["Scroll_Lock", "Scroll_Lock"], [100302, -100302, 100302, -100302], []),
            (["F1", "F11", "F12"], [0x3B00, -0x3B00, 0x8500, -0x8500, 0x8600, -0x8600],
             ["0,59", "0,133", "0,134"]),
            (["Up", "Left", "Home", "Delete"],
             [0x4800, -0x4800, 0x4B00, -0x4B00, 0x4700, -0x4700, 0x5300, -0x5300],
             ["0,72", "0,75", "0,71", "0,83"]),
            (["KP_Home", "KP_Up"], [0x4700, -0x4700, 0x4800, -0x4800], ["0,71", "0,72"]),
            (["KP_Enter", "KP_Add", "KP_Multiply"], [13, -13, 43, -43, 42, -42], None),
            (["Tab", "BackSpace", "Escape", "space"],
             [9, -9, 8, -8, 27, -27, 32, -32], ["9", "8", "27", "32"]),
            (["alt+Return"], [100308, -100308, -13], []),
        ]
        for keys, want_codes, want_entries in cases:
            with self.subTest(keys=keys):
                self.clear_log()
                self.console.keys(*keys)
                lines = self.read_codes(len(want_codes))
                self.assertEqual(codes(lines), want_codes)
                if want_entries is not None:
                    self.assertEqual(entries(lines), want_entries)

    def test_characters_outside_latin_1_are_no_characters(self):
        """The code page cannot show them: no character code and no keyboard
        buffer entry, never the Latin letter printed on the key."""
        cases = [
            ("AltGr+e on a German layout (the euro sign)", ["-layout", "de"], [],
             ["ISO_Level3_Shift+e"]),
            ("AltGr+b on a German layout", ["-layout", "de"], [], ["ISO_Level3_Shift+b"]),
            ("a Cyrillic letter on a us,ru layout", ["-layout", "us,ru", "-option",
                                                     "grp:caps_toggle"],
             ["Caps_Lock"], ["Cyrillic_yeru"]),
        ]
        for name, layout, switch, keys in cases:
            with self.subTest(name):
                self.console.server.run("setxkbmap", *layout)
                if switch:
                    self.console.keys(*switch)
                self.clear_log()
                self.console.keys(*keys)
                lines = self.read_codes(2)
                self.assertEqual(entries(lines), [])
                self.assertFalse([code for code in codes(lines) if 0 < abs(code) < 256], lines)
                self.console.server.run("setxkbmap", "-layout", "us", "-option", "")

    def test_altgr_enter_stays_swallowed_after_a_mapping_change(self):
        """xmodmap or setxkbmap mid-game may give AltGr another modifier: the
        Alt mask follows it, so AltGr+Enter still adds no 13."""
        changes = [
            ("xmodmap: AltGr moved to mod3",
             ["xmodmap", "-e", "clear mod3", "-e", "clear mod5", "-e",
              "add mod3 = ISO_Level3_Shift"]),
            ("setxkbmap: a German layout", ["setxkbmap", "-layout", "de"]),
            # Without Mode_switch beside it, only AltGr's own keysym names mod5.
            ("xmodmap: AltGr alone on mod5",
             ["xmodmap", "-e", "clear mod3", "-e", "clear mod5", "-e",
              "add mod5 = ISO_Level3_Shift"]),
        ]
        for name, change in changes:
            with self.subTest(name):
                self.console.server.run(*change)
                time.sleep(0.2)  # the mapping change reaches the program
                self.clear_log()
                self.console.keys("ISO_Level3_Shift+Return")
                lines = self.read_codes(3)
                self.assertNotIn(13, codes(lines), lines)
                self.assertIn(-13, codes(lines), lines)

    def test_keypad_digits_with_num_lock_on(self):
        # xdotool holds Num Lock around each keypad digit it types.
        self.console.keys("KP_7", "KP_Decimal")
        lines = self.read_codes(8)
        self.assertEqual(codes(lines), [100300, 55, -100300, -55, 100300, 46, -100300, -46])
        self.assertEqual(entries(lines), ["55", "46"])

    def test_a_held_key_repeats_its_press_and_releases_once(self):
        self.server.run("xset", "r", "rate", "100", "40")
        self.console.key_down("b")
        time.sleep(0.4)
        self.console.key_up("b")
        self.console.wait_lines(lambda lines: -98 in codes(lines))
        got = codes(self.read_codes(0))
        self.assertGreaterEqual(got.count(98), 3, got)
        self.assertEqual(got.count(-98), 1)
        self.assertEqual(got[-1], -98)

    def test_a_ctrl_released_elsewhere_does_not_stay_down(self):
        # Ctrl+Scroll Lock is Break: a Ctrl still held in our books would stop the program.
        self.console.key_down("Control_L")
        self.assertEqual(codes(self.read_codes(1)), [100306])
        root = re.search(r"Window id: (0x[0-9a-f]+)", self.server.run("xwininfo", "-root")).group(1)
        # With the focus on the root, keys go to the window under the pointer.
        self.server.run("xdotool", "mousemove", "1000", "750")
        self.console.focus(root)
        self.console.key_up("Control_L")
        self.console.focus()
        self.console.keys("Scroll_Lock", "x")
        lines = self.read_codes(5)
        self.assertEqual(codes(lines), [100306, 100302, -100302, 120, -120])
        self.console.assert_running()


class KeysAtStartTests(WindowTest):
    def test_a_modifier_down_at_start_never_reaches_the_stores(self):
        self.server.run("xdotool", "keydown", "Shift_L")
        console = self.start("key_viewer")
        console.wait_screen(lambda s: s.row(1) == "KEYS 0", what="the key viewer")
        console.key_up("Shift_L")
        console.keys("c")
        lines = console.wait_lines(lambda lines: -99 in codes(lines))
        self.assertEqual(codes(lines), [99, -99])


class UnansweredKeyTests(WindowTest):
    def test_a_key_its_listener_never_answers_goes_on_when_due(self):
        # A still screen, and a listener (a stuck screen reader's) that never
        # answers: nothing else wakes the window's loop, which must hand the
        # key on by itself once it is due, a fraction of a second later.
        console = self.start("key_wait", ["unanswered"])
        console.wait_screen(lambda s: s.row(1) == "WAITING", what="the program")
        for presses in (1, 2):
            console.keys("a")
            console.wait_screen(lambda s: s.row(presses + 1) == f"GOT {presses}", timeout=3,
                                what=f"key {presses} shown")


class PauseTests(WindowTest):
    def test_pause_halts_the_game_and_the_resuming_key_is_swallowed(self):
        console = self.start("key_viewer")
        console.wait_screen(lambda s: (passes(s) or 0) > 3, what="passes")
        console.keys("Pause")
        halted = wait_halted(console)
        time.sleep(0.3)
        self.assertEqual(passes(console.screen()), halted, "passes went on while paused")
        console.keys("x")
        console.wait_screen(lambda s: passes(s) > halted, what="passes again")
        console.keys("y")
        lines = console.wait_lines(lambda lines: -121 in codes(lines))
        self.assertEqual(codes(lines), [-100400, -120, 121, -121])
        self.assertEqual(entries(lines), ["121"])


if __name__ == "__main__":
    unittest.main()
