"""The game's screens as the tests expect them, read from the text files in
tests/screens (the README there gives the format). The headless game tests
read the same files."""

import functools
import os

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "screens")
HEIGHT, WIDTH = 30, 80


class ExpectedScreen:
    """rows[0] to rows[29] are rows 1 to 30 as the screen reads back, trailing
    spaces cut; None for a row the file leaves open."""

    def __init__(self, name, rows, foreground, background):
        self.name, self.rows = name, rows
        self.foreground, self.background = foreground, background

    def row(self, number):
        text = self.rows[number - 1]
        if text is None:
            raise ValueError(f"{self.name}: row {number} is left open")
        return text

    def row_of(self, text):
        """The first row that reads exactly text."""
        return self.rows.index(text) + 1

    def lines(self, before=HEIGHT + 1):
        """Rows 1 down to the last row before `before` that holds text."""
        last = max(n for n in range(1, before) if self.rows[n - 1])
        return [self.row(n) for n in range(1, last + 1)]


@functools.cache
def screen(name):
    """The screen of tests/screens/<name>.txt."""
    path = os.path.join(FOLDER, name + ".txt")
    rows, colours = [], None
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
            if len(words) != 4 or words[0] != "colours" or words[2] != "on":
                raise ValueError(f'{where}: neither a row, a comment nor "colours FG on BG"')
            colours = int(words[1]), int(words[3])
    if len(rows) != HEIGHT:
        raise ValueError(f"{path}: {len(rows)} rows, not {HEIGHT}")
    return ExpectedScreen(name, rows, *colours)
