# SPDX-License-Identifier: MIT
"""Steps with the drop-down menu that several end-to-end cases share."""

import time

import harness

BAR_HEIGHT = 32
ROW_HEIGHT = 32
MENU_WIDTH, MENU_HEIGHT = 209, 256
# A point of the top edge above the message window, which hangs at the
# screen's centre: x 512..735 expanded, 512..557 collapsed to the mascot on
# a 1024-pixel screen; 530 lies above it either way.
MESSAGE_STRIP_X = 530
LOGO = (30, 12)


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
    """Brings the bar down from the top edge above the message window,
    then rests the pointer on the logo until the menu opens."""
    session.move_pointer(MESSAGE_STRIP_X, 0)
    wait_for_bar_top(session, app, 0)
    session.move_pointer(*LOGO)
    menu = harness.wait_until(lambda: menu_window(session, app), 5, what="the menu")
    assert session.geometry(menu)[:2] == (0, BAR_HEIGHT), session.geometry(menu)
    return menu


def row_point(row):
    """Screen point in the middle of menu row r, right of the side image."""
    return (120, BAR_HEIGHT + ROW_HEIGHT * row + ROW_HEIGHT // 2)


def choose(session, row):
    """Moves to the row, lets the menu highlight it, and clicks it."""
    x, y = row_point(row)
    session.move_pointer(x, y - 3)
    session.move_pointer(x, y)
    time.sleep(0.1)
    session.click(1)
