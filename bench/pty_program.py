"""A program on a pseudo-terminal of 80x30 that a benchmark script reads
itself, so that no terminal emulator's cost is counted."""

import fcntl
import os
import select
import signal
import struct
import termios
import time


class PtyProgram:
    def __init__(self, argv):
        self.started = time.monotonic()
        self.pid, self.master = os.forkpty()
        if self.pid == 0:
            env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
            env.update(TERM="tmux-256color", LANG="C.UTF-8")
            os.execve(argv[0], argv, env)
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 80, 0, 0))
        os.kill(self.pid, signal.SIGWINCH)
        self.seen = b""

    def read_for(self, seconds):
        """Bytes written over seconds."""
        got, until = 0, time.monotonic() + seconds
        while (left := until - time.monotonic()) > 0:
            if select.select([self.master], [], [], left)[0]:
                got += len(os.read(self.master, 65536))
        return got

    def read_until(self, text, timeout=10):
        """Seconds from the start to text in the output."""
        until = time.monotonic() + timeout
        while text not in self.seen:
            if not select.select([self.master], [], [], until - time.monotonic())[0]:
                raise AssertionError(f"no {text!r} within {timeout} s")
            self.seen = (self.seen + os.read(self.master, 65536))[-4096:]
        return time.monotonic() - self.started

    def close(self):
        """Ctrl+C (Break in the game), then the exit code."""
        os.write(self.master, b"\x03")
        _, status = os.waitpid(self.pid, 0)
        os.close(self.master)
        return os.waitstatus_to_exitcode(status)
