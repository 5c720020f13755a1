# SPDX-License-Identifier: MIT
"""The program's folder on a read-only medium: the settings live in the
user's folder, seeded from the program's, and nothing is lost. The folder
is made read-only by a private mount namespace (root writes through mode
bits); where the system allows none, the case is skipped."""

import os
import shutil
import subprocess
import unittest

import harness

SLOTS = b'"/usr/bin/xterm"\r\n"C:\\\x83\x63\x81\x5b\x83\x8b\\a.exe"\r\n'
# As a save writes them back: all 153 values.
WHOLE_SLOTS = SLOTS + b'""\r\n' * 151


def read_only_mounts_work():
    if not shutil.which("unshare"):
        return False
    probe = subprocess.run(["unshare", "-rm", "sh", "-c",
                            "mount --bind / /mnt 2>/dev/null || mount -t tmpfs none /mnt"],
                           capture_output=True)
    return probe.returncode == 0


@unittest.skipUnless(read_only_mounts_work(), "no private mount namespace on this system")
class ReadOnlyFolder(harness.TestCase):
    def start_read_only(self, app, home):
        folder = app.folder
        script = (f'mount --bind "{folder}" "{folder}" && '
                  f'mount -o remount,bind,ro "{folder}" && exec "{folder}/mendle-launch"')
        env = dict(self.session.env, HOME=home)
        env.pop("XDG_CONFIG_HOME", None)
        output = open(os.path.join(self.artifacts_dir(), "program-output.txt"), "wb")
        self.addCleanup(output.close)
        process = self.session.start(["unshare", "-rm", "sh", "-c", script], cwd=folder, env=env,
                                     stdout=output, stderr=subprocess.STDOUT)
        self.addCleanup(harness.stop, process)
        app.process = process
        app._output = output
        app.bar = app.wait_for_window(harness.BAR_NAME)
        return process

    def test_settings_move_to_the_users_folder_and_survive(self):
        app = self.launch({"setting.ini": SLOTS}, start=False)
        home = os.path.join(os.path.dirname(app.folder), "home")
        os.makedirs(home)
        own = os.path.join(home, ".config", "mendle-launch")

        process = self.start_read_only(app, home)
        self.screenshot("read-only-start")
        # Seeded at the start from what the program's folder holds.
        with open(os.path.join(own, "setting.ini"), "rb") as seeded:
            self.assertEqual(seeded.read(), SLOTS)
        process.terminate()
        self.assertEqual(process.wait(20), 0)

        with open(os.path.join(own, "setting.ini"), "rb") as kept:
            self.assertEqual(kept.read(), WHOLE_SLOTS)
        with open(os.path.join(own, "ralo.ini"), "rb") as written:
            self.assertEqual(written.read(), b'""\r\n8\r\n#FALSE#\r\n')
        self.assertEqual(app.read("setting.ini"), SLOTS)
        self.assertFalse(app.exists("ralo.ini"))
        with open(os.path.join(self.artifacts_dir(), "program-output.txt"), "rb") as said:
            self.assertIn(b"Read-only file system", said.read())


if __name__ == "__main__":
    harness.main()
