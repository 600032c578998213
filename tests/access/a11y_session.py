"""A desktop's accessibility stack for tests, on a private D-Bus session:
the AT-SPI bus (at-spi-bus-launcher) and, for the speech tests, Orca with its
debug log. Everything started here is ended by its process id: this process
becomes the subreaper of what it starts, so the speech-dispatcher that Orca
spawns, and the buses the launcher starts, are its to find and end."""

import ctypes
import os
import re
import signal
import subprocess
import sys
import time

from e2e_support import GameTest
from xvfb_harness import poll

SESSION_FLAG = "MORROWVANE_TEST_DBUS_SESSION"
PR_SET_CHILD_SUBREAPER = 36


def run_in_private_session(python=None):
    """Runs this script again under dbus-run-session, once: the session bus
    ends with it, and no desktop session of the machine is touched. python:
    the interpreter to run it with (this one by default)."""
    if os.environ.get(SESSION_FLAG) == "1":
        return
    env = dict(os.environ, **{SESSION_FLAG: "1"})
    env.pop("AT_SPI_BUS_ADDRESS", None)
    os.execvpe("dbus-run-session",
               ["dbus-run-session", "--", python or sys.executable, *sys.argv], env)


def become_subreaper():
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")


def descendants():
    """Process ids whose parent chain leads to this process."""
    parents = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            parents[int(entry)] = int(fields[1])
        except (OSError, IndexError, ValueError):
            continue
    mine, found = {os.getpid()}, True
    while found:
        found = False
        for pid, parent in parents.items():
            if parent in mine and pid not in mine:
                mine.add(pid)
                found = True
    mine.discard(os.getpid())
    return mine


def end_process(pid, sig=signal.SIGTERM, timeout=5):
    """Sends sig, waits; SIGKILL if it is still there. Reaps our children."""
    try:
        os.kill(pid, sig)
    except ProcessLookupError:
        return
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            done, _ = os.waitpid(pid, os.WNOHANG)
            if done:
                return
        except ChildProcessError:  # not ours to reap: watch it go
            if not os.path.exists(f"/proc/{pid}") or _is_zombie(pid):
                return
        time.sleep(0.05)
    try:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
    except (ProcessLookupError, ChildProcessError):
        pass


def _is_zombie(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] == "Z"
    except OSError:
        return True


def end_descendants(keep=()):
    """Ends, by process id, everything this process started and left."""
    for pid in sorted(descendants() - set(keep)):
        end_process(pid)


def dbus_call(bus, destination, path, method, *args):
    return subprocess.run(["dbus-send", bus, "--print-reply", f"--dest={destination}", path,
                           method, *args], capture_output=True, text=True)


def accessibility_bus_owned():
    """Whether a launcher owns the bus's name, asked without starting one."""
    reply = dbus_call("--session", "org.freedesktop.DBus", "/org/freedesktop/DBus",
                      "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus")
    return "boolean true" in reply.stdout


def command_of(pid):
    try:
        with open(f"/proc/{pid}/comm") as comm:
            return comm.read().strip()
    except OSError:
        return ""


def other_orcas():
    return [pid for pid in os.listdir("/proc")
            if pid.isdigit() and command_of(pid) == "orca" and int(pid) not in descendants()]


# Debian's own Python has the GObject bindings of AT-SPI (python3-gi).
SYSTEM_PYTHON = "/usr/bin/python3"
LIST_APPLICATIONS = """
import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi
desktop = Atspi.get_desktop(0)
for i in range(desktop.get_child_count()):
    child = desktop.get_child_at_index(i)
    print(child.get_name() if child else "")
"""


def desktop_applications(env):
    """The names of the applications on the accessible desktop."""
    listed = subprocess.run([SYSTEM_PYTHON, "-c", LIST_APPLICATIONS], env=env,
                            capture_output=True, text=True, timeout=30)
    return listed.stdout.split()


class AccessibilityBus:
    """The AT-SPI bus launcher on the session bus, for the display of server."""

    def __init__(self, server):
        self.server = server

    def __enter__(self):
        self.process = subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=self.server.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        poll(accessibility_bus_owned, 20, interval=0.1, what="the AT-SPI bus")
        return self

    def __exit__(self, *exc):
        end_process(self.process.pid)


SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*[\[{]", re.S)


class Orca:
    """Orca with a debug log, its settings in memory (nothing read or kept)."""

    def __init__(self, server, log_path):
        self.server = server
        self.log_path = log_path

    def __enter__(self):
        # Orca ends at once when another Orca of the same user runs (another
        # test's, a benchmark's): wait for that one to end.
        poll(lambda: not other_orcas(), 300, interval=0.5, what="another Orca to end")
        self.process = subprocess.Popen(
            ["orca", f"--debug-file={self.log_path}"],
            env=dict(self.server.env, GSETTINGS_BACKEND="memory"),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Its log is written in blocks, so it cannot say when Orca is ready;
        # it shows on the desktop's list of applications as it sets up, a
        # moment before it listens.
        poll(self.on_desktop, 30, interval=0.3, what="Orca on the accessible desktop")
        time.sleep(2)
        return self

    def on_desktop(self):
        if self.process.poll() is not None:
            raise AssertionError(f"Orca ended with {self.process.returncode}")
        return "orca" in desktop_applications(self.server.env)

    def stop(self):
        """SIGINT, then wait: only then does the log hold its last lines."""
        if self.process.poll() is None:
            end_process(self.process.pid, signal.SIGINT, timeout=60)

    def __exit__(self, *exc):
        self.stop()

    def spoken(self):
        """Every utterance in the log, its white space folded."""
        with open(self.log_path, errors="replace") as log:
            text = log.read()
        return [" ".join(m.group(1).split()) for m in SPEECH.finditer(text)]


class AccessibleGameTest(GameTest):
    """A game test on its own AT-SPI bus, everything it started ended after."""

    def setUp(self):
        super().setUp()
        self.addCleanup(end_descendants, keep=(self.server.process.pid,))
        self.bus = AccessibilityBus(self.server).__enter__()
        self.addCleanup(self.bus.__exit__)
