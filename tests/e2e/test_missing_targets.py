# SPDX-License-Identifier: MIT
"""A slot whose target is removed while the bar runs: the bar shows a red
mark on it when it next comes down, a click says in a message box that it
cannot be opened and keeps the slot, and once the target is back the mark
goes at the next lowering and a click opens it. The saved group image
never holds the mark. The Windows program runs the same steps under Wine."""

import os
import shutil
import struct
import time
import unittest

import harness
import test_bar_interaction as bar_steps

BAR_Y = bar_steps.BAR_Y
SLOT = 2
MARK_RED = (0xD4, 0x20, 0x20)
BOX_TITLE = "開けません"


def mark_point(s):
    """A pixel of the mark that is plainly red: left of its cross."""
    return 64 + 32 * s + 20, 7


def bmp_pixel(data, x, y):
    """(r, g, b) at x, y of a 24-bit bottom-up Windows bitmap."""
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    row = (width * 3 + 3) // 4 * 4
    b, g, r = data[offset + (height - 1 - y) * row + x * 3:][:3]
    return r, g, b


class MissingTargets(bar_steps.BarTestCase):
    def target(self):
        """A program that leaves a line each time it runs, and the file it
        writes; Windows runs a program of ours that records its arguments."""
        if harness.WINDOWS:
            program = os.path.join(self.work, "記録.exe")
            shutil.copyfile(os.environ["MENDLE_ECHO_ARGUMENTS"], program)
            return program, os.path.join(self.work, "arguments.txt")
        return self.recorder("tool.sh")

    def stored(self, path):
        return harness.windows_path(path) if harness.WINDOWS else path

    def lower_again(self):
        """Away from the bar until it is up, then the top edge."""
        x = self.session
        x.move_pointer(300, 400)
        harness.wait_until(lambda: x.geometry(self.app.bar)[1] < 0 or
                           not x.window_info(self.app.bar)["mapped"], 10,
                           what="the bar to go up")
        time.sleep(0.3)
        self.bar_down()
        time.sleep(0.3)

    def marked(self):
        return self.session.pixel(*mark_point(SLOT)) == MARK_RED

    def click_slot(self):
        self.hover(SLOT)
        self.session.click(1)

    def end(self):
        if harness.WINDOWS:
            from menu_steps import choose, open_menu
            open_menu(self.session, self.app)
            choose(self.session, 7)
        else:
            self.app.terminate()
        self.assertEqual(self.app.wait_exit(), 0)

    def test_a_target_removed_and_restored_while_the_bar_runs(self):
        program, record = self.target()
        kept = program + ".kept"
        other = self.plain_file("other.txt")
        self.app.write("setting.ini", bar_steps.slot_file({1: self.stored(other),
                                                           SLOT: self.stored(program)}))
        x = self.session
        x.move_pointer(300, BAR_Y)
        self.app.start()
        time.sleep(0.5)
        self.assertFalse(self.marked())
        before = self.screenshot("present", crop=(0, 0, 300, 32))

        os.rename(program, kept)
        # Still down: nothing looks at the disk while nobody acts.
        time.sleep(0.5)
        self.assertFalse(self.marked())
        self.lower_again()
        self.assertTrue(self.marked(), "no mark on the gone slot")
        self.assertNotEqual(self.session.pixel(*mark_point(1)), MARK_RED)
        self.hover(SLOT)
        self.screenshot("gone", crop=(0, 0, 1024, 80))

        self.click_slot()
        box = self.app.wait_for_window(BOX_TITLE, 10)
        self.screenshot("cannot-open")
        self.assertTrue(box)
        x.key("Return")
        harness.wait_until(lambda: self.app.window(BOX_TITLE) is None, 10,
                           what="the message box to close")
        self.assertFalse(os.path.exists(record))

        os.rename(kept, program)
        self.lower_again()
        self.assertFalse(self.marked(), "the mark stayed after the target came back")
        self.click_slot()
        harness.wait_until(lambda: os.path.exists(record), 20, what="the program to run")
        self.assertIsNone(self.app.window(BOX_TITLE))
        self.assertTrue(before)

        # Gone again at the end: the bar shows the mark, the saved image not.
        os.rename(program, kept)
        self.lower_again()
        self.assertTrue(self.marked())
        self.end()
        # Written as it was read: the slot stays, in UTF-8 as the test wrote it.
        lines = self.app.read("setting.ini").decode()
        self.assertEqual(lines.split("\r\n")[SLOT].strip('"'), self.stored(program))
        image = self.app.read("0.bmp")
        self.assertNotEqual(bmp_pixel(image, *mark_point(SLOT)), MARK_RED)


if __name__ == "__main__":
    harness.main()
