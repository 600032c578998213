"""Debian's Firefox ESR driven over WebDriver BiDi, for the page's tests.
Debian has no geckodriver, and Firefox answers BiDi itself on
--remote-debugging-port: this is the little of the protocol the tests need
(a session, navigation, a viewport, scripts, the page's console errors),
over a websocket. Firefox runs on the test's own X server, not headless: a
headless Firefox hands back its pictures before the page has painted."""

import asyncio
import collections
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading

from xvfb_harness import TIME_SCALE, end_with_parent

# A profile that asks nothing and reaches for nothing at its first start.
PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "browser.tabs.warnOnClose": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "browser.safebrowsing.update.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "extensions.update.enabled": False,
    "remote.log.level": "Warn",
}


class BiDiError(AssertionError):
    pass


class Connection:
    """One websocket to Firefox's BiDi endpoint. Commands are sent one at a
    time and their answers awaited; the events that come meanwhile are kept."""

    def __init__(self, url, timeout):
        try:
            import websockets
        except ImportError:
            raise BiDiError("expected Python's websockets for WebDriver BiDi, found none: "
                            "python3-websockets (bash scripts/install-deps.sh test installs it)"
                            ) from None
        self.loop = asyncio.new_event_loop()
        asyncio.set_event_loop(self.loop)  # websockets takes the current loop for its own
        try:
            # Firefox sends large answers (a canvas's pixels), and pings no one.
            self.socket = self.loop.run_until_complete(asyncio.wait_for(
                websockets.connect(url, max_size=None, ping_interval=None), timeout))
        except (OSError, asyncio.TimeoutError, websockets.WebSocketException) as error:
            self.loop.close()
            raise BiDiError(f"no WebDriver BiDi at {url} within {timeout:g} s: "
                            f"{error or type(error).__name__}") from None
        self.next_id = 0
        self.events = collections.deque(maxlen=1000)

    def command(self, method, timeout=10, **params):
        """The command's result; an error answer, or none within timeout
        seconds (× WINDOW_TEST_TIME_SCALE), fails with what was asked."""
        self.next_id += 1
        ident = self.next_id
        limit = timeout * TIME_SCALE

        async def exchange():
            await self.socket.send(json.dumps({"id": ident, "method": method, "params": params}))
            while True:
                message = json.loads(await self.socket.recv())
                if message.get("id") == ident:
                    return message
                if message.get("type") == "event":
                    self.events.append(message)
        try:
            answer = self.loop.run_until_complete(asyncio.wait_for(exchange(), limit))
        except asyncio.TimeoutError:
            raise BiDiError(f"Firefox did not answer {method} within {limit:g} s") from None
        except Exception as error:  # the socket closed: Firefox is gone
            raise BiDiError(f"Firefox's connection ended during {method}: {error}") from None
        if answer.get("type") == "error":
            raise BiDiError(f"Firefox refused {method}: {answer.get('error')}: "
                            f"{answer.get('message')}")
        return answer["result"]

    def close(self):
        try:
            self.loop.run_until_complete(asyncio.wait_for(self.socket.close(), 2))
        except Exception:
            pass  # Firefox may have closed it first
        self.loop.close()


def value_of(remote):
    """A script's result (a BiDi remote value) as Python: strings, numbers,
    booleans, null, arrays and plain objects; anything else as its remote value."""
    kind = remote.get("type")
    if kind in ("undefined", "null"):
        return None
    if kind == "number" and isinstance(remote["value"], str):  # NaN, Infinity, -0
        return float(remote["value"].replace("Infinity", "inf"))
    if kind in ("string", "number", "boolean"):
        return remote["value"]
    if kind == "array":
        return [value_of(item) for item in remote["value"]]
    if kind == "object":
        return {key: value_of(item) for key, item in remote["value"]}
    return remote


class Firefox:
    """Debian's Firefox ESR on the X server given, in a fresh profile of its
    own, with one BiDi session; close() ends it and removes the profile."""

    def __init__(self, server):
        binary = shutil.which("firefox-esr", path=server.env.get("PATH"))
        if binary is None:
            raise AssertionError("Firefox ESR is not installed: expected firefox-esr on PATH "
                                 "(bash scripts/install-deps.sh test installs it)")
        self.profile = tempfile.mkdtemp(prefix="morrowvane-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as prefs:
            for name, value in PREFERENCES.items():
                prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.said = collections.deque(maxlen=20)  # its last lines on stderr, for a failure
        try:
            self.process = subprocess.Popen(
                [binary, "--remote-debugging-port=0", "--profile", self.profile, "--no-remote",
                 "--new-instance", "about:blank"],
                env=dict(server.env, MOZ_CRASHREPORTER_DISABLE="1"), stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, errors="replace",
                preexec_fn=end_with_parent)
        except OSError as error:
            shutil.rmtree(self.profile, ignore_errors=True)
            raise AssertionError(f"Firefox ESR did not start: {binary}: {error}") from None
        self.connection = None
        self.preloaded = None
        try:
            self.connection = Connection(self.endpoint() + "/session", 10 * TIME_SCALE)
            # A game in progress asks before the page is left; the tests go on.
            self.connection.command("session.new", capabilities={
                "alwaysMatch": {"unhandledPromptBehavior": {"default": "accept"}}})
            self.connection.command("session.subscribe", events=["log.entryAdded"])
            tree = self.connection.command("browsingContext.getTree", maxDepth=0)
            self.context = tree["contexts"][0]["context"]
        except BaseException:
            self.close()
            raise

    def endpoint(self):
        """The address Firefox says it listens on, once it says it; a Firefox
        that ends first or says nothing within 10 s fails the test."""
        found = {}

        def read():
            for line in self.process.stderr:
                line = line.rstrip("\n")
                self.said.append(line)
                address = re.search(r"WebDriver BiDi listening on (ws://\S+)", line)
                if address and "url" not in found:
                    found["url"] = address.group(1)
                    ready.set()
            found["ended"] = True  # stderr closed: Firefox ends
            ready.set()
        ready = threading.Event()
        # Read on to the end, so that a full pipe never stops Firefox.
        self.reader = threading.Thread(target=read, daemon=True)
        self.reader.start()
        limit = 10 * TIME_SCALE
        ready.wait(limit)
        if "url" in found:
            return found["url"]
        ended = None
        if "ended" in found:
            try:
                ended = self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                pass
        how = (f"it ended with {ended}" if ended is not None
               else f"it said no BiDi address within {limit:g} s")
        last = " | ".join(line for line in self.said if line.strip())[-600:]
        raise AssertionError(f"Firefox ESR did not start: expected \"WebDriver BiDi listening "
                             f"on ws://...\" on its stderr, but {how}; it said: {last!r}")

    def command(self, method, timeout=10, **params):
        return self.connection.command(method, timeout, **params)

    def call(self, function, *args, timeout=10):
        """function, a JavaScript function's source, called in the page with
        args (strings, numbers, booleans); its result as Python. A script
        that throws fails with its message."""
        result = self.command("script.callFunction", timeout, functionDeclaration=function,
                              target={"context": self.context}, awaitPromise=True,
                              arguments=[argument(a) for a in args],
                              resultOwnership="none")
        if result["type"] == "exception":
            details = result["exceptionDetails"]
            raise AssertionError(f"the page's script threw: {details.get('text')}")
        return value_of(result["result"])

    def preload(self, source):
        """source runs before each page's own scripts from the next page on,
        in place of the one set before (None for none)."""
        if self.preloaded:
            self.command("script.removePreloadScript", script=self.preloaded)
        self.preloaded = None
        if source:
            self.preloaded = self.command("script.addPreloadScript",
                                          functionDeclaration=f"() => {{ {source} }}")["script"]

    def events(self, method):
        """The events of that kind that came so far, taken."""
        taken = [e["params"] for e in self.connection.events if e["method"] == method]
        kept = [e for e in self.connection.events if e["method"] != method]
        self.connection.events.clear()
        self.connection.events.extend(kept)
        return taken

    def close(self):
        """Ends the session and Firefox (killed if it outstays 10 s), and
        removes its profile."""
        try:
            if self.connection is not None:
                try:
                    self.connection.command("browser.close", timeout=5)
                except AssertionError:
                    pass  # already gone, or closing as it answers
                self.connection.close()
                self.process.wait(timeout=10 * TIME_SCALE)
        except subprocess.TimeoutExpired:
            pass
        finally:
            if self.process.poll() is None:
                self.process.kill()
                self.process.wait()
            self.reader.join(5)
            self.process.stderr.close()
            shutil.rmtree(self.profile, ignore_errors=True)


def argument(value):
    """A Python value as a BiDi local value."""
    if isinstance(value, bool):
        return {"type": "boolean", "value": value}
    if isinstance(value, (int, float)):
        return {"type": "number", "value": value}
    if isinstance(value, str):
        return {"type": "string", "value": value}
    if value is None:
        return {"type": "null"}
    raise TypeError(f"no BiDi value for {value!r}")
