#!/usr/bin/python3
"""The game in headless Chromium beside floor pages that do the least the
same work needs, in one run: page load to the first frame and to the
rendering that paints it (beside a page that paints one frame), CPU of the
browser's process tree at the command entry and waiting for a key (beside
about:blank and a page that paints one 640x32 band 30 times a second, the
countdown's floor, at the entry in a second browser over the same seconds),
the countdown's bands and how evenly they come, key to the echo's band
painted (the prompt row's, beside a page that paints one 640x16 band for
each key, the keys spread over the pass), the site's size gzipped.
Needs a browser build (scripts/test.sh or scripts/web.sh makes one):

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

# The pages that set the floors: one frame; a key's band; the countdown's band.
FIRST_FRAME_FLOOR = """<!DOCTYPE html><canvas id=c width=640 height=480></canvas><script>
const band = new ImageData(640, 480);
band.data.fill(255);
requestAnimationFrame(() => {
  document.getElementById('c').getContext('2d', {alpha: false}).putImageData(band, 0, 0);
  performance.mark('morrowvane-first-frame');
});
</script>"""

# The command entry's rule: 30 passes a second, each paints the line as the
# pass before left it and then takes one key code (a press, a release); so a
# key's echo is painted in the pass after the one that took it.
ECHO_FLOOR = """<!DOCTYPE html><canvas id=screen width=640 height=480></canvas>
<input id=command autofocus><script>
const context = document.getElementById('screen').getContext('2d', {alpha: false});
window.Module = {morrowvanePage: {paintBand(band, x, y) { context.putImageData(band, x, y); }}};
const codes = [];
let typed = 0, shown = 0;
document.getElementById('command').addEventListener('keydown', event => {
  event.preventDefault(); codes.push(1); });
document.getElementById('command').addEventListener('keyup', () => codes.push(-1));
setInterval(() => {
  if (typed !== shown) {
    const band = new ImageData(640, 16);
    band.data.fill(typed % 256);
    Module.morrowvanePage.paintBand(band, 0, 352);
    shown = typed;
  }
  if (codes.length && codes.shift() > 0) ++typed;
}, 1000 / 30);
</script>"""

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


def cpu_percents(browsers, seconds):
    """Per cent of one core for each browser's whole process tree, over the
    same seconds."""
    trees = [descendants(browser.driver.service.process.pid) for browser in browsers]
    before, start = [cpu_ticks(pids) for pids in trees], time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - start
    return [100.0 * (cpu_ticks(pids) - ticks) / TICKS / elapsed
            for pids, ticks in zip(trees, before)]


def cpu_percent(browser, seconds):
    """Per cent of one core for the browser's whole process tree."""
    return cpu_percents([browser], seconds)[0]


# Run before each page's own scripts: the first frame's mark, then the
# browser's next rendering of the page, which paints it: a ResizeObserver's
# first call comes in that rendering, once its style and layout are done, and
# the paint follows in the same task ("morrowvane-first-frame-painted"). The
# same for the game and the floor page, whether the mark came inside an
# animation frame or not; no later task can come between.
WATCH_FIRST_PAINT = """(() => {
  const mark = performance.mark.bind(performance);
  performance.mark = (name, ...rest) => {
    const made = mark(name, ...rest);
    if (name === 'morrowvane-first-frame') {
      const seen = new ResizeObserver(() => {
        seen.disconnect();
        mark('morrowvane-first-frame-painted');
      });
      seen.observe(document.documentElement);
    }
    return made;
  };
})();"""


def first_frame_ms(browser, url):
    """(the first frame's mark, the rendering that paints it)"""
    browser.driver.get("about:blank")
    browser.driver.get(url)
    return tuple(poll(lambda: browser.driver.execute_script(
        "const m = performance.getEntriesByName(arguments[0]);"
        "return m.length ? m[0].startTime : 0;", name), 10, what=name)
        for name in ("morrowvane-first-frame", "morrowvane-first-frame-painted"))


# Every band painted, with its time and rows: the page's paintBand wrapped.
WATCH_BANDS = """window.bands = [];
    const paint = Module.morrowvanePage.paintBand;
    Module.morrowvanePage.paintBand = (image, x, y) => {
      bands.push([performance.now(), y, image.height]);
      paint(image, x, y); };
    document.getElementById('command').addEventListener('keydown',
        () => { window.keyAt = performance.now(); bands.length = 0; }, {capture: true});"""


ECHO_KEYS = "abcdefghijklmnopqrstuvwxyzabcd"  # 30, on one line


def key_to_band_ms(page, row_y, letters=ECHO_KEYS):
    """From each key's event in the page to the first band painted in the
    text row from pixel row row_y down (the echo's: the prompt row's), the
    median. The echo comes a pass after the pass that took the key, so its
    time depends on where in the pass the key falls: the keys are sent at
    points spread evenly over the pass (a quarter of a second apart, each
    moved on by the golden ratio's fraction of a pass), not all at one."""
    page.script(WATCH_BANDS)
    times = []
    start = time.monotonic()
    for i, letter in enumerate(letters):
        time.sleep(max(0.0, start + 0.25 * i + (i * 0.618034 % 1) / 30 - time.monotonic()))
        page.keys(letter)
        painted = poll(lambda: page.script(
            "return (bands.find(b => b[0] > keyAt && b[1] < arguments[0] + 16 &&"
            "        arguments[0] < b[1] + b[2]) || [0])[0]", row_y), 5, what="the echo's band")
        times.append(painted - page.script("return keyAt"))
    return statistics.median(times)


def countdown_spacing(page, seconds):
    """The times between the countdown's bands (pixel rows 16 to 31) while
    nothing is typed."""
    page.script(WATCH_BANDS)
    time.sleep(seconds)
    times = [b[0] for b in page.script("return bands") if b[1] < 32 and b[1] + b[2] > 16]
    # The bands of one frame (the minutes' and the seconds' digits) count once.
    times = [t for i, t in enumerate(times) if i == 0 or t - times[i - 1] > 1]
    return [later - earlier for earlier, later in zip(times, times[1:])]


def serve_page(source):
    folder = tempfile.mkdtemp()
    with open(os.path.join(folder, "index.html"), "w") as f:
        f.write(source)
    return SiteServer(folder)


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
    one_frame, echo_floor, floor = (serve_page(page) for page in
                                    (FIRST_FRAME_FLOOR, ECHO_FLOOR, FLOOR_PAGE))
    browser = Browser()
    try:
        # In turns, so that the machine's load falls on both alike.
        browser.start_script(WATCH_FIRST_PAINT)
        loads, floor_loads = [], []
        for _ in range(10):
            loads.append(first_frame_ms(browser, server.url))
            floor_loads.append(first_frame_ms(browser, one_frame.url))
        browser.start_script(None)
        for i, what in enumerate(("the first frame", "the rendering that paints it")):
            times, floor_times = [t[i] for t in loads], [t[i] for t in floor_loads]
            load, floor_load = statistics.median(times), statistics.median(floor_times)
            print(f"page load to {what}: median {load:.1f} ms "
                  f"(min {min(times):.1f}, max {max(times):.1f}, 10 loads); a page that paints "
                  f"one frame {floor_load:.1f} ms: {load / floor_load:.2f}x")

        browser.driver.get("about:blank")
        blank = cpu_percent(browser, args.seconds)
        browser.driver.get(floor.url)
        floor_cpu = cpu_percent(browser, args.seconds)
        page = Page(browser, server.url)
        poll(lambda: "It was a nice" in " ".join(page.screen().lines()), 10, what="the introduction")
        waiting = cpu_percent(browser, args.seconds)
        page.keys("space")
        screen = poll(lambda: (lambda s: s if s.row(2).strip() else None)(page.screen()), 10,
                      what="the command entry")
        prompt_y = (next(r for r in range(1, 31) if screen.row(r).startswith(">")) - 1) * 16
        # The floor page again, in a browser of its own, over the same seconds
        # as the entry: the machine's load, which moves from one ten seconds
        # to the next on a shared machine, falls on both alike.
        beside = Browser()
        try:
            beside.driver.get(floor.url)
            time.sleep(1)
            entry, floor_beside = cpu_percents([browser, beside], args.seconds)
        finally:
            beside.close()
        gaps = countdown_spacing(page, max(args.seconds, 1))
        echo = key_to_band_ms(page, prompt_y)
        for _ in ECHO_KEYS:
            page.keys("BackSpace")
        echo_page = Page(browser, echo_floor.url)
        echo_floor_ms = key_to_band_ms(echo_page, 352)
        print(f"CPU, per cent of one core, the browser's process tree, {args.seconds:.0f} s each:")
        print(f"  about:blank {blank:.2f}; floor page (one 640x32 band 30 times a second) {floor_cpu:.2f}")
        print(f"  waiting for a key (the introduction) {waiting:.2f}; at the command entry "
              f"{entry:.2f}, the floor page in a browser of its own over the same seconds "
              f"{floor_beside:.2f}: {entry / floor_beside:.2f}x the floor page "
              f"({entry / floor_cpu:.2f}x the floor page measured alone before)")
        within = sum(1 for gap in gaps if abs(gap - 1000 / 30) <= 5)
        print(f"the countdown's bands: {len(gaps)} gaps, median {statistics.median(gaps):.1f} ms "
              f"(min {min(gaps):.1f}, max {max(gaps):.1f}); {within} of {len(gaps)} within 33 +- 5 ms")
        print(f"key to the echo's band painted (the prompt row's, pixel row {prompt_y}): median "
              f"{echo:.1f} ms ({len(ECHO_KEYS)} keys); a page that echoes by the command entry's rule "
              f"(30 passes a second, the echo a pass after its key) {echo_floor_ms:.1f} ms: "
              f"{echo / echo_floor_ms:.2f}x")
    finally:
        browser.close()
        for each in (server, one_frame, echo_floor, floor):
            each.close()


if __name__ == "__main__":
    main()
