# SPDX-License-Identifier: MIT
"""The hand the measurements move the pointer with, shared by
measure_process.py and measure_wine.py."""

import threading
import time

# The hand working in another program: well below the bar and away from
# the message window, never near the top edge.
ELSEWHERE = [(150 + 37 * (i % 15), 300 + 23 * (i % 11)) for i in range(60)]


# Places of the bar and its menu on a 1024-pixel screen.
ON_BAR = (300, 16)                                        # a slot of the lowered bar
STRIP = (530, 0)                                          # the top edge above the message window
LOGO = (30, 12)                                           # rest here and the menu opens
SWEEP = [(100 + 32 * i, 12 + (i % 3) * 3) for i in range(27)]  # x 100..932, 26 slots
SWEEP += list(reversed(SWEEP))


def group_row(g):
    """The middle of the menu's row that shows group g (0-based)."""
    return (120, 32 + 32 * g + 16)


def use(per_second):
    """A user at work on the bar, one group after another: the hand sweeps
    the whole bar, rests on the logo until the menu opens, clicks the next
    group's row, and brings the bar down again at the top edge. A point
    (x, y, button) clicks there."""
    def rest(point, seconds):
        return [point] * max(1, round(seconds * per_second))
    points = []
    for g in (1, 2, 0):
        points += SWEEP
        points += rest(LOGO, 1.5)
        x, y = group_row(g)
        points += rest((x, y - 3), 0.2) + rest((x, y), 0.3) + [(x, y, 1)] + rest((x, y), 0.5)
        points += rest(STRIP, 0.5) + rest(ON_BAR, 0.5)
    return points


class Hand:
    """Moves the pointer through XTest at a steady rate, on a thread, over
    the points given in turn (a third element clicks that button there).
    xclient is tests/e2e/xclient.py."""

    def __init__(self, xclient, display, points, per_second):
        self._connection = xclient.Connection(display)
        self._points, self._period = points, 1.0 / per_second
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def _run(self):
        next_move, i = time.monotonic(), 0
        while not self._stop.is_set():
            point = self._points[i % len(self._points)]
            self._connection.xtest_move(*point[:2])
            if len(point) > 2:
                self._connection.xtest_click(point[2])
            i += 1
            next_move += self._period
            self._stop.wait(max(0.0, next_move - time.monotonic()))

    def stop(self):
        self._stop.set()
        self._thread.join()
        self._connection.close()
