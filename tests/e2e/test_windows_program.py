# SPDX-License-Identifier: MIT
"""The Windows program under Wine, driven with the same steps as the Linux
one: the bar in place, a click that starts a program registered under a
Japanese folder in code page 932, the menu on the logo, 終了 leaving the
files as they were, and a drop from a Linux program registering its file.
Run by the Windows build's tests only."""

import os
import shutil
import time
import unittest

import harness
import test_bar_interaction as bar_steps
from menu_steps import choose, open_menu, wait_for_bar_top

BAR_Y = bar_steps.BAR_Y
END_ROW = 7
ECHO_ARGUMENTS = os.environ.get("MENDLE_ECHO_ARGUMENTS", "")


def cp932_slot_file(paths):
    """setting.ini as a Japanese Windows install writes it: code page 932,
    CR LF, these paths in group 0 and every other entry empty."""
    values = [paths.get(s, "") for s in range(51)] + [""] * 102
    return "".join(f'"{value}"\r\n' for value in values).encode("cp932")


@unittest.skipUnless(harness.WINDOWS, "the Windows program's own cases")
class WindowsProgram(bar_steps.BarTestCase):
    # A real drag from our (Linux) drag source, as the bar's own drop cases make it.
    drop_from_source = bar_steps.Drops.drop_from_source

    def end_through_the_menu(self):
        """終了 from the drop-down menu, as a user ends it (a signal would
        kill a Wine program without its close)."""
        x = self.session
        open_menu(x, self.app)
        choose(x, END_ROW)
        self.assertEqual(self.app.wait_exit(), 0)

    def test_the_bar_stands_in_place_and_comes_down_at_the_top_edge(self):
        self.app.start()
        x = self.session
        message = self.app.window(harness.MESSAGE_NAME)
        self.assertEqual(x.geometry(message)[:2], (512, 0))
        x.move_pointer(530, 0)
        wait_for_bar_top(x, self.app, 0)
        self.assertEqual(x.geometry(self.app.bar), (0, 0, 960, 32))
        # No taskbar entry: Wine leaves a borderless popup to itself
        # (override-redirect), which no taskbar lists, or marks it so.
        self.assertTrue(x.window_info(self.app.bar)["override_redirect"] or
                        "_NET_WM_STATE_SKIP_TASKBAR" in x.net_wm_state(self.app.bar))
        self.screenshot("bar-down", crop=(0, 0, 1024, 80))

    def test_a_click_starts_a_program_registered_under_a_japanese_folder(self):
        folder = os.path.join(self.work, "ツール")
        os.makedirs(folder)
        program = os.path.join(folder, "記録.exe")
        shutil.copyfile(ECHO_ARGUMENTS, program)
        self.app.write("setting.ini", cp932_slot_file({2: harness.windows_path(program)}))
        x = self.session
        x.move_pointer(300, BAR_Y)
        self.app.start()
        self.hover(2)
        x.click(1)
        record = os.path.join(folder, "arguments.txt")
        harness.wait_until(lambda: os.path.exists(record), 20, what="the program to run")
        with open(record, "rb") as source:
            self.assertEqual(source.read(), b"")

    def test_the_menu_opens_on_the_logo(self):
        self.app.start()
        menu = open_menu(self.session, self.app)
        self.assertEqual(self.session.geometry(menu), (0, 32, 209, 256))
        self.screenshot("menu", crop=(0, 0, 300, 300))

    def test_the_end_row_leaves_unedited_files_byte_for_byte(self):
        slots = cp932_slot_file({0: "C:\\ツール\\a.exe", 3: "C:\\Users\\ゆき\\メモ帳.txt"})
        settings = '"さくら.skin"\r\n16\r\n#TRUE#\r\n'.encode("cp932")
        self.app.write("setting.ini", slots)
        self.app.write("ralo.ini", settings)
        self.app.start()
        self.end_through_the_menu()
        self.assertEqual(self.app.read("setting.ini"), slots)
        self.assertEqual(self.app.read("ralo.ini"), settings)

    def test_a_file_dropped_from_a_linux_program_registers(self):
        dropped = self.plain_file("見積書 2024.txt")
        self.app.write("setting.ini", cp932_slot_file({}))
        self.session.move_pointer(300, BAR_Y)
        self.app.start()
        self.drop_from_source(bar_steps.slot_x(5), dropped)
        self.screenshot("dropped", crop=(0, 0, 300, 32))
        time.sleep(0.3)
        self.end_through_the_menu()
        lines = self.app.read("setting.ini").decode("cp932").split("\r\n")
        self.assertEqual(lines[5], '"' + harness.windows_path(dropped) + '"')

    def test_a_file_dropped_on_a_program_reaches_it_by_its_short_name(self):
        folder = os.path.join(self.work, "ツール")
        os.makedirs(folder)
        program = os.path.join(folder, "記録.exe")
        shutil.copyfile(ECHO_ARGUMENTS, program)
        dropped = self.plain_file("見積書 2024 年度.txt")
        self.app.write("setting.ini", cp932_slot_file({3: harness.windows_path(program)}))
        self.session.move_pointer(300, BAR_Y)
        self.app.start()
        self.drop_from_source(bar_steps.slot_x(3), dropped)
        record = os.path.join(folder, "arguments.txt")
        harness.wait_until(lambda: os.path.exists(record), 20, what="the program to run")
        with open(record, "rb") as source:
            argument = source.read().decode()
        # One argument: Wine's short form of the file, 8.3 names all along.
        self.assertTrue(argument.endswith("\n"), argument)
        argument = argument[:-1]
        self.assertNotIn("\n", argument)
        self.assertNotEqual(argument, harness.windows_path(dropped))
        self.assertTrue(argument.upper().startswith("Z:\\"), argument)
        self.assertTrue(argument.isascii() and " " not in argument, argument)
        self.assertTrue(argument.upper().endswith(".TXT"), argument)
        for part in argument.split("\\")[1:]:
            stem, _, extension = part.partition(".")
            self.assertLessEqual((len(stem), len(extension)), (8, 3), argument)
        self.end_through_the_menu()


if __name__ == "__main__":
    harness.main()
