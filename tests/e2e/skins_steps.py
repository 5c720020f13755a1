"""Steps the skin and settings cases share: opening the drop-down menu as a
user does, choosing a row, finding the chooser and the settings window, and
reading their parts off the screen."""

import os
import tempfile
import time

import harness

BAR_HEIGHT = 32
MENU_WIDTH, MENU_HEIGHT = 209, 256
ROW_HEIGHT = 32
# A point of the top edge above the message window, which brings the bar
# down (the window's left edge stands at the screen's centre, and it is
# 45 px wide when collapsed), and one on the logo, which opens the menu.
TOP_EDGE_ABOVE_MESSAGE = (530, 0)
LOGO = (30, 12)

CHOOSER_NAME = "スキン選択フォーム"
ABOUT_NAME = "設定＆ラローについて"
TWIPS = 15


def twips(value):
    return value // TWIPS


def wait_for_bar_top(session, app, top, timeout=5):
    harness.wait_until(lambda: session.geometry(app.bar)[1] == top, timeout,
                       what=f"the bar at y {top}")


def menu_window(session, app):
    """The mapped menu window under the logo, or None."""
    for window in session.windows_of(app.process.pid):
        info = session.window_info(window)
        if info["mapped"] and (info["width"], info["height"]) == (MENU_WIDTH, MENU_HEIGHT):
            return window
    return None


def open_menu(session, app):
    """Brings the bar down from the top edge above the message window, then
    rests the pointer on the logo until the menu opens."""
    session.move_pointer(*TOP_EDGE_ABOVE_MESSAGE)
    wait_for_bar_top(session, app, 0)
    session.move_pointer(*LOGO)
    return harness.wait_until(lambda: menu_window(session, app), 5, what="the menu")


def choose(session, row):
    """Moves onto the menu row, lets the menu highlight it, and clicks it."""
    x, y = 120, BAR_HEIGHT + ROW_HEIGHT * row + ROW_HEIGHT // 2
    session.move_pointer(x, y - 3)
    session.move_pointer(x, y)
    time.sleep(0.1)
    session.click(1)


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
