# SPDX-License-Identifier: MIT
"""File names in every script on a real X server: the hint in the message
window and the slot's tip show each name of the table, shaped and in its
order, emoji in colour, with the faces the setup script installs (a
fontconfig configuration of the test's own). The screenshots stay in the
artifacts folder beside pango-view's drawing of the same names, when
pango-view is there, to compare by eye."""

import os
import shutil
import subprocess
import tempfile
import time

import harness

NAMES = [
    "مرحبا.txt", "שלום.txt", "क्षत्रिय.txt", "नमस्ते", "ที่นี่.txt", "Cafe\u0301.txt",
    "𠮷野家.txt", "😀.txt", "👩\u200d💻.txt", "ｶﾀｶﾅ カタカナ.txt",
]
EMOJI = {7, 8}

# Symbola has the emoji in outlines: the colour face must still win over it,
# on Linux and in the Windows build under Wine.
FACE_FOLDERS = ["/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto",
                "/usr/share/fonts/opentype/ipafont-gothic",
                "/usr/share/fonts/truetype/ancient-scripts"]


def font_config(folder):
    conf = os.path.join(folder, "fonts.conf")
    dirs = "".join(f"<dir>{d}</dir>" for d in FACE_FOLDERS)
    with open(conf, "w") as out:
        out.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n'
                  f'<fontconfig>{dirs}<cachedir>/var/cache/fontconfig</cachedir>'
                  f'<cachedir>{os.path.join(folder, "cache")}</cachedir>'
                  '<alias><family>sans-serif</family><prefer><family>Noto Sans</family>'
                  '</prefer></alias></fontconfig>\n')
    return conf


def slot_file(slots):
    values = [slots.get(s, "") for s in range(51)] + [""] * 102
    return "".join(f'"{value}"\r\n' for value in values).encode()


def colours(path):
    """How many pixels of a PNG are of a clear colour, not a grey."""
    output = subprocess.run(["convert", path, "-depth", "8", "txt:-"], check=True,
                            capture_output=True, text=True).stdout
    count = 0
    for line in output.splitlines()[1:]:
        start = line.find("(")
        r, g, b = (int(float(v)) for v in line[start + 1:line.find(")")].split(",")[:3])
        count += 1 if max(r, g, b) - min(r, g, b) > 60 else 0
    return count


def read(path):
    with open(path, "rb") as f:
        return f.read()


class EveryScript(harness.TestCase):
    def tip(self, app, message):
        """The slot's tip: a small window of the program's own, shown beside
        the bar and the message window (Qt's is of the tool tip type; Wine
        shows the common control's as an override-redirect dialog)."""
        for window in self.session.windows_of(app.process.pid):
            info = self.session.window_info(window)
            if (window not in (app.bar, message) and info["mapped"] and info["height"] < 60
                    and info["width"] > 8 and info["y"] > 0):
                return info
        return None

    def test_the_hint_and_the_tip_show_each_name(self):
        folder = self.artifacts_dir()
        conf = font_config(folder)
        # A short folder, so that the whole path fits in the tip.
        work = tempfile.mkdtemp(prefix="n", dir="/tmp")
        self.addCleanup(shutil.rmtree, work, ignore_errors=True)
        slots = {}
        for number, name in enumerate(NAMES):
            path = os.path.join(work, name)
            with open(path, "w") as out:
                out.write("x")
            slots[number] = path
        x = self.session
        empty_x = 64 + 32 * 20 + 16  # an empty slot: no tip, the hint of an empty slot
        x.move_pointer(empty_x, 10)  # on the bar from the start: it stays down
        app = self.launch({"setting.ini": slot_file(slots)}, start=False)
        app.start(env={"FONTCONFIG_FILE": conf})
        message = app.wait_for_window(harness.MESSAGE_NAME)
        harness.wait_until(lambda: x.geometry(message) == (512, 32, 223, 45), 5,
                           what="the message window under the bar")
        hint_crop = (512, 32, 223, 45)
        x.move_pointer(empty_x + 2, 16)
        time.sleep(0.3)
        empty = read(self.screenshot("hint-empty", crop=hint_crop))
        hints = []
        for number, name in enumerate(NAMES):
            px = 64 + 32 * number + 16
            x.move_pointer(px, 16)
            shot = f"hint-{number}"
            harness.wait_until(lambda: read(self.screenshot(shot, crop=hint_crop)) != empty, 5,
                               what=f"the hint for {name}")
            time.sleep(0.1)
            hints.append(read(self.screenshot(shot, crop=hint_crop)))
            x.move_pointer(px + 2, 17)  # a rest after a move brings the tip
            tip = harness.wait_until(lambda: self.tip(app, message), 5, what=f"the tip of {name}")
            # The name is at the tip's right end, after its folder.
            width = min(tip["width"], 260)
            shown = self.screenshot(f"tip-{number}", crop=(tip["x"] + tip["width"] - width,
                                                           tip["y"], width, tip["height"]))
            if number in EMOJI:
                self.assertGreater(colours(os.path.join(folder, shot + ".png")), 10, name)
                self.assertGreater(colours(shown), 10, name)
            x.move_pointer(empty_x, 16)
            harness.wait_until(lambda: not self.tip(app, message), 5, what="the tip to go")
            harness.wait_until(lambda: read(self.screenshot("hint-now", crop=hint_crop)) == empty,
                               5, what="the hint of the empty slot")
        # Each name reads differently: none fell back to the same boxes.
        self.assertEqual(len(set(hints)), len(hints))
        if shutil.which("pango-view"):
            for number, name in enumerate(NAMES):
                subprocess.run(["pango-view", "-q", "--font=Noto Sans 9", "--dpi=96",
                                f"--output={os.path.join(folder, f'pango-{number}.png')}",
                                f"--text={name}"],
                               env=dict(os.environ, FONTCONFIG_FILE=conf), check=False)


if __name__ == "__main__":
    harness.main()
