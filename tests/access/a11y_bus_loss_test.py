"""The session bus, and with it the AT-SPI bus, going away in the middle of a
game whose keys a screen reader listens to (a listener that came after the
game started, as Orca started during a game): the game plays on without its
screen reader, every key in order, and ends as it always does."""

import os
import signal
import subprocess
import sys
import unittest

from a11y_session import SYSTEM_PYTHON, become_subreaper, run_in_private_session

if __name__ == "__main__":
    run_in_private_session(SYSTEM_PYTHON)

from a11y_session import command_of, descendants, end_process, start_key_listener  # noqa: E402
from e2e_support import TOUR, GameTest, at_end_prompt  # noqa: E402
from xvfb_harness import poll  # noqa: E402

# A screen reader's ear for keys, as Orca registers it: every key, pressed
# and released, judged synchronously. It says "listening", then each key; the
# key named in argv[1] it holds a while before answering, so that the bus can
# be killed while the game waits on it.
KEY_LISTENER = """
import sys, time
import pyatspi
held = sys.argv[1:]
def heard(event):
    print(event.event_string, flush=True)
    if event.event_string in held and event.type == pyatspi.KEY_PRESSED_EVENT:
        time.sleep(0.3)
    return False
pyatspi.Registry.registerKeystrokeListener(
    heard, mask=pyatspi.allModifiers(), synchronous=True,
    kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT))
print("listening", flush=True)
pyatspi.Registry.start()
"""


class Session:
    """A session bus of the case's own and the AT-SPI bus launcher on it: the
    bus is killed in the case, so none is shared."""

    def __init__(self, server):
        self.daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"],
                                       stdout=subprocess.PIPE, text=True)
        self.env = {"DBUS_SESSION_BUS_ADDRESS": self.daemon.stdout.readline().strip()}
        self.launcher = subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
            env=dict(server.env, **self.env), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        poll(self.accessibility_bus_owned, 20, interval=0.1, what="the AT-SPI bus")

    def accessibility_bus_owned(self):
        reply = subprocess.run(["dbus-send", f"--bus={self.env['DBUS_SESSION_BUS_ADDRESS']}",
                                "--print-reply", "--dest=org.freedesktop.DBus",
                                "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                "string:org.a11y.Bus"], capture_output=True, text=True)
        return "boolean true" in reply.stdout

    def accessibility_buses(self):
        """The dbus-daemons the launcher started."""
        return [pid for pid in descendants() if command_of(pid) == "dbus-daemon"
                and parent_of(pid) == self.launcher.pid]

    def end(self):
        for process in (self.launcher, self.daemon):
            end_process(process.pid)


def parent_of(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return int(stat.read().rsplit(")", 1)[1].split()[1])
    except (OSError, ValueError):
        return None


class BusLossTest(GameTest):
    def test_the_bus_going_away_leaves_the_game_playing_its_keys_in_order(self):
        # The session bus alone (the AT-SPI bus stays, its address no longer
        # to be had), or both; between two keys, or while the game waits for
        # the listener's answer to a key.
        for both, while_judged in ((False, False), (True, False), (True, True)):
            with self.subTest(("the session bus and the AT-SPI bus" if both else "the session bus")
                              + (", while a key is judged" if while_judged else "")):
                session = Session(self.server)
                try:
                    self.play_through_the_loss(session, both, while_judged)
                finally:
                    session.end()

    def play_through_the_loss(self, session, both, while_judged):
        game = self.start_game(session.env)
        game.to_entry()
        held = ["o"] if while_judged else []
        listener, heard = start_key_listener(self, KEY_LISTENER, held,
                                             dict(game.server.env, **session.env))
        # The listener hears the game's keys: the game offers each to it now.
        game.type("s")
        poll(lambda: "s" in heard, 10, what="the listener's 's'")
        game.wait_turn(1, "S")

        lost = [session.daemon.pid, *(session.accessibility_buses() if both else [])]
        self.assertEqual(len(lost), 2 if both else 1, "the buses to end")
        if while_judged:
            game.type("o")
            poll(lambda: "o" in heard, 10, what="the listener's 'o'")
        for pid in lost:
            os.kill(pid, signal.SIGKILL)

        game.type("uth" if while_judged else "outh")
        game.wait_turn(1, "SOUTH")
        game.tap("\n")
        game.wait_turn(TOUR[0][1])
        game.tap("q\n")
        game.wait_for(at_end_prompt, "the end prompt")
        game.keys("space")
        self.assertEndsCleanly(game, within=5)
        end_process(listener.pid)


if __name__ == "__main__":
    become_subreaper()
    unittest.main(argv=sys.argv[:1], verbosity=2)
