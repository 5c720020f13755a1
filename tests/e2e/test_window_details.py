# SPDX-License-Identifier: MIT
"""Details of the windows on a real X server with openbox: the message
window is on every desktop and carries the program's icon, Escape closes
the settings window, and at twice the density every window is drawn at the
screen's resolution (text and icons finer than pixel-doubled) with nothing
cut off."""

import glob
import os
import re
import shutil
import time
import unittest

import harness
from skins_steps import ABOUT_NAME, CHOOSER_NAME, screen_rows

MESSAGE_NAME = "mendle Launch"
EVERY_DESKTOP = 0xFFFFFFFF


def message_window(app):
    return app.wait_for_window(MESSAGE_NAME)


def slot_file(paths):
    lines = [f'"{p}"'.encode() for p in paths] + [b'""'] * (153 - len(paths))
    return b"\r\n".join(lines) + b"\r\n"


def theme_has(name):
    """Whether an installed icon theme has this icon: without one a slot
    shows the empty look and there is no icon to judge."""
    folders = [os.path.expanduser("~/.local/share/icons"), "/usr/local/share/icons",
               "/usr/share/icons"]
    return any(glob.glob(os.path.join(folder, "*", "**", name + ".*"), recursive=True)
               for folder in folders)


def mixed_blocks(rows, left, top, width, height):
    """How many 2 x 2 blocks of screen pixels are not of one colour: a
    picture drawn at half the resolution and doubled has none."""
    mixed = 0
    for y in range(top - top % 2, top + height - 1, 2):
        for x in range(left - left % 2, left + width - 1, 2):
            block = {rows[y][x], rows[y][x + 1], rows[y + 1][x], rows[y + 1][x + 1]}
            mixed += len(block) > 1
    return mixed


class MessageWindow(harness.TestCase):
    def test_it_is_on_every_desktop_and_carries_the_programs_icon(self):
        app = self.launch()
        x = self.session
        window = message_window(app)
        desktop = x.run(["xprop", "-id", str(window), "_NET_WM_DESKTOP"])
        self.assertEqual(int(re.search(r"= (\d+)", desktop).group(1)), EVERY_DESKTOP)
        icon = x.run(["xprop", "-id", str(window), "_NET_WM_ICON"])
        for side in (16, 32, 48):
            self.assertIn(f"Icon ({side} x {side})", icon)

        # Another desktop: the bar's cue is still there, as openbox shows it.
        x.run(["xdotool", "set_desktop", "2"])
        harness.wait_until(lambda: "= 2" in x.run(["xprop", "-root", "_NET_CURRENT_DESKTOP"]), 5,
                           what="desktop 2")
        time.sleep(0.3)
        self.assertTrue(x.window_info(window)["mapped"])
        # The top edge above it still brings the bar down there.
        x.move_pointer(530, 0)
        harness.wait_until(lambda: x.geometry(app.bar)[1] == 0, 5, what="the bar down")
        self.screenshot("message-window-on-desktop-3")


class MessageWindowCollapse(harness.TestCase):
    def test_the_first_move_into_it_after_a_collapse_expands_it(self):
        app = self.launch()
        x = self.session
        window = message_window(app)
        width = lambda: x.geometry(window)[2]  # noqa: E731
        left = x.geometry(window)[0]
        # Collapsed by leaving it, and by the slide carrying it off a still
        # pointer (the bar goes up with it, the pointer stays just below).
        ways = {
            "left": lambda: (x.move_pointer(left + 100, 20), x.move_pointer(left + 300, 400)),
            "carried off": lambda: (x.move_pointer(left + 18, 0),
                                    harness.wait_until(lambda: x.geometry(app.bar)[1] == 0, 5,
                                                       what="the bar down"),
                                    x.move_pointer(left + 20, 50), x.move_pointer(left + 21, 47)),
        }
        for way, collapse in ways.items():
            with self.subTest(way):
                collapse()
                harness.wait_until(lambda: width() == 45, 5, what="the collapse")
                time.sleep(0.2)
                x.move_pointer(left + 21, 40)  # one move into the mascot
                harness.wait_until(lambda: width() == 223, 2, what="the first move to expand it")
                x.move_pointer(left + 300, 400)
                harness.wait_until(lambda: width() == 45, 5, what="the collapse again")


class SkinFromTheChooser(harness.TestCase):
    def test_a_double_click_shows_the_new_mascot_at_once(self):
        import skin_pictures
        import test_skins_chooser as chooser
        app = self.launch({"ralo.ini": chooser.SAKURA})
        x = self.session
        window = chooser.open_chooser(self, app)
        message = message_window(app)
        mascot = skin_pictures.skin_picture(app.folder, "yozora/", "moji.bmp")
        left, top, _, _ = x.geometry(window)
        lx, ly, _, _ = chooser.FILE_LIST
        row_y = top + ly // 15 + 4 + chooser.ROW_PITCH + chooser.ROW_PITCH // 2
        x.move_pointer(left + lx // 15 + 20, row_y)
        x.run(["xdotool", "click", "--repeat", "2", "--delay", "80", "1"])

        def mascot_shown():
            mx, my, _, _ = x.geometry(message)
            return screen_rows(x, mx, my, 45, 45) == mascot
        harness.wait_until(mascot_shown, 1.0, what="the yozora mascot on the message window")
        self.screenshot("mascot-after-double-click", crop=(400, 0, 624, 300))


WARNING = b"no installed font has Japanese glyphs"


def font_config(folder, name, files, rename=None):
    """A fontconfig configuration listing one folder of copies of files;
    rename gives the first copy another family as fontconfig reads it (the
    others keep theirs: two faces of one family would leave the choice
    between them to fontconfig's tie-break)."""
    fonts = os.path.join(folder, name)
    os.makedirs(fonts, exist_ok=True)
    edits = ""
    for number, path in enumerate(files):
        copy = os.path.join(fonts, f"face{number}{os.path.splitext(path)[1]}")
        shutil.copyfile(path, copy)
        if rename and number == 0:
            edits += (f'<match target="scan"><test name="file"><string>{copy}</string></test>'
                      f'<edit name="family" mode="assign_replace"><string>{rename}</string>'
                      f'</edit></match>\n')
    conf = os.path.join(folder, name + ".conf")
    with open(conf, "w") as out:
        out.write(f'<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n'
                  f'<fontconfig><dir>{fonts}</dir>'
                  f'<cachedir>{os.path.join(folder, "cache")}</cachedir>{edits}</fontconfig>\n')
    return conf


def installed_font(session, family):
    path = session.run(["fc-match", "-f", "%{file}", family], check=False).strip()
    name = session.run(["fc-match", "-f", "%{family}", family], check=False)
    return path if path and family in name else None


class JapaneseFonts(harness.TestCase):
    def run_with_fonts(self, conf):
        app = self.launch(start=False)
        app.start(env={"FONTCONFIG_FILE": conf})
        window = message_window(app)
        time.sleep(0.3)
        x, y, _, _ = self.session.geometry(window)
        title = screen_rows(self.session, x, y, 223, 45)
        app.terminate()
        app.wait_exit()
        return title, app._output.name

    def test_any_installed_japanese_face_is_used_and_none_is_warned_of_once(self):
        gothic = installed_font(self.session, "IPAPGothic")
        latin = installed_font(self.session, "DejaVu Sans")
        if not gothic or not latin:
            self.skipTest("the IPA proportional gothic or DejaVu Sans is not installed here")
        folder = os.path.join(self.artifacts_dir(), "fonts")
        known, known_output = self.run_with_fonts(font_config(folder, "known", [gothic, latin]))
        # The same face under a name no list of the program holds.
        unknown, unknown_output = self.run_with_fonts(
            font_config(folder, "unknown", [gothic, latin], rename="Kiri PGothic"))
        none, none_output = self.run_with_fonts(font_config(folder, "none", [latin]))
        self.assertEqual(unknown, known)
        self.assertNotEqual(none, known)  # boxes instead of the glyphs
        for output, count in ((known_output, 0), (unknown_output, 0), (none_output, 1)):
            with open(output, "rb") as log:
                self.assertEqual(log.read().count(WARNING), count, output)


class SettingsWindowKeys(harness.TestCase):
    def test_escape_closes_it(self):
        import test_settings_window as settings
        app = self.launch()
        window = settings.open_settings(self, app)
        # A fixed dialog asks for neither a minimize nor a maximize box, in the
        # Motif hints the window managers that honour them read (functions
        # 0x08 and 0x10, decorations 0x20 and 0x40). Openbox draws its own
        # buttons whatever they say.
        hints = self.session.run(["xprop", "-id", str(window), "_MOTIF_WM_HINTS"])
        flags, functions, decorations = (int(v, 16) for v in
                                         re.findall(r"0x[0-9a-f]+", hints)[:3])
        self.assertEqual(flags & 3, 3)
        self.assertEqual(functions & 0x18, 0)
        self.assertEqual(decorations & 0x60, 0)
        harness.wait_until(lambda: self.session.focused_window() is not None, 5,
                           what="the keyboard focus")
        self.session.key("Escape")
        harness.wait_until(lambda: app.window(ABOUT_NAME) is None, 5,
                           what="the settings window to close")
        self.assertTrue(app.running())
        del window


class Density:
    """Drives the program on a screen of `scale` device pixels to the
    logical pixel, in logical coordinates."""

    def __init__(self, test, scale):
        self.test, self.scale = test, scale
        self.x = test.session

    def move(self, x, y):
        self.x.move_pointer(x * self.scale, y * self.scale)

    def bring_bar_down(self, app):
        self.move(530, 0)
        harness.wait_until(lambda: self.x.geometry(app.bar)[1] == 0, 5, what="the bar down")

    def menu(self, app):
        for window in self.x.windows_of(app.process.pid):
            info = self.x.window_info(window)
            if info["mapped"] and (info["width"], info["height"]) == (209 * self.scale,
                                                                       256 * self.scale):
                return window
        return None

    def point_at_menu_row(self, app, row):
        self.bring_bar_down(app)
        self.move(30, 12)
        harness.wait_until(lambda: self.menu(app), 5, what="the menu")
        self.move(120, 32 + 32 * row + 13)
        self.move(120, 32 + 32 * row + 16)
        time.sleep(0.15)

    def choose_menu_row(self, app, row):
        self.point_at_menu_row(app, row)
        self.x.click(1)


class TwiceTheDensity(harness.TestCase):
    SCALE = 2

    @classmethod
    def setUpClass(cls):
        cls.session = harness.XSession(1024 * cls.SCALE, 768 * cls.SCALE)

    def test_windows_are_drawn_at_the_screens_resolution(self):
        scale = self.SCALE
        folder = os.path.join(self.artifacts_dir(), "files")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "notes.txt"), "w") as note:
            note.write("notes\n")
        app = self.launch({"setting.ini": slot_file([os.path.join(folder, "notes.txt"), folder])},
                          start=False)
        app.start(env={"QT_SCALE_FACTOR": str(scale)})
        d = Density(self, scale)
        x = self.session
        window = message_window(app)
        self.assertEqual(x.geometry(window)[2:], (223 * scale, 45 * scale))

        # The bar with two icons and the hint for the first on the message
        # window.
        d.bring_bar_down(app)
        d.move(64 + 16, 16)
        d.move(64 + 17, 17)
        time.sleep(0.4)
        self.screenshot("bar-and-hint-2x", crop=(0, 0, 1024 * scale, 100 * scale))
        rows = screen_rows(x, 0, 0, 800 * scale, 80 * scale)
        # The icons of the two slots: far more detail than doubled pixels.
        if theme_has("folder") and theme_has("text-x-generic"):
            icons = mixed_blocks(rows, 64 * scale, 0, 64 * scale, 32 * scale)
            self.assertGreater(icons, 40)
        # The hint's glyphs: the message window stands at the screen's centre.
        mx, my, _, _ = x.geometry(window)
        text = mixed_blocks(rows, mx + 20 * scale, my + 10 * scale, 180 * scale, 25 * scale)
        self.assertGreater(text, 60)

        # The menu's labels.
        d.point_at_menu_row(app, 5)
        time.sleep(0.3)
        self.screenshot("menu-2x", crop=(0, 0, 300 * scale, 300 * scale))
        rows = screen_rows(x, 0, 0, 210 * scale, 290 * scale)
        self.assertGreater(mixed_blocks(rows, 30 * scale, 40 * scale, 150 * scale, 100 * scale),
                           100)
        d.move(600, 500)
        time.sleep(0.5)

        for row, name, shot in ((5, ABOUT_NAME, "settings-2x"), (4, CHOOSER_NAME, "chooser-2x")):
            d.choose_menu_row(app, row)
            dialog = app.wait_for_window(name)
            d.move(600, 600)
            time.sleep(0.5)
            left, top, width, height = x.geometry(dialog)
            self.screenshot(shot, crop=(left, top, width, height))
            # Sized in logical pixels: twice the 1x size.
            expected = {ABOUT_NAME: (425, 265), CHOOSER_NAME: (337, 210)}[name]
            self.assertEqual((width, height), (expected[0] * scale, expected[1] * scale))
            x.key("Escape") if name == ABOUT_NAME else None
        app.terminate()
        self.assertEqual(app.wait_exit(), 0)

    def test_xft_dpi_192_draws_at_twice_the_density_too(self):
        scale = self.SCALE
        x = self.session
        x.run(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
               "Xft.dpi:\t192\n"])
        self.addCleanup(x.run, ["xprop", "-root", "-remove", "RESOURCE_MANAGER"])
        folder = os.path.join(self.artifacts_dir(), "files")
        os.makedirs(folder, exist_ok=True)
        app = self.launch({"setting.ini": slot_file([folder])})
        window = message_window(app)
        self.assertEqual(x.geometry(window)[2:], (223 * scale, 45 * scale))
        self.assertEqual(x.geometry(app.bar)[2:], ((1024 - 64) * scale, 32 * scale))
        d = Density(self, scale)
        d.bring_bar_down(app)
        d.move(64 + 16, 16)
        d.move(64 + 17, 17)
        time.sleep(0.4)
        self.screenshot("bar-and-hint-xft-dpi-192", crop=(0, 0, 1024 * scale, 100 * scale))
        rows = screen_rows(x, 0, 0, 800 * scale, 80 * scale)
        if theme_has("folder"):
            self.assertGreater(mixed_blocks(rows, 64 * scale, 0, 32 * scale, 32 * scale), 20)
        mx, my, _, _ = x.geometry(window)
        self.assertGreater(mixed_blocks(rows, mx + 20 * scale, my + 10 * scale, 180 * scale,
                                        25 * scale), 60)


if __name__ == "__main__":
    harness.main()
