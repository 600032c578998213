"""The VGA colours on a terminal of 8, of 16 (256) and of 24-bit colours:
each cell reads back as the colour number the Console drew it in; 24-bit
colour is used exactly where the terminfo entry says the terminal takes it."""

import os
import re
import subprocess
import unittest

from terminal_support import TerminalGameTest, main
from tmux_harness import TerminalProgram
from colours import BLACK, BLUE, LIGHT_GREY, WHITE  # tests/support, on the path through the above
from view_harness import first
EXACT = re.compile(r"\x1b\[[0-9;]*38;2;")


def entry_of_tmux(folder, name, change):
    """tmux-256color under another name with change(source) applied, compiled
    into folder/terminfo; its name."""
    source = subprocess.run(["infocmp", "-x", "tmux-256color"], check=True, capture_output=True,
                            text=True).stdout
    source = change(re.sub(r"^tmux-256color\|[^,]*,", f"{name}|a test entry,", source, flags=re.M))
    path = os.path.join(folder, f"{name}.src")
    with open(path, "w") as file:
        file.write(source)
    subprocess.run(["tic", "-x", "-o", os.path.join(folder, "terminfo"), path], check=True,
                   capture_output=True)
    return name


def sixteen_colour_entry(folder):
    """A terminal of exactly 16 colours, bright ones included (as xterm-16color)."""
    return entry_of_tmux(folder, "morrowvane-16", lambda source: source.replace(
        "colors#0x100,", "colors#16,").replace("pairs#0x10000,", "pairs#256,"))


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


BOLD = re.compile(r"\x1b\[(?:[0-9;]*;)?1[;m]")
COLOUR = re.compile(r"\x1b\[(?:[0-9;]*;)?(?:3[0-9]|4[0-9]|9[0-7]|10[0-7])[;m]")


class ColourTests(TerminalGameTest):
    def test_every_colour_on_every_background(self):
        """All sixteen as foreground and as background read back as drawn,
        bright ones without bold, where the terminal has 16 colours or more.
        (An 8-colour terminal has too few colour pairs for all of them at once:
        test_each_colour_mode covers it.)"""
        terminfo = os.path.join(self.server.folder, "terminfo")
        sixteen = sixteen_colour_entry(self.server.folder)
        direct = direct_colour_entry(self.server.folder)
        for term in (sixteen, "tmux-256color", direct):
            with self.subTest(term=term):
                program = TerminalProgram(self.server, os.environ["TERMINAL_PROGRAM"] + " colours",
                                          env={"TERM": term, "TERMINFO": terminfo})
                screen = program.wait_screen(lambda s: s.row(18) == "DRAWN", what="the colours")
                for background in range(16):
                    cells = screen.cells(background + 1)[:16]
                    want = [(" ", background, background) if f == background else
                            ("X", f, background) for f in range(16)]
                    self.assertEqual(cells, want, f"background {background}")
                raw = program.server.run("capture-pane", "-p", "-e", "-t", program.pane)
                self.assertIsNone(BOLD.search(raw), "bold written")
                program.keys("Break")
                self.assertEndsRestored(program, within=1)

    def test_no_color_sends_no_colour_and_the_same_text(self):
        program = TerminalProgram(self.server, os.environ["TERMINAL_PROGRAM"] + " colours",
                                  env={"NO_COLOR": "1"})
        screen = program.wait_screen(lambda s: s.row(18) == "DRAWN", what="the text")
        for background in range(16):
            want = "".join(" " if f == background else "X" for f in range(16)).rstrip()
            self.assertEqual(screen.row(background + 1), want, f"row {background + 1}")
        raw = program.server.run("capture-pane", "-p", "-e", "-t", program.pane)
        self.assertIsNone(COLOUR.search(raw), "a colour written")
        program.keys("Break")
        self.assertEndsRestored(program, within=1)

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
                caption = first((n for n in range(1, 31) if "Unhandled" in screen.row(n)),
                                f"row with the caption: {screen.lines()}")
                buttons = first((n for n in range(1, 31) if "Yes" in screen.row(n)),
                                f"row with the buttons: {screen.lines()}")
                for row, ch, colours in ((1, "B", (LIGHT_GREY, BLACK)),
                                         (caption, "U", (WHITE, BLUE)),
                                         (buttons - 2, "C", (BLACK, LIGHT_GREY)),
                                         (buttons, "Y", (WHITE, BLUE))):
                    cell = first((c for c in screen.cells(row) if c[0] == ch),
                                 f"{ch!r} on row {row}: {screen.row(row)!r}")
                    self.assertEqual(cell[1:], colours, f"{ch!r} on row {row}")
                raw = program.server.run("capture-pane", "-p", "-e", "-t", program.pane)
                self.assertEqual(bool(EXACT.search(raw)), exact, "24-bit colours written")
                program.keys("n")
                self.assertEndsRestored(program, within=1)


if __name__ == "__main__":
    main()
