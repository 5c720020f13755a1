# SPDX-License-Identifier: MIT
"""The user's icon theme where no platform theme of Qt's names it (Xfce,
LXDE or MATE without Qt's GTK theme): the one the desktop's XSETTINGS
manager publishes, else the one GTK's settings.ini names. A theme of the
test's own, whose text icon is a colour nothing else draws, shows in the
slot of a text file."""

import os
import struct
import time
import zlib

import harness
import xclient
from test_bar_interaction import BarTestCase, slot_x

THEME_COLOUR = (255, 0, 200)


def solid_png(side, colour):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    row = b"\0" + bytes(colour) * side
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(row * side)) + chunk(b"IEND", b""))


class UserIconTheme(BarTestCase):
    def make_theme(self, name):
        """An icon theme in the program's own data folder; its environment."""
        data = os.path.join(self.work, "data")
        folder = os.path.join(data, "icons", name)
        os.makedirs(os.path.join(folder, "32x32", "mimetypes"))
        with open(os.path.join(folder, "index.theme"), "w") as out:
            out.write(f"[Icon Theme]\nName={name}\nInherits=hicolor\n"
                      "Directories=32x32/mimetypes\n\n[32x32/mimetypes]\nSize=32\n"
                      "Context=MimeTypes\nType=Fixed\n")
        for icon in ("text-plain", "text-x-generic"):
            with open(os.path.join(folder, "32x32", "mimetypes", icon + ".png"), "wb") as out:
                out.write(solid_png(32, THEME_COLOUR))
        return {"XDG_DATA_HOME": data, "XDG_CONFIG_HOME": os.path.join(self.work, "config"),
                "XDG_CURRENT_DESKTOP": "", "QT_QPA_PLATFORMTHEME": ""}

    def slot_shows_the_theme(self, env):
        notes = self.plain_file("notes.txt", "some notes\n")
        self.app.write("setting.ini", "".join(
            f'"{notes if s == 2 else ""}"\r\n' for s in range(153)).encode())
        self.session.move_pointer(300, 16)
        self.app.start(env=env)
        harness.wait_until(lambda: self.session.geometry(self.app.bar)[1] == 0, 5,
                           what="the bar down")
        time.sleep(0.3)
        shot = self.screenshot("slot", crop=(0, 0, 256, 32))
        return self.session.pixel(slot_x(2), 16) == THEME_COLOUR, shot

    def test_the_theme_the_xsettings_manager_publishes(self):
        env = self.make_theme("mendle-chosen")
        with xclient.Connection(self.session.display) as manager:
            manager.own_xsettings({"Net/ThemeName": "Adwaita",
                                   "Net/IconThemeName": "mendle-chosen"})
            shown, shot = self.slot_shows_the_theme(env)
            self.assertTrue(shown, shot)

    def test_the_theme_gtk_settings_name_without_a_manager(self):
        env = self.make_theme("mendle-configured")
        os.makedirs(os.path.join(env["XDG_CONFIG_HOME"], "gtk-3.0"))
        with open(os.path.join(env["XDG_CONFIG_HOME"], "gtk-3.0", "settings.ini"), "w") as out:
            out.write("[Settings]\ngtk-icon-theme-name=mendle-configured\n")
        shown, shot = self.slot_shows_the_theme(env)
        self.assertTrue(shown, shot)


if __name__ == "__main__":
    harness.main()
