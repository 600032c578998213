"""The X server's edges and the process's own: a server that accepts and
never answers, one stopped mid-run, a refused connection, a window destroyed
while it is created, memory running out, stderr a closed pipe, the standard
descriptors closed. A stop ends the process with exit code 0 and nothing on
stderr, at once; a failure is one line of ours and exit code 1."""

import os
import signal
import struct
import subprocess
import tempfile
import time
import unittest

from xvfb_harness import BIN, TIME_SCALE, Console, XServer, poll

PROGRAM = os.path.join(BIN, "key_wait")
START_UP_ANSWER_SECONDS = 5  # how long start-up waits for a silent server
PREFIX = "morrowvane: "


def sanitized(path):
    """Sanitizer runtimes answer an impossible allocation themselves."""
    with open(path, "rb") as binary:
        data = binary.read()
    return b"__asan_init" in data or b"__tsan_init" in data


def wildcard_cookie():
    """An Xauthority entry that matches any display (family FamilyWild), for
    a server whose display number is known only once it runs."""
    def counted(data):
        return struct.pack(">H", len(data)) + data
    return (struct.pack(">H", 0xFFFF) + counted(b"") + counted(b"") +
            counted(b"MIT-MAGIC-COOKIE-1") + counted(os.urandom(16)))


class Stopped:
    """The X server stopped (SIGSTOP) for the block: it still accepts
    connections, and answers nothing."""

    def __init__(self, server):
        self.server = server

    def __enter__(self):
        self.server.process.send_signal(signal.SIGSTOP)
        return self

    def __exit__(self, *exc):
        self.server.process.send_signal(signal.SIGCONT)


def start(server, program=PROGRAM, env=None, **options):
    process = subprocess.Popen([program], env=dict(server.env, **(env or {})),
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                               **options)
    return process


def finish(process, timeout=10):
    """(exit code, stderr); kills a process still running after timeout."""
    try:
        _, stderr = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        _, stderr = process.communicate()
        raise AssertionError(f"still running after {timeout} s; stderr {stderr!r}") from None
    return process.returncode, stderr


class EdgeTests(unittest.TestCase):
    def assertOneLine(self, code, stderr, says):
        self.assertEqual(code, 1, stderr)
        self.assertEqual(len(stderr.splitlines()), 1, stderr)
        self.assertTrue(stderr.startswith(PREFIX) and stderr.endswith("\n"), stderr)
        self.assertIn(says, stderr)

    def test_a_server_that_never_answers(self):
        """Start-up on a stopped Xvfb: a stop signal ends it at once, silently;
        with none, the connection fails after the start-up deadline."""
        with XServer() as server, Stopped(server):
            for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
                with self.subTest(signal=number.name):
                    process = start(server)
                    time.sleep(0.5)  # inside XOpenDisplay by now
                    stopped = time.monotonic()
                    process.send_signal(number)
                    self.assertEqual(finish(process), (0, ""))
                    self.assertLess(time.monotonic() - stopped, 0.5 * TIME_SCALE)
            with self.subTest("no answer"):
                started = time.monotonic()
                code, stderr = finish(start(server), timeout=START_UP_ANSWER_SECONDS + 10)
                elapsed = time.monotonic() - started
                self.assertOneLine(code, stderr, f'the X display "{server.display}" did not answer')
                self.assertGreaterEqual(elapsed, START_UP_ANSWER_SECONDS - 0.5)
                self.assertLess(elapsed, START_UP_ANSWER_SECONDS + 2 * TIME_SCALE)

    def test_stop_signal_while_the_server_is_stopped_mid_run(self):
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=number.name), XServer() as server:
                console = Console(server, "key_wait")
                try:
                    console.wait_screen(lambda s: s.row(1) == "WAITING", what="the program")
                    with Stopped(server):
                        stopped = time.monotonic()
                        console.process.send_signal(number)
                        code = console.wait_exit(timeout=10)
                        elapsed = time.monotonic() - stopped
                    self.assertEqual((code, console.stderr_text()), (0, ""))
                    self.assertLess(elapsed, 0.5 * TIME_SCALE)
                finally:
                    console.kill()

    def test_a_refused_connection_is_one_line_of_ours(self):
        """A client without the server's cookie: Xlib prints lines of its own."""
        with tempfile.NamedTemporaryFile() as cookies:
            cookies.write(wildcard_cookie())
            cookies.flush()
            with XServer(["-auth", cookies.name, "-screen", "0", "1024x768x24"],
                         env={"XAUTHORITY": cookies.name}) as server:
                code, stderr = finish(start(server, env={"XAUTHORITY": "/nonexistent"}))
                self.assertOneLine(code, stderr, f'cannot open the X display "{server.display}"')

    def test_the_window_destroyed_while_it_is_created_is_the_close_box(self):
        for run in range(8):
            with self.subTest(run=run), XServer() as server:
                hostile = subprocess.Popen([os.path.join(BIN, "destroy_new_window")],
                                           env=server.env, stdout=subprocess.PIPE, text=True)
                try:
                    self.assertEqual(hostile.stdout.readline(), "ready\n")
                    code, stderr = finish(start(server))
                    self.assertEqual((code, stderr), (0, ""))
                    said = hostile.stdout.readline()
                    self.assertTrue(said.startswith("destroyed"),
                                    f"the other client said {said!r}, not \"destroyed\"")
                finally:
                    hostile.kill()
                    hostile.wait()

    def test_memory_running_out_in_play(self):
        program = os.path.join(BIN, "out_of_memory")
        if sanitized(program):
            self.skipTest("a sanitizer's allocator reports the allocation itself")
        with XServer() as server:
            console = Console(server, "out_of_memory")
            try:
                console.wait_screen(lambda s: s.row(1) == "WAITING", what="the program")
                console.keys("space")
                code = console.wait_exit(timeout=10)
                self.assertOneLine(code, console.stderr_text(), "out of memory")
            finally:
                console.kill()

    def test_stderr_a_closed_pipe(self):
        read_end, write_end = os.pipe()
        os.close(read_end)
        try:
            process = subprocess.run([PROGRAM], env=dict(os.environ, DISPLAY=""),
                                     stdout=subprocess.DEVNULL, stderr=write_end, timeout=10)
        finally:
            os.close(write_end)
        self.assertEqual(process.returncode, 1)

    def test_closed_standard_descriptors_are_held_by_dev_null(self):
        """Else the X connections take 1 and 2, and a line for stderr would go
        into the X protocol stream."""
        def close_all():
            for fd in (0, 1, 2):
                os.close(fd)

        with XServer() as server:
            process = subprocess.Popen([PROGRAM], env=server.env, preexec_fn=close_all,
                                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            try:
                def window_up():
                    found = server.run("xdotool", "search", "--onlyvisible", "--name",
                                       "^Untitled$", check=False).split()
                    return found[0] if found else None
                window = poll(window_up, 10, what="the window")
                targets = [os.readlink(f"/proc/{process.pid}/fd/{fd}") for fd in (0, 1, 2)]
                self.assertEqual(targets, ["/dev/null"] * 3)
                subprocess.run([os.path.join(BIN, "send_close"), window], env=server.env,
                               check=True)
                self.assertEqual(process.wait(timeout=10), 0)
            finally:
                if process.poll() is None:
                    process.kill()
                    process.wait()


if __name__ == "__main__":
    unittest.main()
