# SPDX-License-Identifier: MIT
"""Another program's window full-screen (a game, a video): touching the top
edge brings no bar, the message window (and the tabs in select-three mode)
stand below it, everything comes back as soon as it leaves full-screen,
loses the focus or ends, and a bar that is down stays while the pointer is
on it. The window is a small one of the test's own, made full-screen
through the window manager as F11 does."""

import os
import subprocess
import time
import unittest

import harness
import xclient
from menu_steps import choose, open_menu

TOOL = "full_screen_window"
TOP_EDGE = (530, 0)      # above the message window
ON_BAR = (300, 16)
AWAY = (300, 600)
SELECT_THREE_ROW = 3


@harness.not_on_windows("an X11 window of ours stands for the full-screen program")
class FullScreen(harness.TestCase):
    def setUp(self):
        super().setUp()
        self.app = self.launch(start=False)
        self.session.move_pointer(*AWAY)
        self.app.start()
        self.x = self.session
        self.wait_bar_up()

    def bar_top(self):
        return self.x.geometry(self.app.bar)[1]

    def wait_bar_top(self, test, what, timeout=10):
        harness.wait_until(lambda: test(self.bar_top()), timeout, what=what)

    def wait_bar_up(self):
        """Wholly up: a bar still sliding is caught again by the pointer on it."""
        self.wait_bar_top(lambda top: top == -32, "the bar to go up")
        time.sleep(0.1)

    def start_window(self, *args):
        tool = self.start_tool(TOOL, *args)
        def shown():
            for line in self.tool_output(TOOL).decode().splitlines():
                if line.startswith("shown "):
                    return int(line.split()[1])
            return None
        window = harness.wait_until(shown, 20, what="the full-screen window")
        return tool, window

    def set_full_screen(self, window, on):
        with xclient.Connection(self.x.display) as connection:
            connection.set_full_screen(window, on)
        harness.wait_until(
            lambda: ("_NET_WM_STATE_FULLSCREEN" in self.x.net_wm_state(window)) == on, 10,
            what="the window manager to follow")

    def wait_active(self, window):
        harness.wait_until(lambda: self.x.focused_window() == window, 10,
                           what="the full-screen window to be active")

    def message(self):
        return self.app.window(harness.MESSAGE_NAME)

    def stays_up_at_the_top_edge(self):
        self.x.move_pointer(*TOP_EDGE)
        time.sleep(0.6)
        self.assertLess(self.bar_top(), 0, "the top edge brought the bar over it")

    def test_the_top_edge_calls_nothing_over_it_and_all_comes_back_when_it_leaves(self):
        tool, window = self.start_window("full")
        self.wait_active(window)
        harness.wait_until(lambda: self.x.is_above(window, self.message()), 10,
                           what="the message window to step below it")
        self.stays_up_at_the_top_edge()
        self.x.move_pointer(100, 0)
        time.sleep(0.3)
        self.assertLess(self.bar_top(), 0)
        self.screenshot("full-screen", crop=(0, 0, 1024, 120))
        # What a user sees at the top: the window, no message window.
        self.assertEqual(self.x.pixel(600, 20), (20, 120, 60))

        # It leaves full-screen with the hand on the top edge: the message
        # window is back on top, and the top edge brings the bar at once.
        self.x.move_pointer(*TOP_EDGE)
        self.set_full_screen(window, False)
        harness.wait_until(lambda: self.x.is_above(self.message(), window), 10,
                           what="the message window back on top")
        self.wait_bar_top(lambda top: top == 0, "the bar to come down", timeout=5)
        self.screenshot("left-full-screen", crop=(0, 0, 1024, 120))

        # Full-screen again, then it ends: the same.
        self.x.move_pointer(*AWAY)
        self.wait_bar_up()
        self.set_full_screen(window, True)
        harness.wait_until(lambda: self.x.is_above(window, self.message()), 10,
                           what="the message window to step below it")
        self.stays_up_at_the_top_edge()
        harness.stop(tool)
        harness.wait_until(lambda: self.x.pixel(600, 20) != (20, 120, 60), 10,
                           what="the window to go")
        self.x.move_pointer(*AWAY)
        self.x.move_pointer(*TOP_EDGE)
        self.wait_bar_top(lambda top: top == 0, "the bar to come down", timeout=5)

    def test_a_lowered_bar_under_the_pointer_stays(self):
        _, window = self.start_window()
        self.wait_active(window)
        self.x.move_pointer(*TOP_EDGE)
        self.wait_bar_top(lambda top: top == 0, "the bar to come down")
        self.x.move_pointer(*ON_BAR)
        time.sleep(0.3)
        self.set_full_screen(window, True)
        time.sleep(0.8)
        self.assertEqual(self.bar_top(), 0, "the bar was pulled away")
        # Once left, it goes up and the top edge calls it no more.
        self.x.move_pointer(*AWAY)
        self.wait_bar_up()
        self.stays_up_at_the_top_edge()

    def test_in_select_three_mode_the_tabs_step_below_it(self):
        open_menu(self.x, self.app)
        choose(self.x, SELECT_THREE_ROW)
        self.x.move_pointer(*AWAY)
        self.wait_bar_up()
        tabs = [harness.wait_until(lambda n=n: self.app.window(f"mendle tab {n}"), 10,
                                   what=f"tab {n}") for n in (1, 2, 3)]
        _, window = self.start_window("full")
        self.wait_active(window)
        harness.wait_until(lambda: all(self.x.is_above(window, tab) for tab in tabs), 10,
                           what="the tabs to step below it")
        self.x.move_pointer(420, 0)  # on a tab
        time.sleep(0.6)
        self.assertLess(self.bar_top(), 0)
        self.screenshot("tabs-below", crop=(0, 0, 1024, 120))


GREEN = (20, 120, 60)


@unittest.skipUnless(harness.WINDOWS, "the Windows program's own cases")
class WindowsFullScreen(harness.TestCase):
    """The same under Wine, with a Windows program of the test's own that
    covers the whole monitor and takes the foreground."""

    def setUp(self):
        super().setUp()
        self.app = self.launch(start=False)
        self.x = self.session
        self.x.move_pointer(*AWAY)
        self.app.start()
        time.sleep(1.0)
        self.assertFalse(self.bar_down())

    def bar_down(self):
        info = self.x.window_info(self.app.bar)
        return info["mapped"] and info["y"] == 0

    def start_program(self, *args, seen_at=(600, 20)):
        process = self.x.start([harness.WINE_RUN, os.environ["MENDLE_FULL_SCREEN_WINDOW"], *args],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(harness.stop, process)
        harness.wait_until(lambda: self.x.pixel(*seen_at) == GREEN, 20,
                           what="the window of the test")
        return process

    def test_the_top_edge_calls_nothing_over_it_and_all_comes_back_when_it_ends(self):
        program = self.start_program("full")
        self.x.move_pointer(*TOP_EDGE)
        time.sleep(0.8)
        self.assertFalse(self.bar_down(), "the top edge brought the bar over it")
        self.assertEqual(self.x.pixel(600, 20), GREEN)
        self.screenshot("full-screen", crop=(0, 0, 1024, 120))
        # It ends: the message window is back, and the top edge works.
        harness.stop(program)
        harness.wait_until(lambda: self.x.pixel(600, 20) != GREEN, 10,
                           what="the message window back")
        # Back at the top edge, as a hand comes back (not to the very pixel
        # it rested on, where nothing is looked at again).
        self.x.move_pointer(*AWAY)
        self.x.move_pointer(TOP_EDGE[0] + 15, 0)
        harness.wait_until(self.bar_down, 5, what="the bar to come down")
        self.screenshot("ended", crop=(0, 0, 1024, 120))

    def test_an_ordinary_window_leaves_the_top_edge_as_it_is(self):
        self.start_program(seen_at=(300, 400))
        self.x.move_pointer(*TOP_EDGE)
        harness.wait_until(self.bar_down, 5, what="the bar to come down")


if __name__ == "__main__":
    harness.main()
