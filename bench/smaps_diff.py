# SPDX-License-Identifier: MIT
"""Where a process's memory went between two readings of /proc/PID/smaps
(as bench/measure_process.sh --smaps DIR keeps them): resident and private
(anonymous + shared-memory) KiB by mapping, the largest changes first.

  python3 bench/smaps_diff.py BEFORE.smaps AFTER.smaps [--top N]
  python3 bench/smaps_diff.py ONE.smaps            (one reading, by mapping)
"""

import argparse
import collections
import re

HEADER = re.compile(r"^[0-9a-f]+-[0-9a-f]+ ")


def by_mapping(path):
    """KiB of Rss, Anonymous and Shmem-ish private memory per mapping name;
    anonymous mappings without a name are one entry, [anon]."""
    totals = collections.defaultdict(lambda: collections.Counter())
    name = None
    with open(path) as smaps:
        for line in smaps:
            if HEADER.match(line):
                fields = line.split(maxsplit=5)
                name = fields[5].strip() if len(fields) > 5 else "[anon]"
                if name.startswith("/SYSV") or name.startswith("/memfd:"):
                    name = "[shared memory] " + name.split()[0]
                continue
            key, _, rest = line.partition(":")
            if key in ("Rss", "Anonymous", "Private_Clean", "Private_Dirty", "Shared_Clean"):
                totals[name][key] += int(rest.split()[0])
            if key == "Rss" and name.startswith("[shared memory]"):
                totals[name]["Shmem"] += int(rest.split()[0])
    return totals


def private(counter):
    return counter["Anonymous"] + counter["Shmem"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("readings", nargs="+")
    parser.add_argument("--top", type=int, default=25)
    args = parser.parse_args()
    after = by_mapping(args.readings[-1])
    before = by_mapping(args.readings[0]) if len(args.readings) > 1 else {}
    rows = []
    for name in set(after) | set(before):
        a = after.get(name, collections.Counter())
        b = before.get(name, collections.Counter())
        rows.append((a["Rss"] - b["Rss"], private(a) - private(b), a["Rss"], name))
    rows.sort(key=lambda r: -abs(r[0]) - abs(r[1]))
    total_rss = sum(r[0] for r in rows)
    total_private = sum(r[1] for r in rows)
    label = "change" if before else "KiB"
    print(f"{'Rss ' + label:>12}{'private':>10}{'Rss now':>10}  mapping")
    for rss, priv, now, name in rows[:args.top]:
        if rss == 0 and priv == 0:
            continue
        print(f"{rss:>12}{priv:>10}{now:>10}  {name}")
    print(f"{total_rss:>12}{total_private:>10}{'':>10}  all")


main()
