"""The page as Chromium gives it to screen readers: the canvas's label, the
command field in focus, the text mirror equal to the screen, and the live region, which hears
the place after a move and never the running countdown."""

import re
import time
import unittest

from browser_support import BrowserGameTest, main
from e2e_support import (COUNTDOWN, DEVOURED, END_PROMPT, PLACES, lines_rows, rows_of)


def ax_nodes(page):
    return page.browser.cdp("Accessibility.getFullAXTree")["nodes"]


def ax_value(node, key):
    return (node.get(key) or {}).get("value", "")


def mirror_in_tree(page):
    """The texts under the mirror's region in Chromium's accessibility tree,
    in order."""
    nodes = ax_nodes(page)
    by_id = {node["nodeId"]: node for node in nodes}
    region = next(node for node in nodes if ax_value(node, "name") == "The screen as text")
    texts = []

    def walk(node):
        if ax_value(node, "role") == "StaticText":
            texts.append(ax_value(node, "name"))
        for child in node.get("childIds", []):
            if child in by_id:
                walk(by_id[child])
    walk(region)
    return texts


class AccessibilityTests(BrowserGameTest):
    def assertMirrorIsTheScreen(self, game, screen):
        want = [row for row in rows_of(screen) if row]
        self.assertEqual([row for row in game.mirror_rows() if row], want, "the mirror's rows")
        self.assertEqual([text for text in mirror_in_tree(game) if text.strip()], want,
                         "the accessibility tree's text")

    def test_the_canvas_and_the_mirror_as_a_screen_reader_gets_them(self):
        game = self.start_game()
        intro = game.to_intro()
        nodes = ax_nodes(game)
        canvas = [node for node in nodes if ax_value(node, "role") == "image"]
        self.assertEqual(len(canvas), 1, "one image: the canvas")
        self.assertIn("Morrowvane", ax_value(canvas[0], "name"))
        # A text field in focus puts a screen reader in focus mode by itself.
        fields = [node for node in nodes if ax_value(node, "role") == "textbox"]
        self.assertEqual([ax_value(node, "name") for node in fields], ["Command"])
        self.assertFalse(game.script("return !!document.activeElement.closest('[aria-hidden]')"))
        self.assertEqual(game.script("return document.activeElement.id"), "command")
        self.assertMirrorIsTheScreen(game, intro)

        game.keys("space")
        # The countdown runs in the mirror too: compare a screen and mirror
        # read while the page stands still for a moment.
        game.wait_for(lambda s: s.row(20) == PLACES[1], "the first turn screen")
        game.pause_and_hold()
        self.assertMirrorIsTheScreen(game, game.screen())
        game.keys("x")  # ends the pause only

        game.tap("go home\n")
        ending = game.wait_rows(lines_rows(DEVOURED, END_PROMPT), what="the ending")
        self.assertMirrorIsTheScreen(game, ending)

    def test_the_live_region_hears_the_place_and_never_the_running_countdown(self):
        game = self.begin()
        game.script("""window.told = [];
            new MutationObserver(() => told.push(document.getElementById('live').textContent))
              .observe(document.getElementById('live'), {childList: true, characterData: true,
                                                         subtree: true});""")
        time.sleep(2)  # sixty passes of the countdown
        self.assertEqual(game.script("return told"), [], "told during the entry")
        self.walk(game, [("s", 2)])
        time.sleep(1)
        told = game.script("return told")
        self.assertTrue(any(PLACES[2] in text for text in told), told)
        self.assertFalse([text for text in told if COUNTDOWN.search(" " + text)], told)


if __name__ == "__main__":
    main()
