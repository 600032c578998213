"""The page as Chromium gives it to screen readers: the canvas's label, the
command field in focus, and the transcript (a log), which is told each screen
once as the core's reader tells it (a place as its description and exits,
the same place again after a move that leads nowhere), Backspace, the pause
and the time left on demand, and never the running countdown."""

import re
import time

from browser_support import BrowserGameTest, main
from e2e_support import DEVOURED, INTRODUCTION, PLACES
from xvfb_harness import poll


def ax_nodes(page):
    return page.browser.cdp("Accessibility.getFullAXTree")["nodes"]


def ax_value(node, key):
    return (node.get(key) or {}).get("value", "")


def told_after(game, count):
    """The transcript's paragraphs from the count-th on, once one more has come."""
    return poll(lambda: game.transcript()[count:], 5, interval=0.05,
                what=f"a paragraph after {count}: {game.transcript()[-3:]}")


class AccessibilityTests(BrowserGameTest):
    def test_the_canvas_the_field_and_the_transcript_as_a_screen_reader_gets_them(self):
        game = self.start_game()
        game.to_intro()
        nodes = ax_nodes(game)
        canvas = [node for node in nodes if ax_value(node, "role") == "image"]
        self.assertEqual(len(canvas), 1, "one image: the canvas")
        self.assertIn("Morrowvane", ax_value(canvas[0], "name"))
        # A text field in focus puts a screen reader in focus mode by itself.
        fields = [node for node in nodes if ax_value(node, "role") == "textbox"]
        self.assertEqual([ax_value(node, "name") for node in fields], ["Command"])
        self.assertEqual(game.script("return document.activeElement.id"), "command")
        logs = [node for node in nodes if ax_value(node, "role") == "log"]
        self.assertEqual([ax_value(node, "name") for node in logs], ["Transcript"])
        # The screen is told once, as the reader tells it: no grid of rows
        # beside it for a screen reader to read it again.
        self.assertEqual(game.transcript(), [" ".join(row for row in INTRODUCTION[2:] if row)])
        self.assertFalse(game.script("return !!document.getElementById('mirror')"))

    def test_each_screen_once_the_time_left_on_demand_and_never_the_running_countdown(self):
        game = self.begin()
        start = len(game.transcript())
        time.sleep(2)  # sixty passes of the countdown
        told = game.transcript()[start:]
        # The whole minute the limit starts at, at most.
        self.assertIn(told, [[], ["10 minutes left."]], "told during the entry")
        start += len(told)

        cases = [  # what is done, then what the transcript is told of it
            (lambda: self.walk(game, [("s", 2)]),
             f"{PLACES[2]} Exits: north, east and south."),
            (lambda: self.enter(game, 2, "w"),  # leads nowhere: the same place again
             f"{PLACES[2]} Exits: north, east and south."),
            (lambda: (game.type("x"), time.sleep(0.3), game.keys("BackSpace")), "X erased"),
            (lambda: game.keys("F2"), re.compile(r"9 minutes \d+ seconds? left\.")),
            (lambda: game.keys("Pause"), "Paused. The time runs on; any key goes on."),
            (lambda: game.keys("space"), "Going on."),
        ]
        for act, want in cases:
            act()
            said = told_after(game, start)
            start += len(said)
            if isinstance(want, str):
                self.assertEqual(said, [want])
            else:
                self.assertEqual(len(said), 1, said)
                self.assertRegex(said[0], want)

        game.tap("go home\n")
        said = told_after(game, start)
        self.assertTrue(said[0].startswith(" ".join(DEVOURED)), said)
        poll(lambda: "Press any key to continue" in " ".join(game.transcript()[start:]), 5,
             what="the end prompt told")


if __name__ == "__main__":
    main()
