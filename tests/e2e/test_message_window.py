"""The message window on a real X server: the banner with its title,
the collapse to the mascot once the pointer has passed over it and left,
the drag with the left button, and its context menu's end item."""

import harness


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
        # The menu's single row lies right under the pointer.
        harness.time.sleep(0.5)
        self.screenshot("message-menu", crop=(480, 0, 288, 96))
        x.move_pointer(615, 30)
        x.click(1)
        self.assertEqual(app.wait_exit(), 0)
        self.assertTrue(app.exists("setting.ini"))
        self.assertTrue(app.exists("ralo.ini"))


if __name__ == "__main__":
    harness.main()
