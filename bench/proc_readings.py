# SPDX-License-Identifier: MIT
"""Readings of a process from /proc, summed over its threads, shared by
measure_process.py and measure_wine.py."""

import glob
import os


def tasks(pid):
    return glob.glob(f"/proc/{pid}/task/*")


def wakeups(pid):
    """Voluntary and involuntary context switches of all threads."""
    total = 0
    for task in tasks(pid):
        try:
            with open(os.path.join(task, "status")) as status:
                for line in status:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except OSError:
            pass  # a thread that ended meanwhile
    return total
