"""The site as a host serves it: its icons (drawn by the web build itself),
its manifest, and the service worker that keeps it for offline play and
gives way to a new version at the next load."""

import json
import os
import shutil
import struct
import tempfile
import time
import zlib

from browser_harness import SITES, SiteServer
from browser_support import BrowserGame, BrowserGameTest, main
from xvfb_harness import poll

SITE = os.path.join(SITES, "site")


def read_png(path):
    """(width, height, palette, rows of colour numbers) of an 8-bit palette
    PNG; every chunk's CRC checked, the pixels inflated by zlib."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, chunks = 8, {}
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        crc, = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        assert zlib.crc32(kind + body) == crc, kind
        chunks[kind] = chunks.get(kind, b"") + body
        at += 12 + length
    width, height, depth, colour_type = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    assert (depth, colour_type) == (8, 3)
    raw = zlib.decompress(chunks[b"IDAT"])
    stride = width + 1
    rows = [list(raw[y * stride + 1:(y + 1) * stride]) for y in range(height)]
    assert all(raw[y * stride] == 0 for y in range(height))
    palette = [tuple(chunks[b"PLTE"][i:i + 3]) for i in range(0, len(chunks[b"PLTE"]), 3)]
    return width, height, palette, rows


class SiteTests(BrowserGameTest):
    def test_the_icons_are_the_compass_at_every_size(self):
        _, _, palette, small = read_png(os.path.join(SITE, "icon.png"))
        self.assertEqual(len(palette), 16)
        self.assertGreater(len({c for row in small for c in row}), 2, "a picture, not a blank")
        for name, size, factor, border in (("icon-192.png", 192, 4, 0),
                                           ("icon-512.png", 512, 10, 16)):
            with self.subTest(icon=name):
                width, height, _, rows = read_png(os.path.join(SITE, name))
                self.assertEqual((width, height), (size, size))
                enlarged = [[0] * size for _ in range(size)]
                for y in range(48 * factor):
                    for x in range(48 * factor):
                        enlarged[border + y][border + x] = small[y // factor][x // factor]
                self.assertTrue(rows == enlarged, f"{name} is not the 48-pixel icon enlarged")

    def test_the_manifest_names_the_game_and_its_icons(self):
        with open(os.path.join(SITE, "manifest.webmanifest")) as f:
            manifest = json.load(f)
        self.assertEqual(manifest["name"], "Morrowvane")
        for icon in manifest["icons"]:
            width, height, _, _ = read_png(os.path.join(SITE, icon["src"]))
            self.assertEqual(icon["sizes"], f"{width}x{height}")
        game = self.start_game()
        game.to_intro()
        # Chromium's own reading of it, as for adding the page to a home screen.
        parsed = self.browser.cdp("Page.getAppManifest")
        self.assertEqual(parsed.get("errors"), [], parsed)

    def site_copy(self):
        folder = tempfile.mkdtemp(prefix="morrowvane-site-")
        self.addCleanup(shutil.rmtree, folder, True)
        shutil.copytree(SITE, folder, dirs_exist_ok=True)
        return folder

    def kept_by_the_worker(self, game):
        """Once the page's service worker has the site in its cache."""
        game.script("navigator.serviceWorker.ready.then(() => { window.swReady = true; })")
        poll(lambda: game.script("return !!window.swReady"), 10, what="the service worker")

    def test_a_reload_with_the_network_gone_plays_from_the_cache(self):
        folder = self.site_copy()
        server = SiteServer(folder)
        url = server.url
        game = BrowserGame(self.browser, url)
        game.to_intro()
        self.kept_by_the_worker(game)
        server.close()  # no server at all any more
        self.browser.driver.get(url)
        game = BrowserGame(self.browser, url)
        game.to_intro()
        game.keys("space")
        game.wait_turn(1)

    def test_a_new_version_replaces_the_old_at_the_next_load(self):
        folder = self.site_copy()
        server = SiteServer(folder)
        self.addCleanup(server.close)
        game = BrowserGame(self.browser, server.url)
        game.to_intro()
        self.kept_by_the_worker(game)
        index = os.path.join(folder, "index.html")
        with open(index) as f:
            page = f.read()
        with open(index, "w") as f:
            f.write(page.replace("<h1>Morrowvane</h1>", "<h1>Morrowvane, new</h1>"))
        time.sleep(1)  # a later modification time than the cached copy's
        os.utime(index)
        game = BrowserGame(self.browser, server.url)
        game.to_intro()
        self.assertEqual(game.script("return document.querySelector('h1').textContent"),
                         "Morrowvane, new")


if __name__ == "__main__":
    main()
