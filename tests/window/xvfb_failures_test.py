"""Failures the Console cannot get past: no GLX, a screen of depth 8, no GL
driver, threads that cannot be created, the X server gone mid-run. Each ends
the process with exit code 1 and one line of the Console's own on stderr, at
once: none may hang in exit's destructors or add lines of Xlib's or libGL's."""

import os
import resource
import shutil
import subprocess
import tempfile
import time
import unittest

from xvfb_harness import BIN, TIME_SCALE, Console, WindowTest, XServer

PROGRAM = "key_wait"
NOBODY = 65534


def threads_limited_to_one():
    """RLIMIT_NPROC does not bind root, so root runs the program as nobody."""
    if os.getuid() == 0:
        os.setgroups([])
        os.setgid(NOBODY)
        resource.setrlimit(resource.RLIMIT_NPROC, (1, 1))
        os.setuid(NOBODY)
    else:
        resource.setrlimit(resource.RLIMIT_NPROC, (1, 1))


class FailureTests(unittest.TestCase):
    def run_failing(self, server, env=None, preexec=None, program=None):
        """Runs the program to its end; returns (exit code, seconds, stderr)."""
        started = time.monotonic()
        program = program or os.path.join(BIN, PROGRAM)
        process = subprocess.run([program], env=dict(server.env, **(env or {})),
                                 cwd=os.path.dirname(program),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                 timeout=20, preexec_fn=preexec)
        return process.returncode, time.monotonic() - started, process.stderr

    def program_anyone_can_run(self):
        """A copy of the program in a folder of its own that nobody can reach,
        wherever the build tree is (a clone in a 0700 folder is not)."""
        folder = tempfile.mkdtemp(prefix="morrowvane-failures-")
        self.addCleanup(shutil.rmtree, folder)
        os.chmod(folder, 0o755)
        program = os.path.join(folder, PROGRAM)
        shutil.copy(os.path.join(BIN, PROGRAM), program)
        os.chmod(program, 0o755)
        return program

    def assertOneLineFailure(self, code, seconds, stderr, says):
        self.assertEqual(code, 1, stderr)
        self.assertEqual(len(stderr.splitlines()), 1, stderr)
        self.assertTrue(stderr.startswith("morrowvane: ") and stderr.endswith("\n"), stderr)
        self.assertIn(says, stderr)
        # Nothing at start-up waits: the failure is reported at once, not after a hang.
        self.assertLess(seconds, 2 * TIME_SCALE, stderr)

    def test_failures_at_start(self):
        cases = [
            ("no GLX", ["-extension", "GLX", "-screen", "0", "1024x768x24"], {},
             "cannot open the window"),
            ("depth 8", ["-screen", "0", "1024x768x8"], {}, "cannot open the window"),
            ("no GL driver", ["-screen", "0", "1024x768x24"],
             {"LIBGL_DRIVERS_PATH": "/nonexistent"}, "cannot open the window"),
        ]
        for name, server_args, env, says in cases:
            with self.subTest(name), XServer(server_args) as server:
                self.assertOneLineFailure(*self.run_failing(server, env), says)

    def test_threads_that_cannot_be_created(self):
        with XServer() as server:
            code, seconds, stderr = self.run_failing(server, preexec=threads_limited_to_one,
                                                     program=self.program_anyone_can_run())
            self.assertOneLineFailure(code, seconds, stderr, "cannot start the program's threads")


class LostServerTests(WindowTest):
    def test_x_server_killed_mid_run(self):
        console = self.start(PROGRAM)
        console.wait_screen(lambda s: s.row(1) == "WAITING", what="the program")
        self.server.process.kill()
        killed = time.monotonic()
        code = console.wait_exit(timeout=10)
        elapsed = time.monotonic() - killed
        stderr = console.stderr_text()
        self.assertEqual(code, 1, stderr)
        self.assertEqual(stderr.splitlines(),
                         [f'morrowvane: lost the connection to the X display "{self.server.display}"'])
        self.assertLess(elapsed, 2 * TIME_SCALE)
        self.server.__exit__()
        self.assertEqual(self.server.dead_leftovers(), [])


if __name__ == "__main__":
    unittest.main()
