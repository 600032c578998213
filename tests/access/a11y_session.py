"""A desktop's accessibility stack for tests, on a private D-Bus session:
the AT-SPI bus (at-spi-bus-launcher) and, for the speech tests, Orca with its
debug log. Everything started here is ended by its process id: this process
becomes the subreaper of what it starts, so the speech-dispatcher that Orca
spawns, and the buses the launcher starts, are its to find and end."""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

from e2e_support import GameTest
from speech_log import SpeechLog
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


# Debian's own Python has the GObject bindings of AT-SPI (python3-gi).
SYSTEM_PYTHON = "/usr/bin/python3"

def start_key_listener(test, program, args, env):
    """A key listener of test's: program run by the system's Python with args,
    ended at cleanup. It prints "listening", then a line for each key it
    answers; the lines so far, a list that grows."""
    listener = subprocess.Popen([SYSTEM_PYTHON, "-c", program, *args], env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    test.addCleanup(lambda: listener.poll() is None and end_process(listener.pid))
    heard = []
    threading.Thread(target=lambda: heard.extend(line.strip() for line in listener.stdout),
                     daemon=True).start()
    poll(lambda: "listening" in heard, 20, what="the key listener")
    return listener, heard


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

SPEECH_SETTINGS = """
LogLevel 5
AudioOutputMethod "pulse"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
"""
# What is asserted is what was played and whether it was cut, not its pace:
# espeak-ng's normal rate (Orca's default voice) at four times its own (170
# words a minute); SPEECH_WPM=170 to listen along at the pace players hear.
SPEECH_WPM = int(os.environ.get("SPEECH_WPM", "700"))


def speak_at(conf, wpm):
    """Sets espeak-ng's normal rate in the module settings of conf, and its
    top rate above it: a client's rate near 0 then speaks at about wpm."""
    path = os.path.join(conf, "modules", "espeak-ng.conf")
    with open(path) as settings:
        text = settings.read()
    text = re.sub(r"^#?\s*EspeakNormalRate .*$", f"EspeakNormalRate {wpm}", text, flags=re.M)
    text = re.sub(r"^#?\s*EspeakMaxRate .*$", f"EspeakMaxRate {max(2 * wpm, 449)}", text,
                  flags=re.M)
    with open(path, "w") as settings:
        settings.write(text)


class Speech:
    """A speech-dispatcher of this test's own, with espeak-ng, playing to a
    pulseaudio null sink in real time (at SPEECH_WPM): what it played, when,
    and whether each message played to its end or was cut, is read from its
    own log (speech_log). Any screen reader can speak through it: env holds
    the variables that lead a client here (Orca's, for a window, a browser or
    a terminal)."""

    def __enter__(self):
        self.folder = tempfile.mkdtemp(prefix="mv-speech-")
        run = os.path.join(self.folder, "run")
        conf = os.path.join(self.folder, "conf")
        logs = os.path.join(self.folder, "logs")
        os.makedirs(run)
        os.makedirs(logs)
        shutil.copytree("/etc/speech-dispatcher", conf)
        with open(os.path.join(conf, "speechd.conf"), "a") as settings:
            settings.write(SPEECH_SETTINGS)
        speak_at(conf, SPEECH_WPM)
        pulse_socket = os.path.join(run, "pulse.sock")
        script = os.path.join(self.folder, "pulse.pa")
        with open(script, "w") as out:
            out.write("load-module module-null-sink sink_name=mute\n"
                      f"load-module module-native-protocol-unix socket={pulse_socket}"
                      " auth-anonymous=1\nset-default-sink mute\n")
        self.env = {"XDG_RUNTIME_DIR": run, "PULSE_SERVER": f"unix:{pulse_socket}",
                    "SPEECHD_ADDRESS": f"unix_socket:{os.path.join(run, 'speechd.sock')}"}
        env = dict(os.environ, HOME=self.folder, **self.env)
        self.pulse = subprocess.Popen(
            ["pulseaudio", "-n", "-F", script, "--daemonize=no", "--exit-idle-time=-1",
             "--disable-shm=yes", "--use-pid-file=no"], env=env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        poll(lambda: os.path.exists(pulse_socket), 20, interval=0.1, what="pulseaudio")
        self.log_path = os.path.join(logs, "speech-dispatcher.log")
        self.log = SpeechLog(self.log_path)
        self.dispatcher = subprocess.Popen(
            ["speech-dispatcher", "-s", "-t", "0", "-c", "unix_socket", "-S",
             os.path.join(run, "speechd.sock"), "-C", conf, "-L", logs], env=env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        poll(lambda: os.path.exists(os.path.join(run, "speechd.sock")), 20, interval=0.1,
             what="speech-dispatcher")
        return self

    def __exit__(self, *exc):
        end_process(self.dispatcher.pid)
        end_process(self.pulse.pid)
        keep = os.environ.get("SPEECH_LOG_KEEP")  # a folder to keep each whole log in
        if keep:
            os.makedirs(keep, exist_ok=True)
            handle, copy = tempfile.mkstemp(prefix="speech-dispatcher-", suffix=".log", dir=keep)
            os.close(handle)
            shutil.copy(self.log_path, copy)
        shutil.rmtree(self.folder, ignore_errors=True)

    def utterances(self):
        """Every message the client sent, in the order queued: its text, its
        times (queued, began, ended; time.time()'s clock) and its outcome
        (whole: played to its end; cut: cancelled; neither: not done yet)."""
        return list(self.log.update())

    def played(self, after=0):
        """The texts played to their end, from index after on."""
        return [u.text for u in self.utterances()[after:] if u.whole]

    def sounding_after(self, moment, check=None):
        """The messages (those check accepts) that sounded at some time after
        moment: none of an old screen's should, a second after it went."""
        return [u for u in self.utterances()
                if u.sounding_after(moment) and (check is None or check(u.text))]

    def wait_for(self, state, check, timeout, what, after=0):
        """Waits for an utterance, from index after on, whose text check
        accepts and for which state(utterance) holds; returns its index."""
        def found():
            said = self.utterances()
            for i in range(after, len(said)):
                if state(said[i]) and check(said[i].text):
                    return i + 1
            return None
        try:
            return poll(found, timeout, interval=0.1, what=what) - 1
        except AssertionError:
            raise AssertionError(f"{what}: not in {self.utterances()[after:]}") from None

    def wait_played(self, check, timeout, what, after=0):
        """Waits for an utterance that check accepts to be played to its end."""
        return self.wait_for(lambda u: u.whole, check, timeout, f"{what} played whole", after)

    def wait_began(self, check, timeout, what, after=0):
        """Waits for an utterance that check accepts to begin to sound."""
        return self.wait_for(lambda u: u.heard, check, timeout, f"{what} begun", after)

    def wait_done(self, index, timeout):
        """Waits until utterance index was played through or cut; returns it."""
        poll(lambda: self.utterances()[index].outcome, timeout, interval=0.1,
             what=f"the end of {self.utterances()[index]!r}")
        return self.utterances()[index]


class Orca:
    """Orca with a debug log and settings of its own (a fresh folder: the
    user's are neither read nor changed), speaking through speech's
    speech-dispatcher. Orca ends at once if, as it starts, pgrep shows it
    another Orca of the same user: so it runs in a process namespace of its
    own, with its own /proc, where it is alone whatever else runs on the
    machine, and any number of these run at once. (An Orca started outside
    a namespace still sees these and ends; that one is not the tests'.)

    server: what Orca shows on, anything with env (an Xvfb, with its D-Bus
    session and AT-SPI bus); a browser's or a terminal's session will do."""

    def __init__(self, server, log_path, speech=None):
        self.server = server
        self.log_path = log_path
        self.speech = speech

    def __enter__(self):
        self.prefs = tempfile.mkdtemp(prefix="mv-orca-prefs-")
        self.process = subprocess.Popen(
            ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child",
             "orca", f"--debug-file={self.log_path}", f"--user-prefs={self.prefs}"],
            env=dict(self.server.env, GSETTINGS_BACKEND="memory",
                     **(self.speech.env if self.speech else {})),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Its log is written in blocks, so it cannot say when Orca is ready;
        # it shows on the desktop's list of applications as it sets up, a
        # moment before it listens.
        try:
            poll(self.on_desktop, 30, interval=0.3, what="Orca on the accessible desktop")
        except BaseException:
            self.stop()
            raise
        time.sleep(2)
        return self

    def on_desktop(self):
        if self.process.poll() is not None:
            raise AssertionError(f"Orca ended with {self.process.returncode}")
        return "orca" in desktop_applications(self.server.env)

    def orca_pid(self):
        """Orca itself, the child unshare forked (the first of its namespace)."""
        try:
            with open(f"/proc/{self.process.pid}/task/{self.process.pid}/children") as kids:
                return int(kids.read().split()[0])
        except (OSError, IndexError, ValueError):
            return None

    def stop(self):
        """SIGINT, then wait: only then does the log hold its last lines."""
        if self.process.poll() is None:
            pid = self.orca_pid()
            if pid:
                end_process(pid, signal.SIGINT, timeout=60)
            end_process(self.process.pid)
        shutil.rmtree(self.prefs, ignore_errors=True)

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
