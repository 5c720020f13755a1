# SPDX-License-Identifier: MIT
"""The lowered bar stands above the group tabs that wait at the top edge, on
the X server's own stacking and on screen: after a tab's touch brought it
down, and after a group switch from the menu while it is down. Run by both
builds (the Windows one under Wine)."""

import harness
from commands_steps import (BAR_HEIGHT, GROUP_COLOURS, choose, close_to, group_files, open_menu,
                            wait_for_bar_colour, wait_for_bar_top)
from menu_steps import LOGO, menu_window

TAB_WIDTH = 100


class TabsUnderTheBar(harness.TestCase):
    def tabs(self, app):
        return [app.wait_for_window(f"mendle tab {i + 1}") for i in range(3)]

    def assert_bar_over_the_waiting_tabs(self, app, tabs, current, what):
        x = self.session
        left = x.width // 4
        for i, tab in enumerate(tabs):
            if i == current:
                continue
            self.assertTrue(x.is_above(app.bar, tab), f"{what}: tab {i + 1} above the bar")
            # What shows there is the bar's group picture, not the tab.
            pixel = x.pixel(left + TAB_WIDTH * i + 50, 8)
            self.assertTrue(close_to(pixel, GROUP_COLOURS[current]),
                            f"{what}: {pixel} over tab {i + 1}")

    def test_the_lowered_bar_covers_the_tabs_at_the_top_edge(self):
        app = self.launch(group_files())
        x = self.session
        open_menu(x, app)
        choose(x, 3)
        tabs = self.tabs(app)
        x.move_pointer(600, 400)
        wait_for_bar_top(x, app, -BAR_HEIGHT)
        left = x.width // 4

        # The middle tab's touch: its neighbours wait on both sides.
        x.move_pointer(left + TAB_WIDTH + 30, 0)
        wait_for_bar_top(x, app, 0)
        wait_for_bar_colour(x, GROUP_COLOURS[1])
        self.assert_bar_over_the_waiting_tabs(app, tabs, 1, "after the touch")
        self.screenshot("after-the-touch", crop=(0, 0, 1024, 64))

        # The first group from the menu, the bar held down by the menu.
        x.move_pointer(*LOGO)
        harness.wait_until(lambda: menu_window(x, app), 5, what="the menu")
        choose(x, 0)
        wait_for_bar_colour(x, GROUP_COLOURS[0])
        harness.wait_until(lambda: x.geometry(tabs[0])[1] == BAR_HEIGHT, 5,
                           what="tab 1 under the bar")
        self.assertEqual(x.geometry(app.bar)[1], 0)
        self.assert_bar_over_the_waiting_tabs(app, tabs, 0, "after the menu's switch")
        self.screenshot("after-the-menu", crop=(0, 0, 1024, 300))


if __name__ == "__main__":
    harness.main()
