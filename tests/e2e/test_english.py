# SPDX-License-Identifier: MIT
"""The system's texts in English where the message locale asks for it: the
menu's rows, the message window's hint, the settings window and the skin
chooser, and Qt's own texts; with any other locale (C, German, LANGUAGE=en
beside C) every window stays in Japanese. Under Wine the Windows program
follows the interface language Wine takes from LC_MESSAGES: English in the C
locale's, Japanese in the one wine-run gives by default."""

import os

import harness
from menu_steps import choose, open_menu, row_point

ENGLISH = {"LC_MESSAGES": "C.UTF-8"} if harness.WINDOWS else {"LANG": "en_US.UTF-8"}
ABOUT = {"en": "Settings & about Raro", "ja": "設定＆ラローについて"}
CHOOSER = {"en": "Choose a skin", "ja": "スキン選択フォーム"}
MENU_CROP = (0, 32, 209, 256)
MESSAGE_CROP = (512, 32, 223, 45)


def slot_file(slots):
    values = [slots.get(s, "") for s in range(51)] + [""] * 102
    return "".join(f'"{value}"\r\n' for value in values).encode()


class English(harness.TestCase):
    def start(self, env):
        app = self.launch(start=False,
                          files={"setting.ini": slot_file({3: "/home/me/notes/edit-notes.sh"})})
        self.session.move_pointer(300, 10)  # on the bar from the start: it stays down
        app.start(env=env)
        return app

    def titled(self, app, name):
        """The mapped window of the program with this title in UTF-8, as
        _NET_WM_NAME gives it whatever the program's own locale."""
        x = self.session
        for window in x.windows_of(app.process.pid):
            output = x.run(["xprop", "-id", str(window), "_NET_WM_NAME"], check=False)
            match = harness.re.search(r'= "(.*)"\s*$', output)
            if match and match.group(1) == name and x.window_info(window)["mapped"]:
                return window
        return None

    def window_named(self, app, name):
        return harness.wait_until(lambda: self.titled(app, name), 10, what=f"the window '{name}'")

    def test_an_english_locale_shows_every_window_in_english_and_fits(self):
        x = self.session
        app = self.start(ENGLISH)
        message = app.wait_for_window(harness.MESSAGE_NAME)
        harness.wait_until(lambda: x.geometry(message) == (512, 32, 223, 45), 5,
                           what="the message window under the bar")
        x.move_pointer(64 + 32 * 3 + 16, 16)  # slot 3: the hint names its file
        harness.time.sleep(0.4)
        self.screenshot("hint-registered", crop=MESSAGE_CROP)
        x.move_pointer(64 + 32 * 5 + 16, 16)  # slot 5: nothing registered
        harness.time.sleep(0.4)
        self.screenshot("hint-empty", crop=MESSAGE_CROP)
        menu = open_menu(x, app)
        x.move_pointer(*row_point(5))
        harness.time.sleep(0.3)
        self.screenshot("menu", crop=MENU_CROP)
        self.assertEqual(x.geometry(menu), (0, 32, 209, 256))
        choose(x, 5)
        about = self.window_named(app, ABOUT["en"])
        self.screenshot("settings")
        x.request_close(about)
        harness.wait_until(lambda: not app.window(ABOUT["en"]), 5, what="the settings to close")
        open_menu(x, app)
        choose(x, 4)
        self.window_named(app, CHOOSER["en"])
        self.screenshot("chooser")

    @harness.not_on_windows("Wine reads the interface language its own way")
    def test_other_locales_keep_the_japanese(self):
        cases = [
            ("german", {"LANG": "de_DE.UTF-8"}),
            ("c-with-language-en", {"LANG": "C", "LANGUAGE": "en"}),
            ("japanese-over-english", {"LANG": "en_US.UTF-8", "LC_MESSAGES": "ja_JP.UTF-8"}),
        ]
        for name, env in cases:
            with self.subTest(locale=name):
                app = self.start(env)
                open_menu(self.session, app)
                choose(self.session, 5)
                self.window_named(app, ABOUT["ja"])
                self.assertIsNone(self.titled(app, ABOUT["en"]))
                app.close()

    def test_the_english_menu_differs_from_the_japanese_one(self):
        shots = {}
        for language, env in (("ja", None), ("en", ENGLISH)):
            app = self.start(env)
            open_menu(self.session, app)
            self.session.move_pointer(*row_point(7))
            harness.time.sleep(0.3)
            shots[language] = self.screenshot(f"menu-{language}", crop=MENU_CROP)
            app.close()
        with open(shots["ja"], "rb") as ja, open(shots["en"], "rb") as en:
            self.assertNotEqual(ja.read(), en.read())


if __name__ == "__main__":
    harness.main()
