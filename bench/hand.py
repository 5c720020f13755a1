"""The hand the measurements move the pointer with, shared by
measure_process.py and measure_wine.py."""

import threading
import time

# The hand working in another program: well below the bar and away from
# the message window, never near the top edge.
ELSEWHERE = [(150 + 37 * (i % 15), 300 + 23 * (i % 11)) for i in range(60)]


class Hand:
    """Moves the pointer through XTest at a steady rate, on a thread, over
    the points given in turn. xclient is tests/e2e/xclient.py."""

    def __init__(self, xclient, display, points, per_second):
        self._connection = xclient.Connection(display)
        self._points, self._period = points, 1.0 / per_second
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def _run(self):
        next_move, i = time.monotonic(), 0
        while not self._stop.is_set():
            self._connection.xtest_move(*self._points[i % len(self._points)])
            i += 1
            next_move += self._period
            self._stop.wait(max(0.0, next_move - time.monotonic()))

    def stop(self):
        self._stop.set()
        self._thread.join()
        self._connection.close()
