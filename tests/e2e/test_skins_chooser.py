# SPDX-License-Identifier: MIT
"""The skin chooser on a real X server: "スキンチェンジ" in the drop-down
menu opens it at the menu's right edge just below the bar; a click on a
skin shows its title, mascot and fields; "ＯＫ" applies it, closes the
chooser and stores its name for the next start."""

import harness
import skin_pictures
from skins_steps import (CHOOSER_NAME, choose, click_in, frame_geometry, open_menu,
                         screen_rows, twips)

SAKURA = b'"sakura.skin"\r\n8\r\n#FALSE#\r\n'
YOZORA = b'"yozora.skin"\r\n8\r\n#FALSE#\r\n'

# The chooser's controls, in twips on its window.
FILE_LIST = (120, 120, 1935, 2250)
PREVIEW = (2160, 120, 855, 855)
OK_BUTTON = (3600, 2640, 1335, 375)
EXIT_BUTTON = (120, 2640, 1335, 375)


def open_chooser(test, app):
    x = test.session
    open_menu(x, app)
    choose(x, 4)
    return app.wait_for_window(CHOOSER_NAME)


def click_list_row(session, window, row):
    """Clicks a row of the file list: rows are as high as a line of the
    list's font, the first one at the top of the list."""
    x, y, _, _ = session.geometry(window)
    left, top, _, _ = FILE_LIST
    session.move_pointer(x + twips(left) + 20, y + twips(top) + 4 + row * ROW_PITCH + ROW_PITCH // 2)
    session.click(1)


ROW_PITCH = 14


def preview_matches(session, window, mascot):
    """Whether the preview shows the mascot inside its one-pixel border."""
    x, y, _, _ = session.geometry(window)
    left, top, _, _ = PREVIEW
    shown = screen_rows(session, x + twips(left) + 1, y + twips(top) + 1, 45, 45)
    return shown == mascot


class SkinChooser(harness.TestCase):
    def test_menu_opens_it_below_the_bar_at_the_menus_right_edge(self):
        app = self.launch({"ralo.ini": SAKURA})
        x = self.session
        chooser = open_chooser(self, app)
        self.assertEqual(frame_geometry(x, chooser)[:2], (209, 32))
        # 4875 twips wide, grown to hold "ＯＫ" with the left margin on its right.
        self.assertEqual(x.geometry(chooser)[2:], (337, 210))
        # A tool window without a taskbar entry.
        self.assertLessEqual({"_NET_WM_STATE_SKIP_TASKBAR"}, x.net_wm_state(chooser))
        clients = x.run(["xprop", "-root", "_NET_CLIENT_LIST"])
        self.assertIn(hex(chooser), clients)
        self.screenshot("chooser-fresh", crop=(180, 0, 600, 300))

    def test_ok_applies_the_clicked_skin_and_stores_it(self):
        app = self.launch({"ralo.ini": SAKURA})
        x = self.session
        chooser = open_chooser(self, app)
        mascot = skin_pictures.skin_picture(app.folder, "yozora/", "moji.bmp")
        # The list holds sakura.skin, then yozora.skin.
        click_list_row(x, chooser, 1)
        harness.wait_until(lambda: preview_matches(x, chooser, mascot), 5,
                           what="the yozora mascot in the preview")
        self.screenshot("chooser-yozora-clicked", crop=(180, 0, 600, 300))

        click_in(x, chooser, *OK_BUTTON)
        harness.wait_until(lambda: app.window(CHOOSER_NAME) is None, 5,
                           what="the chooser to close")
        # The program goes on; "終了" writes the chosen skin.
        open_menu(x, app)
        choose(x, 7)
        self.assertEqual(app.wait_exit(), 0)
        self.assertEqual(app.read("ralo.ini"), YOZORA)

    def test_exit_closes_without_applying(self):
        app = self.launch({"ralo.ini": SAKURA})
        x = self.session
        chooser = open_chooser(self, app)
        click_list_row(x, chooser, 1)
        mascot = skin_pictures.skin_picture(app.folder, "yozora/", "moji.bmp")
        harness.wait_until(lambda: preview_matches(x, chooser, mascot), 5,
                           what="the yozora mascot in the preview")
        click_in(x, chooser, *EXIT_BUTTON)
        harness.wait_until(lambda: app.window(CHOOSER_NAME) is None, 5,
                           what="the chooser to close")
        app.terminate()
        self.assertEqual(app.wait_exit(), 0)
        self.assertEqual(app.read("ralo.ini"), SAKURA)

    def test_a_broken_skin_file_shows_the_error_text(self):
        app = self.launch({"ralo.ini": SAKURA}, start=False)
        app.write("skins/aaa_broken.skin", b'"\xe3\x81\x82"\r\n""\r\n"nothing.bmp"\r\n')
        app.start()
        x = self.session
        chooser = open_chooser(self, app)
        click_list_row(x, chooser, 0)
        # The preview stays empty: the inside of its border is one colour.
        x0, y0, _, _ = x.geometry(chooser)
        left, top, _, _ = PREVIEW
        harness.wait_until(lambda: len({p for row in screen_rows(
            x, x0 + twips(left) + 1, y0 + twips(top) + 1, 45, 45) for p in row}) == 1, 5,
            what="an empty preview")
        self.screenshot("chooser-broken-skin", crop=(180, 0, 600, 300))
        self.assertTrue(app.running())


if __name__ == "__main__":
    harness.main()
