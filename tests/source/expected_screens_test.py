"""The Python reader of the expected screens (tests/e2e/expected_screens.py)
on files of its own: the colours by name, the spans below a row, the cells
whose colours differ, and a line that breaks the format named with its
place. The C++ reader has the same cases (tests/adventure/screens_test.cpp)."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import expected_screens  # noqa: E402
from colours import BLACK, BLUE, GREEN, LIGHT_GREY, WHITE, YELLOW  # noqa: E402

BLANK_ROWS = "|\n" * 27


def read(text):
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "s.txt"), "w") as f:
            f.write(text)
        old, expected_screens.FOLDER = expected_screens.FOLDER, folder
        try:
            expected_screens.screen.cache_clear()
            return expected_screens.screen("s")
        finally:
            expected_screens.FOLDER = old
            expected_screens.screen.cache_clear()


SPANS = ("# A comment.\ncolours LightGrey on Black\n|plain text\n"
         "~ a clock\ncolours 30-37 Yellow on Black\n"
         "|    Caption ab\ncolours 5-13 White on Blue\ncolours 14 Green on Black\n" + BLANK_ROWS)


class ExpectedScreens(unittest.TestCase):
    def test_spans_give_their_cells_colours(self):
        screen = read(SPANS)
        self.assertEqual((screen.foreground, screen.background), (LIGHT_GREY, BLACK))
        self.assertEqual(screen.rows[:3], ["plain text", None, "    Caption ab"])
        cases = [((1, 1), (LIGHT_GREY, BLACK)), ((2, 30), (YELLOW, BLACK)),
                 ((2, 38), (LIGHT_GREY, BLACK)), ((3, 4), (LIGHT_GREY, BLACK)),
                 ((3, 5), (WHITE, BLUE)), ((3, 13), (WHITE, BLUE)), ((3, 14), (GREEN, BLACK)),
                 ((3, 15), (LIGHT_GREY, BLACK))]
        for (row, column), colours in cases:
            with self.subTest(row=row, column=column):
                self.assertEqual(screen.colours(row, column), colours)

    def test_cells_in_other_colours_are_named(self):
        screen = read(SPANS)

        def cells(row, changes={}):
            text = (screen.rows[row - 1] or "").ljust(80)
            drawn = [(ch, *screen.colours(row, c)) for c, ch in enumerate(text, 1)]
            for column, cell in changes.get(row, {}).items():
                drawn[column - 1] = cell
            return [(ch, bg if ch == " " else fg, bg) for ch, fg, bg in drawn]

        self.assertEqual(screen.colour_differences(cells), [])
        wrong = {1: {1: ("p", WHITE, BLACK), 20: (" ", BLACK, BLUE)},
                 3: {5: (" ", LIGHT_GREY, BLACK)}}
        self.assertEqual(screen.colour_differences(lambda row: cells(row, wrong)), [
            (1, 1, "p", "White on Black", "LightGrey on Black"),
            (1, 20, " ", "Blue on Blue", "LightGrey on Black"),
            (3, 5, " ", "Black on Black", "White on Blue"),
        ])

    def test_a_faulty_line_is_named_with_its_place(self):
        rows = "|\n" * 30
        cases = [
            ("colours 7 on 0\n" + rows, ':1: "7" is no colour\'s name'),
            ("colours LightGrey on Navy\n" + rows, ':1: "Navy" is no colour\'s name'),
            ("colours LightGrey over Black\n" + rows, ':1: colours are written "FG on BG"'),
            ("colours White on Black\ncolours 1-2 White on Blue\n" + rows,
             ":2: a span's colours before any row"),
            ("colours White on Black\n|x\ncolours 0-2 White on Blue\n" + rows, ':3: columns "0-2"'),
            ("colours White on Black\n|x\ncolours 5-81 White on Blue\n" + rows,
             ':3: columns "5-81"'),
            ("colours White on Black\n|x\ncolours Red on Black\n" + rows,
             ":3: the screen's colours once, before its rows"),
            ("|x\n", ":1: a row before the colours line"),
            ("colours White on Black\n|\n", ": 1 rows, not 30"),
        ]
        for text, fault in cases:
            with self.subTest(text[:40]):
                with self.assertRaises(ValueError) as raised:
                    read(text)
                self.assertIn(fault, str(raised.exception))


if __name__ == "__main__":
    unittest.main()
