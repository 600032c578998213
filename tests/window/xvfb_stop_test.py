"""Every way the player stops a program from outside: the close box, Break and
Ctrl+Scroll Lock, at a key wait, in a LimitRate loop and during a pause, and
a stop signal whichever thread the kernel hands it to. Each ends the process
with code 0 within a few hundred milliseconds, silently."""

import ctypes
import os
import signal
import unittest

from xvfb_harness import WindowTest, first, wait_halted

QUICK = 0.5  # seconds from the stop to the process's exit


class StopTests(WindowTest):
    def ready(self, program, pause):
        console = self.start(program)
        first_row = {"key_wait": "WAITING", "rate_loop": "RATE LOOP", "key_viewer": "KEYS 0"}
        console.wait_screen(lambda s: s.row(1) == first_row[program], what=program)
        if pause:
            console.keys("Pause")
            wait_halted(console)
        return console

    def test_every_stop_ends_at_once_with_code_0(self):
        stops = {
            "close box": lambda console: console.close_box(),
            "Break": lambda console: console.keys("Break"),
            "Ctrl+Scroll Lock": lambda console: console.keys("ctrl+Scroll_Lock"),
            # Read from the socket by the paint's own round trips, the close
            # waits in Xlib's queue: the loop must see it before it sleeps.
            "close box during a repaint (0.5 ms after an Expose)":
                lambda console: console.close_box(after_expose_us=500),
            "close box during a repaint (1 ms after an Expose)":
                lambda console: console.close_box(after_expose_us=1000),
        }
        places = [("key_wait", False), ("rate_loop", False), ("key_viewer", True)]
        for program, pause in places:
            for stop_name, stop in stops.items():
                with self.subTest(program=program, paused=pause, stop=stop_name):
                    console = self.ready(program, pause)
                    stop(console)
                    self.assertEndsCleanly(console, within=QUICK)

    def test_a_stop_signal_taken_by_any_thread(self):
        """The handler runs on whichever thread the signal reaches: it must wake
        the window's loop itself, which sleeps in poll() while the program
        waits for a key and nothing else would wake it."""
        probe = self.start("key_wait")
        probe.wait_screen(lambda s: s.row(1) == "WAITING", what="key_wait")
        thread_count = len(taking_threads(probe.process.pid, signal.SIGTERM))
        probe.kill()
        self.assertGreaterEqual(thread_count, 3)  # the window's, the game's, the refresh
        for index in range(thread_count):
            with self.subTest(thread=index):
                console = self.start("key_wait")
                console.wait_screen(lambda s: s.row(1) == "WAITING", what="key_wait")
                pid = console.process.pid
                threads = taking_threads(pid, signal.SIGTERM)
                self.assertEqual(threads[0], pid)  # the window's thread, the first
                send_to_thread(pid, threads[index], signal.SIGTERM)
                self.assertEndsCleanly(console, within=QUICK)


def taking_threads(pid, number):
    """The process's threads that do not block the signal, the first (whose
    id is the process's) first, as thread ids wrap around on a busy machine.
    The software renderer's own threads block every signal: the kernel never
    hands them one sent to the process."""
    taking = []
    tids = (int(name) for name in os.listdir(f"/proc/{pid}/task"))
    for tid in sorted(tids, key=lambda tid: (tid != pid, tid)):
        with open(f"/proc/{pid}/task/{tid}/status") as status:
            blocked = first((int(line.split()[1], 16) for line in status
                             if line.startswith("SigBlk:")), f"SigBlk: line for thread {tid}")
        if not blocked & (1 << (int(number) - 1)):
            taking.append(tid)
    return taking


def send_to_thread(pid, tid, number):
    libc = ctypes.CDLL(None, use_errno=True)
    SYS_tgkill = 234  # x86-64
    if libc.syscall(SYS_tgkill, pid, tid, int(number)) != 0:
        raise OSError(ctypes.get_errno(), "tgkill")


if __name__ == "__main__":
    unittest.main()
