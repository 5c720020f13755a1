#!/usr/bin/env bash
# Whole-process measurements of the launcher against the floor our toolkit
# sets (bench/floor_window.cpp), under a private Xvfb with openbox:
#
#   - start-up: the time from exec to the bar's window being mapped, taken
#     from the X server's own MapNotify event (an X client started before
#     the program watches for it), so it is accurate to about a millisecond;
#   - resident memory (VmRSS) one second after the window was mapped.
#
# The launcher runs from a fresh copy of the app folder each time. Runs of
# the two programs alternate, after one warm-up run of each that does not
# count; the median of the runs is printed with the ratio launcher / floor.
#
#   bench/measure_process.sh [--runs N] [--cpu SECONDS] [--build DIR]
#
# --cpu SECONDS also measures the CPU time each program, and the X server
# for it, uses over that many seconds with the pointer still, in two cases:
#   - idle: the launcher with its bar up and the pointer away from every
#     window, beside the floor program with the launcher's 10-ms poll alone
#     (--poll; the message window's 1-ms poll is stopped then) and with both
#     polls (--timers);
#   - expanded: the launcher with the pointer resting on its message window,
#     which it expanded (its 1-ms poll started), beside the floor program
#     with both polls and the pointer at the same place;
#   - resting on the bar: the launcher down with the pointer on a slot, its
#     logo animating on the screen, beside the floor program with its 10-ms
#     poll.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
build="$repo/build"
runs=5
cpu=0
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --cpu) cpu=$2; shift 2 ;;
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    -h|--help) sed -n '2,27p' "$0"; exit 0 ;;
    *) echo "measure_process: unknown argument $1" >&2; exit 2 ;;
  esac
done

for program in "$build/app/mendle-launch" "$build/bench/floor-window"; do
  if [ ! -x "$program" ]; then
    echo "measure_process: $program is not built; run cmake --build --preset default" >&2
    exit 1
  fi
done
for tool in Xvfb openbox xprop xdotool; do
  command -v "$tool" >/dev/null || { echo "measure_process: $tool is missing (scripts/setup.sh)" >&2; exit 1; }
done

export MENDLE_BUILD_DIR="$build" MENDLE_APP_DIR="$build/app" RUNS="$runs" CPU_SECONDS="$cpu"
exec python3 - "$repo/tests/e2e" <<'PYTHON'
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, sys.argv[1])
import harness  # noqa: E402
import xclient  # noqa: E402

BUILD = os.environ["MENDLE_BUILD_DIR"]
RUNS = int(os.environ["RUNS"])
CPU_SECONDS = float(os.environ["CPU_SECONDS"])
FLOOR = os.path.join(BUILD, "bench", "floor-window")
TICKS = os.sysconf("SC_CLK_TCK")


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    # utime and stime, fields 14 and 15 of the whole line.
    return (int(fields[11]) + int(fields[12])) / TICKS


class Program:
    def __init__(self, label, window_name, command_for_run):
        self.label = label
        self.window_name = window_name
        self.command_for_run = command_for_run
        self.startup_ms = []
        self.rss_kib = []
        self.cpu_percent = []


def launcher_command():
    folder = tempfile.mkdtemp(prefix="mendle-bench-")
    app = os.path.join(folder, "app")
    shutil.copytree(os.environ["MENDLE_APP_DIR"], app, symlinks=True)
    return [os.path.join(app, "mendle-launch")], folder


def floor_command(*options):
    return lambda: ([FLOOR, *options], None)


def run_once(session, program, command_for_run, measure_cpu=0.0, prepare=None):
    command, folder = command_for_run()
    watcher = xclient.MapWatcher(session.display, program.window_name)
    try:
        started = time.monotonic()
        process = subprocess.Popen(command, env=session.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, cwd=folder or None,
                                   start_new_session=True)
        try:
            mapped = watcher.wait(process.pid, timeout=30)
            startup = (mapped - started) * 1000.0
            time.sleep(1.0)
            rss = resident_kib(process.pid)
            cpu = None
            if measure_cpu > 0:
                if prepare:
                    prepare()
                    time.sleep(1.0)
                # The session starts the X server first.
                server = session._processes[0].pid
                before, server_before = cpu_seconds(process.pid), cpu_seconds(server)
                clock = time.monotonic()
                time.sleep(measure_cpu)
                elapsed = time.monotonic() - clock
                cpu = (100.0 * (cpu_seconds(process.pid) - before) / elapsed,
                       100.0 * (cpu_seconds(server) - server_before) / elapsed)
            return startup, rss, cpu
        finally:
            harness.stop(process)
    finally:
        watcher.close()
        if folder:
            shutil.rmtree(folder, ignore_errors=True)


def main():
    launcher = Program("mendle-launch", harness.BAR_NAME, launcher_command)
    floor = Program("floor-window", "floor", floor_command())
    with harness.XSession() as session:
        # The pointer rests away from every window of both programs.
        session.move_pointer(700, 600)
        for program in (launcher, floor):
            run_once(session, program, program.command_for_run)  # warm-up
        for _ in range(RUNS):
            for program in (launcher, floor):
                startup, rss, _ = run_once(session, program, program.command_for_run)
                program.startup_ms.append(startup)
                program.rss_kib.append(rss)
        cpu_rows = []
        if CPU_SECONDS > 0:
            away, on_bar = (700, 600), (300, 16)

            def rest_on_message():
                # The bar is up: the message window hangs at the top edge,
                # x 512..735; a move over it expands it and starts its poll.
                session.move_pointer(600, 18)
                session.move_pointer(600, 20)

            # Each case: where the pointer rests when the program starts
            # (on the bar it stays down), what the hand does once the window
            # is mapped, and the floors to compare with.
            cases = [
                ("idle, bar up", away, None,
                 [("floor-window --poll", floor_command("--poll")),
                  ("floor-window --timers", floor_command("--timers"))]),
                ("message window expanded", away, rest_on_message,
                 [("floor-window --timers", floor_command("--timers"))]),
                ("resting on the bar", on_bar, None,
                 [("floor-window --poll", floor_command("--poll"))]),
            ]
            for case, start_at, prepare, floors in cases:
                session.move_pointer(*start_at)
                _, _, cpu = run_once(session, launcher, launcher.command_for_run, CPU_SECONDS,
                                     prepare)
                row = [(case, "mendle-launch", cpu)]
                for label, command in floors:
                    session.move_pointer(*start_at)
                    _, _, floor_cpu = run_once(session, Program(label, "floor", command), command,
                                               CPU_SECONDS, prepare)
                    row.append((case, label, floor_cpu))
                cpu_rows.append(row)

    def median(values):
        return statistics.median(values)

    print(f"Median of {RUNS} runs under Xvfb + openbox (after one warm-up run each):")
    print(f"{'':16}{'start-up to mapped':>20}{'resident memory':>18}")
    for program in (launcher, floor):
        print(f"{program.label:16}{median(program.startup_ms):>17.1f} ms"
              f"{median(program.rss_kib) / 1024:>15.1f} MB")
        print(f"{'':16}  runs: " + ", ".join(f"{v:.1f}" for v in program.startup_ms) + " ms; "
              + ", ".join(f"{v / 1024:.1f}" for v in program.rss_kib) + " MB")
    print(f"{'ratio':16}{median(launcher.startup_ms) / median(floor.startup_ms):>18.2f} x"
          f"{median(launcher.rss_kib) / median(floor.rss_kib):>16.2f} x")
    if CPU_SECONDS > 0:
        print(f"CPU over {CPU_SECONDS:g} s, pointer still, % of one core:")
        print(f"  {'case':26}{'program':24}{'program':>9}{'X server':>10}{'ratio':>8}")
        for row in cpu_rows:
            own = row[0][2][0]
            for case, label, (program_cpu, server_cpu) in row:
                ratio = "" if label == "mendle-launch" else f"{own / program_cpu:.2f} x"
                print(f"  {case:26}{label:24}{program_cpu:>9.3f}{server_cpu:>10.3f}{ratio:>8}")


main()
PYTHON
