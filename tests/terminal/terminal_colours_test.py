"""The VGA colours on a terminal of 8, of 16 (256) and of 24-bit colours:
each cell reads back as the colour number the Console drew it in; 24-bit
colour is used exactly where the terminfo entry says the terminal takes it."""

import os
import re
import subprocess
import unittest

from terminal_support import TerminalGameTest, main
from tmux_harness import TerminalProgram

WHITE, BLUE, BLACK, LIGHT_GREY = 15, 1, 0, 7
EXACT = re.compile(r"\x1b\[[0-9;]*38;2;")


def direct_colour_entry(folder):
    """A terminfo entry of tmux's with 24-bit colours (the RGB capability and
    2^24 colours), compiled into folder; its name."""
    source = subprocess.run(["infocmp", "-x", "tmux-256color"], check=True, capture_output=True,
                            text=True).stdout
    rgb = r"%p1%{65536}%/%d;%p1%{256}%/%{255}%&%d;%p1%{255}%&%dm"
    source = re.sub(r"^tmux-256color\|[^,]*,", "morrowvane-direct|24-bit colour,", source,
                    flags=re.M)
    source = source.replace("colors#0x100,", "colors#0x1000000, RGB,")
    source = re.sub(r"setab=[^,]*,", lambda _: r"setab=\E[48;2;" + rgb + ",", source)
    source = re.sub(r"setaf=[^,]*,", lambda _: r"setaf=\E[38;2;" + rgb + ",", source)
    path = os.path.join(folder, "direct.src")
    with open(path, "w") as file:
        file.write(source)
    subprocess.run(["tic", "-x", "-o", os.path.join(folder, "terminfo"), path], check=True,
                   capture_output=True)
    return "morrowvane-direct"


class ColourTests(TerminalGameTest):
    def test_each_colour_mode(self):
        terminfo = os.path.join(self.server.folder, "terminfo")
        direct = direct_colour_entry(self.server.folder)
        # TERM, the variables beside it, whether the palette is sent exactly.
        cases = [("screen", {}, False),  # 8 colours: bright foregrounds are bold
                 ("tmux-256color", {}, False),
                 (direct, {"TERMINFO": terminfo}, True)]
        for term, env, exact in cases:
            with self.subTest(term=term):
                program = TerminalProgram(self.server, os.environ["TERMINAL_PROGRAM"] + " dialog",
                                          env={"TERM": term, **env})
                screen = program.wait_screen(
                    lambda s: s.row(1) == "BEFORE" and any("Continue?" in r for r in s.lines()),
                    what="the dialog over the program's screen")
                caption = next(n for n in range(1, 31) if "Unhandled" in screen.row(n))
                buttons = next(n for n in range(1, 31) if "Yes" in screen.row(n))
                for row, ch, colours in ((1, "B", (LIGHT_GREY, BLACK)),
                                         (caption, "U", (WHITE, BLUE)),
                                         (buttons - 2, "C", (BLACK, LIGHT_GREY)),
                                         (buttons, "Y", (WHITE, BLUE))):
                    cell = next(c for c in screen.cells(row) if c[0] == ch)
                    self.assertEqual(cell[1:], colours, f"{ch!r} on row {row}")
                raw = program.server.run("capture-pane", "-p", "-e", "-t", program.pane)
                self.assertEqual(bool(EXACT.search(raw)), exact, "24-bit colours written")
                program.keys("n")
                self.assertEndsRestored(program, within=1)


if __name__ == "__main__":
    main()
