# SPDX-License-Identifier: MIT
"""The Debian changelog made from CHANGELOG.md: its entries, their dates and
wrapping, and the mistakes that stop the build instead of a wrong file."""
import gzip
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging",
                      "make_debian_docs.py")
MAINTAINER = "Yuki Tanaka <yuki@example.org>"
CHANGES = """# Changelog

Some words about the file.

## 1.1 — 2027-03-01

- A point that is long enough to be wrapped at the Debian changelog's width of
  eighty columns, as every point is.
- 日本語の点。

## 1.0 - 2027-01-31

- First.
"""


class DebianChangelog(unittest.TestCase):
    def make(self, text, version="1.1"):
        folder = tempfile.mkdtemp(prefix="debian-docs-")
        self.addCleanup(subprocess.run, ["rm", "-rf", folder])
        source, out = os.path.join(folder, "CHANGELOG.md"), os.path.join(folder, "out.gz")
        with open(source, "w", encoding="utf-8") as changes:
            changes.write(text)
        made = subprocess.run([sys.executable, SCRIPT, "changelog", source, version, "1",
                               MAINTAINER, out], capture_output=True, text=True)
        if made.returncode != 0:
            return made, None
        with open(out, "rb") as packed:
            data = packed.read()
        return made, data

    def test_each_release_is_an_entry_newest_first(self):
        made, data = self.make(CHANGES)
        self.assertEqual(made.returncode, 0, made.stderr)
        text = gzip.decompress(data).decode("utf-8")
        self.assertEqual(text, """\
mendle-launch (1.1-1) unstable; urgency=medium

  * A point that is long enough to be wrapped at the Debian changelog's width
    of eighty columns, as every point is.
  * 日本語の点。

 -- Yuki Tanaka <yuki@example.org>  Mon, 01 Mar 2027 12:00:00 +0000

mendle-launch (1.0-1) unstable; urgency=medium

  * First.

 -- Yuki Tanaka <yuki@example.org>  Sun, 31 Jan 2027 12:00:00 +0000
""")
        # No time stamp or name inside, at the best level: the same bytes
        # from the same file.
        self.assertEqual(data[4:8], b"\0\0\0\0")
        self.assertEqual(data[8], 2)
        self.assertEqual(self.make(CHANGES)[1], data)

    def test_mistakes_stop_the_build(self):
        cases = {
            "newest release is not the build's": (CHANGES, "1.2"),
            "no release at all": ("# Changelog\n\n- A point.\n", "1.1"),
            "a release that says nothing": ("## 1.1 — 2027-03-01\n\n", "1.1"),
            "a date that is no date": ("## 1.1 — 2027-02-30\n\n- A.\n", "1.1"),
        }
        for what, (text, version) in cases.items():
            with self.subTest(what):
                made, data = self.make(text, version)
                self.assertNotEqual(made.returncode, 0)
                self.assertIsNone(data)
                self.assertIn("make_debian_docs:", made.stderr)


if __name__ == "__main__":
    unittest.main()
