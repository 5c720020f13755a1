# SPDX-License-Identifier: MIT
"""What a full-screen window and registered targets that are gone cost the
launcher while nobody works: wake-ups a second (voluntary and involuntary
context switches of all its threads) and CPU, over SECONDS (default 20) a
case (SECONDS_PER_CASE), under a private Xvfb with openbox.

  MENDLE_BUILD_DIR=build SECONDS_PER_CASE=20 python3 bench/measure_full_screen.py

The Windows build under Wine, with its own full-screen program:

  cd build-windows && MENDLE_E2E_PLATFORM=windows MENDLE_BUILD_DIR=$PWD \
    MENDLE_APP_DIR=$PWD/app MENDLE_WINE_RUN=$PWD/wine-run \
    MENDLE_E2E_WINEPREFIX=$PWD/wine-e2e MENDLE_E2E_TOOLS_DIR=$PWD/host-tools \
    MENDLE_FULL_SCREEN_WINDOW=$PWD/tests/full_screen_window.exe \
    python3 ../bench/measure_full_screen.py

Cases, the bar hidden and the pointer still in each:
  - nothing full-screen, every target present (the plain figure), and the
    same with the pointer resting on the top edge, the bar down, to compare;
  - a full-screen window of the tests' own active, the pointer away;
  - the same with the pointer resting on the top edge above the message
    window, where it would bring the bar down;
  - 51 filled slots, 17 of them naming nothing, nothing full-screen.
"""

import glob
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import harness  # noqa: E402
import xclient  # noqa: E402

SECONDS = float(os.environ.get("SECONDS_PER_CASE", "20"))
AWAY = (300, 600)
TOP_EDGE = (530, 0)


def readings(pid):
    """Context switches and nanoseconds on a CPU, summed over the threads."""
    switches = cpu = 0
    for task in glob.glob(f"/proc/{pid}/task/*"):
        try:
            with open(os.path.join(task, "status")) as status:
                for line in status:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        switches += int(line.split()[1])
            with open(os.path.join(task, "schedstat")) as schedstat:
                cpu += int(schedstat.read().split()[0])
        except FileNotFoundError:
            pass
    return switches, cpu


def measure(pid, label):
    time.sleep(3.0)  # the bar has gone up and everything settled
    s0, c0 = readings(pid)
    t0 = time.monotonic()
    time.sleep(SECONDS)
    s1, c1 = readings(pid)
    elapsed = time.monotonic() - t0
    print(f"  {label:58} {(s1 - s0) / elapsed:7.2f} wake-ups/s "
          f"{100.0 * (c1 - c0) / 1e9 / elapsed:7.3f} % CPU", flush=True)


class Measure(harness.TestCase):
    def start_app(self, slots=None):
        app = self.launch(start=False)
        if slots is not None:
            values = [slots.get(s, "") for s in range(51)] + [""] * 102
            app.write("setting.ini", "".join(f'"{v}"\r\n' for v in values).encode())
        self.session.move_pointer(*AWAY)
        app.start()
        return app

    def full_screen_window(self):
        if harness.WINDOWS:
            process = self.session.start([harness.WINE_RUN, os.environ["MENDLE_FULL_SCREEN_WINDOW"],
                                          "full"])
            self.addCleanup(harness.stop, process)
        else:
            self.start_tool("full_screen_window", "full")
        time.sleep(3.0)

    def test_idle_costs(self):
        print(f"\n{SECONDS:.0f} s a case, bar hidden, pointer still:")
        app = self.start_app()
        measure(app.process.pid, "nothing full-screen, every target present")
        self.session.move_pointer(*TOP_EDGE)
        measure(app.process.pid, "nothing full-screen, pointer on the top edge (bar down)")
        self.full_screen_window()
        self.session.move_pointer(*AWAY)
        measure(app.process.pid, "a window full-screen, pointer away")
        self.session.move_pointer(*TOP_EDGE)
        measure(app.process.pid, "a window full-screen, pointer on the top edge")
        app.close()

        work = os.path.join(app.folder, "..", "targets")
        os.makedirs(work, exist_ok=True)
        slots = {}
        for s in range(51):
            path = os.path.abspath(os.path.join(work, f"t{s}.txt"))
            if s % 3:
                with open(path, "w") as out:
                    out.write("x")
            slots[s] = path
        other = self.start_app(slots)
        measure(other.process.pid, "51 slots, 17 targets gone, nothing full-screen")


if __name__ == "__main__":
    harness.main()
