"""The Console's pages in headless Chromium, served from this machine: real
key events through the DevTools protocol, the canvas read back as text by the
tests' own screen reader (screen_dump, which reads the window's screenshots
too), the page's accessibility tree as Chromium gives it to screen readers."""

import base64
import functools
import http.server
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service

from xvfb_harness import TIME_SCALE, ViewProgram, ViewTest, poll, read_dump

SITES = os.environ.get("BROWSER_SITES", os.path.join(os.getcwd(), ".."))
SCREEN_DUMP = os.environ.get("SCREEN_DUMP", "screen_dump")


class SiteServer:
    """A static server for one folder on 127.0.0.1, on a free port, in a thread."""

    def __init__(self, folder):
        class Quiet(http.server.SimpleHTTPRequestHandler):
            extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                                  **{".wasm": "application/wasm"})

            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=folder, **kwargs)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Quiet)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def chromium_arguments(user_data_dir):
    """Headless, with nothing that reaches the network; the sandbox is left
    out only for root, where Chromium refuses to start with it."""
    arguments = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", f"--user-data-dir={user_data_dir}", "--window-size=800,600"]
    if os.geteuid() == 0:
        arguments.append("--no-sandbox")
    return arguments


class Browser:
    """Debian's Chromium through its chromedriver, in a profile of its own."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="morrowvane-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium")
        for argument in chromium_arguments(self.profile):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        # Leaving a game in progress asks first; the tests and figures go on.
        options.set_capability("unhandledPromptBehavior", "accept")
        self.driver = webdriver.Chrome(service=Service(shutil.which("chromedriver")),
                                       options=options)
        # A page that never loads fails its test within its limit, rather
        # than after WebDriver's five minutes.
        self.driver.set_page_load_timeout(10 * TIME_SCALE)

    def start_script(self, source):
        """source runs before each page's own scripts from the next page on,
        in place of the one set before (None for none)."""
        if getattr(self, "script_id", None):
            self.cdp("Page.removeScriptToEvaluateOnNewDocument", identifier=self.script_id)
        self.script_id = None
        if source:
            self.script_id = self.cdp("Page.addScriptToEvaluateOnNewDocument",
                                      source=source)["identifier"]

    def cdp(self, command, **params):
        return self.driver.execute_cdp_cmd(command, params)

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


# xdotool's key names, as the window tests use them: (code, key, key code).
NAMED_KEYS = {
    "space": ("Space", " ", 32), "Return": ("Enter", "Enter", 13),
    "BackSpace": ("Backspace", "Backspace", 8), "Tab": ("Tab", "Tab", 9),
    "Escape": ("Escape", "Escape", 27), "Delete": ("Delete", "Delete", 46),
    "Insert": ("Insert", "Insert", 45), "Home": ("Home", "Home", 36), "End": ("End", "End", 35),
    "Prior": ("PageUp", "PageUp", 33), "Next": ("PageDown", "PageDown", 34),
    "Up": ("ArrowUp", "ArrowUp", 38), "Down": ("ArrowDown", "ArrowDown", 40),
    "Left": ("ArrowLeft", "ArrowLeft", 37), "Right": ("ArrowRight", "ArrowRight", 39),
    "Pause": ("Pause", "Pause", 19), "Caps_Lock": ("CapsLock", "CapsLock", 20),
    "Num_Lock": ("NumLock", "NumLock", 144), "Scroll_Lock": ("ScrollLock", "ScrollLock", 145),
    "Shift_L": ("ShiftLeft", "Shift", 16), "Shift_R": ("ShiftRight", "Shift", 16),
    "Control_L": ("ControlLeft", "Control", 17), "Control_R": ("ControlRight", "Control", 17),
    "Alt_L": ("AltLeft", "Alt", 18), "Super_L": ("MetaLeft", "Meta", 91),
    "KP_7": ("Numpad7", "7", 103), "KP_Home": ("Numpad7", "Home", 36),
    "KP_Enter": ("NumpadEnter", "Enter", 13), "KP_Add": ("NumpadAdd", "+", 107),
    "minus": ("Minus", "-", 189),
}
NAMED_KEYS.update({f"F{n}": (f"F{n}", f"F{n}", 111 + n) for n in range(1, 13)})
MODIFIERS = {"shift": "Shift_L", "ctrl": "Control_L", "alt": "Alt_L"}
# The DevTools protocol's modifier bits of the keys that set them.
MODIFIER_BITS = {"Shift_L": 8, "Shift_R": 8, "Control_L": 2, "Control_R": 2, "Alt_L": 1}
DIGIT_SHIFTED = ")!@#$%^&*("


def key_facts(name):
    """(code, key, key code, needs Shift) of an xdotool key name or a character."""
    if name in NAMED_KEYS:
        return (*NAMED_KEYS[name], False)
    if len(name) == 1 and name.isalpha():
        return f"Key{name.upper()}", name, ord(name.upper()), name.isupper()
    if len(name) == 1 and name.isdigit():
        return f"Digit{name}", name, ord(name), False
    if len(name) == 1 and name in DIGIT_SHIFTED:
        digit = str(DIGIT_SHIFTED.index(name))
        return f"Digit{digit}", name, ord(digit), True
    raise ValueError(f"no key named {name!r}")


def canvas_screen(script):
    """The canvas's own pixels read back as a Screen; script(source) runs a
    function's body in the page."""
    encoded = script("""
        const canvas = document.getElementById('screen');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        const rgb = new Uint8Array(canvas.width * canvas.height * 3);
        for (let i = 0, j = 0; i < data.length; i += 4) {
          rgb[j++] = data[i]; rgb[j++] = data[i + 1]; rgb[j++] = data[i + 2];
        }
        let text = '';
        for (let i = 0; i < rgb.length; i += 0x8000)
          text += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
        return [canvas.width, canvas.height, btoa(text)];""")
    width, height, pixels = encoded
    ppm = f"P6 {width} {height} 255\n".encode() + base64.b64decode(pixels)
    dump = subprocess.run([SCREEN_DUMP], input=ppm, check=True,
                          capture_output=True).stdout.decode("latin-1")
    return read_dump(dump)


class PageProgram(ViewProgram):
    """What a page in any browser gives as a program under test: its
    transcript and its end. A browser's class gives script(source, *args),
    a function's body run in the page, and errors(), the page's console's."""

    def transcript(self):
        """The transcript's paragraphs as the page holds them, oldest first."""
        return self.script("return [...document.getElementById('transcript').children]"
                           ".map(p => p.textContent.trimEnd())")

    def assert_running(self):
        if self.offers_another_game():
            raise AssertionError("the program has ended")

    def offers_another_game(self):
        return self.script("return !document.getElementById('again').hidden")

    def wait_exit(self, timeout=5):
        """The page's "exit": the offer of another game below the last screen."""
        poll(self.offers_another_game, timeout, what="the offer of another game")
        return 0

    def stderr_text(self):
        return "\n".join(self.errors())

    def kill(self):
        pass


class Page(PageProgram):
    """One Console program's page in Chromium, with the window tests' ways of
    typing and reading the screen (and their waits, from ViewProgram)."""

    def __init__(self, browser, url, clock_script=None):
        self.browser = browser
        self.driver = browser.driver
        self.browser.cdp("Emulation.setFocusEmulationEnabled", enabled=True)
        self.browser.start_script(clock_script)
        try:
            self.driver.get(url)
        except TimeoutException:
            raise AssertionError(f"{url} did not load within {10 * TIME_SCALE:g} s") from None
        poll(lambda: self.script("return !!document.getElementById('screen')"), 10,
             what="the page")
        self.held = 0  # the modifier bits held down

    def script(self, source, *args):
        return self.driver.execute_script(source, *args)

    # Keys ---------------------------------------------------------------

    def send(self, kind, code, key, key_code):
        self.browser.cdp("Input.dispatchKeyEvent", type=kind, code=code, key=key,
                         windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code,
                         modifiers=self.held)

    def key_down(self, *names):
        for name in names:
            code, key, key_code, shift = key_facts(name)
            if shift:
                self.key_down("Shift_L")
            self.held |= MODIFIER_BITS.get(name, 0)
            if self.held & 8 and len(key) == 1:
                key = key.upper()  # the layout applies Shift, as a browser's key does
            self.send("rawKeyDown", code, key, key_code)

    def key_up(self, *names):
        for name in names:
            code, key, key_code, shift = key_facts(name)
            self.held &= ~MODIFIER_BITS.get(name, 0)
            if self.held & 8 and len(key) == 1:
                key = key.upper()
            self.send("keyUp", code, key, key_code)
            if shift:
                self.key_up("Shift_L")

    def keys(self, *names):
        """Taps each key; "ctrl+a" holds the modifiers around it, as xdotool does."""
        for name in names:
            *modifiers, last = name.split("+") if name != "+" else [name]
            held = [MODIFIERS[m.lower()] for m in modifiers]
            self.key_down(*held)
            self.key_down(last)
            self.key_up(*reversed(held))  # xdotool lets go of the modifiers first
            self.key_up(last)

    def type(self, text, delay_ms=12):
        for ch in text:
            self.keys({" ": "space", "\n": "Return"}.get(ch, ch))
            time.sleep(delay_ms / 1000)

    # Touch and an on-screen keyboard ------------------------------------

    def touch_tap(self, element_id="screen"):
        """A finger's tap in the middle of the element."""
        x, y = self.script(f"""const r = document.getElementById('{element_id}')
            .getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2];""")
        self.browser.cdp("Input.dispatchTouchEvent", type="touchStart",
                         touchPoints=[{"x": x, "y": y}])
        self.browser.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def android_key(self, kind, key="Unidentified", text=None):
        """The key event Android's keyboards send around their text: keyCode 229."""
        params = dict(type=kind, key=key, code="", windowsVirtualKeyCode=229,
                      nativeVirtualKeyCode=229)
        if text is not None:
            params["text"] = params["unmodifiedText"] = text
        self.browser.cdp("Input.dispatchKeyEvent", **params)

    def phone_type(self, text, style):
        """text as a phone's keyboard types it into the focused field, a line
        end as its Enter. style "insertText": one insertion a character, Enter
        a key of its own (keyCode 13); "composition": each word composed
        letter by letter under keyCode 229, a wrong last letter composed and
        taken back first, the word then committed, Enter a keyCode 229 with
        no key of its own."""
        for piece in re.findall(r"\n|[^ \n]+| ", text):
            if piece == "\n" and style == "insertText":
                self.browser.cdp("Input.dispatchKeyEvent", type="keyDown", key="Enter",
                                 code="Enter", windowsVirtualKeyCode=13, text="\r")
                self.browser.cdp("Input.dispatchKeyEvent", type="keyUp", key="Enter",
                                 code="Enter", windowsVirtualKeyCode=13)
            elif piece == "\n":
                self.android_key("keyDown", "Enter", text="\r")
                self.android_key("keyUp", "Enter")
            elif style == "insertText" or piece == " ":
                for ch in piece:
                    if style == "composition":
                        self.android_key("rawKeyDown")
                    self.browser.cdp("Input.insertText", text=ch)
                    if style == "composition":
                        self.android_key("keyUp")
            else:
                wrong = piece[:-1] + ("q" if piece[-1] != "q" else "z")
                steps = [piece[:end] for end in range(1, len(piece))] + [wrong]
                steps += [piece[:-1], piece] if len(piece) > 1 else [piece]
                for composed in steps:
                    self.android_key("rawKeyDown")
                    self.browser.cdp("Input.imeSetComposition", text=composed,
                                     selectionStart=len(composed), selectionEnd=len(composed))
                    self.android_key("keyUp")
                    time.sleep(0.01)
                self.browser.cdp("Input.insertText", text=piece)
            time.sleep(0.02)

    # Screen -------------------------------------------------------------

    def screen(self, window=None):
        return canvas_screen(self.script)

    def errors(self):
        """What went wrong in the page: its console's errors."""
        return [entry["message"] for entry in self.driver.get_log("browser")
                if entry["level"] == "SEVERE"]


class BrowserTest(ViewTest):
    """A fresh Chromium for every test, and the sites served."""

    def setUp(self):
        self.browser = Browser()
        self.addCleanup(self.browser.close)

    def serve(self, site):
        server = SiteServer(os.path.join(SITES, site))
        self.addCleanup(server.close)
        return server

    def open_page(self, site, clock_script=None):
        return Page(self.browser, self.serve(site).url, clock_script)


@functools.cache
def sped_up_clock(rate, start=None):
    """A script, run before the page's own, that makes the page's clocks
    (Date and performance.now) run rate times as fast from the moment the
    page loads, from the time of day now or from start, a local time
    "YYYY-MM-DD HH:MM:SS". The browser's timers keep real time, as the
    window's tests keep their sleeps under libfaketime."""
    origin = "realNow()" if start is None else (
        "new RealDate({}).getTime()".format(
            ", ".join(str(int(part) - (1 if i == 1 else 0)) for i, part in
                      enumerate(start.replace("-", " ").replace(":", " ").split()))))
    return f"""(() => {{
      const RealDate = Date, realNow = Date.now.bind(Date);
      const realPerformance = performance.now.bind(performance);
      const loadedAt = realPerformance(), wallOrigin = {origin};
      const scaled = () => (realPerformance() - loadedAt) * {rate};
      performance.now = () => loadedAt + scaled();
      class FastDate extends RealDate {{
        constructor(...args) {{ args.length ? super(...args) : super(wallOrigin + scaled()); }}
        static now() {{ return Math.floor(wallOrigin + scaled()); }}
      }}
      window.Date = FastDate;
    }})();"""
