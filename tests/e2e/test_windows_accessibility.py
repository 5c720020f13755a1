# SPDX-License-Identifier: MIT
"""What a screen reader on Windows reads of the program under Wine. Another
process (the accessible_tree tool) finds the program's windows and reads each
surface they draw through MSAA, as a reader does: AccessibleObjectFromWindow
sends WM_GETOBJECT across processes and Wine's oleacc marshals the answer.
The bar is a tool bar of buttons named by what they open, the logo a button,
the menu a menu of its rows, the message window's text a label (and to UI
Automation a live region's text); a press through the reader opens a slot's
program; the keyboard's selection, after the shortcut, is the focused
button. Run by the Windows build's tests
only."""

import json
import os
import shutil
import unittest

import harness
import test_bar_interaction as bar_steps
from menu_steps import MENU_HEIGHT, MENU_WIDTH, menu_window, open_menu, row_point
from test_windows_program import cp932_slot_file

TREE = os.environ.get("MENDLE_ACCESSIBLE_TREE", "")
ECHO_ARGUMENTS = os.environ.get("MENDLE_ECHO_ARGUMENTS", "")
OTHER_PROGRAM = os.environ.get("MENDLE_FULL_SCREEN_WINDOW", "")
# MSAA's roles (oleacc.h).
CLIENT, MENUPOPUP, MENUITEM, STATICTEXT, TOOLBAR, PUSHBUTTON = 10, 11, 12, 41, 22, 43
FOCUSED, FOCUSABLE = 0x4, 0x100000
# UI Automation's (UIAutomationClient.h).
TEXT_CONTROL, POLITE = 50020, 1
# The program reads in English where the user's language asks for it (Wine
# takes it from LC_MESSAGES), in the Parts' Japanese otherwise.
ENGLISH = {"LC_MESSAGES": "C.UTF-8"}
MENU_ROWS = ["Group 1 (shown)", "Group 2", "Group 3", "Select Three OFF...", "Change skin",
             "About & settings", "Today's fortune", "Quit"]


def inside(point, location):
    x, y = point
    left, top, width, height = location
    return left <= x < left + width and top <= y < top + height


@unittest.skipUnless(harness.WINDOWS, "the Windows program's own cases")
class WindowsAccessibility(bar_steps.BarTestCase):
    def read_tree(self, name, *args):
        """The tree as another process reads it; kept with the artifacts."""
        output = os.path.join(self.app.folder, name + ".json")
        process = self.session.start([harness.WINE_RUN, TREE, harness.windows_path(output), *args])
        self.assertEqual(process.wait(60), 0, f"the reader of {name}")
        shutil.copyfile(output, os.path.join(self.artifacts_dir(), name + ".json"))
        with open(output, encoding="utf-8") as source:
            return json.load(source)

    def loaded(self, library):
        """Whether the program has this library loaded (Wine maps it as a file)."""
        with open(f"/proc/{self.app.process.pid}/maps") as maps:
            return any(line.rstrip().lower().endswith("/" + library) for line in maps)

    def windows(self, tree, title):
        return [w for w in tree["windows"] if w["title"] == title]

    def check_every_view_answers(self, tree):
        views = [view for w in tree["windows"] for view in w["views"]]
        self.assertTrue(views, tree)
        for view in views:
            self.assertNotIn("error", view)  # our object, across the processes
            self.assertIsNotNone(view["role"], view)
            self.assertEqual(len(view["location"]), 4, view)

    def test_the_bar_reads_as_named_buttons_and_a_press_opens_a_slot(self):
        folder = os.path.join(self.work, "ツール")
        os.makedirs(folder)
        program = os.path.join(folder, "記録.exe")
        shutil.copyfile(ECHO_ARGUMENTS, program)
        self.app.write("setting.ini", cp932_slot_file({3: harness.windows_path(program)}))
        x = self.session
        x.move_pointer(300, bar_steps.BAR_Y)  # on the bar from the start: it stays down
        self.app.start(env=harness.japanese_locale())
        self.hover(5)
        # Nothing of it costs anything until a reader asks.
        self.assertFalse(self.loaded("oleacc.dll"))
        tree = self.read_tree("bar")
        self.assertTrue(self.loaded("oleacc.dll"))
        self.check_every_view_answers(tree)
        bars = self.windows(tree, harness.BAR_NAME)
        self.assertEqual(len(bars), 1, tree)
        self.assertTrue(self.windows(tree, harness.MESSAGE_NAME), tree)
        # The bar's surfaces lie where X shows the bar.
        left, top, width, height = x.geometry(self.app.bar)
        for view in bars[0]["views"]:
            vx, vy, vw, vh = view["location"]
            self.assertTrue(left <= vx and vx + vw <= left + width and top <= vy and
                            vy + vh <= top + height, (view["location"], x.geometry(self.app.bar)))

        toolbar = next(v for v in bars[0]["views"] if v["role"] == TOOLBAR)
        buttons = [c for c in toolbar["children"] if c["role"] == PUSHBUTTON]
        # The logo and every slot the bar's width shows.
        self.assertEqual(len(buttons), 1 + (width - 64) // 32, toolbar)
        for button in buttons:
            self.assertTrue(button["name"], button)
            self.assertEqual(button["action"], "押す", button)
            self.assertTrue(button["state"] & FOCUSABLE, button)
            self.assertEqual(button["hit"], button["id"], button)  # found where it is drawn
        logo = [b for b in buttons if inside((32, 16), b["location"])]
        self.assertEqual([b["name"] for b in logo], ["メニュー"])
        registered = [b for b in buttons if inside((bar_steps.slot_x(3), 16), b["location"])]
        self.assertEqual(len(registered), 1, buttons)
        self.assertIn("記録", registered[0]["name"])
        self.assertEqual(registered[0]["description"], "グループ1")
        empty = [b for b in buttons if inside((bar_steps.slot_x(4), 16), b["location"])]
        self.assertEqual([b["name"] for b in empty], ["空き"])

        # A press through the reader is a click.
        pressed = self.read_tree("pressed", "--press", registered[0]["name"])
        self.assertEqual(pressed["pressed"], "0x00000000", pressed)
        record = os.path.join(folder, "arguments.txt")
        harness.wait_until(lambda: os.path.exists(record), 20, what="the program to run")

    def test_the_menu_reads_as_its_rows_and_the_message_as_its_text_in_english(self):
        self.app.start(env=ENGLISH)
        x = self.session
        open_menu(x, self.app)
        tree = self.read_tree("menu")
        self.check_every_view_answers(tree)

        menus = [v for w in tree["windows"] for v in w["views"] if v["role"] == MENUPOPUP]
        self.assertEqual(len(menus), 1, tree)
        left, top, width, height = menus[0]["location"]
        self.assertTrue(left <= 0 and top <= 32 and width >= MENU_WIDTH and height >= MENU_HEIGHT,
                        menus[0])
        rows = [c for c in menus[0]["children"] if c["role"] == MENUITEM]
        self.assertEqual([r["name"] for r in rows], MENU_ROWS, rows)
        for number, row in enumerate(rows):
            self.assertTrue(inside(row_point(number), row["location"]), row)
            self.assertEqual(row["action"], "Execute", row)

        message = self.windows(tree, harness.MESSAGE_NAME)
        self.assertEqual(len(message), 1, tree)
        labels = [v for v in message[0]["views"] if v["role"] == STATICTEXT and v["name"]]
        self.assertEqual(len(labels), 1, message)
        # To UI Automation, a text whose changes are spoken (a polite live
        # region): Wine's UI Automation client reads it from the program.
        self.assertEqual((labels[0]["uiaName"], labels[0]["uiaControlType"], labels[0]["uiaLive"]),
                         (labels[0]["name"], TEXT_CONTROL, POLITE), labels[0])

    def test_the_logos_press_opens_the_menu_and_the_last_rows_ends_the_program(self):
        x = self.session
        x.move_pointer(300, 600)  # far from the bar, which is up
        self.app.start(env=ENGLISH)
        pressed = self.read_tree("logo", "--press", "Menu")
        self.assertEqual(pressed["pressed"], "0x00000000", pressed)
        harness.wait_until(lambda: menu_window(x, self.app), 10, what="the menu")
        self.screenshot("menu-from-the-reader", crop=(0, 0, 300, 300))
        # The menu stays for the reader, the pointer away; its last row ends
        # the program while the reader still holds its objects.
        pressed = self.read_tree("quit", "--press", "Quit")
        self.assertEqual(pressed["pressed"], "0x00000000", pressed)
        self.assertEqual(self.app.wait_exit(20), 0)

    def focused(self, tree):
        """The names of the parts the tree says have the focus."""
        return [c["name"] for w in tree["windows"] for v in w["views"] for c in v["children"]
                if c["state"] & FOCUSED and v["focus"] == c["id"]]

    def test_the_keyboard_selection_is_the_focused_button(self):
        folder = os.path.join(self.work, "ツール")
        os.makedirs(folder)
        for s, name in ((2, "a.exe"), (3, "b.exe")):
            shutil.copyfile(ECHO_ARGUMENTS, os.path.join(folder, name))
        self.app.write("setting.ini", cp932_slot_file(
            {s: harness.windows_path(os.path.join(folder, n)) for s, n in ((2, "a.exe"),
                                                                           (3, "b.exe"))}))
        x = self.session
        x.move_pointer(300, 600)
        # Another Windows program has the keys: Wine hands it the shortcut.
        other = x.start([harness.WINE_RUN, OTHER_PROGRAM])
        self.addCleanup(harness.stop, other)
        harness.wait_until(lambda: x.pixel(300, 400) == (20, 120, 60), 20, what="the other window")
        self.app.start(env=ENGLISH, args=["--shortcut", "Ctrl+Alt+M"])
        self.assertEqual(self.focused(self.read_tree("before")), [])
        x.key("ctrl+alt+m")
        harness.wait_until(lambda: x.geometry(self.app.bar)[1] == 0, 10, what="the bar down")
        self.screenshot("shortcut", crop=(0, 0, 400, 32))
        harness.wait_until(lambda: self.focused(self.read_tree("first")) == ["a.exe"], 10,
                           what="the focus on the first filled slot")
        x.key("Right")
        harness.wait_until(lambda: self.focused(self.read_tree("second")) == ["b.exe"], 5,
                           what="the focus on the next slot")
        x.key("Escape")
        harness.wait_until(lambda: not self.focused(self.read_tree("after")), 5,
                           what="the focus to leave the bar")


if __name__ == "__main__":
    harness.main()
