"""What the accessible view costs, side by side in one run: the game's CPU at
the command entry and its peak memory with no session bus, with the AT-SPI
bus but no screen reader, and with Orca listening; and the start to the
introduction with and without the bus. Runs itself on a private D-Bus
session (dbus-run-session) with its own Xvfb servers; ends what it starts."""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path[:0] = [os.path.join(ROOT, "tests", "window"), os.path.join(ROOT, "tests", "e2e"),
                os.path.join(ROOT, "tests", "access")]
parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
parser.add_argument("--build", default=os.path.join(ROOT, "build"))
parser.add_argument("--seconds", type=float, default=10, help="per CPU sample")
parser.add_argument("--rounds", type=int, default=3, help="interleaved rounds of the three")
parser.add_argument("--starts", type=int, default=10, help="starts timed, each way")
ARGS = parser.parse_args()
BUILD = os.path.abspath(ARGS.build)
os.environ["WINDOW_TEST_BIN"] = os.path.join(BUILD, "tests", "window")
os.environ["GAME"] = os.path.join(BUILD, "morrowvane")

from a11y_session import (AccessibilityBus, Orca, Speech, become_subreaper,  # noqa: E402
                          end_descendants, run_in_private_session)
from e2e_support import PROMPT_ROW, Game, shows_turn  # noqa: E402
from xvfb_harness import XServer, poll  # noqa: E402

from proc_figures import TICK, cpu_ticks, vm_hwm_mib  # noqa: E402

# What tells the game a session bus is there: without both, it has none.
NO_BUS = ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS")


def without_bus(server):
    for name in NO_BUS:
        server.env.pop(name, None)


def echo_ms(server, game):
    """Mean key to echo at the entry, in ms: with a screen reader the keys
    pass through the AT-SPI registry (and Orca) before the game."""
    out = subprocess.run([os.path.join(BUILD, "bench", "window", "window_echo_latency"),
                          game.window, str(PROMPT_ROW[1]), "40"], env=server.env,
                         capture_output=True, text=True).stdout
    return float(out.split("mean ")[1].split()[0]) if "mean " in out else float("nan")


def entry_sample(server, orca=None):
    """(game %, Orca %, peak MiB, key to echo ms) at place 1's command entry."""
    game = Game(server)
    try:
        poll(lambda: game.screen().row(3).startswith("It was"), 10, what="the introduction")
        game.keys("space")
        poll(lambda: shows_turn(game.screen(), 1), 10, what="the entry")
        time.sleep(1)
        pids = [game.process.pid] + ([orca.orca_pid()] if orca else [])
        before, t0 = [cpu_ticks(p) for p in pids], time.monotonic()
        time.sleep(ARGS.seconds)
        after, t1 = [cpu_ticks(p) for p in pids], time.monotonic()
        shares = [100 * (a - b) / TICK / (t1 - t0) for a, b in zip(after, before)]
        peak = vm_hwm_mib(game.process.pid)
        echo = echo_ms(server, game)
        game.close_box()
        game.wait_exit(timeout=10)
        if game.stderr_text():
            print(f"    stderr: {game.stderr_text()!r}")
        return shares[0], (shares[1] if orca else 0.0), peak, echo
    finally:
        game.kill()


def cpu_and_memory():
    print(f"CPU at the command entry ({ARGS.rounds} interleaved rounds of {ARGS.seconds:g} s, "
          "per cent of one core) and peak memory (VmHWM):")
    results = {"no session bus": [], "AT-SPI bus, no screen reader": [], "Orca listening": []}
    for _ in range(ARGS.rounds):
        with XServer() as server:
            without_bus(server)
            results["no session bus"].append(entry_sample(server))
        with XServer() as server, AccessibilityBus(server):
            results["AT-SPI bus, no screen reader"].append(entry_sample(server))
        with XServer() as server, AccessibilityBus(server):
            # Orca speaks through a speech-dispatcher of the run's own: one it
            # started itself would have no audio server and hang Orca.
            # Its debug log is its own: other runs' Orcas may speak at the same time.
            with tempfile.NamedTemporaryFile(prefix="morrowvane-bench-orca-", suffix=".log") as log, \
                    Speech() as speech, Orca(server, log.name, speech) as orca:
                results["Orca listening"].append(entry_sample(server, orca))
    base = statistics.mean(r[0] for r in results["no session bus"])
    base_mib = max(r[2] for r in results["no session bus"])
    for name, samples in results.items():
        cpu = [r[0] for r in samples]
        peak = max(r[2] for r in samples)
        line = (f"  {name:30s} game {statistics.mean(cpu):5.2f} % "
                f"({' / '.join(f'{c:.2f}' for c in cpu)}), {statistics.mean(cpu) - base:+.2f} "
                f"points; peak {peak:.1f} MiB ({peak - base_mib:+.1f}); key to echo "
                f"{statistics.mean(r[3] for r in samples):.1f} ms")
        if name == "Orca listening":
            line += f"; Orca itself {statistics.mean(r[1] for r in samples):.2f} %"
        print(line)


def start_times():
    print(f"\nStart to the introduction on screen, {ARGS.starts} starts each way:")
    program = os.path.join(BUILD, "bench", "window", "window_start_time")
    with XServer() as server:
        without_bus(server)
        print("  no session bus:")
        subprocess.run([program, os.environ["GAME"], str(ARGS.starts)], env=server.env)
    with XServer() as server, AccessibilityBus(server):
        print("  AT-SPI bus:")
        subprocess.run([program, os.environ["GAME"], str(ARGS.starts)], env=server.env)


def main():
    subprocess.run(["cmake", "--build", BUILD, "-j", "2", "--target", "morrowvane",
                    "window_start_time", "window_echo_latency", "screen_dump", "send_close"], check=True,
                   stdout=subprocess.DEVNULL)
    try:
        start_times()
        print()
        cpu_and_memory()
    finally:
        end_descendants()


if __name__ == "__main__":
    run_in_private_session()
    become_subreaper()
    main()
