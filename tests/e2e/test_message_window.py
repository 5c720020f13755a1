# SPDX-License-Identifier: MIT
"""The message window on a real X server: the banner with its title,
the collapse to the mascot once the pointer has passed over it and left,
the drag with the left button, and its context menu's end item."""

import harness


def slot_file(slots):
    """setting.ini with these paths in group 0 and every other entry empty."""
    values = [slots.get(s, "") for s in range(51)] + [""] * 102
    return "".join(f'"{value}"\r\n' for value in values).encode()


class MessageWindow(harness.TestCase):
    def launch_up(self):
        x = self.session
        x.move_pointer(300, 600)
        app = self.launch()
        message = app.wait_for_window(harness.MESSAGE_NAME)
        harness.wait_until(lambda: x.geometry(message)[1] == 0, 5, what="the window at the top")
        return app, message

    def test_collapses_to_the_mascot_after_the_pointer_passed_over_it(self):
        app, message = self.launch_up()
        x = self.session
        self.assertEqual(x.geometry(message), (512, 0, 223, 45))
        self.screenshot("message-expanded", crop=(480, 0, 288, 64))
        x.move_pointer(600, 20)
        harness.time.sleep(0.2)
        self.assertEqual(x.geometry(message)[2], 223)
        x.move_pointer(600, 300)
        harness.wait_until(lambda: x.geometry(message)[2] == 45, 5, what="the mascot")
        self.assertEqual(x.geometry(message), (512, 0, 45, 45))
        self.screenshot("message-collapsed", crop=(480, 0, 288, 64))
        # Over it again: the banner comes back with the title.
        x.move_pointer(530, 20)
        harness.wait_until(lambda: x.geometry(message)[2] == 223, 5, what="the banner")

    def test_a_hover_over_a_slot_names_its_file(self):
        x = self.session
        x.move_pointer(300, 10)  # on the bar from the start: it stays down
        app = self.launch({"setting.ini": slot_file({3: "/home/me/ツール/edit-notes.sh"})})
        message = app.wait_for_window(harness.MESSAGE_NAME)
        harness.wait_until(lambda: x.geometry(message) == (512, 32, 223, 45), 5,
                           what="the message window under the bar")
        crop = (512, 32, 223, 45)
        title = self.screenshot("message-title", crop=crop)
        x.move_pointer(64 + 32 * 3 + 16, 16)  # slot 3
        harness.wait_until(lambda: self.changed(title, "message-hint-registered", crop), 5,
                           what="the hint for slot 3")
        registered = self.screenshot("message-hint-registered", crop=crop)
        x.move_pointer(64 + 32 * 5 + 16, 16)  # slot 5, empty
        harness.wait_until(lambda: self.changed(registered, "message-hint-empty", crop), 5,
                           what="the hint for slot 5")
        self.assertNotEqual(read(self.screenshot("message-hint-empty", crop=crop)), read(title))

    def changed(self, before, name, crop):
        return read(self.screenshot(name, crop=crop)) != read(before)

    def test_the_left_button_drags_it_and_the_bar_leaves_it_there(self):
        app, message = self.launch_up()
        x = self.session
        x.drag((600, 20), (400, 420), steps=10)
        harness.wait_until(lambda: x.geometry(message)[:2] == (312, 400), 5,
                           what="the window where it was dropped")
        # The bar comes down and goes up without taking it along.
        x.move_pointer(350, 0)
        harness.wait_until(lambda: x.geometry(app.bar)[1] == 0, 5, what="the bar down")
        x.move_pointer(900, 700)
        harness.wait_until(lambda: x.geometry(app.bar)[1] == -32, 5, what="the bar up")
        self.assertEqual(x.geometry(message)[:2], (312, 400))

    def test_its_menus_end_item_ends_the_program_and_writes_the_files(self):
        app, message = self.launch_up()
        x = self.session
        x.move_pointer(600, 20)
        x.click(3)
        harness.time.sleep(0.5)
        self.screenshot("message-menu", crop=(480, 0, 288, 120))
        # "Skinchange", "about", then "終了".
        x.key("Down", "Down", "Down", "Return")
        self.assertEqual(app.wait_exit(), 0)
        self.assertTrue(app.exists("setting.ini"))
        self.assertTrue(app.exists("ralo.ini"))


def read(path):
    with open(path, "rb") as source:
        return source.read()


if __name__ == "__main__":
    harness.main()
