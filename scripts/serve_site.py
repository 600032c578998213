#!/usr/bin/python3
"""Serves a folder of static files on 127.0.0.1 until Ctrl+C, for
scripts/web.sh:

    serve_site.py FOLDER [--port N | --from N]

--port N serves on N or says why it cannot; --from N (8000 unless told)
takes N or, when that is taken, the next free port after it. The address is
printed once the server listens."""

import argparse
import errno
import http.server
import signal
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                             ".js": "text/javascript"})

    def log_message(self, *args):
        pass  # a line a request would bury the address


def listen(folder, first, tries):
    def handler(*args, **kwargs):
        return Handler(*args, directory=folder, **kwargs)
    for port in range(first, min(first + tries, 65536)):
        try:
            return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        except OSError as error:
            if error.errno != errno.EADDRINUSE:
                raise
    return None


def port_number(text):
    if not text.isdigit() or not 1 <= int(text) <= 65535:
        raise argparse.ArgumentTypeError(f"not a port number: {text!r} (1 to 65535)")
    return int(text)


def stop(*_):
    """SIGTERM ends the server as Ctrl+C does."""
    raise KeyboardInterrupt


def main():
    parser = argparse.ArgumentParser(prog="web.sh", description="Serves the site.")
    parser.add_argument("folder")
    group = parser.add_mutually_exclusive_group()
    group.add_argument("--port", type=port_number)
    group.add_argument("--from", dest="start", type=port_number, default=8000)
    args = parser.parse_args()
    first, tries = (args.port, 1) if args.port else (args.start, 100)
    try:
        server = listen(args.folder, first, tries)
    except OSError as error:
        sys.exit(f"web.sh: cannot serve on port {first}: {error.strerror}")
    if server is None:
        sys.exit(f"web.sh: port {first} is taken; choose another with --port N" if tries == 1 else
                 f"web.sh: ports {first} to {first + tries - 1} are all taken; choose one with --port N")
    signal.signal(signal.SIGTERM, stop)
    port = server.server_address[1]
    moved = "" if port == first else f" (port {first} is taken)"
    print(f"Serving {args.folder} on http://127.0.0.1:{port}/{moved}; Ctrl+C stops it", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    print("Stopped.", flush=True)


if __name__ == "__main__":
    main()
