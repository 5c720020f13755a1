# SPDX-License-Identifier: MIT
"""check_catalogue.py fails on a text without its English form, on an
unmarked Japanese literal, on a lost %1 and on a stale entry, and passes a
complete catalogue."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "check_catalogue.py")
HEADER = ('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n'
          '"Content-Transfer-Encoding: 8bit\\n"\n\n')


class CheckCatalogue(unittest.TestCase):
    def run_check(self, source, catalogue):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "src"))
            with open(os.path.join(root, "src", "window.cpp"), "w", encoding="utf-8") as out:
                out.write(source)
            po = os.path.join(root, "en.po")
            with open(po, "w", encoding="utf-8") as out:
                out.write(HEADER + catalogue)
            return subprocess.run([sys.executable, SCRIPT, "--sources",
                                   os.path.join(root, "src"), "--catalogue", po],
                                  capture_output=True, text=True)

    SOURCE = ('// 注釈は文ではない\nvoid F() { Show(platform::Tr("閉じる")); '
              'Show(Tr("%1 個", n)); Face("ＭＳ Ｐゴシック"); }\n'
              'const char* kRows[] = {TR_NOOP("開く")};\n')
    COMPLETE = ('msgid "閉じる"\nmsgstr "Close"\n\nmsgid "%1 個"\nmsgstr "%1 items"\n\n'
                'msgid "開く"\nmsgstr "Open"\n')

    def test_a_complete_catalogue_passes(self):
        result = self.run_check(self.SOURCE, self.COMPLETE)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("all 3 texts", result.stdout)

    def test_each_fault_is_named(self):
        cases = [
            (self.SOURCE, self.COMPLETE.replace('msgid "開く"\nmsgstr "Open"\n', ""),
             'no English form of "開く"'),
            (self.SOURCE, self.COMPLETE.replace('"Close"', '""'), '"閉じる" is not translated'),
            (self.SOURCE, self.COMPLETE.replace('msgid "閉じる"', '#, fuzzy\nmsgid "閉じる"'),
             "marked fuzzy"),
            (self.SOURCE, self.COMPLETE.replace('"%1 items"', '"items"'), "does not keep the %1"),
            (self.SOURCE, self.COMPLETE + '\nmsgid "古い"\nmsgstr "Old"\n',
             'the catalogue has "古い"'),
            (self.SOURCE + 'void G() { Show("見えない"); }\n', self.COMPLETE,
             'window.cpp:4: "見えない" is not marked'),
        ]
        for source, catalogue, problem in cases:
            with self.subTest(problem=problem):
                result = self.run_check(source, catalogue)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(problem, result.stderr)


if __name__ == "__main__":
    unittest.main()
