# SPDX-License-Identifier: MIT
"""The drop-down menu on a real X server: it opens under the logo without a
click, stands on top of everything at (0, 32) with no taskbar entry, shows
its eight Japanese rows with the one under the pointer highlighted, and
closes when the pointer leaves bar and menu."""

import harness
from test_autohide_slide import menu_window

DARK_BLUE = (0, 0, 192)


class MenuWindow(harness.TestCase):
    def open_menu(self):
        x = self.session
        x.move_pointer(300, 10)  # on the bar from the start: it stays down
        app = self.launch()
        x.move_pointer(30, 12)
        menu = harness.wait_until(lambda: menu_window(x, app), 5, what="the menu")
        return app, menu

    def test_opens_under_the_logo_on_top_without_a_taskbar_entry(self):
        x = self.session
        target = self.start_tool("focus_target", "typing here", "0", "40", "500", "300")
        field = harness.wait_until(
            lambda: next((w for w in x.windows_of(target.pid)
                          if x.window_info(w)["mapped"]), None), 20, what="the text field")
        harness.wait_until(lambda: x.focused_window() == field, 10, what="the field's focus")
        app, menu = self.open_menu()
        self.assertEqual(x.geometry(menu), (0, 32, 209, 256))
        info = x.window_info(menu)
        self.assertTrue(info["override_redirect"])
        self.assertLessEqual({"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"},
                             x.net_wm_state(menu))
        self.assertNotIn(hex(menu), x.run(["xprop", "-root", "_NET_CLIENT_LIST"]))
        self.assertTrue(x.is_above(menu, field))
        self.assertTrue(x.is_above(menu, app.wait_for_window(harness.MESSAGE_NAME)))
        self.assertEqual(x.focused_window(), field)
        self.screenshot("menu-first-showing", crop=(0, 0, 320, 300))

    def test_highlights_the_row_under_the_pointer_and_closes_when_left(self):
        app, menu = self.open_menu()
        x = self.session
        # Row 3 is y 32 * 3 .. 32 * 3 + 31 of the menu, 32 px lower on screen.
        x.move_pointer(120, 32 + 3 * 32 + 4)
        harness.wait_until(lambda: x.pixel(200, 32 + 3 * 32 + 2) == DARK_BLUE, 5,
                           what="row 3 highlighted")
        self.assertNotEqual(x.pixel(200, 32 + 2 * 32 + 2), DARK_BLUE)
        self.screenshot("menu-row-3", crop=(0, 0, 320, 300))
        x.move_pointer(120, 32 + 6 * 32 + 20)
        harness.wait_until(lambda: x.pixel(200, 32 + 6 * 32 + 2) == DARK_BLUE, 5,
                           what="row 6 highlighted")
        self.assertNotEqual(x.pixel(200, 32 + 3 * 32 + 2), DARK_BLUE)
        # The side strip covers the rows' left 24 px.
        self.assertNotEqual(x.pixel(10, 32 + 6 * 32 + 2), DARK_BLUE)
        # Out of the bar and the menu: it closes, and the bar goes up.
        x.move_pointer(400, 500)
        harness.wait_until(lambda: not x.window_info(menu)["mapped"], 5, what="the menu to close")
        harness.wait_until(lambda: x.geometry(app.bar)[1] == -32, 5, what="the bar up")

    def test_reopens_with_the_row_it_had(self):
        app, menu = self.open_menu()
        x = self.session
        x.move_pointer(120, 32 + 5 * 32 + 10)
        harness.wait_until(lambda: x.pixel(200, 32 + 5 * 32 + 2) == DARK_BLUE, 5,
                           what="row 5 highlighted")
        # Over the bar right of the menu's columns: the menu goes, the bar stays.
        x.move_pointer(400, 10)
        harness.wait_until(lambda: not x.window_info(menu)["mapped"], 5, what="the menu to close")
        self.assertEqual(x.geometry(app.bar)[1], 0)
        x.move_pointer(20, 10)
        # The toolkit may give the window a new native id when it shows it again.
        harness.wait_until(lambda: menu_window(x, app), 5, what="the menu again")
        harness.wait_until(lambda: x.pixel(200, 32 + 5 * 32 + 2) == DARK_BLUE, 5,
                           what="row 5 still highlighted")


if __name__ == "__main__":
    harness.main()
