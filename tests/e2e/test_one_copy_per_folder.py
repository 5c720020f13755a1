# SPDX-License-Identifier: MIT
"""A second start on a folder where a copy already runs: it says so and
ends, and the running copy keeps its files and shows its bar."""

import os
import subprocess

import harness
from commands_steps import read_message_box


class SecondCopy(harness.TestCase):
    def test_a_second_start_tells_the_user_and_ends_without_a_second_bar(self):
        x = self.session
        x.move_pointer(600, 500)
        first = self.launch(files={"setting.ini": b'"/usr/bin/xterm"\r\n'})
        harness.wait_until(lambda: x.geometry(first.bar)[1] < 0, 10, what="the bar to hide")

        output = open(os.path.join(self.artifacts_dir(), "second-output.txt"), "wb")
        self.addCleanup(output.close)
        second = x.start([os.path.join(first.folder, "mendle-launch")], cwd=first.folder,
                         stdout=output, stderr=subprocess.PIPE)
        self.addCleanup(harness.stop, second)

        # The running copy was called: its bar comes down.
        harness.wait_until(lambda: x.geometry(first.bar)[1] == 0, 10, what="the first bar down")
        box = harness.wait_until(
            lambda: next((w for w in x.windows_of(second.pid)
                          if x.window_info(w)["mapped"] and x.name_of(w) == "Mendle Launch"),
                         None), 20, what="the second copy's message")
        self.screenshot("second-copy-message")
        message = read_message_box(x, box)
        self.assertIn("すでに動いています", message["text"])
        # The box is all the second copy shows: no bar, no message window.
        self.assertEqual([w for w in x.windows_of(second.pid) if x.window_info(w)["mapped"]],
                         [box])

        x.run(["xdotool", "windowactivate", "--sync", str(box)], check=False)
        x.key("Return")
        self.assertEqual(second.wait(10), 1)
        self.assertIn(b"another copy already runs on", second.stderr.read())
        self.assertTrue(first.running())
        # The second copy wrote nothing over the first one's files.
        self.assertEqual(first.read("setting.ini"), b'"/usr/bin/xterm"\r\n')


if __name__ == "__main__":
    harness.main()
