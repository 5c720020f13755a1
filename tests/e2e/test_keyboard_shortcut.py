# SPDX-License-Identifier: MIT
"""The shortcut given with --shortcut: pressed in another program it brings
the bar down with the keys, Left, Right and Enter open a slot, Escape gives
the keys back and the bar slides up, and so does a click in another
program; a shortcut another program holds is
reported and the bar runs on without it; without the option the keys are
nobody's but the focused program's."""

import os
import stat
import time

import harness
from commands_steps import read_message_box

BAR_DOWN = (0, 0, 960, 32)
BAR_UP = (0, -32, 960, 32)
SHORTCUT = "Ctrl+Alt+M"
PRESS = "ctrl+alt+m"


def slot_file(slots):
    values = [slots.get(s, "") for s in range(51)] + [""] * 102
    return "".join(f'"{value}"\r\n' for value in values).encode()


class Shortcut(harness.TestCase):
    def setUp(self):
        super().setUp()
        self.app = self.launch(start=False)
        self.work = os.path.join(self.app.folder, "work")
        os.makedirs(self.work)

    def recorder(self, name):
        marker = os.path.join(self.work, name + ".log")
        path = os.path.join(self.work, name)
        with open(path, "w") as out:
            out.write(f'#!/bin/sh\necho run >> "{marker}"\n')
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
        return path, marker

    def runs(self, marker):
        if not os.path.exists(marker):
            return 0
        with open(marker) as source:
            return len(source.read().splitlines())

    def wait_runs(self, marker, count):
        harness.wait_until(lambda: self.runs(marker) >= count, 10,
                           what=f"{count} run(s) of {marker}")

    def wait_geometry(self, expected, what, timeout=5):
        harness.wait_until(lambda: self.session.geometry(self.app.bar) == expected, timeout,
                           what=what)

    def typed(self, text):
        harness.wait_until(lambda: f"text {text}\n".encode() in self.tool_output("focus_target"),
                           10, what=f"'{text}' in the field")

    def test_the_keyboard_alone_brings_the_bar_down_opens_a_slot_and_leaves(self):
        a, a_log = self.recorder("a.sh")
        b, b_log = self.recorder("b.sh")
        self.app.write("setting.ini", slot_file({2: a, 3: b}))
        field = self.typing_field()
        x = self.session
        self.app.start(args=["--shortcut", SHORTCUT])
        self.wait_geometry(BAR_UP, "the bar up")
        x.type_text("a")
        self.typed("a")

        # Down with the keys, and it stays down while the pointer is away.
        x.key(PRESS)
        self.wait_geometry(BAR_DOWN, "the bar down")
        harness.wait_until(lambda: x.focused_window() == self.app.bar, 5,
                           what="the bar to take the focus")
        time.sleep(0.5)
        self.assertEqual(x.geometry(self.app.bar), BAR_DOWN)
        self.screenshot("first-filled-slot-selected", crop=(0, 0, 400, 32))
        # The first filled slot is slot 2: Right goes to 3, Enter opens it
        # and the keys go back to the field.
        x.key("Right", "Return")
        self.wait_runs(b_log, 1)
        harness.wait_until(lambda: x.focused_window() == field, 5,
                           what="the focus back in the field after the launch")
        self.wait_geometry(BAR_UP, "the bar up after the launch")
        self.assertEqual(self.runs(a_log), 0)

        # Again: the selection starts on the first filled slot anew.
        x.key(PRESS)
        self.wait_geometry(BAR_DOWN, "the bar down again")
        harness.wait_until(lambda: x.focused_window() == self.app.bar, 5,
                           what="the bar to take the focus again")
        x.key("Right", "Left", "Return")
        self.wait_runs(a_log, 1)
        harness.wait_until(lambda: x.focused_window() == field, 5, what="the focus back")
        self.wait_geometry(BAR_UP, "the bar up")

        # Escape leaves without opening anything.
        x.key(PRESS)
        self.wait_geometry(BAR_DOWN, "the bar down a third time")
        harness.wait_until(lambda: x.focused_window() == self.app.bar, 5, what="the bar's focus")
        x.key("Escape")
        harness.wait_until(lambda: x.focused_window() == field, 5,
                           what="the focus back after Escape")
        self.wait_geometry(BAR_UP, "the bar up after Escape")
        x.type_text("b")
        self.typed("ab")
        self.assertEqual((self.runs(a_log), self.runs(b_log)), (1, 1))

    def test_escape_leaves_the_bar_down_while_the_pointer_is_on_it(self):
        self.typing_field()
        x = self.session
        self.app.start(args=[f"--shortcut={SHORTCUT}"])
        self.wait_geometry(BAR_UP, "the bar up")
        x.key(PRESS)
        self.wait_geometry(BAR_DOWN, "the bar down")
        x.move_pointer(500, 16)
        time.sleep(0.2)
        x.key("Escape")
        time.sleep(0.5)
        self.assertEqual(x.geometry(self.app.bar), BAR_DOWN)
        x.move_pointer(500, 600)
        self.wait_geometry(BAR_UP, "the bar up once the pointer leaves")

    def test_a_click_in_another_program_ends_the_visit(self):
        field = self.typing_field()
        x = self.session
        self.app.start(args=["--shortcut", SHORTCUT])
        self.wait_geometry(BAR_UP, "the bar up")
        x.key(PRESS)
        self.wait_geometry(BAR_DOWN, "the bar down")
        harness.wait_until(lambda: x.focused_window() == self.app.bar, 5,
                           what="the bar to take the focus")
        # The user clicks back into the field, far from the bar.
        x.move_pointer(300, 420)
        x.click()
        harness.wait_until(lambda: x.focused_window() == field, 5, what="the field's focus")
        self.wait_geometry(BAR_UP, "the bar up once the focus went elsewhere")
        x.type_text("c")
        self.typed("c")
        # The keys are the field's: Escape there gives nothing back.
        x.key("Escape")
        time.sleep(0.3)
        self.assertEqual(x.focused_window(), field)

    def test_caps_lock_and_num_lock_do_not_lose_the_shortcut(self):
        self.typing_field()
        x = self.session
        self.app.start(args=["--shortcut", SHORTCUT])
        self.wait_geometry(BAR_UP, "the bar up")
        for lock in ("Caps_Lock", "Num_Lock"):
            with self.subTest(lock=lock):
                x.key(lock)
                x.key(PRESS)
                self.wait_geometry(BAR_DOWN, f"the bar down with {lock} on")
                x.key("Escape")
                self.wait_geometry(BAR_UP, f"the bar up with {lock} on")
        x.key("Caps_Lock", "Num_Lock")

    def test_a_shortcut_another_program_holds_is_reported_and_the_bar_runs_on(self):
        # The first copy (in a folder of its own) holds the shortcut.
        holder = self.launch(start=False, folder_name="holder")
        self.session.move_pointer(300, 600)
        holder.start(args=["--shortcut", SHORTCUT])
        self.app.start(args=["--shortcut", SHORTCUT])
        x = self.session
        # The box has the bar's name; it is the other window of that name.
        def the_box():
            return next((w for w in x.windows_of(self.app.process.pid)
                         if w != self.app.bar and x.window_info(w)["mapped"] and
                         x.name_of(w) == "Mendle Launch"), None)
        box = harness.wait_until(the_box, 10, what="the message box")
        self.screenshot("taken-shortcut")
        message = read_message_box(x, box)
        self.assertIn("ショートカット Ctrl+Alt+M を使えませんでした", message["text"])
        x.key("Return")
        harness.wait_until(lambda: not the_box(), 5, what="the box to close")
        with open(os.path.join(self.app.artifacts, "program-output-2.txt"), "rb") as output:
            self.assertIn(b"the shortcut Ctrl+Alt+M cannot be used: another program already uses it",
                          output.read())
        # It runs on, and the touch of the top edge still brings its bar down.
        self.assertTrue(self.app.running())
        x.move_pointer(520, 0)
        self.wait_geometry(BAR_DOWN, "the bar down under the pointer")

    def test_without_the_option_the_keys_stay_with_the_focused_program(self):
        field = self.typing_field()
        x = self.session
        self.app.start()
        self.wait_geometry(BAR_UP, "the bar up")
        x.key(PRESS)
        time.sleep(0.5)
        self.assertEqual(x.geometry(self.app.bar), BAR_UP)
        self.assertEqual(x.focused_window(), field)


if __name__ == "__main__":
    harness.main()
