# SPDX-License-Identifier: MIT
"""The measurements of bench/measure_process.sh (see there); run through it."""

import hashlib
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, sys.argv[1])
import harness  # noqa: E402
import xclient  # noqa: E402
from hand import ELSEWHERE, ON_BAR, SWEEP, Hand, use  # noqa: E402
from proc_readings import tasks, wakeups  # noqa: E402
from slots import SLOTS, filled_slots  # noqa: E402

BUILD = os.environ["MENDLE_BUILD_DIR"]
RUNS = int(os.environ["RUNS"])
ROUNDS = int(os.environ["ROUNDS"])
SECONDS = float(os.environ["SECONDS_PER_ROUND"])
USE_SECONDS = float(os.environ["USE_SECONDS"])
USE_ROUNDS = int(os.environ.get("USE_ROUNDS", "1"))
SMAPS_DIR = os.environ.get("MENDLE_SMAPS_DIR", "")
FLOOR = os.path.join(BUILD, "bench", "floor-window")

AWAY = (700, 600)      # away from every window of both programs
# The moving hand: along the bar over a few slots and back.
MOVES = [(200 + 12 * i, 12 + (i % 3) * 3) for i in range(12)]
MOVES += list(reversed(MOVES))
# The bar's slot area on a 1024-pixel screen: slots from x 64 to the bar's end.
SLOT_AREA = (64, 0, 960 - 64, 32)


# Readings of a process from /proc, summed over its threads.

def on_cpu_ns(pid):
    """Time on a CPU of all threads, from schedstat."""
    total = 0
    for task in tasks(pid):
        try:
            with open(os.path.join(task, "schedstat")) as schedstat:
                total += int(schedstat.read().split()[0])
        except FileNotFoundError:
            pass
    return total


def status_kib(pid, *keys):
    """The sum of the status lines named, in KiB."""
    found = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            key = line.split(":")[0]
            if key in keys:
                found[key] = int(line.split()[1])
    if len(found) != len(keys):
        raise RuntimeError(f"no {', '.join(k for k in keys if k not in found)}")
    return sum(found.values())


def resident_kib(pid):
    return status_kib(pid, "VmRSS")


def private_kib(pid):
    """What the process holds for itself alone: files and libraries mapped
    from disk are shared and cost little."""
    return status_kib(pid, "RssAnon", "RssShmem")


def keep_smaps(pid, name):
    """A copy of the process's mappings for bench/smaps_diff.py, with --smaps."""
    if SMAPS_DIR:
        shutil.copyfile(f"/proc/{pid}/smaps", os.path.join(SMAPS_DIR, name + ".smaps"))


class Reading:
    """CPU and wake-ups of a process and of the X server over a span."""

    def __init__(self, pid, server):
        self.pid, self.server = pid, server
        self.start = (time.monotonic(), on_cpu_ns(pid) if pid else 0, wakeups(pid) if pid else 0,
                      on_cpu_ns(server), wakeups(server))

    def finish(self):
        now = (time.monotonic(), on_cpu_ns(self.pid) if self.pid else 0,
               wakeups(self.pid) if self.pid else 0, on_cpu_ns(self.server), wakeups(self.server))
        elapsed = now[0] - self.start[0]
        return {
            "cpu": 100.0 * (now[1] - self.start[1]) / 1e9 / elapsed,
            "wakeups": (now[2] - self.start[2]) / elapsed,
            "server_cpu": 100.0 * (now[3] - self.start[3]) / 1e9 / elapsed,
            "server_wakeups": (now[4] - self.start[4]) / elapsed,
        }


class Program:
    def __init__(self, label, window_name, command_for_run):
        self.label = label
        self.window_name = window_name
        self.command_for_run = command_for_run
        self.startup_ms = []
        self.icons_ms = []
        self.rss_kib = []
        self.private_kib = []


def launcher_command(app_dir, slots):
    def command():
        folder = tempfile.mkdtemp(prefix="mendle-bench-")
        app = os.path.join(folder, "app")
        shutil.copytree(app_dir, app, symlinks=True)
        with open(os.path.join(app, "setting.ini"), "wb") as out:
            out.write(slots)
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


def watch_icons(display, started, until):
    """When the bar's slot area first showed what it shows at the end."""
    frames = []
    with xclient.Connection(display) as connection:
        while time.monotonic() < until:
            pixels = connection.screen_bytes(*SLOT_AREA)
            digest = hashlib.blake2b(pixels or b"", digest_size=16).digest()
            if not frames or frames[-1][1] != digest:
                frames.append((time.monotonic(), digest))
            time.sleep(0.002)
    final = frames[-1][1]
    first = frames[-1][0]
    for moment, digest in reversed(frames):
        if digest != final:
            break
        first = moment
    return (first - started) * 1000.0


def run_startup(session, program, icons, smaps_name=None):
    command, folder = program.command_for_run()
    watcher = xclient.MapWatcher(session.display, program.window_name)
    try:
        started = time.monotonic()
        process = subprocess.Popen(command, env=session.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, cwd=folder or None,
                                   start_new_session=True)
        try:
            mapped = watcher.wait(process.pid, timeout=30)
            startup = (mapped - started) * 1000.0
            icons_ms = watch_icons(session.display, started, mapped + 3.0) if icons else None
            time.sleep(max(0.0, mapped + 3.0 - time.monotonic()))
            if smaps_name:
                keep_smaps(process.pid, smaps_name)
            return startup, icons_ms, resident_kib(process.pid), private_kib(process.pid)
        finally:
            harness.stop(process)
    finally:
        watcher.close()
        if folder:
            shutil.rmtree(folder, ignore_errors=True)


def run_cost(session, command_for_run, window_name, start_at, moving, seconds, rss_at=(),
             smaps_name=None):
    """One program for one round of a case: its reading, and its RSS and
    private memory at the moments (s into the round) asked. moving is
    nothing or (the points the hand goes through, moves a second)."""
    session.move_pointer(*start_at)
    command, folder = command_for_run()
    watcher = xclient.MapWatcher(session.display, window_name)
    hand = None
    try:
        process = subprocess.Popen(command, env=session.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, cwd=folder or None,
                                   start_new_session=True)
        try:
            watcher.wait(process.pid, timeout=30)
            # The bar goes up (or stays down), and start-up's work settles.
            time.sleep(3.0)
            if moving:
                hand = Hand(xclient, session.display, *moving)
                time.sleep(1.0)
            server = session._processes[0].pid  # the session starts the X server first
            reading = Reading(process.pid, server)
            rss = []
            begun = time.monotonic()
            for moment in sorted(rss_at):
                time.sleep(max(0.0, begun + moment - time.monotonic()))
                rss.append((resident_kib(process.pid), private_kib(process.pid)))
                if smaps_name:
                    keep_smaps(process.pid, f"{smaps_name}-{moment:g}s")
            time.sleep(max(0.0, begun + seconds - time.monotonic()))
            result = reading.finish()
            return result, rss
        finally:
            if hand:
                hand.stop()
            harness.stop(process)
    finally:
        watcher.close()
        if folder:
            shutil.rmtree(folder, ignore_errors=True)


def server_idle(session, seconds):
    session.move_pointer(*AWAY)
    reading = Reading(None, session._processes[0].pid)
    time.sleep(seconds)
    return reading.finish()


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


def ratio(a, b):
    # A floor of exactly nothing: the program's reading is all there is to say.
    if b <= 0:
        return "1.00 x" if a == 0 else f"+{a:.4f}"
    return f"{a / b:.2f} x"


def main():
    median = statistics.median
    slots = filled_slots()
    launcher = Program("mendle-launch", harness.BAR_NAME,
                       launcher_command(os.environ["MENDLE_APP_DIR"], slots))
    floor = Program("floor-window", "floor", floor_command())
    programs = [launcher, floor]
    launchers = [launcher]
    # Older builds measured beside this one, each in the same turns.
    baseline_dirs = [d for d in os.environ.get("MENDLE_BASELINE_APP_DIR", "").split(":") if d]
    for baseline_dir in baseline_dirs:
        label = "baseline" if len(baseline_dirs) == 1 else os.path.basename(baseline_dir)[:14]
        baseline = Program(label, harness.BAR_NAME, launcher_command(baseline_dir, slots))
        programs.append(baseline)
        launchers.append(baseline)

    # The cases: name, where the pointer rests, whether the hand moves, the
    # floors. On the lowered bar the logo animates, so the moving hand is
    # compared with the bare window and with the one repainting a logo.
    bare = ("floor-window", floor_command())
    logo = ("floor-window --logo", floor_command("--logo"))
    cases = [
        ("bar hidden, pointer still", AWAY, None, [bare]),
        ("hidden, hand elsewhere 20/s", AWAY, (ELSEWHERE, 20), [bare]),
        ("hidden, hand elsewhere 100/s", AWAY, (ELSEWHERE, 100), [bare]),
        ("resting on the bar (logo)", ON_BAR, None, [logo]),
        ("pointer moving, 20 moves/s", ON_BAR, (MOVES, 20), [bare, logo]),
        ("sweeping the bar, 20 moves/s", ON_BAR, (SWEEP, 20), [bare]),
    ]
    cost = {}  # (case, label) -> list of readings
    idle_server = []
    use_rss = {}
    with harness.XSession() as session:
        bus = SessionBus(session.env)
        try:
            if bus.address:
                session.env["DBUS_SESSION_BUS_ADDRESS"] = bus.address
            session.move_pointer(*AWAY)
            for program in programs:
                run_startup(session, program, False)  # warm-up
            for round_number in range(RUNS):
                first = round_number % len(programs)
                for program in programs[first:] + programs[:first]:
                    startup, icons, rss, private = run_startup(
                        session, program, program in launchers,
                        f"{program.label}-start-{round_number}")
                    program.startup_ms.append(startup)
                    if icons is not None:
                        program.icons_ms.append(icons)
                    program.rss_kib.append(rss)
                    program.private_kib.append(private)
            if SECONDS > 0:
                for round_number in range(ROUNDS):
                    idle_server.append(server_idle(session, min(SECONDS, 10.0)))
                    for case, start_at, moving, floors in cases:
                        runners = [(p.label, p.command_for_run, p.window_name) for p in launchers]
                        runners += [(label, run, "floor") for label, run in floors]
                        first = round_number % len(runners)
                        for label, command, name in runners[first:] + runners[:first]:
                            reading, _ = run_cost(session, command, name, start_at, moving,
                                                  SECONDS)
                            cost.setdefault((case, label), []).append(reading)
            if USE_SECONDS > 0:
                for round_number in range(USE_ROUNDS):
                    first = round_number % len(launchers)
                    for program in launchers[first:] + launchers[:first]:
                        _, rss = run_cost(session, program.command_for_run, program.window_name,
                                          ON_BAR, (use(20), 20), USE_SECONDS,
                                          (0.0, 60.0, USE_SECONDS),
                                          f"{program.label}-use-{round_number}")
                        use_rss.setdefault(program.label, []).append(rss)
        finally:
            bus.close()

    print(f"Under Xvfb + openbox"
          f"{' with a session bus' if os.environ['MENDLE_SESSION_BUS'] == '1' else ''}, "
          f"{SLOTS} slots filled; start-up {RUNS} rounds, cost {ROUNDS} rounds of {SECONDS:g} s,"
          " programs in turns; medians.")
    print("start-up, exec to the first window mapped:")
    for program in programs:
        print(f"  {program.label:15}{spread(program.startup_ms, unit=' ms')}")
    print("start-up, exec to the first group's icons on the screen:")
    for program in launchers:
        print(f"  {program.label:15}{spread(program.icons_ms, unit=' ms')}")
    print("resident memory 3 s after the map:")
    for program in programs:
        print(f"  {program.label:15}{spread(program.rss_kib, 1024, ' MB')}")
    print("private memory (RssAnon + RssShmem) 3 s after the map:")
    for program in programs:
        print(f"  {program.label:15}{spread(program.private_kib, 1024, ' MB')}")
    for program in launchers:
        print(f"ratio of {program.label} to the floor (medians): start-up "
              f"{ratio(median(program.startup_ms), median(floor.startup_ms))}, memory "
              f"{ratio(median(program.rss_kib), median(floor.rss_kib))}")
    for program in programs:
        print(f"  runs of {program.label}: "
              + ", ".join(f"{v:.1f}" for v in program.startup_ms) + " ms")
    if cost:
        idle = {key: median(r[key] for r in idle_server) for key in idle_server[0]}
        print(f"X server alone, pointer still: CPU {idle['server_cpu']:.3f} %, "
              f"{idle['server_wakeups']:.1f} wake-ups/s")
        print(f"  {'case':30}{'program':22}{'CPU %':>8}{'wake/s':>9}{'X CPU %':>9}"
              f"{'X wake/s':>10}{'CPU ratio':>11}{'X wake ratio':>13}")
        for case, _, _, floors in cases:
            # Ratios against the last floor of the case.
            floor_label = floors[-1][0]
            floor_readings = cost[(case, floor_label)]
            floor_cpu = median(r["cpu"] for r in floor_readings)
            floor_xw = median(r["server_wakeups"] for r in floor_readings)
            floor_labels = [label for label, _ in floors]
            for label in [p.label for p in launchers] + floor_labels:
                readings = cost[(case, label)]
                m = {key: median(r[key] for r in readings) for key in readings[0]}
                ratios = ("", "") if label == floor_label else (
                    ratio(m["cpu"], floor_cpu), ratio(m["server_wakeups"], floor_xw))
                print(f"  {case:30}{label:22}{m['cpu']:>8.3f}{m['wakeups']:>9.1f}"
                      f"{m['server_cpu']:>9.3f}{m['server_wakeups']:>10.1f}"
                      f"{ratios[0]:>11}{ratios[1]:>13}")
    if use_rss:
        print(f"memory in use (sweeps, menu, group switches), resident / private: at the "
              f"start, after 60 s, after {USE_SECONDS:g} s"
              f"{f' (medians of {USE_ROUNDS} rounds in turns)' if USE_ROUNDS > 1 else ''}:")
        for label, rounds in use_rss.items():
            moments = zip(*rounds)  # per moment, the (rss, private) of each round
            print(f"  {label:15}" + "  ".join(
                f"{median(r for r, _ in m) / 1024:.1f} / {median(p for _, p in m) / 1024:.1f} MB"
                for m in moments))
            if USE_ROUNDS > 1:
                for rss in rounds:
                    print(f"    round: " + "  ".join(f"{r / 1024:.1f} / {p / 1024:.1f}"
                                                     for r, p in rss))


main()
