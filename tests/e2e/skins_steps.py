# SPDX-License-Identifier: MIT
"""Steps the skin and settings cases share: opening the drop-down menu as a
user does, choosing a row, finding the chooser and the settings window, and
reading their parts off the screen."""

import os
import tempfile
import time

import harness
from menu_steps import choose, menu_window, open_menu, row_point, wait_for_bar_top  # noqa: F401

BAR_HEIGHT = 32
ROW_HEIGHT = 32
# A point of the top edge above the message window, which brings the bar
# down (the window's left edge stands at the screen's centre, and it is
# 45 px wide when collapsed), and one on the logo, which opens the menu.
TOP_EDGE_ABOVE_MESSAGE = (530, 0)

CHOOSER_NAME = "スキン選択フォーム"
ABOUT_NAME = "設定＆ラローについて"
TWIPS = 15


def twips(value):
    return value // TWIPS










def frame_geometry(session, window):
    """The place and size of the window with its frame."""
    return session.geometry(session.top_level_of(window))


def click_in(session, window, left, top, width, height):
    """Clicks the middle of a control laid out at (left, top, width, height)
    twips on the window."""
    x, y, _, _ = session.geometry(window)
    session.move_pointer(x + twips(left) + twips(width) // 2, y + twips(top) + twips(height) // 2)
    time.sleep(0.05)
    session.click(1)


def screen_rows(session, x, y, width, height):
    """Screen pixels as rows of (r, g, b)."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "part.ppm")
        session.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}",
                     "+repage", "-depth", "8", path])
        with open(path, "rb") as source:
            data = source.read()
    # P6: magic, width, height, maximum, then the bytes.
    fields = data.split(maxsplit=4)
    w, h = int(fields[1]), int(fields[2])
    pixels = fields[4]
    return [[tuple(pixels[3 * (row * w + col):3 * (row * w + col) + 3]) for col in range(w)]
            for row in range(h)]
