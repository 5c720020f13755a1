#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The Windows build under Wine beside a bare Win32 window, in one run:
start-up to the first mapped window, resident memory, the size of the
.exe, and the cost with the bar up: CPU and wake-ups a second of the
program's own process and of the Wine server (the wineserver of the
prefix), the pointer still and then the hand working elsewhere (20 and
100 moves a second through XTest, well below the bar). The program's bar
holds the 153 slots measure_process.py fills.

    bench/measure_wine.py [BUILD_DIR] [--rounds N] [--idle SECONDS]

BUILD_DIR is the Windows build (build-windows). Both programs run on the
same Xvfb with openbox, in one Wine prefix whose server is started afresh
for every round, so each start-up includes the same Wine start.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path.insert(0, HERE)
from hand import ELSEWHERE, Hand  # noqa: E402
from proc_readings import wakeups  # noqa: E402
from slots import filled_slots  # noqa: E402


def process_tree(pid):
    """pid and every process below it."""
    found, frontier = [pid], [pid]
    while frontier:
        parent = frontier.pop()
        try:
            with open(f"/proc/{parent}/task/{parent}/children") as children:
                kids = [int(c) for c in children.read().split()]
        except OSError:
            kids = []
        found += kids
        frontier += kids
    return found


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def wineserver_pid(prefix):
    """The server of the prefix the programs run in (wineserver or
    wineserver64)."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/comm") as comm:
                if not comm.read().startswith("wineserver"):
                    continue
            with open(f"/proc/{entry}/environ", "rb") as environ:
                if f"WINEPREFIX={prefix}".encode() in environ.read().split(b"\0"):
                    return int(entry)
        except OSError:
            continue
    return None



def cost(pids, seconds):
    """CPU % of one core and wake-ups a second of each process over seconds."""
    before = [(cpu_ticks(p), wakeups(p)) if p else (0, 0) for p in pids]
    time.sleep(seconds)
    after = [(cpu_ticks(p), wakeups(p)) if p else (0, 0) for p in pids]
    tick = os.sysconf("SC_CLK_TCK")
    return [((a[0] - b[0]) / tick / seconds * 100, (a[1] - b[1]) / seconds)
            for a, b in zip(after, before)]


RATES = (20, 100)


def measure(harness, xclient, session, program, idle, slots=None):
    harness.end_wine_session()
    folder = tempfile.mkdtemp(prefix="mendle-bench-")
    shutil.copytree(os.path.dirname(program), os.path.join(folder, "app"))
    exe = os.path.join(folder, "app", os.path.basename(program))
    if slots is not None:
        with open(os.path.join(folder, "app", "setting.ini"), "wb") as out:
            out.write(slots)
    started = time.monotonic()
    process = session.start([harness.WINE_RUN, exe], cwd=os.path.dirname(exe),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def mapped():
        for window in session.windows_of(process.pid):
            if session.window_info(window)["mapped"]:
                return True
        return False
    harness.wait_until(mapped, 60, interval=0.005, what="a mapped window")
    startup = time.monotonic() - started
    session.move_pointer(*ELSEWHERE[0])
    time.sleep(3)  # settled: the bar up, its message window shown
    server = wineserver_pid(os.environ["MENDLE_E2E_WINEPREFIX"])
    costs = [cost([process.pid, server], idle)]
    for rate in RATES:
        hand = Hand(xclient, session.display, ELSEWHERE, rate)
        try:
            time.sleep(1.0)
            costs.append(cost([process.pid, server], idle))
        finally:
            hand.stop()
    rss = rss_kib(process.pid) / 1024
    harness.stop(process)
    harness.end_wine_session()
    shutil.rmtree(folder, ignore_errors=True)
    return startup * 1000, rss, costs


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default=os.path.join(REPO, "build-windows"))
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--idle", type=float, default=10.0)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    os.environ.update(MENDLE_E2E_PLATFORM="windows", MENDLE_BUILD_DIR=build,
                      MENDLE_E2E_WINEPREFIX=os.path.join(build, "wine-bench"))
    sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
    import harness  # noqa: E402
    import xclient  # noqa: E402

    programs = {
        "mendle-launch.exe": os.path.join(build, "app", "mendle-launch.exe"),
        "bare Win32 window": os.path.join(build, "bench", "floor-window-win32.exe"),
    }
    results = {name: [] for name in programs}
    session = harness.XSession()
    try:
        # The prefix is booted before the first round is timed.
        measure(harness, xclient, session, programs["bare Win32 window"], 0.1)
        for _ in range(args.rounds):
            for name, program in programs.items():
                slots = filled_slots(windows=True) if name == "mendle-launch.exe" else None
                results[name].append(
                    measure(harness, xclient, session, program, args.idle, slots))
    finally:
        session.close()
    median = statistics.median
    print(f"{'program':20} {'start-up ms':>12} {'RSS MB':>8} {'.exe KB':>8}")
    for name, rows in results.items():
        size = os.path.getsize(programs[name]) / 1024
        print(f"{name:20} {median(r[0] for r in rows):12.0f} {median(r[1] for r in rows):8.1f}"
              f" {size:8.0f}")
    print(f"{'bar up':28} {'program':20} {'CPU %':>7} {'wake/s':>8} {'server CPU %':>13}"
          f" {'server wake/s':>14}")
    cases = ["pointer still"] + [f"hand elsewhere, {rate} moves/s" for rate in RATES]
    for column, case in enumerate(cases):
        for name, rows in results.items():
            (cpu, wake), (scpu, swake) = (
                tuple(median(r[2][column][k][j] for r in rows) for j in (0, 1)) for k in (0, 1))
            print(f"{case:28} {name:20} {cpu:7.3f} {wake:8.1f} {scpu:13.3f} {swake:14.1f}")
    print(f"(median of {args.rounds} rounds over {args.idle:.0f} s each; the program's own "
          "process and the prefix's wineserver; start-up includes starting Wine's server)")


if __name__ == "__main__":
    main()
