# SPDX-License-Identifier: MIT
"""The bar on a real X server: where it stands, how it stacks, and what it
leaves on disk when the session or the window manager ends it."""

import signal

import harness

EMPTY_SLOTS = b'""\r\n' * 153
DEFAULT_SETTINGS = b'""\r\n8\r\n#FALSE#\r\n'


def record_file(values):
    return "".join(f'"{value}"\r\n' for value in values).encode()


class BarWindow(harness.TestCase):
    def test_bar_stands_at_the_top_left_960_by_32_on_a_1024_screen(self):
        x = self.session
        # On the bar from the start, so that it stays down.
        x.move_pointer(300, 10)
        app = self.launch()
        self.assertEqual((x.width, x.height), (1024, 768))
        self.assertEqual(x.geometry(app.bar), (0, 0, 960, 32))
        # The rightmost 64 columns show what lies under the bar's row.
        self.assertEqual(x.pixel(1000, 10), x.pixel(1000, 700))
        self.assertNotEqual(x.pixel(500, 10), x.pixel(1000, 10))
        self.screenshot("bar", crop=(0, 0, 1024, 96))

    def test_bar_has_no_taskbar_entry(self):
        app = self.launch()
        x = self.session
        # Taskbars and pagers list the clients the window manager keeps in
        # _NET_CLIENT_LIST; the bar bypasses the window manager, so it is
        # never among them, and it says it wants no entry as well.
        self.assertTrue(x.window_info(app.bar)["override_redirect"])
        self.assertLessEqual({"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"},
                             x.net_wm_state(app.bar))
        clients = x.run(["xprop", "-root", "_NET_CLIENT_LIST"])
        self.assertNotIn(hex(app.bar), clients)
        # The message window does have an entry.
        message = app.wait_for_window(harness.MESSAGE_NAME)
        self.assertIn(hex(message), clients)

    def test_bar_stays_on_top_and_leaves_the_focus_where_the_user_types(self):
        x = self.session
        target = self.start_tool("focus_target", "typing here", "0", "0", "500", "120")
        field = harness.wait_until(
            lambda: next((w for w in x.windows_of(target.pid)
                          if x.window_info(w)["mapped"]), None), 20, what="the text field")
        harness.wait_until(lambda: x.focused_window() == field, 10, what="the field's focus")

        app = self.launch()
        self.assertEqual(x.focused_window(), field)
        self.assertTrue(x.is_above(app.bar, field))

        # Clicking the field raises it through the window manager; the bar
        # stays above it and the field keeps what is typed.
        x.move_pointer(300, 90)
        x.click(1)
        x.type_text("abc")
        harness.wait_until(lambda: b"text abc" in self.tool_output("focus_target"), 10,
                           what="the typed text")
        self.assertTrue(x.is_above(app.bar, field))
        self.assertEqual(x.focused_window(), field)
        self.screenshot("bar-over-a-window", crop=(0, 0, 1024, 160))


class Shutdown(harness.TestCase):
    def assert_written_back(self, app, slots=EMPTY_SLOTS, settings=DEFAULT_SETTINGS):
        self.assertEqual(app.wait_exit(), 0)
        self.assertEqual(app.read("setting.ini"), slots)
        self.assertEqual(app.read("ralo.ini"), settings)

    def test_end_signals_write_both_files(self):
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=sig.name):
                app = self.launch()
                self.assertFalse(app.exists("setting.ini"))
                app.terminate(sig)
                self.assert_written_back(app)

    def test_a_window_manager_close_writes_both_files(self):
        app = self.launch()
        # What a window manager sends on a close; openbox has no close for a
        # window it does not manage, so it comes straight from us.
        self.session.send_delete_window(app.bar)
        self.assert_written_back(app)

    def test_a_speed_of_5_comes_back_as_8(self):
        app = self.launch({"ralo.ini": b'""\r\n5\r\n#FALSE#\r\n'})
        app.terminate()
        self.assert_written_back(app)

    def test_sixty_slot_values_are_kept_and_come_back_as_they_were(self):
        values = []
        for i in range(60):
            if i % 3 == 0:
                values.append(f"/home/user/bin/tool{i}")
            elif i % 3 == 1:
                values.append(f"/home/ユーザー/文書/メモ,その{i}.txt")
            else:
                values.append("")
        app = self.launch({"setting.ini": record_file(values)})
        app.terminate()
        self.assertEqual(app.wait_exit(), 0)
        # The 60 values come back as they were, and the file is whole: the
        # other 93 follow empty. The settings file that was not there shows
        # the save happened.
        self.assertEqual(app.read("setting.ini"), record_file(values) + b'""\r\n' * 93)
        self.assertEqual(app.read("ralo.ini"), DEFAULT_SETTINGS)


class DisplayGone(harness.TestCase):
    """At a logout the X server may end before the program is asked to
    close; the toolkit then ends the process itself."""

    def test_the_buttons_are_saved_when_the_x_server_goes_away(self):
        app = self.launch(files={"setting.ini": record_file(["/usr/bin/true"] * 60)})
        server = self.session._processes[0]
        server.terminate()
        server.wait(10)
        self.assertNotEqual(app.wait_exit(), 0)
        # Unchanged buttons come back as they were, the file made whole; the
        # settings file that was not there shows the save happened.
        self.assertEqual(app.read("setting.ini"),
                         record_file(["/usr/bin/true"] * 60) + b'""\r\n' * 93)
        self.assertEqual(app.read("ralo.ini"), DEFAULT_SETTINGS)


if __name__ == "__main__":
    harness.main()
