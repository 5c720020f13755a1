# SPDX-License-Identifier: MIT
"""A shipped skin named in ralo.ini is applied at start-up: the message
window shows its banner with its title printed over it in white with a
black outline."""

import os
import zlib

import harness
import skin_pictures
from skins_steps import screen_rows

# Where the banner keeps calm for the title, outline included.
TITLE_AREA = (24, 14, 200, 31)


class SkinAtStartUp(harness.TestCase):
    def check_skin(self, skin_file, skinpath, banner_name):
        app = self.launch({"ralo.ini": f'"{skin_file}"\r\n8\r\n#FALSE#\r\n'.encode()})
        message = app.wait_for_window(harness.MESSAGE_NAME)
        x, y, width, height = self.session.geometry(message)
        self.assertEqual((width, height), (223, 45))
        banner = skin_pictures.skin_picture(app.folder, skinpath, banner_name)
        harness.wait_until(lambda: screen_rows(self.session, x, y, 1, 1)[0][0] == banner[0][0],
                           10, what="the banner on the message window")
        shown = screen_rows(self.session, x, y, width, height)
        self.screenshot(f"message-{skin_file}", crop=(x - 20, y - 10, width + 40, height + 20))

        # The banner, pixel for pixel, wherever the title does not reach.
        left, top, right, bottom = TITLE_AREA
        differing = [(col, row) for row in range(45) for col in range(223)
                     if not (left <= col <= right and top <= row <= bottom)
                     and shown[row][col] != banner[row][col]]
        self.assertEqual(differing, [])
        # The title: light letters with a dark outline over the calm area
        # (smoothed at their edges).
        changed = [shown[row][col] for row in range(top, bottom + 1)
                   for col in range(left, right + 1) if shown[row][col] != banner[row][col]]
        light = [p for p in changed if min(p) >= 200]
        dark = [p for p in changed if max(p) <= 80]
        self.assertGreater(len(changed), 60)
        self.assertGreater(len(light), 5)
        self.assertGreater(len(dark), 30)
        app.terminate()
        self.assertEqual(app.wait_exit(), 0)
        # The skin stays chosen for the next start.
        self.assertEqual(app.read("ralo.ini"), f'"{skin_file}"\r\n8\r\n#FALSE#\r\n'.encode())

    def test_sakura_in_the_skins_folder(self):
        self.check_skin("sakura.skin", "", "sakura_banner.bmp")

    def test_yozora_in_its_own_folder(self):
        self.check_skin("yozora.skin", "yozora/", "banner.bmp")

    def test_missing_skin_file_starts_with_the_built_in_look(self):
        app = self.launch({"ralo.ini": b'"gone.skin"\r\n8\r\n#FALSE#\r\n'})
        message = app.wait_for_window(harness.MESSAGE_NAME)
        self.assertEqual(self.session.geometry(message)[2:], (223, 45))
        self.assertTrue(app.running())
        app.terminate()
        self.assertEqual(app.wait_exit(), 0)
        self.assertEqual(app.read("ralo.ini"), b'"gone.skin"\r\n8\r\n#FALSE#\r\n')

    def test_broken_skin_and_pictures_do_not_stop_the_program(self):
        app = self.launch({"ralo.ini": b'"broken.skin"\r\n8\r\n#FALSE#\r\n'}, start=False)
        os.makedirs(os.path.join(app.folder, "skins"), exist_ok=True)
        app.write("skins/broken.skin",
                  b'"\xe3\x81\x93\xe3\x82\x8f\xe3\x82\x8c"\r\n"../"\r\n"huge.png"\r\n'
                  b'"cut.bmp"\r\n"noise.bmp"\r\n"setting.ini"\r\n')
        # A PNG header announcing 60000 x 60000 pixels, a .bmp cut short, and
        # random bytes under a picture's name.
        header = b"IHDR" + (60000).to_bytes(4, "big") * 2 + bytes.fromhex("0806000000")
        app.write("huge.png", bytes.fromhex("89504e470d0a1a0a0000000d") + header +
                  zlib.crc32(header).to_bytes(4, "big") + b"\0" * 64)
        good = open(os.path.join(app.folder, "skins", "sakura_banner.bmp"), "rb").read()
        app.write("cut.bmp", good[:len(good) // 3])
        app.write("noise.bmp", os.urandom(100000))
        app.start()
        message = app.wait_for_window(harness.MESSAGE_NAME)
        x, y, width, height = self.session.geometry(message)
        self.screenshot("message-broken-skin", crop=(x - 20, y - 10, width + 40, height + 20))
        self.assertTrue(app.running())
        app.terminate()
        self.assertEqual(app.wait_exit(), 0)
        output = open(os.path.join(self.artifacts_dir(), "program-output.txt"), "rb").read()
        self.assertIn(b"huge.png", output)


if __name__ == "__main__":
    harness.main()
