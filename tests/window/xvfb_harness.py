"""Runs Console programs under a private Xvfb and drives them as a player
would: real X key events through xdotool, screenshots read back as text."""

import ctypes
import os
import select
import signal
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from view_harness import TIME_SCALE, Screen, ViewProgram, ViewTest, first, poll  # noqa: E402,F401

BIN = os.environ.get("WINDOW_TEST_BIN", os.path.join(os.getcwd(), "tests", "window"))


def end_with_parent():
    """Run in the child: SIGTERM when the test process dies, even killed by a
    time-out, so that no server outlives its test or leaves its socket."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def listened(path):
    """Whether a server accepts connections on the Unix socket at path."""
    probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        probe.connect(path)
        return True
    except OSError:
        return False
    finally:
        probe.close()


def locked(path):
    """Whether the X lock file at path names a process that still runs."""
    try:
        os.kill(int(open(path).read().strip()), 0)
        return True
    except PermissionError:  # another user's server
        return True
    except (OSError, ValueError):
        return False


class XServer:
    """A fresh Xvfb on a free display; lock states and key repeat start clean.
    args replace the screen's, e.g. a depth of 8 or an extension left out;
    env: variables for the harness's own clients (an XAUTHORITY, say)."""

    def __init__(self, args=("-screen", "0", "1024x768x24"), env=None):
        self.args = list(args)
        self.extra_env = dict(env or {})

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), *self.args,
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=end_with_parent)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 10
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                self.process.kill()
                raise AssertionError("Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display, **self.extra_env)
        try:
            self.run("xset", "r", "off")
        except BaseException:
            self.__exit__()  # a test that never starts has no clean-up of its own
            raise
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait(timeout=10)
        self.remove_leftovers()

    def leftovers(self):
        """The socket and lock file of this server's display (-displayfd makes no lock)."""
        number = self.display.lstrip(":")
        return [f"/tmp/.X11-unix/X{number}", f"/tmp/.X{number}-lock"]

    def dead_leftovers(self):
        """The leftovers that nothing listens on. Once this server is gone a
        parallel test's newer server may take its display number: its socket
        is not a leftover."""
        socket_path, lock_path = self.leftovers()
        dead = [socket_path] if os.path.exists(socket_path) and not listened(socket_path) else []
        return dead + ([lock_path] if os.path.exists(lock_path) and not locked(lock_path) else [])

    def remove_leftovers(self):
        """A server killed with SIGKILL leaves its socket behind. It is removed
        only while nothing listens on it, so that a newer server that took the
        display number keeps its own."""
        for path in self.dead_leftovers():
            try:
                os.unlink(path)
            except FileNotFoundError:
                pass

    def run(self, *command, check=True, timeout=10):
        """An X client's output. One that does not finish within timeout
        seconds (a focus that never comes, a server that stopped answering)
        fails the test rather than hold it until ctest's limit."""
        try:
            return subprocess.run(command, env=self.env, check=check, capture_output=True,
                                  text=True, timeout=timeout * TIME_SCALE).stdout
        except subprocess.TimeoutExpired:
            raise AssertionError(f"{' '.join(command)} did not finish within "
                                 f"{timeout * TIME_SCALE:g} s") from None


def read_dump(dump):
    """screen_dump's rows ("row|text|fg,bg*count ...") as a Screen."""
    rows, cell_rows, width, height = {}, {}, 0, 0
    for line in dump.splitlines():
        head, rest = line.split("|", 1)
        if head == "size":
            width, height = map(int, rest.split("|"))
            continue
        text, runs = rest.rsplit("|", 1)
        colours = []
        for run in runs.split():
            pair, count = run.split("*")
            colours += [tuple(map(int, pair.split(",")))] * int(count)
        rows[int(head)] = text
        cell_rows[int(head)] = [(ch, fg, bg) for ch, (fg, bg) in zip(text.ljust(len(colours)),
                                                                    colours)]
    return Screen(rows, cell_rows, width, height)


class Console(ViewProgram):
    """One test program on the Console, with its window."""

    def __init__(self, server, program, args=(), title="^Untitled$", env=None):
        """program: a name in BIN, or a path; env: variables for this program alone."""
        self.server = server
        self.stderr = tempfile.TemporaryFile()
        self.process = subprocess.Popen([os.path.join(BIN, program), *args],
                                        env=dict(server.env, **(env or {})),
                                        stdout=subprocess.DEVNULL, stderr=self.stderr)
        self.window = self.find_window(title)
        self.focus()

    def find_window(self, title, timeout=10):
        def search():
            self.assert_running()
            found = self.server.run("xdotool", "search", "--onlyvisible", "--name", title,
                                    check=False).split()
            return found[0] if found else None
        return poll(search, timeout, what=f"a window named {title}")

    def assert_running(self):
        if self.process.poll() is not None:
            raise AssertionError(f"program ended with {self.process.returncode}: "
                                 f"{self.stderr_text()!r}")

    def focus(self, window=None):
        self.server.run("xdotool", "windowfocus", "--sync", window or self.window)

    def keys(self, *names):
        self.server.run("xdotool", "key", *names, timeout=10 + 0.05 * len(names))

    def type(self, text, delay_ms=12):
        """Types text as key taps, Shift included for capitals."""
        self.server.run("xdotool", "type", "--delay", str(delay_ms), text,
                        timeout=10 + 2 * len(text) * delay_ms / 1000)

    def key_down(self, *names):
        self.server.run("xdotool", "keydown", *names)

    def key_up(self, *names):
        self.server.run("xdotool", "keyup", *names)

    def screen(self, window=None):
        try:
            shot = subprocess.run(["xwd", "-silent", "-nobdrs", "-id", window or self.window],
                                  env=self.server.env, check=True, capture_output=True,
                                  timeout=10 * TIME_SCALE).stdout
            dump = subprocess.run([os.path.join(BIN, "screen_dump")], input=shot, check=True,
                                  capture_output=True, timeout=10 * TIME_SCALE).stdout
        except subprocess.TimeoutExpired as expired:
            raise AssertionError(f"no screenshot: {expired.cmd[0]} took over "
                                 f"{expired.timeout:g} s") from None
        dump = dump.decode("latin-1")
        return read_dump(dump)

    def close_box(self, after_expose_us=None):
        """The close box; with after_expose_us, that long after an Expose, so
        the close arrives as the window repaints."""
        extra = [] if after_expose_us is None else [str(after_expose_us)]
        subprocess.run([os.path.join(BIN, "send_close"), self.window, *extra],
                       env=self.server.env, check=True)

    def wait_exit(self, timeout=5):
        """Waits for the process (waitpid, not a zombie poll); returns its exit code."""
        return self.process.wait(timeout=timeout)

    def stderr_text(self):
        self.stderr.seek(0)
        return self.stderr.read().decode(errors="replace")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.stderr.close()


def passes(screen):
    """The key viewer's pass number on row 30."""
    row = screen.row(30)
    return int(row.split()[1]) if row.startswith("PASS ") else None


def wait_halted(console):
    """The key viewer's pass number once two screenshots 100 ms apart agree."""
    def still():
        before = passes(console.screen())
        time.sleep(0.1)
        return before if before is not None and passes(console.screen()) == before else None
    return poll(still, 5, what="the passes to stand still")


class WindowTest(ViewTest):
    """A fresh X server for every test; the program is killed if a test fails."""

    def setUp(self):
        self.server = XServer().__enter__()
        self.addCleanup(self.server.__exit__)

    def start(self, program, args=(), env=None):
        console = Console(self.server, program, args, env=env)
        self.addCleanup(console.kill)
        return console
