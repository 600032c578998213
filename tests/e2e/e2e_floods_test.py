"""Floods of real key events: thousands while the game is paused or waiting,
and a line far longer than the prompt row typed and erased. The game neither
crashes nor hangs, keeps the newest key codes, and answers afterwards."""

import time
import unittest

from e2e_support import (INVENTORY, GameTest, lines_rows, rows_of, shows_turn, turn_rows)

LINE = ("the quick brown fox jumps over the lazy dog " * 7)[:300]


def echo_of(screen):
    """What place 1's entry echoes: after "> " on row 23, or from row 24 on."""
    first = screen.row(23)
    if first != ">":
        return first[2:]
    return "".join(screen.row(row).ljust(80) for row in range(24, 30)).rstrip(" ")


def flood(game, *keys):
    """Sends the key taps as fast as xdotool can, far faster than 30 a second."""
    game.server.run("xdotool", "key", "--delay", "0", *keys)


class FloodTests(GameTest):
    def wait_still(self, game):
        """A screenshot that two more, 150 ms apart, repeat: a halted game."""
        def still():
            first = game.screen()
            for _ in range(2):
                time.sleep(0.15)
                if rows_of(game.screen()) != rows_of(first):
                    return None
            return first
        screen = None
        give_up = time.monotonic() + 5
        while screen is None:
            self.assertLess(time.monotonic(), give_up, "the game did not halt")
            screen = still()
        return screen

    def test_a_flood_after_pause_leaves_the_newest_codes_in_the_queue(self):
        game = self.begin()
        game.keys("Pause")
        self.wait_still(game)
        # "x" ends the pause and is swallowed. Then 2000 codes of a's and 9000
        # of b's come in a few seconds, while the entry takes 30 a second: the
        # queue, 8191 codes at most, drops its oldest, so once the flood is in
        # only b's are left, and no a is echoed any more.
        flood(game, "x", *["a"] * 1000, *["b"] * 4500)
        first = game.wait_screen(lambda s: echo_of(s).endswith("B"), what="B echoed")
        time.sleep(0.5)
        after = echo_of(game.screen())
        time.sleep(2.5)
        later = echo_of(game.screen())
        self.assertRegex(later, r"^A+B+$")
        self.assertLess(after.count("A"), 1000)
        self.assertEqual(later.count("A"), after.count("A"), "a's echoed after the flood")
        self.assertGreaterEqual(later.count("B") - after.count("B"), 20, "the b's stopped")
        self.assertTrue(shows_turn(first, 1, echo_of(first)))

        # Still at the player's command: Pause halts the echo, a key resumes it
        # without being typed, and Break ends the game cleanly.
        game.keys("Pause")
        halted = echo_of(self.wait_still(game))
        game.keys("y")
        resumed = game.wait_screen(lambda s: len(echo_of(s)) > len(halted) + 5,
                                   what="the echo going on")
        self.assertRegex(echo_of(resumed), r"^A+B+$")
        game.keys("Break")
        self.assertEndsCleanly(game, within=1)

    def test_a_flood_of_modifier_keys_at_a_message_screen(self):
        game = self.begin()
        self.enter(game, 1, "i")
        game.wait_rows(lines_rows(INVENTORY), what="the inventory")
        # Modifier keys alone reach only the key queue, so the screen waits on
        # while 10000 codes overflow the queue.
        flood(game, *["Shift_L", "Control_L"] * 2500)
        self.assertStays(game, lambda s: rows_of(s) == lines_rows(INVENTORY),
                         what="the inventory")
        game.keys("space")
        # The entry throws the queued codes away when it starts: nothing is
        # echoed, and a command typed now is taken at once.
        self.assertTurnScreen(game.wait_turn(1), 1)
        self.walk(game, [("s", 2)])

    def test_a_300_character_line_typed_and_erased(self):
        # Every pass starts from the saved screen: at each moment the screen
        # is the turn screen with some start of the line echoed, from column 3
        # while it fits and from row 24 on once it does not, and nothing else.
        game = self.begin()
        before = rows_of(game.screen())
        game.type(LINE, delay_ms=1)
        typed = self.follow_echo(game, lambda shown: shown == len(LINE), growing=True)
        self.assertTurnScreen(typed, 1, LINE.upper())  # rows 24 to 27 after a bare ">"

        flood(game, *["BackSpace"] * len(LINE))
        erased = self.follow_echo(game, lambda shown: shown == 0, growing=False)
        self.assertTurnScreen(erased, 1)
        after = rows_of(erased)
        before[1] = after[1] = None  # the countdown
        self.assertEqual(after, before)

    def follow_echo(self, game, done, growing):
        """Screenshots until done(length echoed); each must show a start of
        the line, no shorter (or no longer) than the one before, and the
        length must move on at the entry's pace. The last screen."""
        upper = LINE.upper()
        last = 0 if growing else len(LINE)
        moved = time.monotonic()  # a key code a pass: a character every 67 ms
        while True:
            game.assert_running()
            screen = game.screen()
            rows = rows_of(screen)
            rows[1] = None
            # A start ending in a space looks like the one without it.
            shown = [k for k in range(len(LINE) + 1) if rows == turn_rows(1, upper[:k])]
            self.assertTrue(shown and shows_turn(screen, 1, upper[:shown[0]]),
                            f"not a start of the line: {screen.lines()[-8:]}")
            length = shown[-1] if growing else shown[0]
            self.assertTrue(length >= last if growing else length <= last,
                            f"echo went from {last} to {length} characters")
            if length != last:
                last, moved = length, time.monotonic()
            if done(length):
                return screen
            self.assertLess(time.monotonic() - moved, 3, f"echo stuck at {length}")
            time.sleep(0.05)


if __name__ == "__main__":
    unittest.main()
