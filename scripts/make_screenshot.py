#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Takes the picture of the bar that software centres show
(packaging/screenshots/bar-menu.png): the built program
(build/app, or the folder given) on a private X server of 1024 x 576
pixels, with a few buttons registered, its bar down and its menu open on
the logo. Run it again after a change the bar or the menu shows, and look
at the picture before committing it.

    scripts/make_screenshot.py [APP_DIR]
"""

import os
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
if len(sys.argv) > 1:
    os.environ["MENDLE_APP_DIR"] = os.path.abspath(sys.argv[1])

import harness  # noqa: E402
import menu_steps  # noqa: E402

OUT = os.path.join(REPO, "packaging", "screenshots", "bar-menu.png")
WIDTH, HEIGHT = 1024, 576


def registered_files(folder):
    """Files of the kinds a user keeps on the bar: documents, pictures, a
    folder and programs."""
    names = ["メモ.txt", "見積書.pdf", "写真.png", "議事録.html", "notes.md", "予定.ics"]
    paths = []
    for name in names:
        path = os.path.join(folder, name)
        with open(path, "w", encoding="utf-8") as out:
            out.write("Mendle Launch\n")
        paths.append(path)
    pictures = os.path.join(folder, "ダウンロード")
    os.makedirs(pictures)
    paths.append(pictures)
    paths += [p for p in ("/usr/bin/python3", "/usr/bin/openbox") if os.path.exists(p)]
    return paths


def main():
    with tempfile.TemporaryDirectory(prefix="mendle-screenshot-") as work, \
            harness.XSession(WIDTH, HEIGHT) as session:
        # A plain desktop behind the bar rather than Xvfb's black.
        backdrop = os.path.join(work, "backdrop.png")
        subprocess.run(["convert", "-size", f"{WIDTH}x{HEIGHT}", "gradient:#5b7fa6-#23364d",
                        backdrop], check=True)
        session.run(["display", "-window", "root", backdrop], check=False)
        home = os.path.join(work, "home")
        os.makedirs(home)
        slots = dict(enumerate(registered_files(home)))
        values = [slots.get(s, "") for s in range(51)] + [""] * 102
        app = harness.Launcher(session, os.path.join(work, "output"),
                               {"setting.ini": "".join(f'"{v}"\r\n' for v in values)})
        with app:
            app.start(env={"HOME": home})
            menu_steps.open_menu(session, app)
            # The menu's first row lit, as under a hand about to choose it.
            x, y = menu_steps.row_point(0)
            session.move_pointer(x, y - 3)
            session.move_pointer(x, y)
            time.sleep(1.0)
            session.screenshot(OUT)
    print(OUT)


if __name__ == "__main__":
    main()
