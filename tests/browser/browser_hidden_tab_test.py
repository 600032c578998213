"""A hidden tab: the countdown is a clock reading, so it runs on while the
browser throttles the page's timers; shown again, the screen is current at
once, and a time-out that fell due meanwhile ends the game then."""

import time
import unittest

from browser_support import BrowserGameTest, main
from e2e_support import END_PROMPT, TIMED_OUT, faketime_env, lines_rows, rows_of, seconds_left


class HiddenTabTests(BrowserGameTest):
    def hide_for(self, game, seconds):
        """Another tab in front for seconds; returns the time the game's tab
        was shown again, and checks that it was hidden meanwhile."""
        game.script("""window.seen = [];
            document.addEventListener('visibilitychange',
                                      () => seen.push(document.visibilityState));""")
        # The harness's focus emulation would keep the page shown as well.
        self.browser.cdp("Emulation.setFocusEmulationEnabled", enabled=False)
        other = self.browser.cdp("Target.createTarget", url="about:blank")["targetId"]
        self.browser.cdp("Target.activateTarget", targetId=other)
        time.sleep(seconds)
        self.browser.cdp("Target.closeTarget", targetId=other)
        self.browser.cdp("Page.bringToFront")
        self.browser.cdp("Emulation.setFocusEmulationEnabled", enabled=True)
        back = time.monotonic()
        self.assertEqual(game.script("return seen")[:1], ["hidden"])
        return back

    def test_twenty_seconds_hidden_at_the_entry(self):
        game = self.begin()
        before, at = seconds_left(game.screen()), time.monotonic()
        back = self.hide_for(game, 20)
        screen = game.wait_screen(lambda s: seconds_left(s) < before - 19.5, timeout=0.5,
                                  what="the countdown current again")
        elapsed = time.monotonic() - at
        self.assertLess(time.monotonic() - back, 0.5, "not current within a pass or two")
        self.assertAlmostEqual(seconds_left(screen), before - elapsed, delta=1.0)
        game.assert_running()

    def test_a_time_out_due_while_hidden_ends_the_game_when_shown(self):
        game = self.begin(env=faketime_env(60))  # ten minutes in ten seconds
        self.hide_for(game, 12)
        screen = game.wait_screen(lambda s: s.row(30) == END_PROMPT, timeout=1,
                                  what="the time-out's screen")
        self.assertEqual(rows_of(screen), lines_rows(TIMED_OUT, END_PROMPT))


if __name__ == "__main__":
    main()
