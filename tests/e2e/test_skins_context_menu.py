# SPDX-License-Identifier: MIT
"""The skin chooser and the settings window from the bar's context menu on
a real X server: "Skinchange" shows a new chooser where the window manager
places new windows, "about" the settings window; what they set is written at
the end."""

import time

import harness
import skin_pictures
import test_settings_window as settings
import test_skins_chooser as chooser
from skins_steps import (ABOUT_NAME, CHOOSER_NAME, TOP_EDGE_ABOVE_MESSAGE, click_in,
                         frame_geometry, wait_for_bar_top)

SAKURA = b'"sakura.skin"\r\n8\r\n#FALSE#\r\n'
# popup_M, top to bottom.
SKINCHANGE_ROW = 2
ABOUT_ROW = 3


def choose_from_bar_menu(session, app, row, slot=3):
    """Brings the bar down, right-clicks a slot, then picks the menu row with
    the keyboard (0 is "登録削除")."""
    session.move_pointer(*TOP_EDGE_ABOVE_MESSAGE)
    wait_for_bar_top(session, app, 0)
    session.move_pointer(64 + 32 * slot + 16, 16)
    time.sleep(0.05)
    session.click(3)
    time.sleep(0.3)  # the menu opens inside the press handling
    session.key(*(["Down"] * (row + 1)), "Return")


class FromTheBarMenu(harness.TestCase):
    def test_skinchange_opens_a_new_chooser_where_the_window_manager_places_it(self):
        app = self.launch({"ralo.ini": SAKURA})
        x = self.session
        choose_from_bar_menu(x, app, SKINCHANGE_ROW)
        window = app.wait_for_window(CHOOSER_NAME)
        # The program asks for no place, so openbox places it by its rules.
        hints = x.run(["xprop", "-id", str(window), "WM_NORMAL_HINTS"])
        self.assertNotIn("location", hints)
        left, top, width, height = frame_geometry(x, window)
        self.assertTrue(0 <= left and left + width <= 1024 and 0 <= top and top + height <= 768,
                        (left, top, width, height))
        self.screenshot("chooser-from-bar-menu")

        mascot = skin_pictures.skin_picture(app.folder, "yozora/", "moji.bmp")
        chooser.click_list_row(x, window, 1)
        harness.wait_until(lambda: chooser.preview_matches(x, window, mascot), 5,
                           what="the yozora mascot in the preview")
        self.screenshot("chooser-yozora-from-bar-menu")
        click_in(x, window, *chooser.OK_BUTTON)
        harness.wait_until(lambda: app.window(CHOOSER_NAME) is None, 5,
                           what="the chooser to close")
        app.terminate()
        self.assertEqual(app.wait_exit(), 0)
        self.assertEqual(app.read("ralo.ini"), b'"yozora.skin"\r\n8\r\n#FALSE#\r\n')

    def test_about_opens_the_settings_window(self):
        app = self.launch({"ralo.ini": b'""\r\n16\r\n#TRUE#\r\n'})
        x = self.session
        choose_from_bar_menu(x, app, ABOUT_ROW)
        window = app.wait_for_window(ABOUT_NAME)
        self.assertEqual(x.geometry(window)[2:], (425, 265))
        self.screenshot("settings-from-bar-menu")
        settings.pick_speed(x, window, 4)
        click_in(x, window, *settings.CACHE_BOX)
        click_in(x, window, *settings.OK_BUTTON)
        harness.wait_until(lambda: app.window(ABOUT_NAME) is None, 5,
                           what="the settings window to close")
        # Opened again it shows its prompt and a clear box; the settings stay.
        choose_from_bar_menu(x, app, ABOUT_ROW)
        window = app.wait_for_window(ABOUT_NAME)
        self.screenshot("settings-reopened")
        click_in(x, window, *settings.OK_BUTTON)
        harness.wait_until(lambda: app.window(ABOUT_NAME) is None, 5,
                           what="the settings window to close")
        app.terminate()
        self.assertEqual(app.wait_exit(), 0)
        self.assertEqual(app.read("ralo.ini"), b'""\r\n32\r\n#FALSE#\r\n')


if __name__ == "__main__":
    harness.main()
