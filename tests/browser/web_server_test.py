"""scripts/serve_site.py, the server of scripts/web.sh: the next free port
when the first is taken, said once it listens; a chosen port that is taken
refused in one line; Ctrl+C and SIGTERM stop it cleanly."""

import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import unittest
import urllib.request

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "serve_site.py")
OPENER = urllib.request.build_opener(urllib.request.ProxyHandler({}))  # straight to 127.0.0.1


class ServerTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        for name, text in (("index.html", "<p>site</p>"), ("a.wasm", "\0asm")):
            with open(os.path.join(self.folder, name), "w") as f:
                f.write(text)
        # A port that is taken for the whole test.
        self.taken = socket.socket()
        self.taken.bind(("127.0.0.1", 0))
        self.taken.listen()
        self.addCleanup(self.taken.close)
        self.port = self.taken.getsockname()[1]

    def start(self, *args):
        server = subprocess.Popen([sys.executable, SERVER, self.folder, *args], text=True,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE)

        def end():
            if server.poll() is None:
                server.kill()
            server.communicate()
        self.addCleanup(end)
        return server

    def test_a_taken_port_moves_on_to_the_next_free_one(self):
        for stop in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(stop=stop.name):
                server = self.start("--from", str(self.port))
                line = server.stdout.readline()  # printed once it listens
                self.assertIn(f"(port {self.port} is taken)", line)
                url = re.search(r"http://127\.0\.0\.1:\d+/", line).group(0)
                self.assertNotEqual(url, f"http://127.0.0.1:{self.port}/")
                with OPENER.open(url) as page:
                    self.assertEqual(page.read(), b"<p>site</p>")
                with OPENER.open(url + "a.wasm") as module:
                    self.assertEqual(module.headers["Content-Type"], "application/wasm")
                server.send_signal(stop)
                out, err = server.communicate(timeout=10)
                self.assertEqual((server.returncode, err), (0, ""))
                self.assertEqual(out, "Stopped.\n")

    def test_a_chosen_port_that_is_taken_is_refused_in_one_line(self):
        cases = [(["--port", str(self.port)], f"port {self.port} is taken"),
                 (["--port", "70000"], "not a port number")]
        for args, said in cases:
            with self.subTest(args=args):
                server = self.start(*args)
                out, err = server.communicate(timeout=10)
                self.assertNotEqual(server.returncode, 0)
                self.assertEqual(out, "")
                self.assertIn(said, err)
                self.assertNotIn("Traceback", err)


if __name__ == "__main__":
    unittest.main()
