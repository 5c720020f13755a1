#!/usr/bin/env python3
"""The Windows build under Wine beside a bare Win32 window, in one run:
start-up to the first mapped window, resident memory, idle CPU (the bar up
and the pointer still) and the size of the .exe.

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


def measure(harness, session, program, idle):
    harness.end_wine_session()
    folder = tempfile.mkdtemp(prefix="mendle-bench-")
    shutil.copytree(os.path.dirname(program), os.path.join(folder, "app"))
    exe = os.path.join(folder, "app", os.path.basename(program))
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
    time.sleep(3)  # settled: the bar up, its message window shown
    before = cpu_ticks(process.pid)
    time.sleep(idle)
    cpu = (cpu_ticks(process.pid) - before) / os.sysconf("SC_CLK_TCK") / idle * 100
    rss = rss_kib(process.pid) / 1024
    harness.stop(process)
    harness.end_wine_session()
    shutil.rmtree(folder, ignore_errors=True)
    return startup * 1000, rss, cpu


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

    programs = {
        "mendle-launch.exe": os.path.join(build, "app", "mendle-launch.exe"),
        "bare Win32 window": os.path.join(build, "bench", "floor-window-win32.exe"),
    }
    results = {name: [] for name in programs}
    session = harness.XSession()
    try:
        # The prefix is booted before the first round is timed.
        measure(harness, session, programs["bare Win32 window"], 0.1)
        for _ in range(args.rounds):
            for name, program in programs.items():
                results[name].append(measure(harness, session, program, args.idle))
    finally:
        session.close()
    print(f"{'program':20} {'start-up ms':>12} {'RSS MB':>8} {'idle CPU %':>11} {'.exe KB':>8}")
    for name, rows in results.items():
        startup = statistics.median(r[0] for r in rows)
        rss = statistics.median(r[1] for r in rows)
        cpu = statistics.median(r[2] for r in rows)
        size = os.path.getsize(programs[name]) / 1024
        print(f"{name:20} {startup:12.0f} {rss:8.1f} {cpu:11.2f} {size:8.0f}")
    print(f"(median of {args.rounds} rounds; idle over {args.idle:.0f} s, the program's own "
          "process; start-up includes starting Wine's server)")


if __name__ == "__main__":
    main()
