"""The page itself: nothing fetched from another origin, the canvas drawn 1:1
or by whole multiples of device pixels at any pixel density, and only the
rows that changed painted."""

import time
import unittest

from browser_support import BrowserGameTest, main


class PageTests(BrowserGameTest):
    def test_everything_comes_from_the_site_itself(self):
        game = self.begin()
        origin = game.script("return location.origin")
        fetched = game.script("return performance.getEntriesByType('resource').map(e => e.name)")
        self.assertTrue(any(name.endswith("/morrowvane.wasm") for name in fetched), fetched)
        self.assertEqual([name for name in fetched if not name.startswith(origin + "/")], [])

    def test_crisp_at_every_pixel_density(self):
        # (device pixels per CSS pixel, device pixels per game pixel)
        for ratio, multiple in ((1, 1), (2, 2), (1.25, 1), (1.5, 2), (3, 3)):
            with self.subTest(ratio=ratio):
                self.browser.cdp("Emulation.setDeviceMetricsOverride", width=1400, height=1000,
                                 deviceScaleFactor=ratio, mobile=False)
                game = self.start_game()
                game.to_intro()
                width, height = game.script(
                    "const r = document.getElementById('screen').getBoundingClientRect();"
                    "return [r.width, r.height];")
                self.assertAlmostEqual(width * ratio, 640 * multiple, delta=0.01)
                self.assertAlmostEqual(height * ratio, 480 * multiple, delta=0.01)
                self.assertEqual(game.script(
                    "return getComputedStyle(document.getElementById('screen')).imageRendering"),
                    "pixelated")

    def test_the_command_entry_paints_only_the_countdowns_row(self):
        game = self.begin()
        game.script("""window.bands = [];
            const paint = Module.morrowvanePage.paintBand;
            Module.morrowvanePage.paintBand = (bytes, y, count, width) => {
              bands.push([y, count, width]); paint(bytes, y, count, width); };""")
        time.sleep(1)
        bands = game.script("return bands")
        self.assertGreater(len(bands), 10, "the countdown is painted about 30 times a second")
        # Row 2 of the text is pixel rows 16 to 31; the digits that change
        # fill only part of it.
        self.assertEqual([b for b in bands if b[0] < 16 or b[0] + b[1] > 32 or b[2] != 640], [])


if __name__ == "__main__":
    main()
