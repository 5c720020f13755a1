# SPDX-License-Identifier: MIT
"""The bar under a real pointer and keyboard: clicking and Enter open a slot,
dragging one slot onto another swaps them, the context menu deletes and
registers, and files dropped from another program register or are handed
to a slot's program."""

import os
import signal
import stat
import time

import harness
import skins_steps

BAR_Y = 16


def slot_x(s):
    return 64 + 32 * s + 16


def slot_file(slots):
    """setting.ini with these paths in group 0 and every other entry empty."""
    values = [slots.get(s, "") for s in range(51)] + [""] * 102
    return "".join(f'"{value}"\r\n' for value in values).encode()


def read_slots(app):
    lines = app.read("setting.ini").decode().split("\r\n")
    return [line.strip('"') for line in lines[:51]]


class BarTestCase(harness.TestCase):
    def setUp(self):
        super().setUp()
        self.app = self.launch(start=False)
        self.work = os.path.join(self.app.folder, "work")
        os.makedirs(self.work)

    def script(self, name, body):
        """An executable shell script in the work folder."""
        path = os.path.join(self.work, name)
        with open(path, "w") as out:
            out.write("#!/bin/sh\n" + body)
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)
        return path

    def recorder(self, name):
        """A program that appends one line per run, with its arguments."""
        marker = os.path.join(self.work, name + ".log")
        path = self.script(name, f'{{ printf run; for a in "$@"; do printf " <%s>" "$a"; done; '
                                 f'echo; }} >> "{marker}"\n')
        return path, marker

    def plain_file(self, name, content="x"):
        path = os.path.join(self.work, name)
        with open(path, "w") as out:
            out.write(content)
        return path

    def start(self, slots):
        self.app.write("setting.ini", slot_file(slots))
        # On the bar from the start, so that it stays down.
        self.session.move_pointer(300, BAR_Y)
        self.app.start()

    def lines(self, marker, count, timeout=10):
        def enough():
            if not os.path.exists(marker):
                return None
            with open(marker) as source:
                found = source.read().splitlines()
            return found if len(found) >= count else None
        return harness.wait_until(enough, timeout, what=f"{count} line(s) in {marker}")

    def end_and_read_slots(self):
        self.app.terminate()
        self.assertEqual(self.app.wait_exit(), 0)
        return read_slots(self.app)

    def bar_down(self):
        """Brings the bar down, as a user does, if it has gone up."""
        x = self.session
        if x.geometry(self.app.bar)[1] != 0:
            x.move_pointer(520, 0)  # the top edge above the message window
            harness.wait_until(lambda: x.geometry(self.app.bar)[1] == 0, 5,
                               what="the bar to come down")

    def hover(self, s, y=BAR_Y):
        self.bar_down()
        self.session.move_pointer(slot_x(s), y)
        time.sleep(0.05)

    def wait_for_window_named(self, name, timeout=10):
        return self.app.wait_for_window(name, timeout)

    def choose_from_bar_menu(self, s, row):
        """Right click on slot s, then pick the menu row (0 = "登録削除")."""
        x = self.session
        self.hover(s)
        x.click(3)
        time.sleep(0.3)  # the menu opens inside the press handling
        x.key(*(["Down"] * (row + 1)), "Return")


class ClickAndKeys(BarTestCase):
    def test_a_click_and_enter_open_slots_and_the_bar_takes_the_keys(self):
        a, a_log = self.recorder("a.sh")
        b, b_log = self.recorder("b.sh")
        self.start({2: a, 3: b})
        x = self.session
        self.hover(2)
        x.click(1)
        self.assertEqual(self.lines(a_log, 1), ["run"])
        harness.wait_until(lambda: x.focused_window() == self.app.bar, 5,
                           what="the bar to take the focus")
        # The selection is the hover highlight: Right moves it to slot 3,
        # Enter opens it; Left and Enter then open slot 2 again.
        x.key("Right")
        x.key("Return")
        self.assertEqual(self.lines(b_log, 1), ["run"])
        x.key("Left", "Return")
        self.assertEqual(self.lines(a_log, 2), ["run", "run"])
        self.screenshot("after-keys", crop=(0, 0, 400, 32))
        # Opening never changes what the slots hold.
        self.assertEqual(self.end_and_read_slots()[2:4], [a, b])

    def test_a_started_program_outlives_the_bar_without_its_streams(self):
        pid_file = os.path.join(self.work, "pid")
        sleeper = self.script("sleeper.sh", f'echo $$ > "{pid_file}"\nexec sleep 30\n')
        self.start({0: sleeper})
        self.hover(0)
        self.session.click(1)
        def written_pid():
            if not os.path.exists(pid_file):
                return None
            with open(pid_file) as source:
                return source.read().strip()
        pid = int(harness.wait_until(written_pid, 10, what="the program to start"))
        self.addCleanup(self.kill_quietly, pid)
        harness.wait_until(lambda: os.readlink(f"/proc/{pid}/exe").endswith("/sleep"), 5,
                           what="the script to become sleep")
        descriptors = {int(fd): os.readlink(f"/proc/{pid}/fd/{fd}")
                       for fd in os.listdir(f"/proc/{pid}/fd")}
        self.assertEqual(sorted(descriptors), [0, 1, 2])
        for target in descriptors.values():
            self.assertEqual(target, "/dev/null")
        self.app.terminate()
        self.assertEqual(self.app.wait_exit(), 0)
        time.sleep(0.2)
        self.assertTrue(os.path.exists(f"/proc/{pid}"), "the program died with the bar")

    @staticmethod
    def kill_quietly(pid):
        try:
            os.kill(pid, 9)
        except ProcessLookupError:
            pass


class DragSwap(BarTestCase):
    def test_dragging_slot_0_onto_slot_1_swaps_them_for_good(self):
        a, a_log = self.recorder("a.sh")
        b = self.plain_file("b.txt")
        self.start({0: a, 1: b})
        x = self.session
        self.screenshot("before", crop=(0, 0, 300, 32))
        x.drag((slot_x(0), BAR_Y), (slot_x(1), BAR_Y))
        time.sleep(0.3)
        self.screenshot("after", crop=(0, 0, 300, 32))
        # Nothing was opened by the drag.
        self.assertFalse(os.path.exists(a_log))
        # The swapped images are what the bar shows: slot 1 now looks as
        # slot 0 did.
        slots = self.end_and_read_slots()
        self.assertEqual(slots[:3], [b, a, ""])

    def test_a_drag_released_below_the_bar_swaps_nothing(self):
        a, _ = self.recorder("a.sh")
        b = self.plain_file("b.txt")
        self.start({0: a, 1: b})
        self.session.drag((slot_x(0), BAR_Y), (slot_x(1), 200))
        time.sleep(0.2)
        self.assertEqual(self.end_and_read_slots()[:2], [a, b])


class ContextMenu(BarTestCase):
    def test_delete_answered_yes_empties_the_slot(self):
        a, _ = self.recorder("a.sh")
        b, _ = self.recorder("b.sh")
        self.start({0: a, 1: b})
        self.choose_from_bar_menu(1, 0)
        box = self.wait_for_window_named(b)
        self.screenshot("question")
        x = self.session
        x.key("Return")  # Yes is the default answer
        harness.wait_until(lambda: self.app.window(b) is None, 5, what="the question to close")
        self.screenshot("deleted", crop=(0, 0, 300, 32))
        self.assertTrue(box)
        self.assertEqual(self.end_and_read_slots()[:2], [a, ""])

    def test_end_from_the_bar_menu_writes_the_files_and_exits(self):
        a, _ = self.recorder("a.sh")
        self.start({7: a})
        self.choose_from_bar_menu(7, 4)
        self.assertEqual(self.app.wait_exit(), 0)
        self.assertEqual(read_slots(self.app)[7], a)
        self.assertTrue(self.app.exists("0.bmp"))
        self.assertEqual(self.app.read("ralo.ini"), b'""\r\n8\r\n#FALSE#\r\n')

    def test_register_through_the_open_dialog_stores_the_chosen_path(self):
        a, _ = self.recorder("a.sh")
        # Typed by xdotool, which garbles characters outside the keymap now
        # and then; other names are the storage tests' business.
        chosen = self.plain_file("memo 1.txt")
        self.start({0: a})
        self.choose_from_bar_menu(4, 1)
        self.wait_for_window_named("ボタンの登録")
        time.sleep(0.3)
        x = self.session
        x.type_text(chosen)
        time.sleep(0.3)
        self.screenshot("dialog")
        # The name field's completer may take the first Return for itself;
        # Return goes to the dialog again only while it is still open.
        for _ in range(3):
            x.key("Return")
            try:
                harness.wait_until(lambda: self.app.window("ボタンの登録") is None, 2,
                                   what="the dialog to close")
                break
            except TimeoutError:
                continue
        self.assertIsNone(self.app.window("ボタンの登録"))
        time.sleep(0.3)
        self.screenshot("registered", crop=(0, 0, 300, 32))
        slots = self.end_and_read_slots()
        self.assertEqual(slots[4], chosen)
        self.assertEqual(slots[0], a)


class Drops(BarTestCase):
    def drop_from_source(self, target_x, *args):
        """A real drag from our drag source to the bar at target_x."""
        x = self.session
        source = self.start_tool("drag_source", "300", "400", "160", "100", *args)
        harness.wait_until(lambda: b"ready" in self.tool_output("drag_source"), 10,
                           what="the drag source")
        time.sleep(0.3)
        drops_before = self.tool_output("drag_source").count(b"drop ")
        x.move_pointer(380, 450)
        x.run(["xdotool", "mousedown", "1"])
        # Through the top edge above the message window, then along the bar.
        path = [(380, 300), (480, 100), (520, 0), (target_x + 40, BAR_Y),
                (target_x + 8, BAR_Y), (target_x, BAR_Y)]
        for px, py in path:
            x.move_pointer(px, py)
            # The bar takes some 50 ms to come down at the top edge.
            time.sleep(0.2 if py == 0 else 0.08)
        x.run(["xdotool", "mouseup", "1"])
        harness.wait_until(
            lambda: self.tool_output("drag_source").count(b"drop ") > drops_before, 10,
            what="the drag to end")
        # The source's drag ends once it has sent the drop; the bar still
        # fetches the file list from it after that.
        time.sleep(1.0)
        harness.stop(source)

    def test_a_source_that_hangs_mid_transfer_leaves_the_bar_running(self):
        late = self.plain_file("late.txt")
        self.start({})
        x = self.session
        source = self.start_tool("drag_source", "300", "400", "160", "100", "--stall", late)
        harness.wait_until(lambda: b"ready" in self.tool_output("drag_source"), 10,
                           what="the drag source")
        time.sleep(0.3)
        x.move_pointer(380, 450)
        x.run(["xdotool", "mousedown", "1"])
        for px, py in [(380, 300), (480, 100), (520, 0), (slot_x(5) + 40, BAR_Y),
                       (slot_x(5) + 8, BAR_Y), (slot_x(5), BAR_Y)]:
            x.move_pointer(px, py)
            time.sleep(0.2 if py == 0 else 0.08)
        x.run(["xdotool", "mouseup", "1"])
        harness.wait_until(lambda: b"stalling" in self.tool_output("drag_source"), 10,
                           what="the source to stop as it is asked for the files")

        def stopped():
            with open(f"/proc/{source.pid}/stat") as stat_file:
                return stat_file.read().rsplit(")", 1)[1].split()[0] == "T"
        harness.wait_until(stopped, 5, what="the source to be stopped")
        # While the list is still awaited, the poll and the slide go on: the
        # pointer leaves the bar and it slides up out of the screen.
        x.move_pointer(700, 500)
        harness.wait_until(lambda: x.geometry(self.app.bar)[1] == -32, 3,
                           what="the bar to slide up while the source hangs")
        self.assertTrue(stopped())
        # Woken in time, the source answers and the drop registers the file.
        os.kill(source.pid, signal.SIGCONT)
        harness.wait_until(lambda: b"drop " in self.tool_output("drag_source"), 10,
                           what="the drag to end")
        time.sleep(0.5)
        self.assertEqual(self.end_and_read_slots()[5], late)

    def test_files_dropped_on_an_empty_slot_register_the_first(self):
        a, _ = self.recorder("a.sh")
        first = self.plain_file("first one.txt")
        second = self.plain_file("second.txt")
        self.start({0: a})
        self.drop_from_source(slot_x(5), first, second)
        self.screenshot("dropped", crop=(0, 0, 300, 32))
        slots = self.end_and_read_slots()
        self.assertEqual(slots[5], first)
        self.assertEqual(slots[6], "")
        self.assertEqual(slots[0], a)

    def test_files_dropped_on_an_occupied_slot_go_to_its_program_one_by_one(self):
        a, a_log = self.recorder("a.sh")
        first = self.plain_file("with space.txt")
        second = self.plain_file("-dash.txt")
        self.start({0: a})
        self.drop_from_source(slot_x(0), first, second)
        self.assertEqual(sorted(self.lines(a_log, 2)), sorted([f"run <{first}>",
                                                               f"run <{second}>"]))
        self.assertEqual(self.end_and_read_slots()[:2], [a, ""])

    def test_text_and_drops_over_the_logo_change_nothing(self):
        a, a_log = self.recorder("a.sh")
        other = self.plain_file("other.txt")
        control = self.plain_file("control.txt")
        self.start({0: a})
        self.drop_from_source(slot_x(3), "--text", "just words")
        self.drop_from_source(slot_x(0), "--text", "more words")
        self.drop_from_source(20, other)
        # A file drop in the same run does arrive.
        self.drop_from_source(slot_x(4), control)
        self.assertFalse(os.path.exists(a_log))
        slots = self.end_and_read_slots()
        self.assertEqual(slots[:6], [a, "", "", "", control, ""])

    def test_the_first_move_after_a_drop_expands_the_message_window(self):
        dropped = self.plain_file("dropped.txt")
        self.start({})
        x = self.session
        message = self.app.wait_for_window(harness.MESSAGE_NAME)
        # The hand comes to the message window from below, brings the bar
        # down and rests on it one pixel right of where the drop will come.
        for place in ((600, 50), (610, 52), (520, 0)):
            x.move_pointer(*place)
            time.sleep(0.3)
        harness.wait_until(lambda: x.geometry(self.app.bar)[1] == 0, 5, what="the bar down")
        x.move_pointer(slot_x(5) + 1, BAR_Y)
        time.sleep(0.2)
        # It leaves for the source and the message window folds to the
        # mascot; the drag's moves come to nobody.
        x.move_pointer(380, 450)
        harness.wait_until(lambda: x.geometry(message)[2] == 45, 5, what="the mascot")
        self.drop_from_source(slot_x(5), dropped)
        self.assertEqual(x.geometry(message)[2], 45)
        # One pixel back to where the hand rested before the drag.
        x.move_pointer(slot_x(5) + 1, BAR_Y)
        harness.wait_until(lambda: x.geometry(message)[2] == 223, 2,
                           what="the message window to expand")


class Looks(BarTestCase):
    def test_icons_of_programs_documents_folders_and_entries(self):
        a, _ = self.recorder("a.sh")
        document = self.plain_file("notes.txt", "some notes\n")
        folder = os.path.join(self.work, "folder")
        os.makedirs(folder)
        entry = os.path.join(self.work, "terminal.desktop")
        with open(entry, "w") as out:
            out.write("[Desktop Entry]\nType=Application\nName=Term\nExec=true\n"
                      "Icon=utilities-terminal\n")
        self.start({0: a, 1: document, 2: folder, 3: entry, 4: "/no/such/file"})
        time.sleep(0.3)
        x = self.session
        shot = self.screenshot("icons", crop=(0, 0, 256, 32))
        self.assertTrue(os.path.exists(shot))
        frame_colour = x.pixel(64 + 32 * 5 + 10, 10)
        # Every registered slot but the missing file shows more than the
        # empty menu colour inside its frame.
        for s in range(4):
            colours = {x.pixel(64 + 32 * s + dx, dy) for dx in (8, 16, 24) for dy in (8, 16, 24)}
            self.assertNotEqual(colours, {frame_colour}, f"slot {s} shows no icon")
        self.assertEqual({x.pixel(64 + 32 * 4 + dx, 16) for dx in (8, 16, 24)}, {frame_colour})
        # Hover and press looks on screen.
        self.hover(1)
        time.sleep(0.15)
        self.screenshot("hover", crop=(0, 0, 256, 32))
        x.run(["xdotool", "mousedown", "1"])
        time.sleep(0.15)
        self.screenshot("pressed", crop=(0, 0, 256, 32))
        # Released below the bar in another column: nothing opens or swaps.
        x.move_pointer(slot_x(7), 300)
        x.run(["xdotool", "mouseup", "1"])


class SlotTips(BarTestCase):
    def tips(self):
        """The program's tool tip windows on the screen, with their places."""
        found = []
        for window in self.session.windows_of(self.app.process.pid):
            kind = self.session.run(["xprop", "-id", str(window), "_NET_WM_WINDOW_TYPE"],
                                    check=False)
            info = self.session.window_info(window)
            if "_NET_WM_WINDOW_TYPE_TOOLTIP" in kind and info["mapped"]:
                found.append(info)
        return found

    def test_a_resting_pointer_shows_the_slots_path_and_leaving_the_bar_takes_it_away(self):
        name = self.plain_file("夏の写真.txt")
        self.start({0: name, 2: self.plain_file("b.txt")})
        self.hover(0)
        self.session.move_pointer(slot_x(0) + 2, BAR_Y + 1)  # a rest after a move
        tips = harness.wait_until(self.tips, 5, what="the slot's tool tip")
        self.assertEqual(len(tips), 1)
        tip = tips[0]
        # Below and right of the pointer, as wide as the path printed.
        self.assertEqual((tip["x"], tip["y"]), (slot_x(0) + 4, BAR_Y + 17))
        self.assertGreater(tip["width"], 8 * len(os.path.basename(name)))
        shot = self.screenshot("slot-tip", crop=(0, 0, 600, 60))
        rows = skins_steps.screen_rows(self.session, tip["x"], tip["y"], tip["width"],
                                       tip["height"])
        colours = {pixel for row in rows for pixel in row}
        self.assertGreater(len(colours), 2, shot)  # frame, paper and the ink's shades
        # Off the bar: it goes.
        self.session.move_pointer(300, 400)
        harness.wait_until(lambda: not self.tips(), 5, what="the tip to go")


if __name__ == "__main__":
    harness.main()
