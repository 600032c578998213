"""The views' modules as the program finds them: only in its own folder, and
only whole, built for this machine and by the same build. A window module
that cannot be loaded is one line and exit code 1; the optional accessible
view's is one line, and the game plays on without it. A copy of the game and
its modules in a folder of the test's own, to cut and replace."""

import os
import shutil
import subprocess
import tempfile
import unittest

from e2e_support import GAME, GameSteps, at_end_prompt
from xvfb_harness import Console, XServer

WINDOW = "morrowvane-window.so"
ACCESS = "morrowvane-access.so"
NO_DISPLAY = 'morrowvane: cannot open the X display "" (DISPLAY is not set)\n'


def without_display():
    return {k: v for k, v in os.environ.items() if k != "DISPLAY"}


class CopiedGame(GameSteps, Console):
    def __init__(self, server, path, env=None):
        Console.__init__(self, server, path, env=env)


class ModuleTests(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="morrowvane-modules-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        built = os.path.dirname(os.path.abspath(GAME))
        for name in ("morrowvane", WINDOW, ACCESS):
            shutil.copy2(os.path.join(built, name), self.folder)
        self.game = os.path.join(self.folder, "morrowvane")

    def module(self, name):
        return os.path.join(self.folder, name)

    def run_game(self, command=None, cwd=None):
        done = subprocess.run(command or [self.game], stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=20, cwd=cwd,
                              env=without_display())
        return done.returncode, done.stderr

    def spoil(self, name, how):
        """Spoils the copy of module name: cut to a size, or made by other tools."""
        path = self.module(name)
        if isinstance(how, int):
            os.truncate(path, how)
        elif how == "other machine":  # e_machine: AArch64's
            with open(path, "r+b") as module:
                module.seek(18)
                module.write((183).to_bytes(2, "little"))
        elif how == "older build":  # as the modules were before they carried a stamp
            subprocess.run(["objcopy", "--remove-section", ".morrowvane_stamp", path], check=True)
        elif how == "other build":  # the same version, from other headers
            stamp = path + ".stamp"
            subprocess.run(["objcopy", "-O", "binary", "--only-section=.morrowvane_stamp", path,
                            stamp], check=True)
            with open(stamp, "r+b") as section:
                own = section.read()
                section.seek(0)
                section.write(own[:-2] + (b"0" if own[-2:-1] != b"0" else b"1") + b"\0")
            subprocess.run(["objcopy", "--update-section", f".morrowvane_stamp={stamp}", path],
                           check=True)
        elif how == "not a module":
            with open(path, "wb") as module:
                module.write(b"#!/bin/sh\necho not a module\n")

    def test_a_window_module_that_is_not_whole_or_not_ours_is_one_line(self):
        path = self.module(WINDOW)
        cases = [(1000, f"{path}: cut short at 1000 bytes"),
                 (4096, f"{path}: cut short at 4096 bytes"),
                 (50000, f"{path}: cut short at 50000 bytes"),
                 ("other machine", f"{path}: built for another kind of machine"),
                 ("older build", f"{path}: from another build of the game"),
                 ("other build", f"{path}: from another build of the game"),
                 ("not a module", f"{path}: not a module")]
        with open(path, "rb") as module:
            whole = module.read()
        for how, says in cases:
            with self.subTest(how):
                with open(path, "wb") as module:
                    module.write(whole)
                self.spoil(WINDOW, how)
                self.assertEqual(self.run_game(), (1, f"morrowvane: cannot load the window: {says}\n"))
        with open(path, "wb") as module:
            module.write(whole)
        self.assertEqual(self.run_game(), (1, NO_DISPLAY), "the whole module again")

    def test_a_cut_accessible_view_module_leaves_the_game_playing(self):
        self.spoil(ACCESS, 4096)
        with XServer() as server:
            game = CopiedGame(server, self.game,
                              env={"DBUS_SESSION_BUS_ADDRESS": "unix:path=/nonexistent"})
            self.addCleanup(game.kill)
            game.to_entry()
            game.tap("q\n")
            game.wait_for(at_end_prompt, "the end prompt")
            game.keys("space")
            self.assertEqual(game.wait_exit(timeout=10), 0)
            self.assertEqual(game.stderr_text(),
                             f"morrowvane: no screen reader support: {self.module(ACCESS)}: "
                             "cut short at 4096 bytes\n")

    def test_without_proc_no_module_is_taken_from_the_working_folder(self):
        # A chroot or container without /proc: a mount namespace of the
        # test's own with an empty folder over it, and a stranger's module
        # in the folder the game is started from.
        check = subprocess.run(self.unshared(["true"]), capture_output=True)
        if check.returncode != 0:
            self.skipTest(f"no mount namespace to hide /proc in: {check.stderr.decode().strip()}")
        planted = tempfile.mkdtemp(prefix="morrowvane-planted-")
        self.addCleanup(shutil.rmtree, planted, ignore_errors=True)
        for name in (WINDOW, ACCESS):
            shutil.copy(os.environ["PLANTED_MODULE"], os.path.join(planted, name))
        # Started by its path, the game knows its folder; started from an
        # open file (fexecve), nothing names one.
        from_descriptor = ["python3", "-c",
                           "import os, sys; fd = os.open(sys.argv[1], os.O_RDONLY); "
                           "os.execve(fd, [sys.argv[1]], os.environ)", self.game]
        cases = [("by its path", [self.game], NO_DISPLAY),
                 ("from an open file", from_descriptor,
                  f"morrowvane: cannot load the window: no folder of its own to find {WINDOW} in "
                  "(neither /proc/self/exe nor the path it was started by names one)\n")]
        for name, command, says in cases:
            with self.subTest(name):
                self.assertEqual(self.run_game(self.unshared(command), cwd=planted), (1, says))

    def unshared(self, command):
        """command in a mount namespace where /proc is an empty folder."""
        empty = tempfile.mkdtemp(prefix="morrowvane-noproc-")
        self.addCleanup(os.rmdir, empty)
        own = [] if os.geteuid() == 0 else ["--map-root-user"]
        return ["unshare", "--mount", *own, "--", "sh", "-c",
                'mount --bind "$0" /proc && exec "$@"', empty, *command]


if __name__ == "__main__":
    unittest.main()
