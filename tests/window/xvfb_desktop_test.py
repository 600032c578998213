"""What a desktop reads off the window to put it under the program's entry:
its class, process, host and icon, and the end of the launch feedback."""

import os
import re
import shlex
import socket
import subprocess
import sys
import unittest

from xvfb_harness import BIN, WindowTest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "package"))
from check_png import read_pixels  # noqa: E402

ICONS = os.environ.get("MORROWVANE_ICONS", os.path.join(os.getcwd(), "packaging", "icons"))


def installed_icon(size):
    """The desktop entry's icon at size, as 0xAARRGGBB values."""
    path = os.path.join(ICONS, f"{size}x{size}", "morrowvane.png")
    return [0xFF000000 | int(colour[1:], 16) for colour in read_pixels(path, size)]


def window_icons(numbers):
    """_NET_WM_ICON's width, height, pixels... split into {(w, h): pixels}."""
    icons = {}
    while numbers:
        width, height = numbers[0], numbers[1]
        icons[(width, height)] = numbers[2:2 + width * height]
        numbers = numbers[2 + width * height:]
    return icons


class DesktopPropertiesTests(WindowTest):
    def prop(self, window, name, format=None):
        args = ["-f", name, format] if format else []
        return self.server.run("xprop", "-id", window, "-notype", *args, name).strip()

    def test_class_process_host_and_icon(self):
        console = self.start("key_viewer")
        window = console.window
        self.assertEqual(self.prop(window, "WM_CLASS"), 'WM_CLASS = "morrowvane", "Morrowvane"')
        self.assertEqual(self.prop(window, "_NET_WM_PID"), f"_NET_WM_PID = {console.process.pid}")
        self.assertEqual(self.prop(window, "WM_CLIENT_MACHINE"),
                         f'WM_CLIENT_MACHINE = "{socket.gethostname()}"')
        self.assertEqual(self.prop(window, "WM_NAME"), 'WM_NAME = "Untitled"')
        # Launched without startup notification, the window names no launch.
        self.assertNotIn("=", self.prop(window, "_NET_STARTUP_ID"))

        icon = self.prop(window, "_NET_WM_ICON", "32c")
        numbers = [int(n) for n in re.findall(r"\d+", icon.split("=", 1)[1])]
        icons = window_icons(numbers)
        self.assertEqual(sorted(icons), [(48, 48), (96, 96)])
        for size in (48, 96):
            with self.subTest(size=size):
                self.assertEqual(icons[(size, size)], installed_icon(size))

    def test_a_launch_with_startup_notification_is_completed(self):
        # (the launcher's id, its message's value) The first holds the space and
        # quote a message must quote; the second fills two 20-byte pieces
        # exactly, so only a NUL of its own can end the message.
        filling = "launcher-8-fills-two_TIME4242"
        self.assertEqual(len(f"remove: ID={filling}") % 20, 0)
        cases = [('launcher 7 "x"_TIME42', '"launcher 7 \\"x\\"_TIME42"'),
                 (filling, f'"{filling}"')]
        for launch, shown in cases:
            with self.subTest(launch=launch):
                listener = subprocess.Popen([os.path.join(BIN, "startup_listener"), "10"],
                                            env=self.server.env, stdout=subprocess.PIPE, text=True)
                self.addCleanup(lambda l=listener: (l.poll() is None and l.kill(), l.wait()))
                self.assertEqual(listener.stdout.readline(), "ready\n")
                console = self.start("key_viewer", env={"DESKTOP_STARTUP_ID": launch})
                message, _ = listener.communicate(timeout=10)
                self.assertEqual(listener.returncode, 0, "no complete startup notification message")
                self.assertEqual(shlex.split(message), ["remove:", f"ID={launch}"])
                self.assertEqual(self.prop(console.window, "_NET_STARTUP_ID"),
                                 f"_NET_STARTUP_ID = {shown}")
                console.kill()


if __name__ == "__main__":
    unittest.main()
