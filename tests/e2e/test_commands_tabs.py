# SPDX-License-Identifier: MIT
"""Select-three mode on a real X server: the three group tabs stand at the
top edge once the bar is up, and touching another group's tab brings the
bar down with that group."""

import time

import harness
from commands_steps import (BAR_HEIGHT, GROUP_COLOURS, choose, close_to, group_files, open_menu,
                            wait_for_bar_colour, wait_for_bar_top)

TAB_WIDTH, TAB_HEIGHT = 100, 16


class SelectThree(harness.TestCase):
    def tabs(self, app):
        return [app.wait_for_window(f"mendle tab {i + 1}") for i in range(3)]

    def test_tabs_replace_the_message_window_and_bring_the_bar_down(self):
        app = self.launch(group_files())
        x = self.session
        message = app.wait_for_window(harness.MESSAGE_NAME)
        open_menu(x, app)
        choose(x, 3)

        tabs = self.tabs(app)
        left = x.width // 4
        # The current group's tab hangs under the lowered bar, the others
        # lie behind it.
        harness.wait_until(lambda: x.geometry(tabs[0]) == (left, BAR_HEIGHT, TAB_WIDTH,
                                                           TAB_HEIGHT), 5, what="tab 1 placed")
        for i in (1, 2):
            self.assertEqual(x.geometry(tabs[i]), (left + TAB_WIDTH * i, 0, TAB_WIDTH, TAB_HEIGHT))
        self.assertTrue(x.is_above(app.bar, tabs[1]))
        harness.wait_until(lambda: not x.window_info(message)["mapped"], 5,
                           what="the message window to hide")

        # The pointer leaves: the bar goes up and the tab rides up with it.
        x.move_pointer(600, 400)
        wait_for_bar_top(x, app, -BAR_HEIGHT)
        harness.wait_until(lambda: x.geometry(tabs[0])[1] == 0, 5, what="tab 1 at the top")
        for i in range(3):
            self.assertEqual(x.geometry(tabs[i]), (left + TAB_WIDTH * i, 0, TAB_WIDTH, TAB_HEIGHT))
        # Each tab shows a colour of its own across its width.
        colours = [x.pixel(left + TAB_WIDTH * i + 95, 14) for i in range(3)]
        self.assertEqual(len(set(colours)), 3, colours)
        self.screenshot("tabs-at-the-top", crop=(0, 0, 1024, 64))

        # The top edge over the (hidden) message window does nothing now.
        x.move_pointer(600, 0)
        time.sleep(0.3)
        self.assertEqual(x.geometry(app.bar)[1], -BAR_HEIGHT)

        # Touching the third group's tab shows that group and lowers the bar.
        x.move_pointer(left + 2 * TAB_WIDTH + 30, 0)
        wait_for_bar_top(x, app, 0)
        wait_for_bar_colour(x, GROUP_COLOURS[2])
        harness.wait_until(lambda: x.geometry(tabs[2])[1] == BAR_HEIGHT, 5,
                           what="tab 3 under the bar")
        self.assertEqual(x.geometry(tabs[0])[1], 0)
        self.screenshot("tab-3-touched", crop=(0, 0, 1024, 64))

        # Away again: up, and the first tab's touch brings group 1 back.
        x.move_pointer(600, 400)
        wait_for_bar_top(x, app, -BAR_HEIGHT)
        x.move_pointer(left + 10, 1)
        wait_for_bar_top(x, app, 0)
        wait_for_bar_colour(x, GROUP_COLOURS[0])
        self.assertTrue(close_to(x.pixel(800, 12), GROUP_COLOURS[0]))

    def test_turning_it_off_brings_the_message_window_back(self):
        app = self.launch(group_files())
        x = self.session
        message = app.wait_for_window(harness.MESSAGE_NAME)
        open_menu(x, app)
        choose(x, 3)
        tabs = self.tabs(app)
        choose(x, 3)
        harness.wait_until(lambda: x.window_info(message)["mapped"], 5,
                           what="the message window back")
        for tab in tabs:
            harness.wait_until(lambda: not x.window_info(tab)["mapped"], 5, what="a tab hidden")


if __name__ == "__main__":
    harness.main()
