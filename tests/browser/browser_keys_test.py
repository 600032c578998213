"""Key events through the page's DOM, read back in the key viewer: the codes
in the key queue ("K code") and the keyboard buffer's entries ("B bytes"),
releases included, as the window gives them for the same keys."""

import time
import unittest

from browser_harness import BrowserTest
from xvfb_harness import passes, poll


def codes(lines):
    return [int(line[2:]) for line in lines if line.startswith("K ")]


def entries(lines):
    return [line[2:] for line in lines if line.startswith("B ")]


def synthetic_key(page, code, key, ctrl=False, shift=False):
    """A keydown made in the page (the browser acts on no such event): whether
    the page kept it from the browser (defaultPrevented)."""
    return page.script("""
        const event = new KeyboardEvent('keydown', {code: arguments[0], key: arguments[1],
            ctrlKey: arguments[2], shiftKey: arguments[3], bubbles: true, cancelable: true});
        document.getElementById('command').dispatchEvent(event);
        return event.defaultPrevented;""", code, key, ctrl, shift)


class KeyViewerTest(BrowserTest):
    def setUp(self):
        super().setUp()
        self.page = self.open_page("test-sites/key_viewer")
        self.page.wait_screen(lambda s: s.row(1) == "KEYS 0", what="the key viewer")
        self.clears = 0

    def clear_log(self):
        """F10's release makes the viewer clear its log and count the clear."""
        self.clears += 1
        self.page.keys("F10")
        self.page.wait_screen(lambda s: s.row(1) == f"KEYS {self.clears}",
                              what=f"clear {self.clears}")

    def read_codes(self, count):
        self.page.wait_lines(lambda lines: len(codes(lines)) >= count, what=f"{count} codes")
        time.sleep(0.1)  # and a moment more, so that extras show
        lines = self.page.screen().lines()
        return lines[1:] if lines[0].startswith("KEYS") else lines


class KeyCodeTests(KeyViewerTest):
    def test_keys_give_the_windows_codes(self):
        # (keys sent, codes in the key queue, keyboard buffer entries); the
        # modifier is let go first, and the release still repeats its press.
        cases = [
            (["a"], [97, -97], ["97"]),
            (["shift+a"], [100304, 65, -100304, -65], ["65"]),
            (["ctrl+a"], [100306, -100306], []),  # Ctrl+A is the browser's
            (["Shift_L"], [100304, -100304], []),
            (["Scroll_Lock"], [100302, -100302], []),
            (["F1", "F12"], [0x3B00, -0x3B00, 0x8600, -0x8600], ["0,59", "0,134"]),
            (["Up", "Left", "Home", "Delete"],
             [0x4800, -0x4800, 0x4B00, -0x4B00, 0x4700, -0x4700, 0x5300, -0x5300],
             ["0,72", "0,75", "0,71", "0,83"]),
            (["KP_Home", "KP_7", "KP_Enter"], [0x4700, -0x4700, 55, -55, 13, -13],
             ["0,71", "55", "13"]),
            (["BackSpace", "Escape", "space"],
             [8, -8, 27, -27, 32, -32], ["8", "27", "32"]),
            (["alt+Return"], [100308, -100308, -13], []),  # Alt+Enter swallowed
        ]
        for keys, want_codes, want_entries in cases:
            with self.subTest(keys=keys):
                self.clear_log()
                self.page.keys(*keys)
                lines = self.read_codes(len(want_codes))
                self.assertEqual(codes(lines), want_codes)
                if want_entries is not None:
                    self.assertEqual(entries(lines), want_entries)

    def test_the_browsers_own_keys_stay_the_browsers(self):
        # Every combination with Ctrl, Alt or Meta but the game's own, and Tab.
        kept = [("KeyW", "w", True, False), ("KeyT", "t", True, False),
                ("KeyL", "l", True, False), ("F5", "F5", False, False),
                ("F11", "F11", False, False), ("KeyI", "I", True, True),
                ("KeyR", "r", True, False), ("KeyF", "f", True, False),
                ("Equal", "+", True, True), ("Minus", "-", True, False),
                ("Digit0", "0", True, False), ("Backspace", "Backspace", True, False),
                ("Tab", "Tab", False, False), ("Tab", "Tab", False, True)]
        for key in kept:
            with self.subTest(key=key):
                self.assertFalse(synthetic_key(self.page, *key), "kept from the browser")
        # Keys of the game are kept from the page: no scrolling, no search.
        for key in [("Space", " ", False, False), ("ArrowDown", "ArrowDown", False, False),
                    ("Slash", "/", False, False)]:
            with self.subTest(key=key):
                self.assertTrue(synthetic_key(self.page, *key), "left to the browser")
        self.page.keys("x")
        lines = self.read_codes(2)
        self.assertEqual(codes(lines)[-2:], [120, -120])
        self.assertNotIn(119, codes(lines))  # no W, T, L, I nor F5 reached the game
        self.assertNotIn(0x3F00, codes(lines))

    def test_losing_the_focus_releases_held_keys(self):
        # Ctrl+Scroll Lock is Break: a Ctrl still held in the game's books
        # after the focus went would stop it.
        self.clear_log()
        self.page.key_down("Control_L")
        self.assertEqual(codes(self.read_codes(1)), [100306])
        self.page.script("document.getElementById('command').blur()")
        self.assertEqual(codes(self.read_codes(2)), [100306, -100306])
        self.page.key_up("Control_L")  # lands nowhere: the field has no focus
        self.page.script("document.getElementById('screen').dispatchEvent("
                         "new MouseEvent('mousedown', {bubbles: true}))")
        poll(lambda: self.page.script("return document.activeElement.id") == "command", 5,
             what="the field focused by a click on the canvas")
        self.page.keys("Scroll_Lock", "x")
        lines = self.read_codes(6)
        self.assertEqual(codes(lines), [100306, -100306, 100302, -100302, 120, -120])
        self.page.assert_running()


class PauseAndBreakTests(KeyViewerTest):
    def wait_halted(self):
        def still():
            before = passes(self.page.screen())
            time.sleep(0.1)
            return before if before is not None and passes(self.page.screen()) == before else None
        return poll(still, 5, what="the passes to stand still")

    def test_pause_halts_and_the_resuming_key_is_swallowed(self):
        self.page.wait_screen(lambda s: (passes(s) or 0) > 3, what="passes")
        self.page.keys("Pause")
        halted = self.wait_halted()
        time.sleep(0.3)
        self.assertEqual(passes(self.page.screen()), halted, "passes went on while paused")
        self.page.keys("x")
        self.page.wait_screen(lambda s: passes(s) > halted, what="passes again")
        self.page.keys("y")
        lines = self.page.wait_lines(lambda lines: -121 in codes(lines))
        self.assertEqual(codes(lines), [-100400, -120, 121, -121])

    def test_break_ends_the_program_even_while_paused(self):
        for keys in (["ctrl+Pause"], ["Pause", "ctrl+shift+BackSpace"]):
            with self.subTest(keys=keys):
                page = self.open_page("test-sites/key_viewer")
                page.wait_screen(lambda s: s.row(1) == "KEYS 0", what="the key viewer")
                page.keys(*keys)
                self.assertEqual(page.wait_exit(timeout=5), 0)
                self.assertEqual(page.errors(), [])


if __name__ == "__main__":
    unittest.main()
