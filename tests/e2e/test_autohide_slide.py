# SPDX-License-Identifier: MIT
"""The bar hides and shows itself on a real X server: it stands wholly
above the screen while the pointer is elsewhere, comes down when the
pointer touches the top edge above the message window and nowhere else,
carries the message window along, and never takes the keyboard focus
from the program the user is typing in."""

import harness

BAR_DOWN = (0, 0, 960, 32)
BAR_UP = (0, -32, 960, 32)


class AutoHide(harness.TestCase):
    def launch_away(self):
        """The program with the pointer resting below the bar and the menu."""
        x = self.session
        x.move_pointer(300, 600)
        app = self.launch()
        self.message = app.wait_for_window(harness.MESSAGE_NAME)
        return app

    def wait_geometry(self, window, expected, what, timeout=5):
        harness.wait_until(lambda: self.session.geometry(window) == expected, timeout, what=what)

    def wait_message_top(self, top):
        harness.wait_until(lambda: self.session.geometry(self.message)[1] == top, 5,
                           what=f"the message window at y {top}")

    def test_bar_goes_up_wholly_above_the_screen_and_carries_the_message_window(self):
        app = self.launch_away()
        x = self.session
        self.wait_geometry(app.bar, BAR_UP, "the bar at y -32")
        self.wait_message_top(0)
        self.assertEqual(x.geometry(self.message), (512, 0, 223, 45))
        # Nothing of the bar is left on the screen: the top row shows the
        # desktop beside the message window.
        self.assertEqual(x.pixel(100, 0), x.pixel(100, 600))
        self.screenshot("bar-up", crop=(0, 0, 1024, 96))

    def test_top_edge_above_the_message_window_brings_the_bar_down(self):
        app = self.launch_away()
        x = self.session
        self.wait_geometry(app.bar, BAR_UP, "the bar at y -32")
        self.wait_message_top(0)
        x.move_pointer(600, 0)
        self.wait_geometry(app.bar, BAR_DOWN, "the bar down again")
        self.wait_message_top(32)
        self.assertEqual(x.geometry(self.message), (512, 32, 223, 45))
        self.screenshot("bar-down", crop=(0, 0, 1024, 96))
        # Resting on the bar keeps it down; leaving it sends it up again.
        x.move_pointer(620, 20)
        harness.time.sleep(0.3)
        self.assertEqual(x.geometry(app.bar), BAR_DOWN)
        x.move_pointer(620, 300)
        self.wait_geometry(app.bar, BAR_UP, "the bar up again")
        self.wait_message_top(0)

    def test_top_edge_elsewhere_leaves_the_bar_up(self):
        app = self.launch_away()
        x = self.session
        self.wait_geometry(app.bar, BAR_UP, "the bar at y -32")
        # Beside the message window (512..735) and one row below the strip.
        for point in ((100, 0), (505, 1), (745, 0), (1000, 0), (600, 2)):
            x.move_pointer(*point)
            harness.time.sleep(0.15)
            self.assertEqual(x.geometry(app.bar), BAR_UP, point)

    def test_a_still_pointer_on_the_strip_after_a_long_rest_still_works(self):
        # The polls sleep while nothing moves; the first move wakes them.
        app = self.launch_away()
        x = self.session
        self.wait_geometry(app.bar, BAR_UP, "the bar at y -32")
        harness.time.sleep(2)
        x.move_pointer(700, 1)
        self.wait_geometry(app.bar, BAR_DOWN, "the bar down again", timeout=2)

    def test_sliding_and_the_menu_leave_the_focus_where_the_user_types(self):
        x = self.session
        field = self.typing_field()
        x.type_text("ab")
        app = self.launch_away()
        self.wait_geometry(app.bar, BAR_UP, "the bar at y -32")
        self.assertEqual(x.focused_window(), field)
        x.move_pointer(600, 0)
        self.wait_geometry(app.bar, BAR_DOWN, "the bar down")
        self.assertEqual(x.focused_window(), field)
        # The menu opens on the logo without a click.
        x.move_pointer(30, 10)
        menu = harness.wait_until(lambda: menu_window(x, app), 5, what="the menu")
        self.assertEqual(x.focused_window(), field)
        x.move_pointer(100, 150)
        harness.time.sleep(0.1)
        self.assertEqual(x.focused_window(), field)
        x.type_text("cd")
        harness.wait_until(lambda: b"text abcd" in self.tool_output("focus_target"), 10,
                           what="the typed text")
        x.move_pointer(300, 600)
        harness.wait_until(lambda: not x.window_info(menu)["mapped"], 5, what="the menu to close")
        self.wait_geometry(app.bar, BAR_UP, "the bar up")
        self.assertEqual(x.focused_window(), field)
        x.type_text("e")
        harness.wait_until(lambda: b"text abcde" in self.tool_output("focus_target"), 10,
                           what="the text typed after the slide")


def menu_window(session, app):
    """The menu window when it is mapped: 209 x 256 px."""
    for window in session.windows_of(app.process.pid):
        info = session.window_info(window)
        if info["mapped"] and (info["width"], info["height"]) == (209, 256):
            return window
    return None


if __name__ == "__main__":
    harness.main()
