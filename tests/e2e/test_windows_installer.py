# SPDX-License-Identifier: MIT
"""The Windows downloads as a user gets them, made by cpack in the Windows
build: the portable ZIP holds the app folder as it runs, and the installer,
under Wine, installs silently for the user into
%LOCALAPPDATA%\\Programs\\Mendle Launch with a Start-menu entry; the program
starts from that entry, a dropped file registers, 終了 ends it, an update
over it keeps the user's files, and the silent uninstall removes the
program, its shortcuts and its registration while the user's files stay.
The boxes for a start at login and for removing the user's files too are
ticked through their command-line switches. Run by the Windows build's
tests only."""

import glob
import os
import shutil
import subprocess
import tempfile
import time
import unittest
import zipfile

import harness
import test_bar_interaction as bar_steps
from menu_steps import choose, open_menu

END_ROW = 7
SHORTCUT = "Mendle Launch.lnk"
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\MendleLaunch"
SHIPPED = {"mendle-launch.exe", "noroi.wav", "LICENSE.txt", "README.txt", "skins/sakura.skin",
           "skins/sakura_banner.bmp", "skins/yozora.skin", "skins/yozora/banner.bmp"}


def run(command, timeout=240, **kwargs):
    completed = subprocess.run(command, capture_output=True, timeout=timeout, **kwargs)
    if completed.returncode != 0:
        raise AssertionError(f"{command} failed ({completed.returncode}):\n"
                             f"{completed.stdout!r}\n{completed.stderr!r}")
    return completed.stdout


def make_package(generator, folder):
    run(["cpack", "-G", generator, "--config",
         os.path.join(harness.BUILD_DIR, "CPackConfig.cmake"), "-B", folder],
        cwd=harness.BUILD_DIR)
    [package] = glob.glob(os.path.join(folder, "mendle-launch-*-win64*." +
                                       ("zip" if generator == "ZIP" else "exe")))
    return package


def files_under(folder):
    found = set()
    for root, _, files in os.walk(folder):
        for name in files:
            found.add(os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/"))
    return found


class Process:
    """A Wine program the shell started, known by its process id alone."""

    def __init__(self, pid):
        self.pid = pid
        self.returncode = None

    def poll(self):
        try:
            os.kill(self.pid, 0)
            return None
        except ProcessLookupError:
            self.returncode = 0
            return 0


class StartedProgram:
    """The installed program as the steps see a running copy: found by its
    windows, since the shell, not the test, started it."""

    def __init__(self, session, pid, bar):
        self.session, self.process, self.bar = session, Process(pid), bar

    def window(self, name):
        for window in self.session.windows_of(self.process.pid):
            if self.session.name_of(window) == name and self.session.window_info(window)["mapped"]:
                return window
        return None


@unittest.skipUnless(harness.WINDOWS, "the Windows downloads")
class WindowsDownloads(harness.TestCase):
    drop_from_source = bar_steps.Drops.drop_from_source

    def setUp(self):
        super().setUp()
        self.work = tempfile.mkdtemp(prefix="mendle-installer-")
        self.addCleanup(shutil.rmtree, self.work, True)

    # Wine and its folders.

    def wine(self, *args, check=True, timeout=120):
        completed = subprocess.run([harness.WINE_RUN, *args], env=self.session.env,
                                   capture_output=True, timeout=timeout)
        if check and completed.returncode != 0:
            raise AssertionError(f"wine {args} failed ({completed.returncode}): "
                                 f"{completed.stderr!r}")
        return completed

    def unix_folder(self, variable):
        """A folder of the Wine user's, as a path of this machine."""
        windows = self.wine("cmd", "/c", f"echo %{variable}%").stdout.decode().strip()
        self.assertNotIn("%", windows)
        return self.wine("winepath", "-u", windows).stdout.decode().strip()

    def registered(self):
        return self.wine("reg", "query", UNINSTALL_KEY, check=False).returncode == 0

    def remove_earlier_install(self, folder, shortcuts):
        """What an earlier, failed run left in the tests' Wine prefix."""
        shutil.rmtree(folder, ignore_errors=True)
        for shortcut in shortcuts:
            if os.path.exists(shortcut):
                os.remove(shortcut)
        self.wine("reg", "delete", UNINSTALL_KEY, "/f", check=False)

    # The program, started as the user starts it.

    def program_windows(self):
        output = self.session.run(["xdotool", "search", "--name", f"^{harness.BAR_NAME}$"],
                                  check=False)
        return [int(line) for line in output.split()]

    def start_from_shortcut(self, shortcut):
        # The program inherits start's output, which must not be a pipe
        # the test waits to close.
        with open(os.path.join(self.artifacts_dir(), "program-output.txt"), "wb") as output:
            subprocess.run([harness.WINE_RUN, "start", "/unix", shortcut], env=self.session.env,
                           stdout=output, stderr=subprocess.STDOUT, timeout=60, check=True)

        def started():
            for window in self.program_windows():
                if self.session.window_info(window)["width"] > 1:
                    pid = self.session.run(["xprop", "-id", str(window), "_NET_WM_PID"],
                                           check=False).rsplit("=", 1)[-1].strip()
                    if pid.isdigit():
                        return StartedProgram(self.session, int(pid), window)
            return None

        return harness.wait_until(started, 30, what="the program started from its shortcut")

    def end_through_the_menu(self, program):
        open_menu(self.session, program)
        choose(self.session, END_ROW)
        harness.wait_until(lambda: program.process.poll() is not None, 20,
                           what="the program to end")

    # The cases.

    def test_the_zip_holds_the_app_folder_as_it_runs(self):
        package = make_package("ZIP", self.work)
        self.assertEqual(os.path.basename(package), f"mendle-launch-{self.version()}-win64.zip")
        with zipfile.ZipFile(package) as archive:
            names = {name for name in archive.namelist() if not name.endswith("/")}
            top = {name.split("/", 1)[0] for name in names}
            self.assertEqual(top, {f"mendle-launch-{self.version()}-win64"})
            inside = {name.split("/", 1)[1] for name in names}
            self.assertLessEqual(SHIPPED, inside)
            self.assertEqual(files_under(harness.APP_DIR) - inside, set(),
                             "every file of the app folder")
            folder = top.pop()
            licence = archive.read(f"{folder}/LICENSE.txt")
            readme = archive.read(f"{folder}/README.txt").decode("utf-8-sig")
        self.assertIn(b"MIT License\r\n", licence)
        self.assertIn(b"The Mendle Launch authors", licence)
        self.assertIn("画面の上端", readme)
        self.assertIn("auto-hiding launcher bar", readme)
        self.assertNotIn("\n", readme.replace("\r\n", ""))

    def version(self):
        with open(os.path.join(harness.BUILD_DIR, "CMakeCache.txt"), encoding="utf-8") as cache:
            for line in cache:
                if line.startswith("CMAKE_PROJECT_VERSION:"):
                    return line.strip().split("=", 1)[1]
        raise AssertionError("no project version in the build's cache")

    def installed_places(self):
        """The install folder, the Start-menu entry and the start at login,
        with nothing left of an earlier run."""
        folder = os.path.join(self.unix_folder("LOCALAPPDATA"), "Programs", "Mendle Launch")
        menu = os.path.join(self.unix_folder("APPDATA"), "Microsoft", "Windows", "Start Menu",
                            "Programs")
        shortcut = os.path.join(menu, SHORTCUT)
        # Wine names it StartUp; Windows' names are alike in any case.
        startup = [name for name in os.listdir(menu) if name.lower() == "startup"]
        at_login = os.path.join(menu, startup[0] if startup else "Startup", SHORTCUT)
        self.remove_earlier_install(folder, (shortcut, at_login))
        return folder, shortcut, at_login

    def uninstall(self, folder, *options):
        """The uninstaller runs from a copy of itself and returns at once."""
        self.wine(os.path.join(folder, "Uninstall.exe"), "/S", *options)
        harness.wait_until(lambda: not os.path.exists(os.path.join(folder, "Uninstall.exe")),
                           60, interval=0.2, what="the uninstaller to finish")
        harness.wait_until(lambda: not self.registered(), 20, interval=0.5,
                           what="the registration to go")

    def test_installer_installs_for_the_user_and_the_uninstaller_keeps_their_files(self):
        installer = make_package("NSIS", self.work)
        self.assertEqual(os.path.basename(installer),
                         f"mendle-launch-{self.version()}-win64-setup.exe")
        folder, shortcut, at_login = self.installed_places()

        # A silent install: the program, the Start-menu entry, no start at
        # login (which the user chooses), and the registration in the
        # user's own part of the registry.
        self.wine(installer, "/S", timeout=180)
        self.assertLessEqual(SHIPPED | {"Uninstall.exe"}, files_under(folder))
        self.assertTrue(os.path.isfile(shortcut))
        self.assertFalse(os.path.exists(at_login))
        self.assertTrue(self.registered())
        query = self.wine("reg", "query", UNINSTALL_KEY).stdout.decode("utf-8", "replace")
        self.assertIn("Mendle Launch", query)
        self.assertIn("Uninstall.exe", query)

        # Started from the Start menu, it keeps its files beside itself.
        dropped = os.path.join(self.work, "見積書 2024.txt")
        with open(dropped, "w") as out:
            out.write("x")
        self.session.move_pointer(300, bar_steps.BAR_Y)
        program = self.start_from_shortcut(shortcut)
        self.drop_from_source(bar_steps.slot_x(5), dropped)
        time.sleep(0.3)
        self.screenshot("installed-bar", crop=(0, 0, 1024, 80))
        self.end_through_the_menu(program)
        with open(os.path.join(folder, "setting.ini"), "rb") as slots:
            buttons = slots.read()
        lines = buttons.decode("cp932").split("\r\n")
        self.assertEqual(lines[5], '"' + harness.windows_path(dropped) + '"')
        self.assertTrue(os.path.isfile(os.path.join(folder, "ralo.ini")))

        # The user's own skin and a picture of theirs beside it.
        with open(os.path.join(folder, "skins", "mine.skin"), "w") as out:
            out.write("mine\r\n")
        with open(os.path.join(folder, "0.bmp"), "wb") as out:
            out.write(b"BM")
        kept = {"setting.ini", "ralo.ini", "skins/mine.skin", "0.bmp"}

        # Installing again, as an update does, leaves them as they are.
        self.wine(installer, "/S", timeout=180)
        self.assertLessEqual(kept, files_under(folder))
        with open(os.path.join(folder, "setting.ini"), "rb") as slots:
            self.assertEqual(slots.read(), buttons)

        self.uninstall(folder)
        left = files_under(folder)
        self.assertEqual(left & (SHIPPED | {"Uninstall.exe"}), set())
        self.assertLessEqual(kept, left)
        self.assertFalse(os.path.exists(shortcut))
        self.assertFalse(os.path.exists(at_login))

    def test_the_boxes_start_at_login_and_remove_the_users_files(self):
        installer = make_package("NSIS", self.work)
        folder, shortcut, at_login = self.installed_places()
        self.wine(installer, "/S", "/STARTATLOGIN", timeout=180)
        self.assertTrue(os.path.isfile(shortcut))
        self.assertTrue(os.path.isfile(at_login))
        with open(os.path.join(folder, "setting.ini"), "w") as out:
            out.write('""\r\n')
        self.uninstall(folder, "/REMOVEUSERFILES")
        self.assertFalse(os.path.exists(folder))
        self.assertFalse(os.path.exists(shortcut))
        self.assertFalse(os.path.exists(at_login))


if __name__ == "__main__":
    harness.main()
