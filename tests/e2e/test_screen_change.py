# SPDX-License-Identifier: MIT
"""The screens change under the running bar. The resolution changes (RandR
on Linux; the display settings' call under Wine), and on Linux the heads
change too (two RandR monitors on one wide Xvfb screen): the other head
becomes the primary, then the heads change size. The bar, the message
window and the tabs stand on the primary screen as start-up would place
them, the bar as wide as that screen less 64 pixels, and the bar goes on
hiding and coming down there."""

import os
import shutil
import time

import harness
import xclient
from commands_steps import choose, open_menu

WIDTH, HEIGHT = 2048, 768
TAB_WIDTH = 100


CHANGE_DISPLAY = os.environ.get("MENDLE_CHANGE_DISPLAY", "")


class ScreensTestCase(harness.TestCase):
    def wait_for_geometry(self, window, geometry, what):
        x = self.session
        harness.wait_until(lambda: x.geometry(window) == geometry, 5,
                           what=f"{what} at {geometry} (is {x.geometry(window)})")


class ResolutionChange(ScreensTestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = harness.XSession(1280, 768)

    def change_resolution(self, app, width, height):
        x = self.session
        if not harness.WINDOWS:
            with xclient.Connection(x.display) as connection:
                connection.resize_screen(width, height)
            return
        # As a Windows user's display settings change it.
        tool = os.path.join(app.folder, "change_display.exe")
        shutil.copyfile(CHANGE_DISPLAY, tool)
        report = os.path.join(app.folder, "display.txt")
        if os.path.exists(report):
            os.remove(report)
        x.start([harness.WINE_RUN, tool, str(width), str(height)]).wait(30)
        with open(report) as result:
            self.assertEqual(result.read(), f"changed {width}x{height}")

    def test_the_bar_takes_the_new_width_up_and_down(self):
        x = self.session
        for width in (1024, 1280):  # modes the screen's output offers
            with xclient.Connection(x.display) as connection:
                connection.add_mode(width, 768)
        x.move_pointer(300, 400)
        app = self.launch()
        message = app.wait_for_window(harness.MESSAGE_NAME)
        self.wait_for_geometry(app.bar, (0, -32, 1216, 32), "the bar up")

        self.change_resolution(app, 1024, 768)
        self.wait_for_geometry(app.bar, (0, -32, 960, 32), "the narrower bar, still up")
        self.assertEqual(x.geometry(message)[:2], (512, 0))
        x.move_pointer(530, 0)
        self.wait_for_geometry(app.bar, (0, 0, 960, 32), "the bar down")
        self.assertEqual(x.geometry(message)[:2], (512, 32))

        self.change_resolution(app, 1280, 768)
        self.wait_for_geometry(app.bar, (0, 0, 1216, 32), "the wider bar, still down")
        self.assertEqual(x.geometry(message)[:2], (640, 32))
        # The group picture spans the new width: the last slot has its frame.
        harness.wait_until(lambda: sum(x.pixel(64 + 32 * 35 + 31, 16)) < 300, 5,
                           what="slot 36's frame")
        self.screenshot("wider", crop=(0, 0, 1280, 100))
        x.move_pointer(300, 400)
        self.wait_for_geometry(app.bar, (0, -32, 1216, 32), "the bar up again")


@harness.not_on_windows("Wine on Xvfb reads no RandR monitors: it sees one screen")
class ScreenChange(ScreensTestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = harness.XSession(WIDTH, HEIGHT)

    def set_heads(self, left_width, primary_right):
        # New heads get new names, as outputs plugged in anew do: a toolkit
        # may know a monitor by its name and keep its old size.
        self.layouts = getattr(self, "layouts", 0) + 1
        try:
            with xclient.Connection(self.session.display) as connection:
                connection.replace_monitors(
                    [(f"LEFT{self.layouts}", 0, 0, left_width, HEIGHT, not primary_right),
                     (f"RIGHT{self.layouts}", left_width, 0, WIDTH - left_width, HEIGHT,
                      primary_right)])
        except OSError as error:  # no libXrandr on this machine
            self.skipTest(f"cannot make two heads here: {error}")

    def test_the_bar_follows_a_new_primary_head_and_its_new_size(self):
        x = self.session
        self.set_heads(1024, primary_right=False)
        x.move_pointer(300, 400)
        app = self.launch()
        message = app.wait_for_window(harness.MESSAGE_NAME)
        self.wait_for_geometry(app.bar, (0, -32, 960, 32), "the bar up on the left head")

        # The right head becomes the primary: everything moves there, the
        # bar still up.
        self.set_heads(1024, primary_right=True)
        self.wait_for_geometry(app.bar, (1024, -32, 960, 32), "the bar on the right head")
        self.assertEqual(x.geometry(message)[:2], (1024 + 512, 0))
        # Its strip is above the message window on the new head.
        x.move_pointer(1024 + 512 + 20, 0)
        self.wait_for_geometry(app.bar, (1024, 0, 960, 32), "the bar down")
        self.assertEqual(x.geometry(message)[:2], (1024 + 512, 32))
        self.screenshot("right-head", crop=(0, 0, WIDTH, 100))

        # The heads change size with the bar down: 768 and 1280 pixels.
        self.set_heads(768, primary_right=True)
        self.wait_for_geometry(app.bar, (768, 0, 1280 - 64, 32), "the bar as wide as the head")
        self.assertEqual(x.geometry(message)[:2], (768 + 640, 32))
        # The group picture spans the new width: the last slots have frames.
        x.move_pointer(768 + 1100, 16)
        time.sleep(0.3)
        shot = self.screenshot("wider-head", crop=(0, 0, WIDTH, 100))
        frame = x.pixel(768 + 64 + 32 * 35 + 31, 16)  # slot 35's dark right edge
        self.assertLess(sum(frame), 3 * 100, (frame, shot))

        # Away, the bar hides above the new head and comes down there again.
        x.move_pointer(300, 400)
        self.wait_for_geometry(app.bar, (768, -32, 1280 - 64, 32), "the bar up again")
        x.move_pointer(768 + 640 + 20, 0)
        self.wait_for_geometry(app.bar, (768, 0, 1280 - 64, 32), "the bar down again")
        app.terminate()
        self.assertEqual(app.wait_exit(), 0)

    def test_the_tabs_follow_the_new_primary_head(self):
        x = self.session
        self.set_heads(1024, primary_right=False)
        x.move_pointer(300, 400)
        app = self.launch()
        open_menu(x, app)
        choose(x, 3)
        tabs = [app.wait_for_window(f"mendle tab {i + 1}") for i in range(3)]
        x.move_pointer(300, 400)
        self.wait_for_geometry(tabs[0], (256, 0, TAB_WIDTH, 16), "tab 1 at the top")
        self.set_heads(1024, primary_right=True)
        for i, tab in enumerate(tabs):
            self.wait_for_geometry(tab, (1024 + 256 + TAB_WIDTH * i, 0, TAB_WIDTH, 16),
                                   f"tab {i + 1} on the right head")
        # A touch of the second tab there brings the bar down with it.
        x.move_pointer(1024 + 256 + TAB_WIDTH + 30, 0)
        self.wait_for_geometry(app.bar, (1024, 0, 960, 32), "the bar down")
        self.wait_for_geometry(tabs[1], (1024 + 256 + TAB_WIDTH, 32, TAB_WIDTH, 16),
                               "tab 2 under the bar")
        self.screenshot("tabs-on-the-right-head", crop=(0, 0, WIDTH, 100))


if __name__ == "__main__":
    harness.main()
