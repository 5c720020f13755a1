# SPDX-License-Identifier: MIT
"""Names in setting.ini shared between Linux and Japanese Windows
installations, in the real program: a line valid both as UTF-8 and as code
page 932 is read the way it was written, so its program starts; new text
goes in the file's own encoding; a short file comes back with all 153
values. The Windows program runs in a Japanese locale, where Wine's ANSI
code page is 932."""

import os
import shutil
import stat
import time
import unittest

import harness
import test_bar_interaction as bar_steps
from commands_steps import close_message_box
from menu_steps import choose, open_menu

BAR_Y = bar_steps.BAR_Y
END_ROW = 7
ECHO_ARGUMENTS = os.environ.get("MENDLE_ECHO_ARGUMENTS", "")
EMPTY = b'""\r\n'
CP932_TOOL = "C:\\ツール\\a.exe".encode("cp932")  # valid only in code page 932


def slot_file(values, line_end=b"\r\n"):
    """setting.ini with these values (bytes) first, the rest of the 153 empty."""
    return b"".join(b'"' + v + b'"' + line_end for v in values) + EMPTY * (153 - len(values))


class SharedNamesSteps(bar_steps.BarTestCase):
    drop_from_source = bar_steps.Drops.drop_from_source

    def start_app(self, app=None):
        app = app or self.app
        self.session.move_pointer(300, BAR_Y)
        app.start(env=harness.japanese_locale() if harness.WINDOWS else None)

    def program_in(self, folder_name):
        """A program in work/<folder_name> that leaves a mark when it runs:
        its path as the program stores it, and the mark's path."""
        folder = os.path.join(self.work, folder_name)
        os.makedirs(folder)
        if harness.WINDOWS:
            program = os.path.join(folder, "marker.exe")
            shutil.copyfile(ECHO_ARGUMENTS, program)
            return harness.windows_path(program), os.path.join(folder, "arguments.txt")
        program = os.path.join(folder, "marker")
        with open(program, "w") as out:
            out.write('#!/bin/sh\necho ran > "$(dirname "$0")/ran"\n')
        os.chmod(program, os.stat(program).st_mode | stat.S_IXUSR)
        return program, os.path.join(folder, "ran")

    def click_and_wait_for(self, s, mark):
        self.hover(s)
        self.session.click(1)
        harness.wait_until(lambda: os.path.exists(mark), 20, what=f"the program of slot {s}")

    def end(self, app=None):
        app = app or self.app
        if harness.WINDOWS:
            # A signal would kill a Wine program without its close.
            open_menu(self.session, app)
            choose(self.session, END_ROW)
        else:
            app.terminate()
        self.assertEqual(app.wait_exit(), 0)


class SharedNames(SharedNamesSteps):
    def test_utf8_names_beside_a_windows_line_read_and_start_as_utf8(self):
        cyrillic, cyrillic_mark = self.program_in("Видео")
        greek, greek_mark = self.program_in("Ελληνικά")
        original = slot_file([CP932_TOOL, cyrillic.encode(), greek.encode()])
        self.app.write("setting.ini", original)
        self.start_app()
        self.hover(1)
        self.session.move_pointer(bar_steps.slot_x(1) + 2, BAR_Y + 1)
        time.sleep(1.5)
        self.screenshot("cyrillic-tip", crop=(0, 0, 700, 80))
        self.click_and_wait_for(1, cyrillic_mark)
        self.click_and_wait_for(2, greek_mark)
        self.end()
        self.assertEqual(self.app.read("setting.ini"), original)

    def test_windows_names_in_half_width_katakana_read_and_start_as_code_page_932(self):
        tools, tools_mark = self.program_in("ﾂｰﾙｽ")
        mine, mine_mark = self.program_in("ﾏｲ")
        # Bytes valid as UTF-8 too ("°ٽ", "ϲ"), among ASCII lines only.
        original = slot_file([b"C:\\Windows\\notepad.exe", tools.encode("cp932"),
                              mine.encode("cp932")])
        self.assertTrue(b"\xc2\xb0\xd9\xbd" in original and b"\xcf\xb2" in original)
        self.app.write("setting.ini", original)
        self.start_app()
        self.hover(1)
        self.session.move_pointer(bar_steps.slot_x(1) + 2, BAR_Y + 1)
        time.sleep(1.5)
        self.screenshot("katakana-tip", crop=(0, 0, 700, 80))
        self.click_and_wait_for(1, tools_mark)
        self.click_and_wait_for(2, mine_mark)
        self.end()
        self.assertEqual(self.app.read("setting.ini"), original)

    def test_a_file_of_60_values_comes_back_with_all_153(self):
        sixty = b"".join(f'"C:\\tools\\t{i}.exe"\n'.encode() for i in range(60))
        self.app.write("setting.ini", sixty)
        self.start_app()
        self.end()
        self.assertEqual(self.app.read("setting.ini"), sixty + b'""\n' * 93)

    def test_a_dropped_katakana_name_goes_in_code_page_932(self):
        """On a Japanese Windows a fresh folder's file is code page 932; on
        Linux a file of Windows lines stays so. ﾏｲ's bytes are UTF-8 too."""
        mine, _ = self.program_in("ﾏｲ")
        dropped = os.path.join(self.work, "ﾏｲ", "marker.exe" if harness.WINDOWS else "marker")
        if not harness.WINDOWS:
            self.app.write("setting.ini", slot_file([CP932_TOOL]))
        self.start_app()
        self.drop_from_source(bar_steps.slot_x(5), dropped)
        time.sleep(0.3)
        self.end()
        lines = self.app.read("setting.ini").split(b"\r\n")
        self.assertEqual(lines[5], b'"' + mine.encode("cp932") + b'"')
        self.assertEqual(len(lines), 154)


@unittest.skipUnless(harness.WINDOWS, "the failed save's note in a Japanese folder under Wine")
class NoteInAJapaneseFolder(SharedNamesSteps):
    def setUp(self):
        harness.TestCase.setUp(self)
        self.app = self.launch(start=False, folder_name="ランチャー")
        self.work = os.path.join(self.app.folder, "work")
        os.makedirs(self.work)

    def note_boxes(self, app):
        return [w for w in self.session.windows_of(app.process.pid)
                if w != app.bar and self.session.name_of(w) == harness.BAR_NAME and
                self.session.window_info(w)["mapped"] and
                self.session.window_info(w)["width"] > 1 and
                self.session.window_info(w)["y"] > 100]

    def test_the_note_of_a_failed_save_is_shown_once_and_then_gone(self):
        note = os.path.join(self.app.folder, "mendle-launch.unsaved")
        # A folder where ralo.ini should be: it cannot be replaced, and an
        # end of the session, which no message can wait for, leaves the note.
        os.makedirs(os.path.join(self.app.folder, "ralo.ini"))
        self.start_app()
        self.session.run([harness.WINE_RUN, "wineboot", "--end-session"], check=False,
                         timeout=60)
        self.assertEqual(self.app.wait_exit(), 0)
        self.assertTrue(os.path.exists(note))
        with open(note, "rb") as source:
            self.assertIn("ランチャー\\ralo.ini".encode(), source.read())
        os.rmdir(os.path.join(self.app.folder, "ralo.ini"))

        self.start_app()
        box = harness.wait_until(lambda: self.note_boxes(self.app) or None, 20,
                                 what="the note's message box")[0]
        self.screenshot("note", crop=(0, 0, 1024, 768))
        self.assertFalse(os.path.exists(note))
        close_message_box(self.session, self.app, box)
        self.end()

        self.start_app()
        time.sleep(3)
        self.assertEqual(self.note_boxes(self.app), [])
        self.end()


if __name__ == "__main__":
    harness.main()
