# SPDX-License-Identifier: MIT
"""The settings and about window on a real X server: "バージョン情報＆設定"
in the drop-down menu opens it; picking "即" makes the bar slide 32 pixels
a step, so the next slide takes one step; the speed and the cache switch
are written to ralo.ini at the end."""

import time

import harness
from skins_steps import (ABOUT_NAME, TOP_EDGE_ABOVE_MESSAGE, choose, click_in, open_menu,
                         twips, wait_for_bar_top)

COMBO = (3000, 2760, 2535, 300)
CACHE_BOX = (3000, 2400, 2055, 255)
OK_BUTTON = (120, 3600, 6135, 255)


def open_settings(test, app):
    open_menu(test.session, app)
    choose(test.session, 5)
    return app.wait_for_window(ABOUT_NAME)


def pick_speed(session, window, row):
    """Opens the speed list with a click on its arrow and picks a row (0 is
    "とても遅い", 4 is "即") with the keyboard, as a user may."""
    x, y, _, _ = session.geometry(window)
    left, top, width, height = COMBO
    session.move_pointer(x + twips(left + width) - 8, y + twips(top + height // 2))
    session.click(1)
    time.sleep(0.2)
    session.key("Home")
    for _ in range(row):
        session.key("Down")
    session.key("Return")


def tops_during_slide(session, app, start_top, end_top, timeout=5):
    """The bar's tops seen, as fast as they can be read, until it stands at
    end_top."""
    seen = []
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        top = session.geometry(app.bar)[1]
        if not seen or seen[-1] != top:
            seen.append(top)
        if top == end_top:
            return seen
    raise TimeoutError(f"the bar never reached {end_top}: {seen}")


class SettingsWindow(harness.TestCase):
    def test_menu_opens_it_with_the_settings_read(self):
        app = self.launch({"ralo.ini": b'""\r\n16\r\n#TRUE#\r\n'})
        window = open_settings(self, app)
        x = self.session
        # 6225 x 3900 twips, grown to hold "了解 (&a)" with the layout's left
        # margin on its right and below it.
        self.assertEqual(x.geometry(window)[2:], (425, 265))
        clients = x.run(["xprop", "-root", "_NET_CLIENT_LIST"])
        self.assertIn(hex(window), clients)
        self.screenshot("settings-window", crop=(0, 0, 1024, 768))
        click_in(x, window, *OK_BUTTON)
        harness.wait_until(lambda: app.window(ABOUT_NAME) is None, 5, what="the window to close")
        app.terminate()
        self.assertEqual(app.wait_exit(), 0)
        self.assertEqual(app.read("ralo.ini"), b'""\r\n16\r\n#TRUE#\r\n')

    def test_picking_the_fastest_speed_makes_the_next_slide_one_step(self):
        app = self.launch()
        x = self.session
        window = open_settings(self, app)
        # The slowest speed first: a slide then shows many steps.
        pick_speed(x, window, 0)
        x.move_pointer(700, 500)
        wait_for_bar_top(x, app, -32)
        x.move_pointer(*TOP_EDGE_ABOVE_MESSAGE)
        slow = tops_during_slide(x, app, -32, 0)
        self.assertGreater(len(slow), 3, slow)

        x.move_pointer(700, 500)
        wait_for_bar_top(x, app, -32, timeout=10)
        window = app.window(ABOUT_NAME)
        pick_speed(x, window, 4)
        self.screenshot("settings-fastest", crop=(0, 0, 1024, 768))
        click_in(x, window, *CACHE_BOX)
        click_in(x, window, *OK_BUTTON)
        harness.wait_until(lambda: app.window(ABOUT_NAME) is None, 5, what="the window to close")
        # Each slide is one step: the bar is seen only where it starts and
        # where it ends.
        x.move_pointer(*TOP_EDGE_ABOVE_MESSAGE)
        self.assertLessEqual(set(tops_during_slide(x, app, -32, 0)), {-32, 0})
        x.move_pointer(700, 500)
        self.assertLessEqual(set(tops_during_slide(x, app, 0, -32)), {0, -32})

        app.terminate()
        self.assertEqual(app.wait_exit(), 0)
        self.assertEqual(app.read("ralo.ini"), b'""\r\n32\r\n#TRUE#\r\n')


if __name__ == "__main__":
    harness.main()
