"""Runs programs in a real terminal: a tmux server of the test's own (a
private socket in a scratch folder, never the user's server), a detached
session of a given size with an interactive shell in it, keys sent with
send-keys, the screen read back with capture-pane -e as text and colours."""

import functools
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from view_harness import TIME_SCALE, Screen, ViewProgram, poll  # noqa: E402

DEFAULT = -1  # the terminal's own colour: the game never leaves a cell in it

# xdotool's key names, as the window tests use them, in tmux's words; the
# Console's own keys as the terminal view places them.
TMUX_KEYS = {"space": "Space", "Return": "Enter", "BackSpace": "BSpace", "Escape": "Escape",
             "Up": "Up", "Down": "Down", "Left": "Left", "Right": "Right", "Home": "Home",
             "End": "End", "Prior": "PPage", "Next": "NPage", "Insert": "IC", "Delete": "DC",
             "Break": "C-c", "Pause": "C-s", "ctrl+z": "C-z"}

SGR = re.compile(r"\x1b\[([0-9;:]*)m")


@functools.cache
def colour_table():
    """The terminal view's own colours, from the colour_table program
    (COLOUR_TABLE): (VGA number of each terminal colour, VGA number of each
    0xRRGGBB of the palette)."""
    program = os.environ.get("COLOUR_TABLE")
    if not program:
        raise AssertionError("COLOUR_TABLE is not set: the path of the built colour_table")
    vga_of_ansi, vga_of_rgb = {}, {}
    for line in subprocess.run([program], check=True, capture_output=True,
                               text=True).stdout.split("\n"):
        if line:
            vga, ansi, rgb = line.split()
            vga_of_ansi[int(ansi)] = int(vga)
            vga_of_rgb[int(rgb, 16)] = int(vga)
    return vga_of_ansi, vga_of_rgb


class _CaptureReader:
    """A capture of the pane (capture-pane -e) as cells (character, fg, bg)
    in VGA colour numbers. A blank cell's foreground cannot be seen: it reads
    as its background, as the Console's own reader reads a one-colour cell."""

    def __init__(self):
        self.vga_of_ansi, self.vga_of_rgb = colour_table()
        # tmux writes a colour only where it changes, so it holds across line ends.
        self.state = (DEFAULT, DEFAULT, False)

    def _colour(self, params, i, base):
        """The colour the SGR parameters give from index i; (colour, next index)."""
        code = params[i]
        if code in (base + 8,) and i + 1 < len(params):  # 38/48: extended
            if params[i + 1] == 5:
                n = params[i + 2]
                return (self.vga_of_ansi[n] if n < 16 else 100 + n), i + 3
            if params[i + 1] == 2:
                rgb = (params[i + 2] << 16) | (params[i + 3] << 8) | params[i + 4]
                return self.vga_of_rgb.get(rgb, 1000 + rgb), i + 5
        return None, i + 1

    def cells(self, line):
        cells, (fg, bg, bold) = [], self.state
        at = 0
        for match in list(SGR.finditer(line)) + [None]:
            text = line[at:match.start() if match else len(line)]
            for ch in text:
                shown_fg = fg + 8 if bold and 0 <= fg < 8 else fg
                cells.append((ch, bg if ch == " " else shown_fg, bg))
            if not match:
                self.state = (fg, bg, bold)
                break
            at = match.end()
            params = [int(p) if p else 0 for p in re.split("[;:]", match.group(1))] or [0]
            i = 0
            while i < len(params):
                p = params[i]
                if p == 0:
                    fg, bg, bold = DEFAULT, DEFAULT, False
                elif p == 1:
                    bold = True
                elif p == 22:
                    bold = False
                elif 30 <= p <= 37:
                    fg = self.vga_of_ansi[p - 30]
                elif 90 <= p <= 97:
                    fg = self.vga_of_ansi[p - 90 + 8]
                elif 40 <= p <= 47:
                    bg = self.vga_of_ansi[p - 40]
                elif 100 <= p <= 107:
                    bg = self.vga_of_ansi[p - 100 + 8]
                elif p == 39:
                    fg = DEFAULT
                elif p == 49:
                    bg = DEFAULT
                elif p in (38, 48):
                    colour, i = self._colour(params, i, 30 if p == 38 else 40)
                    if p == 38:
                        fg = colour
                    else:
                        bg = colour
                    continue
                i += 1
        return cells


def read_capture(capture):
    """A capture of the pane as a Screen, its size in cells."""
    reader = _CaptureReader()
    cell_rows = [reader.cells(line) for line in capture.split("\n")]
    while cell_rows and not cell_rows[-1]:
        cell_rows.pop()
    rows = {n: "".join(c for c, _, _ in cells).rstrip(" ") for n, cells in enumerate(cell_rows, 1)}
    return Screen(rows, dict(enumerate(cell_rows, 1)), max(map(len, cell_rows), default=0),
                  len(cell_rows))


class TmuxServer:
    """A tmux server on a socket of its own; killed, socket and all, on close."""

    def __init__(self, term="tmux-256color"):
        self.folder = tempfile.mkdtemp(prefix="morrowvane-tmux-")
        self.socket = os.path.join(self.folder, "s")
        self.config = os.path.join(self.folder, "tmux.conf")
        with open(self.config, "w") as file:
            file.write(f"set -g default-terminal {term}\nset -sg escape-time 0\n")

    def run(self, *args, check=True, timeout=10):
        """tmux's output; a command that does not finish within timeout
        seconds fails the test rather than hold it until ctest's limit."""
        try:
            return subprocess.run(["tmux", "-S", self.socket, "-f", self.config, *args],
                                  check=check, capture_output=True, text=True,
                                  timeout=timeout * TIME_SCALE).stdout
        except subprocess.TimeoutExpired:
            raise AssertionError(f"tmux {' '.join(args[:1])} did not finish within "
                                 f"{timeout * TIME_SCALE:g} s") from None

    def close(self):
        self.run("kill-server", check=False)
        shutil.rmtree(self.folder, ignore_errors=True)


class TerminalProgram(ViewProgram):
    """One program typed into an interactive shell in a detached session of
    columns x rows, as a player starts it. The shell notes the terminal's
    modes before and after it and its exit code, and stays, so the terminal
    can be inspected once the program has ended."""

    WAIT_SCALE = TIME_SCALE

    def __init__(self, server, command, columns=80, rows=30, env=None):
        """env: variables for the program alone."""
        self.server, self.folder = server, tempfile.mkdtemp(dir=server.folder)
        self.pane = f"game{id(self)}"
        server.run("new-session", "-d", "-s", self.pane, "-x", str(columns), "-y", str(rows),
                   "env", "-u", "DISPLAY", "-u", "TMUX", "LANG=C.UTF-8", "PS1=$ ",
                   "bash", "--norc", "--noprofile", "-i")
        path = lambda name: shlex.quote(os.path.join(self.folder, name))
        setting = " ".join(f"{k}={shlex.quote(v)}" for k, v in (env or {}).items())
        # One job: Ctrl+Z stops it whole, and the shell notes the exit code
        # only when the program has ended, not when it stopped.
        line = (f"( stty -g > {path('modes.before')}; "
                f"( echo $BASHPID > {path('pid')}; exec {'env ' + setting + ' ' if setting else ''}"
                f"{command} ) 2> {path('stderr')}; "
                f"echo $? > {path('rc')}; stty -g > {path('modes.after')} )")
        self.send("-l", line)
        self.send("Enter")
        self.pid = int(poll(lambda: self.file("pid"), 10, what="the program to start"))

    def file(self, name):
        try:
            with open(os.path.join(self.folder, name)) as file:
                return file.read()
        except FileNotFoundError:
            return None

    def send(self, *args):
        self.server.run("send-keys", "-t", self.pane, *args)

    def keys(self, *names):
        for name in names:
            self.send(TMUX_KEYS.get(name, name))

    def type(self, text, delay_ms=12):
        for ch in text:
            self.send("-l", ch)
            time.sleep(delay_ms / 1000)

    def screen(self, window=None):
        return read_capture(self.server.run("capture-pane", "-p", "-e", "-N", "-t", self.pane))

    def pane_format(self, fmt):
        return self.server.run("display", "-p", "-t", self.pane, fmt).strip()

    def resize(self, columns, rows):
        self.server.run("resize-window", "-t", self.pane, "-x", str(columns), "-y", str(rows))

    def signal(self, number):
        os.kill(self.pid, number)

    def assert_running(self):
        if self.file("rc") is not None:
            raise AssertionError(f"program ended with {self.file('rc').strip()}: "
                                 f"{self.stderr_text()!r}")

    def wait_exit(self, timeout=5):
        """The exit code, once the shell has noted it and the terminal's modes after it."""
        poll(lambda: self.file("modes.after"), timeout * TIME_SCALE, what="the program's exit")
        return int(self.file("rc"))

    def stderr_text(self):
        return self.file("stderr") or ""

    def restored(self):
        """What the shell found after the program: (modes as before, alternate
        screen left, cursor shown)."""
        return (self.file("modes.after") == self.file("modes.before"),
                self.pane_format("#{alternate_on}") == "0",
                self.pane_format("#{cursor_flag}") == "1")

    def kill(self):
        if self.file("rc") is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.server.run("kill-session", "-t", self.pane, check=False)
