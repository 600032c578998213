#!/usr/bin/python3
"""The game in headless Chromium beside pages that cost little, in one run:
page load to the first frame, CPU of the browser's process tree at the
command entry and waiting for a key (beside about:blank and a floor page that
paints one 640x32 band 30 times a second), the site's size gzipped, key to
echo. Needs a browser build (scripts/test.sh or scripts/web.sh makes one):

    /usr/bin/python3 bench/browser_perf.py [--site build-web/site] [--seconds 10]

It reads the canvas with build/tests/window/screen_dump (SCREEN_DUMP to name another).
"""

import argparse
import gzip
import os
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# The desktop build's screen reader, which reads the canvas back as text.
os.environ.setdefault("SCREEN_DUMP", os.path.join(HERE, "..", "build", "tests", "window", "screen_dump"))
sys.path[:0] = [os.path.join(HERE, "..", "tests", d) for d in ("browser", "window", "e2e")]

from browser_harness import Browser, Page, SiteServer  # noqa: E402
from xvfb_harness import poll  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")

FLOOR_PAGE = """<!DOCTYPE html><canvas id=c width=640 height=480></canvas><script>
const context = document.getElementById('c').getContext('2d', {alpha: false});
let shade = 0;
setInterval(() => {
  const band = new ImageData(640, 32);
  band.data.fill(shade = (shade + 1) % 256);
  context.putImageData(band, 0, 0);
}, 1000 / 30);
</script>"""


def descendants(root):
    """root and every process below it."""
    children = {}
    for name in os.listdir("/proc"):
        if name.isdigit():
            try:
                with open(f"/proc/{name}/stat") as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
                children.setdefault(parent, []).append(int(name))
            except OSError:
                pass
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo += children.get(pid, [])
    return found


def cpu_ticks(pids):
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])  # utime, stime
        except OSError:
            pass
    return total


def cpu_percent(browser, seconds):
    """Per cent of one core for the browser's whole process tree."""
    pids = descendants(browser.driver.service.process.pid)
    before, start = cpu_ticks(pids), time.monotonic()
    time.sleep(seconds)
    return 100.0 * (cpu_ticks(pids) - before) / TICKS / (time.monotonic() - start)


def first_frame_ms(browser, url):
    browser.driver.get("about:blank")
    browser.driver.get(url)
    return poll(lambda: browser.driver.execute_script(
        "const m = performance.getEntriesByName('morrowvane-first-frame');"
        "return m.length ? m[0].startTime : 0;"), 10, what="the first frame")


def key_to_echo_ms(page):
    """From the key's event in the page to the echo's band painted."""
    page.script("""window.paintedAt = [];
        const paint = Module.morrowvanePage.paintBand;
        Module.morrowvanePage.paintBand = (...args) => { paintedAt.push(performance.now()); paint(...args); };
        document.getElementById('command').addEventListener('keydown',
            () => { window.keyAt = performance.now(); paintedAt.length = 0; }, {capture: true});""")
    times = []
    for letter in "abcdefghij":
        page.keys(letter)
        after = poll(lambda: page.script(
            "return paintedAt.find(t => t > window.keyAt) || 0"), 5, what="the echo")
        times.append(after - page.script("return window.keyAt"))
        time.sleep(0.2)
    for _ in "abcdefghij":
        page.keys("BackSpace")
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", default=os.path.join(HERE, "..", "build-web", "site"))
    parser.add_argument("--seconds", type=float, default=10)
    args = parser.parse_args()

    wasm = open(os.path.join(args.site, "morrowvane.wasm"), "rb").read()
    js = open(os.path.join(args.site, "morrowvane.js"), "rb").read()
    page_js = open(os.path.join(args.site, "page.js"), "rb").read()
    size = len(gzip.compress(wasm, 9)) + len(gzip.compress(js, 9))
    print(f"wasm + js gzipped: {size / 1000:.1f} KB (wasm {len(wasm) / 1000:.0f} KB, "
          f"js {len(js) / 1000:.0f} KB raw; page.js {len(gzip.compress(page_js, 9)) / 1000:.1f} KB gzipped)")

    server = SiteServer(args.site)
    floor_dir = tempfile.mkdtemp()
    with open(os.path.join(floor_dir, "index.html"), "w") as f:
        f.write(FLOOR_PAGE)
    floor = SiteServer(floor_dir)
    browser = Browser()
    try:
        loads = [first_frame_ms(browser, server.url) for _ in range(10)]
        print(f"page load to the first frame: median {statistics.median(loads):.0f} ms "
              f"(min {min(loads):.0f}, max {max(loads):.0f}, 10 loads)")

        browser.driver.get("about:blank")
        blank = cpu_percent(browser, args.seconds)
        browser.driver.get(floor.url)
        floor_cpu = cpu_percent(browser, args.seconds)
        page = Page(browser, server.url)
        poll(lambda: "It was a nice" in " ".join(page.screen().lines()), 10, what="the introduction")
        waiting = cpu_percent(browser, args.seconds)
        page.keys("space")
        poll(lambda: page.screen().row(2).strip(), 10, what="the command entry")
        entry = cpu_percent(browser, args.seconds)
        echo = key_to_echo_ms(page)
        print(f"CPU, per cent of one core, the browser's process tree, {args.seconds:.0f} s each:")
        print(f"  about:blank {blank:.2f}; floor page (one 640x32 band 30 times a second) {floor_cpu:.2f}")
        print(f"  waiting for a key (the introduction) {waiting:.2f}; at the command entry {entry:.2f}")
        print(f"key to echo painted: median {echo:.1f} ms (10 keys)")
    finally:
        browser.close()
        server.close()
        floor.close()


if __name__ == "__main__":
    main()
