#!/usr/bin/env python3
"""Soak: random play of the built game in its real window under Xvfb for a
while (20 minutes unless told otherwise), restarting the game whenever it
ends. Every few seconds it prints the game's memory (VmRSS, VmHWM) and the X
server's; at the end, how each game ended and every fault seen: a crash, a
non-zero exit code, anything on stderr, a game that stopped answering.

Every fourth game plays on without an ending command until its ten minutes
run out, so a long soak sees the time-out ending and a long-lived process.

Usage: bench/soak.py [--minutes M] [--report SECONDS] [--seed N] [--build DIR]
Exit code 0 when no fault was seen, 1 otherwise. Not part of the test suite."""

import argparse
import os
import random
import string
import subprocess
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--minutes", type=float, default=20)
    parser.add_argument("--report", type=float, default=60, help="seconds between lines")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--long-every", type=int, default=4,
                        help="every Nth game waits for the time-out (0: none)")
    return parser.parse_args()


ARGS = parse_args()
BUILD = os.path.abspath(ARGS.build)
os.environ["WINDOW_TEST_BIN"] = os.path.join(BUILD, "tests", "window")
os.environ["GAME"] = os.path.join(BUILD, "morrowvane")
sys.path[:0] = [os.path.join(ROOT, "tests", "window"), os.path.join(ROOT, "tests", "e2e")]

from e2e_support import (ENDINGS, HELP_FIRST, INTRO_FIRST, PLACES,  # noqa: E402
                         Game, at_end_prompt, at_entry, at_help, echo)
from island_map import MAP  # noqa: E402
from xvfb_harness import XServer  # noqa: E402

ENDING_LINES = {first: name for name, (_, _, first) in ENDINGS.items()}
ENDING_LINES["The sun begin's to rise as you are rescued by a boat passing by. There"] = \
    "time-out"
ENDING_COMMANDS = {"END", "QUIT", "EXIT", "Q", "GO HOME", "ROW HOME", "BEAT MONSTER TO DEATH"}
MESSAGE_FIRSTS = {"INVENTORY...", "It's on!", "You are sitting in the boat.",
                  "An old flashlight crafted a few decades ago. Has some weight to it",
                  "It stands at about five feet tall. It's skin is wrinkled and green."}
ODD_KEYS = ["Tab", "Escape", "Up", "Down", "Left", "Right", "F1", "F5", "F12", "Home", "End",
            "Delete", "Insert", "1", "7", "question", "comma", "shift+a", "ctrl+h"]
STUCK_AFTER = 30  # seconds without a screen the player can act on


def kb(path):
    """VmRSS and VmHWM in kB from a /proc status file, or None once gone."""
    try:
        with open(path) as status:
            fields = dict(line.split(":", 1) for line in status if line.startswith("Vm"))
        return int(fields["VmRSS"].split()[0]), int(fields["VmHWM"].split()[0])
    except (OSError, KeyError):
        return None


class Soak:
    def __init__(self, server, rng):
        self.server, self.rng = server, rng
        self.started = time.monotonic()
        self.games = []      # one dict per game: number, pid, long, how it ended, peaks
        self.faults = []
        self.game = None
        self.lock = threading.Lock()

    # --- the player -------------------------------------------------------

    def play(self, minutes):
        end = self.started + minutes * 60
        while time.monotonic() < end - 5:  # no game started only to be closed
            self.play_one_game(end)

    def play_one_game(self, end):
        number = len(self.games) + 1
        long_game = ARGS.long_every > 0 and number % ARGS.long_every == 0
        record = {"number": number, "long": long_game, "ended": None, "turns": 0,
                  "rss": None, "hwm": 0, "first_rss": None, "started": time.monotonic(),
                  "time_up": None, "seconds": None}
        try:
            game = Game(self.server)
        except AssertionError as error:
            self.fault(number, f"did not start: {error}")
            return
        record["pid"] = game.process.pid
        with self.lock:
            self.games.append(record)
            self.game = game
        last_progress = time.monotonic()
        try:
            while game.process.poll() is None and time.monotonic() < end:
                screen = game.screen()
                acted = self.act(game, screen, record)
                if acted:
                    last_progress = time.monotonic()
                elif time.monotonic() - last_progress > STUCK_AFTER:
                    self.fault(number, f"no screen to act on for {STUCK_AFTER} s: "
                                       f"{screen.lines()[:3]}")
                    break
                time.sleep(self.rng.uniform(0.02, 0.4))
        except (AssertionError, subprocess.CalledProcessError):
            pass  # the game ended under a screenshot or a key: judged below
        self.finish(game, record)

    def act(self, game, screen, record):
        """One move of the player on what the screen shows; False if it shows
        nothing to act on (a screen being drawn)."""
        rng = self.rng
        if at_end_prompt(screen):
            record["ended"] = self.ending_of(screen)
            game.keys(rng.choice(["space", "Return", "a", "Up"]))
            return True
        if screen.row(3) == INTRO_FIRST:
            game.keys(rng.choice(["space", "Return", "x", "F3", "Down"]))
            record["time_up"] = time.monotonic() + 600  # the limit starts with this key
            return True
        if screen.row(1) == HELP_FIRST or screen.row(1) in MESSAGE_FIRSTS:
            game.keys(rng.choice(["space", "Return", "q", "Escape", "Left"]))
            return True
        if record["long"] and record["time_up"] and time.monotonic() > record["time_up"] - 10:
            return True  # hands off, so that the time-out ending is seen on screen
        if at_entry(screen) and echo(screen) == "":
            record["turns"] += 1
            self.command(game, screen, record)
            return True
        return False

    def command(self, game, screen, record):
        rng = self.rng
        place = next((p for p, line in PLACES.items() if screen.row(20) == line), None)
        roll = rng.random()
        if roll < 0.03:
            game.keys("Pause")
            time.sleep(rng.uniform(0.1, 2))
            game.keys(rng.choice(["space", "x", "shift"]))
            return
        if roll < 0.05:
            for _ in range(rng.randint(1, 5)):
                self.server.run("xdotool", "windowsize", game.window,
                                str(rng.randint(1, 1200)), str(rng.randint(1, 900)))
            return
        if roll < 0.08:
            game.keys("alt+Return")
            return
        if not record["long"] and roll < 0.14:
            line = self.ending_command(place)
        elif roll < 0.55 and place is not None:
            exits = [word for word, to in MAP[place].items() if to is not None]
            line = rng.choice(exits + ["n", "e", "s", "w"])
            line = rng.choice([line, line.upper(), {"n": "north", "e": "east", "s": "south",
                                                     "w": "west"}[line], "go " + line])
        elif roll < 0.75:
            line = rng.choice(["help", "h", "inventory", "i", "items", "use flashlight",
                               "examine flashlight", "examine monster", "return to boat",
                               "drink", "take flashlight"])
        else:
            line = self.garbage()
        keys = [{" ": "space"}.get(ch, ch) for ch in line]
        for _ in range(rng.randint(0, 2)):
            keys.insert(rng.randint(0, len(keys)), rng.choice(ODD_KEYS))
        typed = time.monotonic()
        game.server.run("xdotool", "key", "--delay", str(rng.randint(8, 60)), *keys, "Return")
        # The entry takes one event a pass, 30 a second: a press and its release
        # per key. Typing on before the echo caught up would run lines together.
        time.sleep(max(0, (len(keys) + 1) / 15 + 0.1 - (time.monotonic() - typed)))

    def ending_command(self, place):
        choices = ["q", "end", "quit", "exit", "go home", "go home", "go home"]
        if place == 8:
            choices += ["beat monster to death"] * 6
        if place == 9:
            choices += ["row home"] * 6
        return self.rng.choice(choices)

    def garbage(self):
        while True:
            line = "".join(self.rng.choice(string.ascii_lowercase + "  ")
                           for _ in range(self.rng.randint(1, 90)))
            if line.upper().strip() not in ENDING_COMMANDS:
                return line

    def ending_of(self, screen):
        if screen.row(1) in ENDING_LINES:
            return ENDING_LINES[screen.row(1)]
        return "quit" if at_entry(screen) or screen.row(6).strip() == "Morrowvane" else \
            f"unknown: {screen.row(1)!r}"

    def finish(self, game, record):
        if game.process.poll() is None and record["ended"] is None:
            game.close_box()  # the soak's time is up
            record["ended"] = "closed at the end of the soak"
        try:
            code = game.wait_exit(timeout=10)
        except subprocess.TimeoutExpired:
            code = None
        stderr = game.stderr_text()
        record["seconds"] = time.monotonic() - record["started"]
        with self.lock:
            self.game = None
        game.kill()
        if code != 0:
            self.fault(record["number"], f"exit code {code}")
        if stderr:
            self.fault(record["number"], f"stderr: {stderr.strip()[:500]!r}")

    def fault(self, number, what):
        with self.lock:
            self.faults.append((number, what))
        print(f"  FAULT in game {number}: {what}", flush=True)

    # --- the meter ---------------------------------------------------------

    def measure(self, stop):
        next_report = time.monotonic() + ARGS.report
        while not stop.wait(0.5):
            with self.lock:
                game, record = self.game, (self.games[-1] if self.games else None)
            if game is not None and record is not None:
                figures = kb(f"/proc/{record['pid']}/status")
                if figures:
                    record["rss"], hwm = figures
                    record["hwm"] = max(record["hwm"], hwm)
                    if record["first_rss"] is None and record["turns"] > 0:
                        record["first_rss"] = record["rss"]
            if time.monotonic() >= next_report:
                next_report += ARGS.report
                self.report_line()

    def report_line(self):
        with self.lock:
            record = self.games[-1] if self.games else None
            ended = sum(1 for g in self.games if g["ended"])
            peak = max((g["hwm"] for g in self.games), default=0)
            faults = len(self.faults)
        xvfb = kb(f"/proc/{self.server.process.pid}/status")
        game = (f"game {record['number']}{' (long)' if record['long'] else ''}: "
                f"VmRSS {mb(record['rss'])}, VmHWM {mb(record['hwm'])}, "
                f"turn {record['turns']}" if record else "no game")
        print(f"{time.monotonic() - self.started:6.0f} s  {game};  games ended {ended}, "
              f"peak VmHWM {mb(peak)};  Xvfb VmRSS {mb(xvfb[0] if xvfb else None)};  "
              f"faults {faults}", flush=True)

    def summary(self):
        print(f"\nafter {(time.monotonic() - self.started) / 60:.1f} min: "
              f"{len(self.games)} games")
        for g in self.games:
            growth = (f", VmRSS {mb(g['first_rss'])} at its first turn -> {mb(g['rss'])} last"
                      if g["first_rss"] else "")
            print(f"  game {g['number']:3}{' long' if g['long'] else '     '}: "
                  f"{g['turns']:4} turns in {g['seconds'] or 0:4.0f} s, "
                  f"ended: {g['ended'] or 'exit without its end prompt seen'}, "
                  f"VmHWM {mb(g['hwm'])}{growth}")
        peak = max((g["hwm"] for g in self.games), default=0)
        print(f"peak VmHWM of any game: {mb(peak)}")
        print(f"faults: {len(self.faults)}")
        for number, what in self.faults:
            print(f"  game {number}: {what}")
        return not self.faults


def mb(kilobytes):
    return "-" if kilobytes is None else f"{kilobytes / 1024:.1f} MiB"


def main():
    subprocess.run(["cmake", "--build", BUILD, "-j", str(os.cpu_count() or 2), "--target",
                    "morrowvane", "screen_dump", "send_close"], check=True,
                   stdout=subprocess.DEVNULL)
    seed = ARGS.seed if ARGS.seed is not None else time.time_ns() % 2**31
    print(f"soak: {ARGS.minutes:g} min of random play, seed {seed}, "
          f"a line every {ARGS.report:g} s", flush=True)
    with XServer() as server:
        soak = Soak(server, random.Random(seed))
        stop = threading.Event()
        meter = threading.Thread(target=soak.measure, args=(stop,))
        meter.start()
        try:
            soak.play(ARGS.minutes)
        finally:
            stop.set()
            meter.join()
            soak.report_line()
        clean = soak.summary()
    sys.exit(0 if clean else 1)


if __name__ == "__main__":
    main()
