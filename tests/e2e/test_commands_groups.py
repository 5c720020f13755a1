# SPDX-License-Identifier: MIT
"""The menu's group rows and its end row on a real X server: choosing
"グループ2" shows that group on the bar, the menu stays open, and
"終了" ends the program with its files written."""

import harness
from commands_steps import (BAR_PROBE, CACHE_ON, GROUP_COLOURS, bmp_pixel, choose, close_to,
                            group_files, menu_window, open_menu, wait_for_bar_colour)

SLOTS = b"".join(b'"/opt/tool%d"\r\n' % i if i in (0, 60, 120) else b'""\r\n'
                 for i in range(153))


class GroupRows(harness.TestCase):
    def test_choosing_group_2_shows_it_and_keeps_the_menu_open(self):
        app = self.launch(group_files())
        x = self.session
        menu = open_menu(x, app)
        wait_for_bar_colour(x, GROUP_COLOURS[0])
        self.screenshot("menu-before", crop=(0, 0, 400, 300))

        choose(x, 1)
        wait_for_bar_colour(x, GROUP_COLOURS[1])
        # No command closes the menu; the chosen row now reads
        # "グループ2表示中".
        self.assertEqual(menu_window(x, app), menu)
        self.screenshot("menu-after-group-2", crop=(0, 0, 400, 300))

        # Choosing the group shown again changes nothing; another row does.
        choose(x, 1)
        self.assertTrue(close_to(x.pixel(*BAR_PROBE), GROUP_COLOURS[1]))
        choose(x, 2)
        wait_for_bar_colour(x, GROUP_COLOURS[2])
        choose(x, 0)
        wait_for_bar_colour(x, GROUP_COLOURS[0])

    def test_the_end_row_writes_the_files_and_ends_the_program(self):
        files = group_files()
        files["setting.ini"] = SLOTS
        app = self.launch(files)
        x = self.session
        open_menu(x, app)
        choose(x, 2)
        wait_for_bar_colour(x, GROUP_COLOURS[2])

        choose(x, 7)
        self.assertEqual(app.wait_exit(), 0)
        self.assertEqual(app.read("setting.ini"), SLOTS)
        self.assertEqual(app.read("ralo.ini"), CACHE_ON)
        # With the cache on every group was drawn at start, and each image
        # is written back as it was shown.
        for g, colour in enumerate(GROUP_COLOURS):
            image = app.read(f"{g}.bmp")
            self.assertTrue(close_to(bmp_pixel(image, 500, 10), colour, 0), g)


if __name__ == "__main__":
    harness.main()
