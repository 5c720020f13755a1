# SPDX-License-Identifier: MIT
"""The licence-line script: where it puts the line in each kind of file,
that a second run changes nothing, and that the check names what lacks it."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "add_spdx.py")

BEFORE = {
    "src/a.cpp": "#include <a>\n",
    "src/a.h": "// Declares a.\n#pragma once\n",
    "src/res.rc": "1 ICON \"a.ico\"\r\n",
    "tool.py": "#!/usr/bin/env python3\n\"\"\"A tool.\"\"\"\n",
    "coded.py": "# -*- coding: utf-8 -*-\nx = 1\n",
    "setup.sh": "#!/usr/bin/env bash\nset -e\n",
    "run": "#!/bin/sh\necho hi\n",
    "CMakeLists.txt": "project(A)\n",
    "cmake/flags.cmake": "set(A 1)\n",
    "win/NSIS.template.in": "Name \"A\"\n",
    "src/version.h.in": "#define V \"@V@\"\n",
    "empty.cpp": "",
}
AFTER = {
    "src/a.cpp": "// SPDX-License-Identifier: MIT\n#include <a>\n",
    "src/a.h": "// SPDX-License-Identifier: MIT\n// Declares a.\n#pragma once\n",
    "src/res.rc": "// SPDX-License-Identifier: MIT\r\n1 ICON \"a.ico\"\r\n",
    "tool.py": "#!/usr/bin/env python3\n# SPDX-License-Identifier: MIT\n\"\"\"A tool.\"\"\"\n",
    "coded.py": "# -*- coding: utf-8 -*-\n# SPDX-License-Identifier: MIT\nx = 1\n",
    "setup.sh": "#!/usr/bin/env bash\n# SPDX-License-Identifier: MIT\nset -e\n",
    "run": "#!/bin/sh\n# SPDX-License-Identifier: MIT\necho hi\n",
    "CMakeLists.txt": "# SPDX-License-Identifier: MIT\nproject(A)\n",
    "cmake/flags.cmake": "# SPDX-License-Identifier: MIT\nset(A 1)\n",
    "win/NSIS.template.in": "; SPDX-License-Identifier: MIT\nName \"A\"\n",
    "src/version.h.in": "// SPDX-License-Identifier: MIT\n#define V \"@V@\"\n",
    "empty.cpp": "// SPDX-License-Identifier: MIT\n",
}
# Data, which carries no licence line.
DATA = {
    "README.md": "# A\n",
    "data/app.metainfo.xml": "<?xml version=\"1.0\"?>\n<component/>\n",
    "skins/a.skin": "a.bmp\r\n",
    "win/README.txt.in": "A @V@\n",
}


class AddSpdx(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="spdx-")
        self.addCleanup(subprocess.run, ["rm", "-rf", self.root])

    def write(self, files):
        for name, text in files.items():
            path = os.path.join(self.root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="") as out:
                out.write(text)

    def read(self, name):
        with open(os.path.join(self.root, name), encoding="utf-8", newline="") as source:
            return source.read()

    def script(self, *args):
        return subprocess.run([sys.executable, SCRIPT, "--root", self.root, *args],
                              capture_output=True, text=True)

    def test_puts_the_line_in_each_kind_of_file_and_a_second_run_changes_nothing(self):
        self.write(BEFORE)
        self.write(DATA)
        self.assertEqual(self.script().returncode, 0)
        for name, text in {**AFTER, **DATA}.items():
            self.assertEqual(self.read(name), text, name)
        again = self.script()
        self.assertEqual((again.returncode, again.stdout), (0, ""))
        for name, text in {**AFTER, **DATA}.items():
            self.assertEqual(self.read(name), text, name)

    def test_check_names_the_files_without_the_line_and_changes_nothing(self):
        self.write(AFTER)
        self.write(DATA)
        self.write({"src/new.cpp": "int a;\n", "tools/new.py": "print(1)\n"})
        checked = self.script("--check")
        self.assertEqual(checked.returncode, 1)
        named = sorted(line.split(":", 1)[0] for line in checked.stdout.splitlines())
        self.assertEqual(named, ["src/new.cpp", "tools/new.py"])
        self.assertEqual(self.read("src/new.cpp"), "int a;\n")

    def test_check_passes_when_every_source_file_has_it(self):
        self.write(AFTER)
        self.write(DATA)
        self.assertEqual(self.script("--check").returncode, 0)

    def test_a_line_further_down_does_not_count(self):
        self.write({"a.cpp": "int a;\nint b;\nint c;\n// SPDX-License-Identifier: MIT\n"})
        self.assertEqual(self.script("--check").returncode, 1)


if __name__ == "__main__":
    unittest.main()
