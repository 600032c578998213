"""The game's screens as the tests expect them, read from the text files in
tests/screens (the README there gives the format). The headless game tests
read the same files."""

import functools
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from colours import NAMES, NUMBERS  # noqa: E402

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "screens")
HEIGHT, WIDTH = 30, 80


class ExpectedScreen:
    """rows[0] to rows[29] are rows 1 to 30 as the screen reads back, trailing
    spaces cut; None for a row the file leaves open. foreground, background:
    the screen's colours; spans: (row, first column, last column, foreground,
    background) of the cells in other colours."""

    def __init__(self, name, rows, foreground, background, spans=()):
        self.name, self.rows = name, rows
        self.foreground, self.background = foreground, background
        self.spans = list(spans)

    def row(self, number):
        text = self.rows[number - 1]
        if text is None:
            raise ValueError(f"{self.name}: row {number} is left open")
        return text

    def row_of(self, text):
        """The first row that reads exactly text."""
        if text not in self.rows:
            raise ValueError(f"{self.name}: no row reads {text!r}")
        return self.rows.index(text) + 1

    def lines(self, before=HEIGHT + 1):
        """Rows 1 down to the last row before `before` that holds text."""
        last = max(n for n in range(1, before) if self.rows[n - 1])
        return [self.row(n) for n in range(1, last + 1)]

    def colours(self, row, column):
        """(foreground, background) of the cell at row, column (from 1)."""
        found = self.foreground, self.background
        for span_row, first, last, foreground, background in self.spans:
            if span_row == row and first <= column <= last:
                found = foreground, background
        return found

    def colour_differences(self, cells_of, rows=range(1, HEIGHT + 1)):
        """(row, column, character, got, expected) for each cell of rows whose
        colours are not the file's; cells_of(row) gives (character,
        foreground, background) per cell. A blank cell shows only its
        background. A row the file leaves open has colours all the same."""
        wrong = []
        for row in rows:
            cells = cells_of(row)
            if len(cells) != WIDTH:
                raise ValueError(f"row {row} has {len(cells)} cells, not {WIDTH}")
            for column, (ch, fg, bg) in enumerate(cells, 1):
                want = self.colours(row, column)
                if (bg, fg if ch != " " else want[0]) != (want[1], want[0]):
                    wrong.append((row, column, ch, describe((fg, bg)), describe(want)))
        return wrong


def describe(colours):
    return " on ".join(NAMES.get(c, f"colour {c}") for c in colours)


def colour_pair(words, where):
    if len(words) != 3 or words[1] != "on":
        raise ValueError(f'{where}: colours are written "FG on BG"')
    for name in (words[0], words[2]):
        if name not in NUMBERS:
            raise ValueError(f'{where}: "{name}" is no colour\'s name (Black ... White)')
    return NUMBERS[words[0]], NUMBERS[words[2]]


@functools.cache
def screen(name):
    """The screen of tests/screens/<name>.txt."""
    path = os.path.join(FOLDER, name + ".txt")
    rows, colours, spans = [], None, []
    with open(path) as file:
        for number, line in enumerate(file.read().splitlines(), 1):
            where = f"{path}:{number}"
            if not line or line.startswith("#"):
                continue
            if line[0] in "|~":
                if colours is None or len(rows) == HEIGHT:
                    raise ValueError(f"{where}: a row before the colours line or past row 30")
                text = line[1:].rstrip(" ") if line[0] == "|" else None
                if text is not None and len(text) > WIDTH:
                    raise ValueError(f"{where}: row longer than {WIDTH} columns")
                rows.append(text)
                continue
            words = line.split()
            if words[0] != "colours":
                raise ValueError(f"{where}: neither a row, a comment nor a colours line")
            if len(words) == 4:
                if rows or colours:
                    raise ValueError(f"{where}: the screen's colours once, before its rows")
                colours = colour_pair(words[1:], where)
                continue
            if not rows:
                raise ValueError(f"{where}: a span's colours before any row")
            first, _, last = words[1].partition("-")
            if not (first.isdigit() and (last or first).isdigit()
                    and 1 <= int(first) <= int(last or first) <= WIDTH):
                raise ValueError(f'{where}: columns "{words[1]}" are not N or N-M within 1 to 80')
            columns = int(first), int(last or first)
            spans.append((len(rows), *columns, *colour_pair(words[2:], where)))
    if len(rows) != HEIGHT:
        raise ValueError(f"{path}: {len(rows)} rows, not {HEIGHT}")
    return ExpectedScreen(name, rows, *colours, spans)
