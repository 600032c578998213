"""The page says what failed when the game cannot load, where the screen
would be: opened from a file, or served without one of its scripts or its
module. While it loads it says so."""

import os
import pathlib
import shutil
import tempfile

from browser_harness import SITES, BrowserTest
from xvfb_harness import poll

SITE = os.path.join(SITES, "site")


def status(page):
    return page.script("return document.getElementById('status').textContent")


class FailureTests(BrowserTest):
    def site_without(self, name):
        folder = tempfile.mkdtemp(prefix="morrowvane-site-")
        self.addCleanup(shutil.rmtree, folder, True)
        shutil.copytree(SITE, folder, dirs_exist_ok=True)
        os.remove(os.path.join(folder, name))
        return folder

    def open_folder(self, folder):
        self.open_address(self.serve(folder).url)

    def open_address(self, url):
        self.browser.driver.get(url)

    def script(self, source):
        return self.browser.driver.execute_script(source)

    def test_a_missing_file_is_named_on_the_page(self):
        for name in ("morrowvane.wasm", "morrowvane.js", "page.js"):
            with self.subTest(missing=name):
                self.open_folder(self.site_without(name))
                text = poll(lambda: "could not be loaded" in status(self) and status(self), 10,
                            what=f"the message for a missing {name}")
                self.assertIn(name, text)
                self.assertIn("site folder", text)
                self.assertFalse(self.script("return !!(window.Module && Module.calledRun)"))

    def test_a_page_opened_from_a_file_says_to_serve_the_folder(self):
        self.open_address(pathlib.Path(SITE, "index.html").as_uri())
        text = poll(lambda: status(self) if "file" in status(self) else None, 10,
                    what="the message for file://")
        self.assertIn("bash scripts/web.sh", text)
        self.assertEqual(self.script("return document.getElementById('status').getAttribute('role')"),
                         "alert")

    def test_the_loading_sign_shows_until_the_first_frame(self):
        # The module held back: the page says it is loading, then the screen comes.
        self.browser.start_script("""(() => {
          const realFetch = window.fetch;
          window.fetch = (...args) => new Promise(resolve => setTimeout(resolve, 1500))
            .then(() => realFetch(...args));
        })();""")
        self.browser.driver.get(self.serve(SITE).url)
        self.assertIn("Loading", status(self))
        poll(lambda: status(self) == "", 10, what="the loading sign to go")


if __name__ == "__main__":
    import unittest
    unittest.main()
