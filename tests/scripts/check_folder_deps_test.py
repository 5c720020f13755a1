# SPDX-License-Identifier: MIT
"""The folder check itself: it passes the picture and names what breaks it."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "check_folder_deps.py")


def check(files):
    with tempfile.TemporaryDirectory() as src:
        for name, text in files.items():
            os.makedirs(os.path.join(src, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(src, name), "w", encoding="utf-8") as f:
                f.write(text)
        return subprocess.run([sys.executable, SCRIPT, "--src", src], capture_output=True,
                              text=True)


class FolderCheck(unittest.TestCase):
    def test_includes_down_the_picture_pass(self):
        result = check({
            "platform/a.h": '#include "platform/b.h"\n',
            "storage/s.cpp": '#include "platform/a.h"\n',
            "bar/f.cpp": '#include "storage/s.h"\n#include "pictures/p.h"\n',
            "autohide/p.cpp": '#include "storage/s.h"\n#include "autohide/h.h"\n',
            "app/l.cpp": '#include "autohide/p.h"\n#include "app/l.h"\n#include <vector>\n',
        })
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_each_kind_of_wrong_include_is_named(self):
        cases = {
            "bar/f.cpp": '#include "menu/m.h"\n',       # window to window
            "menu/m.cpp": '  #  include "app/l.h"\n',   # a window to app
            "storage/s.cpp": '#include "bar/f.h"\n',    # data to a window
            "platform/a.cpp": '#include "storage/s.h"\n',
            "autohide/p.cpp": '#include "app/l.h"\n',
            "autohide/q.cpp": '#include "bar/f.h"\n',   # the windows only through its host
            "newfolder/x.cpp": '#include "platform/a.h"\n',
        }
        for name, text in cases.items():
            with self.subTest(name=name):
                result = check({name: text})
                self.assertEqual(result.returncode, 1)
                self.assertIn(name.split("/")[0], result.stderr)


if __name__ == "__main__":
    unittest.main()
