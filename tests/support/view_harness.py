"""What the window's and the terminal's Python tests share: the screen as
read back from a view (Screen), waiting for a condition (poll), the time
scale of slow builds, and a program under test whose screens can be waited
for (ViewProgram). Each view's harness reads its own capture into a Screen."""

import os
import time
import unittest

# Sanitizer builds run several times slower; their runs stretch the time
# limits on how fast a program must react by this factor.
TIME_SCALE = float(os.environ.get("WINDOW_TEST_TIME_SCALE", "1"))


def poll(check, timeout, interval=0.02, what="condition"):
    """Returns check()'s first true value within timeout seconds, else fails."""
    deadline = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


def first(items, what):
    """The first of items, or a failure that says what was looked for (a bare
    next() would end the test with a StopIteration that says nothing)."""
    for item in items:
        return item
    raise AssertionError(f"no {what}")


class Screen:
    """A view's screen as text rows, 1-based, each cell (character,
    foreground, background) in VGA colour numbers. width and height are the
    capture's own: pixels for a screenshot, cells for a terminal."""

    def __init__(self, rows, cell_rows, width, height):
        """rows: {number: text}; cell_rows: {number: [(ch, fg, bg), ...]}."""
        self.rows = rows
        self.cell_rows = cell_rows
        self.width = width
        self.height = height

    def row(self, number):
        return self.rows.get(number, "")

    def lines(self):
        return [self.rows[n] for n in sorted(self.rows) if self.rows[n]]

    def cells(self, number):
        """The row cell by cell, as (character, foreground, background)."""
        return self.cell_rows.get(number, [])

    def text_colours(self, number):
        """The (foreground, background) of the row's first cell."""
        return self.cells(number)[0][1:]

    def text(self, number, column, length):
        """length characters of the row from column on, spaces kept."""
        return self.row(number).ljust(column + length)[column - 1:column - 1 + length]


class ViewProgram:
    """A program under test in a view. A view's class gives screen(window)
    and assert_running(), and WAIT_SCALE, the factor its waits stretch by."""

    WAIT_SCALE = 1

    def wait_screen(self, check, timeout=5, what="the screen", window=None, describe=None):
        """Polls screens until check(screen) holds; returns that screen. On a
        time-out, describe(last screen) says what was wrong (default: its lines)."""
        last = {}

        def look():
            self.assert_running()
            last["screen"] = self.screen(window)
            return last["screen"] if check(last["screen"]) else None
        try:
            return poll(look, timeout * self.WAIT_SCALE, interval=0.03, what=what)
        except AssertionError as error:
            if "screen" not in last:
                raise
            seen = (describe or (lambda s: f"last screen: {s.lines()}"))(last["screen"])
            raise AssertionError(f"{error}; {seen}") from None

    def wait_lines(self, predicate, timeout=5, what="lines"):
        return self.wait_screen(lambda s: predicate(s.lines()), timeout, what).lines()


class ViewTest(unittest.TestCase):
    """A test of programs in a view; the view's class starts them."""

    def assertEndsCleanly(self, program, within):
        """Exit code 0 within `within` seconds of now, nothing on stderr."""
        started = time.monotonic()
        code = program.wait_exit(timeout=10)
        elapsed = time.monotonic() - started
        self.assertEqual(code, 0, program.stderr_text())
        self.assertLess(elapsed, within * TIME_SCALE, f"took {elapsed:.3f} s to exit")
        self.assertEqual(program.stderr_text(), "")
        return elapsed
