"""The screen fitted to every viewport: phones and tablets in both
orientations, a laptop's window at three zooms, full screen. All of the 80
columns and 30 rows inside the viewport, as large as it allows: a whole
number of device pixels per game pixel where that keeps three quarters of the
largest fit, else the largest fit itself. A viewport emulated at width W and
scale S stands for a W*S-pixel window at S*100 % zoom."""

from browser_support import BrowserGame, BrowserGameTest, main
from xvfb_harness import poll

# (name, CSS width, CSS height, device pixel ratio, touch, device pixels per
# game pixel: a whole number, or the range the largest fit falls in, worked
# out by hand from the viewport less the page's name line and command row).
VIEWPORTS = [
    ("phone", 390, 844, 3, True, (1.70, 1.80)),          # its width: 382 / 640 * 3
    ("phone on its side", 844, 390, 3, True, (1.75, 1.99)),  # 2 would clip
    ("tablet", 768, 1024, 2, True, 2),
    ("tablet on its side", 1024, 768, 2, True, (2.80, 2.99)),  # 2 is under 3/4 of it
    ("window at 100 %", 1280, 800, 1, False, (1.45, 1.60)),
    ("window at 150 %", 853, 533, 1.5, False, (1.30, 1.49)),
    ("window at 300 %", 427, 267, 3, False, 1),
    ("full screen", 1920, 1080, 1, False, 2),
    ("narrow window", 320, 600, 1, False, (0.45, 0.49)),  # 312 / 640: all 80 columns
]

GEOMETRY = """
    const rect = id => { const r = document.getElementById(id).getBoundingClientRect();
                         return [r.left, r.top, r.right, r.bottom]; };
    return {screen: rect('screen'), bar: rect('bar'), head: rect('head'),
            width: innerWidth, height: innerHeight, ratio: devicePixelRatio,
            scrollWidth: document.documentElement.scrollWidth,
            scrollHeight: document.documentElement.scrollHeight,
            scale: Module.morrowvaneScale()};"""


class FitTests(BrowserGameTest):
    def emulate(self, width, height, ratio, touch):
        self.browser.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                         deviceScaleFactor=ratio, mobile=touch)
        self.browser.cdp("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5)

    def assertInside(self, rect, left, top, right, bottom, what):
        slack = 0.5  # a device pixel's rounding at most
        self.assertTrue(rect[0] >= left - slack and rect[1] >= top - slack and
                        rect[2] <= right + slack and rect[3] <= bottom + slack,
                        f"{what} {rect} outside {(left, top, right, bottom)}")

    def assertFits(self, geometry, want, what):
        screen = geometry["screen"]
        self.assertInside(screen, 0, 0, geometry["width"], geometry["height"], what)
        self.assertInside(geometry["bar"], 0, 0, geometry["width"], geometry["height"],
                          f"{what}: the command row")
        # Nothing to scroll to: no column or row hidden past an edge.
        self.assertLessEqual(geometry["scrollWidth"], geometry["width"])
        self.assertLessEqual(geometry["scrollHeight"], geometry["height"])
        # What the canvas covers on the device, per game pixel, both ways.
        across = (screen[2] - screen[0]) * geometry["ratio"] / 640
        down = (screen[3] - screen[1]) * geometry["ratio"] / 480
        self.assertAlmostEqual(across, down, delta=0.01)
        self.assertAlmostEqual(across, geometry["scale"], delta=0.01)
        if isinstance(want, int):
            self.assertAlmostEqual(across, want, delta=0.01, msg=what)
        else:
            self.assertTrue(want[0] <= across <= want[1], f"{what}: {across} not in {want}")
            self.assertNotAlmostEqual(across, round(across), delta=0.01, msg=what)

    def test_the_screen_fits_every_viewport(self):
        for name, width, height, ratio, touch, want in VIEWPORTS:
            with self.subTest(viewport=name):
                self.emulate(width, height, ratio, touch)
                game = self.start_game()
                game.to_intro()
                self.assertFits(game.script(GEOMETRY), want, name)

    def test_the_screen_follows_a_resize_and_a_new_pixel_density(self):
        self.emulate(1280, 800, 1, False)
        game = self.start_game()
        game.to_intro()
        for name, width, height, ratio, touch, want in VIEWPORTS[4:8]:
            with self.subTest(viewport=name):
                self.emulate(width, height, ratio, touch)
                poll(lambda: abs(game.script(GEOMETRY)["scale"] -
                                 (want if isinstance(want, int) else want[0])) < 0.2, 5,
                     what=f"the fit for {name}")
                self.assertFits(game.script(GEOMETRY), want, name)
        game.assert_running()

    def test_the_full_screen_control(self):
        self.emulate(1920, 1080, 1, False)
        game = self.start_game()
        game.to_intro()
        x, y = game.script("""const r = document.getElementById('full-screen')
            .getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2];""")
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                             clickCount=1)
        poll(lambda: game.script("return !!document.fullscreenElement"), 5, what="full screen")
        self.assertFits(game.script(GEOMETRY), 2, "full screen")
        self.assertEqual(game.script("return document.activeElement.id"), "command")
        game.keys("space")
        game.wait_turn(1)

    def test_the_prompt_row_stays_above_a_phones_keyboard(self):
        # Chromium emulates no on-screen keyboard: a stand-in visual viewport,
        # 844 px tall and then 210 px once the "keyboard" is up, as Android's
        # Chromium reports it (the layout viewport keeps its height).
        stand_in = """(() => {
          const view = new EventTarget();
          Object.assign(view, {width: 844, height: 390, offsetTop: 0, offsetLeft: 0, scale: 1});
          Object.defineProperty(window, 'visualViewport', {value: view});
          window.keyboardUp = height => {
            view.height = height; view.offsetTop = 390 - height;
            view.dispatchEvent(new Event('resize'));
          };
        })();"""
        self.emulate(844, 390, 3, True)
        game = BrowserGame(self.browser, self.serve("site").url, script=stand_in)
        game.to_intro()
        game.keys("space")
        game.wait_turn(1)
        game.script("keyboardUp(210)")
        geometry = game.script(GEOMETRY)
        for part in ("screen", "bar"):
            self.assertInside(geometry[part], 0, 180, 844, 390, f"{part} with the keyboard up")
        game.script("keyboardUp(390)")
        self.assertFits(game.script(GEOMETRY), VIEWPORTS[1][5], "the keyboard down again")
        game.type("n")
        game.wait_turn(1, "N")


if __name__ == "__main__":
    main()
