#!/usr/bin/env bash
# Whole-process measurements of the launcher against the floor our toolkit
# sets (bench/floor_window.cpp), under a private Xvfb with openbox:
#
#   - start-up: the time from exec to the bar's window being mapped, taken
#     from the X server's own MapNotify event (an X client started before
#     the program watches for it), so it is accurate to about a millisecond;
#   - resident memory (VmRSS) one second after the window was mapped.
#
# A desktop session always has a D-Bus session bus, and Qt asks it at the
# first window shown whether an accessibility bus is there; the session
# here gets a private one (dbus-daemon), as without one Qt would try to
# start a bus of its own at each start (--no-session-bus measures that, as
# the readings before the bus was added did).
#
# The launcher runs from a fresh copy of the app folder each time. After one
# warm-up run of each program that does not count, the programs take turns
# in rounds, each round starting with the next program, so that a machine
# that gets busier or quieter during the measurement weighs on all of them
# alike. Printed per program: the median, the middle half of the runs
# (25th to 75th percentile) and the extremes; then the ratios of the medians.
#
#   bench/measure_process.sh [--runs N] [--cpu SECONDS] [--build DIR]
#                            [--baseline APP_DIR] [--no-session-bus]
#
# --runs N            rounds that count (default 15).
# --baseline APP_DIR  also measures another app folder (an older build of
#                     the launcher) in the same rounds, for a before/after
#                     reading that the machine's load cannot skew.
# --cpu SECONDS       also measures the CPU time each program, and the X
#                     server for it, uses over that many seconds with the
#                     pointer still, in three cases:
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
runs=15
cpu=0
baseline=""
session_bus=1
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --cpu) cpu=$2; shift 2 ;;
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    --baseline) baseline=$(cd "$2" && pwd); shift 2 ;;
    --no-session-bus) session_bus=0; shift ;;
    -h|--help) sed -n '2,42p' "$0"; exit 0 ;;
    *) echo "measure_process: unknown argument $1" >&2; exit 2 ;;
  esac
done

for program in "$build/app/mendle-launch" "$build/bench/floor-window" \
               ${baseline:+"$baseline/mendle-launch"}; do
  if [ ! -x "$program" ]; then
    echo "measure_process: $program is not built; run cmake --build --preset default" >&2
    exit 1
  fi
done
tools=(Xvfb openbox xprop xdotool)
[ "$session_bus" = 1 ] && tools+=(dbus-daemon)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "measure_process: $tool is missing (scripts/setup.sh)" >&2; exit 1; }
done

export MENDLE_BUILD_DIR="$build" MENDLE_APP_DIR="$build/app" RUNS="$runs" CPU_SECONDS="$cpu"
export MENDLE_BASELINE_APP_DIR="$baseline" MENDLE_SESSION_BUS="$session_bus"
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


def launcher_command(app_dir):
    def command():
        folder = tempfile.mkdtemp(prefix="mendle-bench-")
        app = os.path.join(folder, "app")
        shutil.copytree(app_dir, app, symlinks=True)
        return [os.path.join(app, "mendle-launch")], folder
    return command


def floor_command(*options):
    return lambda: ([FLOOR, *options], None)


class SessionBus:
    """A private D-Bus session bus for the programs measured."""

    def __init__(self, env):
        self.process = None
        self.address = None
        if os.environ["MENDLE_SESSION_BUS"] != "1":
            return
        self.process = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
            start_new_session=True)
        self.address = self.process.stdout.readline().strip()
        if not self.address:
            harness.stop(self.process)
            raise RuntimeError("dbus-daemon gave no address")

    def close(self):
        if self.process:
            harness.stop(self.process)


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


def percentile(values, fraction):
    ordered = sorted(values)
    position = fraction * (len(ordered) - 1)
    low = int(position)
    high = min(low + 1, len(ordered) - 1)
    return ordered[low] + (ordered[high] - ordered[low]) * (position - low)


def spread(values, scale=1.0, unit=""):
    values = [v / scale for v in values]
    return (f"{statistics.median(values):7.1f}{unit}  middle half "
            f"{percentile(values, 0.25):.1f}-{percentile(values, 0.75):.1f}, "
            f"all {min(values):.1f}-{max(values):.1f}")


def main():
    launcher = Program("mendle-launch", harness.BAR_NAME,
                       launcher_command(os.environ["MENDLE_APP_DIR"]))
    floor = Program("floor-window", "floor", floor_command())
    programs = [launcher, floor]
    baseline_dir = os.environ.get("MENDLE_BASELINE_APP_DIR")
    baseline = None
    if baseline_dir:
        baseline = Program("baseline", harness.BAR_NAME, launcher_command(baseline_dir))
        programs.append(baseline)
    with harness.XSession() as session:
        bus = SessionBus(session.env)
        try:
            if bus.address:
                session.env["DBUS_SESSION_BUS_ADDRESS"] = bus.address
            # The pointer rests away from every window of both programs.
            session.move_pointer(700, 600)
            for program in programs:
                run_once(session, program, program.command_for_run)  # warm-up
            for round_number in range(RUNS):
                first = round_number % len(programs)
                for program in programs[first:] + programs[:first]:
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
        finally:
            bus.close()

    median = statistics.median
    print(f"{RUNS} runs each under Xvfb + openbox"
          f"{' with a session bus' if os.environ['MENDLE_SESSION_BUS'] == '1' else ''}, "
          "in turns, after one warm-up run each:")
    print("start-up, exec to the bar mapped:")
    for program in programs:
        print(f"  {program.label:15}{spread(program.startup_ms, unit=' ms')}")
    print("resident memory one second later:")
    for program in programs:
        print(f"  {program.label:15}{spread(program.rss_kib, 1024, ' MB')}")
    print(f"ratio to the floor (medians): start-up "
          f"{median(launcher.startup_ms) / median(floor.startup_ms):.2f} x, memory "
          f"{median(launcher.rss_kib) / median(floor.rss_kib):.2f} x")
    if baseline:
        print(f"baseline to the floor (medians): start-up "
              f"{median(baseline.startup_ms) / median(floor.startup_ms):.2f} x, memory "
              f"{median(baseline.rss_kib) / median(floor.rss_kib):.2f} x")
    for program in programs:
        print(f"  runs of {program.label}: "
              + ", ".join(f"{v:.1f}" for v in program.startup_ms) + " ms")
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
