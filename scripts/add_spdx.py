#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Gives every source file of the repository its SPDX licence line:

    scripts/add_spdx.py [--root DIR]           adds the line where it is missing
    scripts/add_spdx.py --check [--root DIR]   names the files without it, fails

Source files are the C++ files, the resource script, the Python, shell and
CMake files and the installer script; data (pictures, skins, XML, Markdown)
carries none. The line comes first in a file, after a "#!" line or a Python
encoding line, in the file's own comment syntax. A file that has it in its
first lines is left as it is, so running the script again changes nothing.
The files are git's (tracked and new, not ignored), or every file below the
root outside build folders where there is no git.
"""

import argparse
import fnmatch
import os
import subprocess
import sys

LICENCE = "SPDX-License-Identifier: MIT"
# (file name pattern, comment start): the first pattern that matches wins.
KINDS = (
    ("*.cpp", "//"), ("*.h", "//"), ("*.rc", "//"), ("*.h.in", "//"),
    ("*.py", "#"), ("*.sh", "#"), ("*.cmake", "#"), ("CMakeLists.txt", "#"),
    ("*.nsi", ";"), ("NSIS.template.in", ";"),
)
# Scripts without an extension: found by their "#!" line.
SCRIPT_COMMENT = "#"
LOOK_LINES = 3


def comment_for(path, first_line):
    name = os.path.basename(path)
    for pattern, comment in KINDS:
        if fnmatch.fnmatchcase(name, pattern):
            return comment
    if first_line.startswith("#!"):
        return SCRIPT_COMMENT
    return None


def candidate_files(root):
    try:
        listed = subprocess.run(
            ["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
            capture_output=True, check=True).stdout.decode("utf-8").split("\0")
        return sorted(os.path.join(root, name) for name in listed
                      if name and os.path.isfile(os.path.join(root, name)))
    except (OSError, subprocess.CalledProcessError):
        pass
    found = []
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if d != ".git" and not d.startswith("build")]
        found += [os.path.join(folder, name) for name in files]
    return sorted(found)


def read_text(path):
    try:
        with open(path, "rb") as source:
            data = source.read()
        return data.decode("utf-8")
    except (OSError, UnicodeDecodeError):
        return None


def has_line(text):
    return any(LICENCE in line for line in text.splitlines()[:LOOK_LINES])


def with_line(text, comment):
    """The text with the licence line put in its place."""
    newline = "\r\n" if "\r\n" in text.split("\n", 1)[0] + "\n" else "\n"
    lines = text.splitlines(keepends=True)
    at = 0
    if lines and lines[0].startswith("#!"):
        at = 1
    if comment == "#" and len(lines) > at and lines[at].startswith("#") and "coding" in lines[at]:
        at += 1
    if at and not lines[at - 1].endswith(("\n", "\r")):
        lines[at - 1] += newline
    lines.insert(at, f"{comment} {LICENCE}{newline}")
    return "".join(lines)


def source_files(root):
    """(path, text, comment) of every source file below root."""
    for path in candidate_files(root):
        text = read_text(path)
        if text is None:
            continue
        comment = comment_for(path, text.split("\n", 1)[0])
        if comment:
            yield path, text, comment


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="only name the files without it")
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(
        os.path.abspath(__file__))))
    args = parser.parse_args(argv)
    root = os.path.abspath(args.root)
    missing = []
    for path, text, comment in source_files(root):
        if has_line(text):
            continue
        missing.append(os.path.relpath(path, root))
        if not args.check:
            with open(path, "w", encoding="utf-8", newline="") as out:
                out.write(with_line(text, comment))
    if args.check:
        for name in missing:
            print(f"{name}: no '{LICENCE}' line at its top (scripts/add_spdx.py adds it)")
        return 1 if missing else 0
    for name in missing:
        print(f"added the licence line to {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
