"""The page itself: nothing fetched from another origin, the canvas never
smoothed, only the rows that changed painted, the browser's own keys left to
the browser (Ctrl+Backspace among them, Break only with Shift), no timer
running while the game waits for a key, a warning before a game in progress
is thrown away, and nothing moving when the end's button appears."""

import time

from browser_support import BrowserGame, BrowserGameTest, main
from e2e_support import at_end_prompt, at_intro, echo, seconds_left

GEOMETRY = """const rect = id => { const r = document.getElementById(id).getBoundingClientRect();
                                  return [r.left, r.top, r.width, r.height]; };
              return [rect('screen'), rect('bar'), rect('head')];"""


def leaving_asks(game):
    """Whether the page asks before it is left (its beforeunload handler)."""
    return game.script("""const event = new Event('beforeunload', {cancelable: true});
                          window.dispatchEvent(event); return event.defaultPrevented;""")


class PageTests(BrowserGameTest):
    def test_everything_comes_from_the_site_itself(self):
        game = self.begin()
        origin = game.script("return location.origin")
        fetched = game.script("return performance.getEntriesByType('resource').map(e => e.name)")
        self.assertTrue(any(name.endswith("/morrowvane.wasm") for name in fetched), fetched)
        self.assertEqual([name for name in fetched if not name.startswith(origin + "/")], [])

    def test_the_canvas_is_never_smoothed(self):
        game = self.start_game()
        game.to_intro()
        self.assertEqual(game.script(
            "return getComputedStyle(document.getElementById('screen')).imageRendering"),
            "pixelated")

    def test_the_command_entry_paints_only_the_countdowns_digits(self):
        game = self.begin()
        game.script("""window.bands = [];
            const paint = Module.morrowvanePage.paintBand;
            Module.morrowvanePage.paintBand = (image, x, y) => {
              bands.push([x, y, image.width, image.height]); paint(image, x, y); };""")
        time.sleep(1)
        bands = game.script("return bands")
        self.assertGreater(len(bands), 10, "the countdown is painted about 30 times a second")
        # Row 2 of the text is pixel rows 16 to 31, and the countdown's cells
        # columns 32 to 42, pixels 248 to 335; the digits that change fill
        # only part of them.
        self.assertEqual([b for b in bands if b[1] < 16 or b[1] + b[3] > 32 or
                          b[0] < 248 or b[0] + b[2] > 336], [])
        # The thousandths change every pass; the minutes' digit hardly ever.
        self.assertLess(max(b[2] for b in bands), 88)

    def test_the_browsers_keys_leave_the_game_untouched(self):
        game = self.start_game()
        game.to_intro()
        # Zoom in, out and back, find: none is "any key" here.
        game.keys("ctrl+KP_Add", "ctrl+minus", "ctrl+0", "ctrl+f")
        self.assertStays(game, at_intro, what="the introduction")
        self.assertTabLeavesAndTheClockWaits(game)

    def assertTabLeavesAndTheClockWaits(self, game):
        """At the introduction: Tab and Shift+Tab move the focus on and back,
        as on any page, and the first key of the game starts the clock."""
        game.keys("Tab")
        self.assertNotEqual(game.script("return document.activeElement.id"), "command")
        self.assertStays(game, at_intro, what="the introduction")
        game.keys("shift+Tab")
        self.assertEqual(game.script("return document.activeElement.id"), "command")
        game.keys("space")
        # The clock started at that key, not at the browser's keys before it.
        self.assertGreater(seconds_left(game.wait_turn(1)), 598)

    def test_ctrl_backspace_is_break_only_with_shift(self):
        # Without Shift it is the browser's (a word back in a text field):
        # the line stays as typed and the game goes on.
        game = self.begin()
        game.type("go nx")
        game.wait_turn(1, "GO NX")
        game.keys("ctrl+BackSpace")
        self.assertStays(game, lambda s: echo(s) == "GO NX", what="the line as typed")
        game.keys("ctrl+shift+BackSpace")
        self.assertEqual(game.wait_exit(), 0)

    def test_a_page_that_waits_for_a_key_runs_no_timers(self):
        # Every timer and animation frame the page asks for, counted as it
        # runs: a game waiting for a key (the introduction, the end prompt)
        # must cost nothing, not thirty passes a second for ever.
        counting = """(() => {
          window.timerRuns = 0;
          for (const name of ['setInterval', 'setTimeout', 'requestAnimationFrame']) {
            const real = window[name].bind(window);
            window[name] = (callback, ...rest) => real(typeof callback !== 'function' ? callback
                : (...given) => { ++window.timerRuns; return callback(...given); }, ...rest);
          }
        })();"""
        game = BrowserGame(self.browser, self.serve("site").url, script=counting)

        def runs_while_idle():
            time.sleep(0.5)  # what the last screen asked for has run
            before = game.script("return timerRuns")
            time.sleep(1)
            return game.script("return timerRuns") - before

        game.to_intro()
        self.assertEqual(runs_while_idle(), 0, "at the introduction")
        game.keys("space")
        game.wait_turn(1)
        game.tap("q\n")
        game.wait_for(at_end_prompt, "the end prompt")
        self.assertEqual(runs_while_idle(), 0, "at the end prompt")

    def test_leaving_a_game_in_progress_asks_first(self):
        game = self.start_game()
        game.to_intro()
        self.assertFalse(leaving_asks(game), "at the introduction nothing is lost yet")
        game.keys("space")
        game.wait_turn(1)
        self.assertTrue(leaving_asks(game), "during the game")
        game.tap("q\n")
        game.wait_for(at_end_prompt, "the end prompt")
        game.keys("x")
        game.wait_exit()
        self.assertFalse(leaving_asks(game), "after the end")

    def test_nothing_moves_when_the_end_button_appears(self):
        game = self.begin()
        game.tap("q\n")
        game.wait_for(at_end_prompt, "the end prompt")
        before = game.script(GEOMETRY)
        game.keys("x")
        game.wait_exit()
        self.assertEqual(game.script(GEOMETRY), before)
        self.after_the_end(game)


if __name__ == "__main__":
    main()
