"""The game's accessible tree as any AT-SPI client sees it (pyatspi, with
Debian's own Python): the application, its frame and the terminal, their
roles, states and extents, and the terminal's text row by row against the
screen read from a screenshot."""

import os
import sys
import time
import unittest

from a11y_session import SYSTEM_PYTHON, become_subreaper, run_in_private_session

if __name__ == "__main__":
    run_in_private_session(SYSTEM_PYTHON)

import pyatspi  # noqa: E402  (Debian's python3-pyatspi, in the interpreter run above)

from a11y_session import AccessibleGameTest  # noqa: E402
from e2e_support import COUNTDOWN, DEVOURED, END_PROMPT, rows_of  # noqa: E402
from xvfb_harness import poll  # noqa: E402


def find_application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        child = desktop.getChildAtIndex(i)
        if child is not None and child.name == name:
            return child
    return None


def text_events_while(seconds, action):
    """The terminal's text-changed events, (kind, offset, text), while action
    runs and for seconds after it starts."""
    from gi.repository import GLib
    events = []

    def heard(event):
        if event.source is not None and event.source.getRole() == pyatspi.ROLE_TERMINAL:
            events.append((event.type.minor, event.detail1, event.any_data))
    pyatspi.Registry.registerEventListener(heard, "object:text-changed")
    try:
        loop = GLib.MainLoop()
        GLib.timeout_add(300, lambda: action() and False)
        GLib.timeout_add(int(seconds * 1000), loop.quit)
        loop.run()
    finally:
        pyatspi.Registry.deregisterEventListener(heard, "object:text-changed")
    return events


def text_rows(terminal):
    text = terminal.queryText()
    return [row.rstrip(" ") for row in text.getText(0, -1).split("\n")]


class TreeTest(AccessibleGameTest):
    def assertTextShowsScreen(self, game, terminal, countdown=False):
        """The terminal's rows equal the screenshot's, read at about the same
        time; the countdown row, which changes between the two, by its form."""
        def same():
            shot = rows_of(game.screen())
            rows = text_rows(terminal)
            if countdown:
                for got in (shot, rows):
                    if len(got) > 1 and COUNTDOWN.fullmatch(got[1].ljust(42)[31:42]):
                        got[1] = "countdown"
            return (shot, rows) if rows == shot else None
        try:
            poll(same, 5, interval=0.1, what="the terminal's text to equal the screenshot")
        except AssertionError:
            shot, rows = rows_of(game.screen()), text_rows(terminal)
            self.assertEqual(rows, shot)

    def test_roles_states_extents_and_text_on_three_screens(self):
        game = self.start_game()
        self.wait_introduction(game)
        app = poll(lambda: find_application("morrowvane"), 10, interval=0.2,
                   what="the game on the accessible desktop")
        self.assertEqual(app.getRole(), pyatspi.ROLE_APPLICATION)
        self.assertEqual(app.childCount, 1)
        frame = app.getChildAtIndex(0)
        self.assertEqual((frame.getRole(), frame.name), (pyatspi.ROLE_FRAME, "Untitled"))
        self.assertEqual(frame.childCount, 1)
        terminal = frame.getChildAtIndex(0)
        self.assertEqual(terminal.getRole(), pyatspi.ROLE_TERMINAL)
        self.assertEqual(terminal.parent, frame)

        # The window has the X focus (the harness gave it): focused and active.
        poll(lambda: terminal.getState().contains(pyatspi.STATE_FOCUSED), 5,
             what="the terminal to be focused")
        for state in (pyatspi.STATE_SHOWING, pyatspi.STATE_VISIBLE, pyatspi.STATE_FOCUSABLE,
                      pyatspi.STATE_FOCUSED):
            self.assertTrue(terminal.getState().contains(state), pyatspi.stateToString(state))
        for state in (pyatspi.STATE_ACTIVE, pyatspi.STATE_SHOWING, pyatspi.STATE_VISIBLE):
            self.assertTrue(frame.getState().contains(state), pyatspi.stateToString(state))

        geometry = game.server.run("xdotool", "getwindowgeometry", "--shell", game.window)
        place = dict(line.split("=") for line in geometry.split())
        want = (int(place["X"]), int(place["Y"]), int(place["WIDTH"]), int(place["HEIGHT"]))
        for obj in (frame, terminal):
            box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            self.assertEqual((box.x, box.y, box.width, box.height), want)
        text = terminal.queryText()
        cell = text.getCharacterExtents(81 * 2 + 4, pyatspi.DESKTOP_COORDS)  # row 3, column 5
        self.assertEqual((cell[0], cell[1], cell[2], cell[3]), (want[0] + 32, want[1] + 32, 8, 16))

        self.assertTextShowsScreen(game, terminal)
        # The caret where the introduction's last text was printed: row 11.
        self.assertEqual(text.caretOffset, 81 * 10)

        game.keys("space")
        game.wait_turn(1)
        self.assertTextShowsScreen(game, terminal, countdown=True)
        prompt_row = rows_of(game.screen()).index(">")
        self.assertEqual(text.caretOffset, 81 * prompt_row + 2, "after the prompt")

        # What is spoken is told through the terminal's description, not
        # read off text events: the countdown and the typing raise none, and
        # at rest the description is the place told whole, as a screen
        # reader that comes now would read it.
        events = text_events_while(3, lambda: game.type("g"))
        self.assertEqual(events, [])
        poll(lambda: "Exit: south. > G" in terminal.description, 5, interval=0.1,
             what="the description to tell the place and the typed letter")
        self.assertTrue(terminal.description.startswith("The sky is growing black."),
                        terminal.description)
        game.keys("BackSpace")
        game.wait_turn(1)

        self.enter(game, 1, "go home")
        game.wait_rows(DEVOURED + [""] * (29 - len(DEVOURED)) + [END_PROMPT],
                       what="the devoured ending")
        self.assertTextShowsScreen(game, terminal)
        game.keys("space")
        self.assertEndsCleanly(game, within=5)


if __name__ == "__main__":
    become_subreaper()
    unittest.main(argv=sys.argv[:1], verbosity=2)
