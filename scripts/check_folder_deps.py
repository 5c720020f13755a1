#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the folder picture of src/ over its #include lines.

Each folder may include only the folders below it:

    platform  <-  storage  <-  bar, menu, message, fortune, options  <-  autohide  <-  app

The window folders (bar, menu, message, fortune, options) do not include
one another, autohide sees the windows only through its host and so
includes none of them, and only app includes app/. "pictures/" (the built-in
pictures from assets/) sits beside platform. Run with --list to print the
folder dependencies as they are, with --src DIR to check another tree.
"""
import os
import re
import sys

BELOW = {
    "platform": {"platform"},
    "storage": {"platform", "pictures", "storage"},
}
WINDOWS = ["bar", "menu", "message", "fortune", "options"]
for window in WINDOWS:
    BELOW[window] = {"platform", "pictures", "storage", window}
BELOW["autohide"] = {"platform", "pictures", "storage", "autohide"}
BELOW["app"] = {"platform", "pictures", "storage", "autohide", "app", *WINDOWS}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')


def folder_includes(src):
    """{(folder, included folder): [files]} for every quoted include."""
    found = {}
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            folder = os.path.relpath(path, src).split(os.sep)[0]
            with open(path, encoding="utf-8") as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if m:
                        found.setdefault((folder, m.group(1)), []).append(
                            os.path.relpath(path, src))
    return found


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = os.path.join(here, "..", "src")
    if "--src" in sys.argv:
        src = sys.argv[sys.argv.index("--src") + 1]
    found = folder_includes(src)
    if "--list" in sys.argv:
        for (folder, target), files in sorted(found.items()):
            if folder != target:
                print(f"{folder} -> {target} ({len(set(files))} files)")
        return 0
    wrong = []
    for (folder, target), files in sorted(found.items()):
        allowed = BELOW.get(folder)
        if allowed is None:
            wrong.append(f"src/{folder}/ is a folder the picture does not know")
        elif target not in allowed:
            for f in sorted(set(files)):
                wrong.append(f"src/{f} includes {target}/, which {folder}/ may not see")
    for line in wrong:
        print(line, file=sys.stderr)
    if wrong:
        print("see CODING_STYLE.md for the folder picture", file=sys.stderr)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
