"""The game on emulated phones and tablets, with no hardware keyboard: typed
through the page's text field with the events an on-screen keyboard sends,
each "any key" a tap on the screen."""

from browser_support import BrowserGame, BrowserGameTest, main
from e2e_support import DEVOURED, END_PROMPT, at_intro, lines_rows, shows_turn
from played_games import WholeGame


class TouchGame(BrowserGame):
    """The game's steps with a finger: type() goes through the on-screen
    keyboard, Return is its Enter, any other single key a tap on the canvas."""

    def __init__(self, browser, url, style, env=None):
        self.style = style
        BrowserGame.__init__(self, browser, url, env)

    def type(self, text, delay_ms=0):
        self.phone_type(text, self.style)

    def keys(self, *names):
        for name in names:
            if name == "Return":
                self.phone_type("\n", self.style)
            else:
                self.touch_tap()


# (name, width, height, device pixel ratio, keyboard's events)
DEVICES = [
    ("phone", 390, 844, 3, "composition"),
    ("phone on its side", 844, 390, 3, "insertText"),
    ("tablet", 768, 1024, 2, "insertText"),
    ("tablet on its side", 1024, 768, 2, "composition"),
]


class TouchGameTest(BrowserGameTest):
    DEVICE = DEVICES[0]

    def setUp(self):
        super().setUp()
        _, width, height, ratio, _ = self.DEVICE
        self.browser.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                         deviceScaleFactor=ratio, mobile=True)
        self.browser.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def start_game(self, env=None):
        return TouchGame(self.browser, self.serve("site").url, self.DEVICE[4], env)


def on_device(device):
    return type(f"WholeGameOn{device[0].title().replace(' ', '')}",
                (WholeGame, TouchGameTest), {"DEVICE": device})


for _device in DEVICES:
    _case = on_device(_device)
    globals()[_case.__name__] = _case


class FieldTests(TouchGameTest):
    def test_a_tap_is_any_key_only_where_the_game_waits_for_one(self):
        game = self.start_game()
        game.wait_for(at_intro, "the introduction")
        game.touch_tap()
        game.wait_turn(1)
        # At the command entry a tap types nothing: not even a space before the N.
        for _ in range(3):
            game.touch_tap()
        game.phone_type("n", game.style)
        game.wait_turn(1, "N")
        self.assertStays(game, lambda s: shows_turn(s, 1, "N"), what="the line N")
        self.assertEqual(game.script("return document.activeElement.id"), "command")

    def test_the_field_holds_the_line_until_enter(self):
        for style in ("insertText", "composition"):
            with self.subTest(style=style):
                game = TouchGame(self.browser, self.serve("site").url, style)
                game.wait_for(at_intro, "the introduction")
                game.phone_type("x", style)  # a typed key ends the wait too
                game.wait_turn(1)
                self.assertEqual(game.script("return document.getElementById('command').value"),
                                 "", "the key that ended the wait stays in the field")
                game.phone_type("go hom", style)
                game.wait_turn(1, "GO HOM")
                self.assertEqual(game.script("return document.getElementById('command').value"),
                                 "go hom")
                game.phone_type("e\n", style)
                game.wait_rows(lines_rows(DEVOURED, END_PROMPT), what="the ending")
                self.assertEqual(game.script("return document.getElementById('command').value"),
                                 "")


if __name__ == "__main__":
    main()
