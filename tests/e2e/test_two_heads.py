# SPDX-License-Identifier: MIT
"""Two heads side by side (two RandR monitors on one wide Xvfb screen), the
primary on the right: the bar, its reveal strip, the message window, the
menu and the chooser all stand on the primary head, placed from its
top-left corner and sized by its width."""

import time
import unittest

import harness
import xclient
from skins_steps import CHOOSER_NAME, frame_geometry

HEAD = 1024  # the left head's width: where the primary head begins


class TwoHeads(harness.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = harness.XSession(2 * HEAD, 768)
        try:
            with xclient.Connection(cls.session.display) as connection:
                connection.set_monitors([("LEFT", 0, 0, HEAD, 768, False),
                                         ("RIGHT", HEAD, 0, HEAD, 768, True)])
        except OSError as error:  # no libXrandr on this machine
            cls.session.close()
            cls.session = None
            raise unittest.SkipTest(f"cannot make two heads here: {error}")

    def menu(self, app):
        for window in self.session.windows_of(app.process.pid):
            info = self.session.window_info(window)
            if info["mapped"] and (info["width"], info["height"]) == (209, 256):
                return window
        return None

    def test_the_bar_and_its_windows_keep_to_the_primary_head(self):
        x = self.session
        x.move_pointer(300, 400)  # on the left head
        app = self.launch()
        # Up above the primary head, as wide as that head less 64 pixels.
        harness.wait_until(lambda: x.geometry(app.bar)[1] == -32, 5, what="the bar up")
        self.assertEqual(x.geometry(app.bar), (HEAD, -32, HEAD - 64, 32))
        message = app.wait_for_window("mendle Launch")
        self.assertEqual(x.geometry(message)[:2], (HEAD + HEAD // 2, 0))

        # The top edge of the left head above the same columns is no strip.
        x.move_pointer(HEAD // 2 + 20, 0)
        time.sleep(0.5)
        self.assertEqual(x.geometry(app.bar)[1], -32)
        x.move_pointer(HEAD + HEAD // 2 + 20, 0)
        harness.wait_until(lambda: x.geometry(app.bar)[1] == 0, 5, what="the bar down")
        self.assertEqual(x.geometry(message)[1], 32)

        x.move_pointer(HEAD + 30, 12)  # the logo
        menu = harness.wait_until(lambda: self.menu(app), 5, what="the menu")
        self.assertEqual(x.geometry(menu)[:2], (HEAD, 32))
        x.move_pointer(HEAD + 120, 32 + 32 * 4 + 13)
        x.move_pointer(HEAD + 120, 32 + 32 * 4 + 16)
        time.sleep(0.1)
        x.click(1)
        chooser = app.wait_for_window(CHOOSER_NAME)
        self.assertEqual(frame_geometry(x, chooser)[:2], (HEAD + 209, 32))
        self.screenshot("two-heads", crop=(0, 0, 2 * HEAD, 300))

        # Left on the other head, the bar goes up.
        x.move_pointer(200, 500)
        harness.wait_until(lambda: x.geometry(app.bar)[1] == -32, 5, what="the bar up again")
        app.terminate()
        self.assertEqual(app.wait_exit(), 0)


if __name__ == "__main__":
    harness.main()
