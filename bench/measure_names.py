# SPDX-License-Identifier: MIT
"""Private memory (RssAnon + RssShmem) of the launcher while it shows file
names in every script: the hint in the message window and the slot's tip
of each name in turn, with the machine's own fonts (every face installed,
the Noto CJK ones beside the IPA gothic). Prints the growth each name
brings and the growth after all of them, for each round.

    python3 bench/measure_names.py [ROUNDS]   (after cmake --build --preset default)
"""

import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tests", "e2e"))
import harness  # noqa: E402

NAMES = [
    "مرحبا.txt", "שלום.txt", "क्षत्रिय.txt", "नमस्ते", "ที่นี่.txt", "Cafe\u0301.txt",
    "𠮷野家.txt", "😀.txt", "👩\u200d💻.txt", "ｶﾀｶﾅ カタカナ.txt",
]
SETTLE_S = 3.0
SHOWN_S = 1.5


def private_kib(pid):
    found = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            key = line.split(":")[0]
            if key in ("RssAnon", "RssShmem", "VmRSS"):
                found[key] = int(line.split()[1])
    return found["RssAnon"] + found["RssShmem"], found["VmRSS"]


def slot_file(slots):
    values = [slots.get(s, "") for s in range(51)] + [""] * 102
    return "".join(f'"{value}"\r\n' for value in values).encode()


def one_round(session, artifacts):
    app = harness.Launcher(session, artifacts)
    try:
        work = os.path.join(app.folder, "names")
        os.makedirs(work)
        slots = {}
        for number, name in enumerate(NAMES):
            with open(os.path.join(work, name), "w") as out:
                out.write("x")
            slots[number] = os.path.join(work, name)
        app.write("setting.ini", slot_file(slots))
        session.move_pointer(300, 10)  # on the bar from the start: it stays down
        app.start()
        time.sleep(SETTLE_S)
        start, start_rss = private_kib(app.process.pid)
        growth = []
        for number in range(len(NAMES)):
            before, _ = private_kib(app.process.pid)
            x = 64 + 32 * number + 16
            session.move_pointer(x, 16)
            session.move_pointer(x + 2, 17)  # a rest after a move brings the tip
            time.sleep(SHOWN_S)
            after, _ = private_kib(app.process.pid)
            growth.append(after - before)
        end, end_rss = private_kib(app.process.pid)
        return start, start_rss, growth, end - start, end_rss - start_rss
    finally:
        app.close()


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    artifacts = os.path.join(harness.BUILD_DIR, "bench-names")
    results = []
    with harness.XSession() as session:
        for _ in range(rounds):
            results.append(one_round(session, artifacts))
    print(f"private memory (RssAnon + RssShmem), KiB, {rounds} rounds, median:")
    print(f"  after start-up: {statistics.median(r[0] for r in results):.0f} "
          f"(VmRSS {statistics.median(r[1] for r in results):.0f})")
    for number, name in enumerate(NAMES):
        print(f"  + showing {name!r}: {statistics.median(r[2][number] for r in results):+.0f}")
    print(f"  all names in turn: {statistics.median(r[3] for r in results):+.0f} "
          f"(VmRSS {statistics.median(r[4] for r in results):+.0f})")


if __name__ == "__main__":
    main()
