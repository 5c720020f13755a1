# SPDX-License-Identifier: MIT
"""setting.ini and ralo.ini shared with a Windows install: what the user
did not change comes back byte for byte, whatever encoding each line has,
and a path that is no text still opens."""

import os
import stat
import time

import harness

BAR_Y = 16

CP932_TOOL = b'"C:\\\x83\x63\x81\x5b\x83\x8b\\a.exe"'  # C:\ツール\a.exe
UTF8_MEMO = '"/home/ゆき/メモ帳"'.encode()


def slot_x(s):
    return 64 + 32 * s + 16


class StoredBytes(harness.TestCase):
    def start(self, app):
        # On the bar from the start, so that it stays down.
        self.session.move_pointer(300, BAR_Y)
        app.start()

    def test_a_run_that_changes_nothing_leaves_both_files_as_they_were(self):
        # All 153 values, as every save writes them; the last has no line end.
        slots = (b"\xef\xbb\xbf" + CP932_TOOL + b"\r\n" + UTF8_MEMO + b"\n" +
                 b'"/tmp/caf\xe9.txt"\r\n' + b"  /usr/bin/xterm  \r\n" + b"\r\n" +
                 b'""\r\n' * 147 + b'"\xcf\xb2"')
        settings = b'"\x83\x81\x83\x82.skin"\r\n 16 \r\n#true#\r\n'
        app = self.launch({"setting.ini": slots, "ralo.ini": settings}, start=False)
        self.start(app)
        app.terminate()
        self.assertEqual(app.wait_exit(), 0)
        self.assertEqual(app.read("setting.ini"), slots)
        self.assertEqual(app.read("ralo.ini"), settings)

    def test_a_path_that_is_no_text_opens_and_a_swap_moves_the_bytes(self):
        app = self.launch(start=False)
        work = os.path.join(app.folder.encode(), b"work")
        os.makedirs(work)
        marker = os.path.join(work, b"ran")
        # A Latin-1 file name: valid in no encoding the files are read in.
        script = os.path.join(work, b"caf\xe9.sh")
        with open(script, "wb") as out:
            out.write(b'#!/bin/sh\necho ran > "' + marker + b'"\n')
        os.chmod(script, os.stat(script).st_mode | stat.S_IXUSR)
        no_text = b'"' + script + b'"'
        app.write("setting.ini", CP932_TOOL + b"\r\n" + no_text + b"\r\n")
        self.start(app)
        x = self.session

        x.move_pointer(slot_x(1), BAR_Y)
        time.sleep(0.2)
        x.click(1)
        harness.wait_until(lambda: os.path.exists(marker), 10, what="the script to run")

        x.drag((slot_x(0), BAR_Y), (slot_x(1), BAR_Y))
        time.sleep(0.3)
        app.terminate()
        self.assertEqual(app.wait_exit(), 0)
        self.assertEqual(app.read("setting.ini"),
                         no_text + b"\r\n" + CP932_TOOL + b"\r\n" + b'""\r\n' * 151)


if __name__ == "__main__":
    harness.main()
