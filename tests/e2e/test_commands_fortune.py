# SPDX-License-Identifier: MIT
"""Today's fortune on a real X server: the box with its scores and one
fortune, then the refusal, and the row's new label."""

import re

import harness
from commands_steps import (FORTUNE_FIRST_LINE, choose, close_message_box, open_menu,
                            read_message_box)

TITLE = "本日の運勢"
# Fortunes by their closing number with other than two lines.
LINES_OF = {5: 1, 10: 1, 2: 3, 6: 3, 12: 3, 18: 3, 22: 3}


class Fortune(harness.TestCase):
    def test_the_fortune_once_then_the_refusal(self):
        app = self.launch()
        x = self.session
        open_menu(x, app)
        choose(x, 6)

        box = app.wait_for_window(TITLE)
        bx, by, bw, bh = x.geometry(box)
        self.screenshot("fortune-box", crop=(max(bx - 10, 0), max(by - 30, 0), bw + 20, bh + 40))
        shown = read_message_box(x, box)
        self.assertEqual(shown["title"], TITLE)
        self.assertEqual(shown["buttons"], ["OK"])
        lines = shown["text"].split("\n")
        self.assertRegex(lines[0], FORTUNE_FIRST_LINE)
        self.assertEqual(lines[1], "")
        self.assertTrue(2 < len(lines) <= 5, lines)
        # The fortune ends with its number, 1..22, and has as many lines as
        # that entry has.
        number = int(re.search(r"(\d+)$", lines[-1]).group(1))
        self.assertTrue(1 <= number <= 22, lines)
        self.assertEqual(len(lines) - 2, LINES_OF.get(number, 2), lines)

        close_message_box(x, app, box)
        self.screenshot("menu-after-fortune", crop=(0, 0, 400, 300))

        choose(x, 6)
        box = app.wait_for_window(TITLE)
        refusal = read_message_box(x, box)
        self.assertEqual(refusal["text"], "本日の運勢は一日一回しか出来ません。")
        self.assertEqual(refusal["title"], TITLE)
        self.assertEqual(refusal["buttons"], ["OK"])
        bx, by, bw, bh = x.geometry(box)
        self.screenshot("refusal-box", crop=(max(bx - 10, 0), max(by - 30, 0), bw + 20, bh + 40))
        close_message_box(x, app, box)
        self.assertTrue(app.running())


if __name__ == "__main__":
    harness.main()
