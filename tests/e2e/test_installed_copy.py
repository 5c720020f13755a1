# SPDX-License-Identifier: MIT
"""An installed copy, made as a user makes one: `cmake --install` into a
prefix, and the Debian package from `cpack -G DEB` unpacked with `dpkg -x`
into a throwaway root. Each is checked as a desktop sees it (the menu
entry, the icon, the AppStream data, the package's dependencies) and then
started from its menu entry under Xvfb: the bar maps, the user quits from
the menu, and the settings are kept in the user's folder, never beside
the installed program."""

import configparser
import glob
import gzip
import os
import shlex
import shutil
import subprocess
import tempfile

import harness
import menu_steps
import skin_pictures
from skins_steps import screen_rows

QUIT_ROW = 7
INSTALLED_FILES = (
    "bin/mendle-launch",
    "share/mendle-launch/noroi.wav",
    "share/mendle-launch/skins/yozora.skin",
    "share/applications/mendle-launch.desktop",
    "share/icons/hicolor/scalable/apps/mendle-launch.svg",
    "share/icons/hicolor/48x48/apps/mendle-launch.png",
    "share/man/man1/mendle-launch.1.gz",
    "share/doc/mendle-launch/copyright",
    "share/doc/mendle-launch/changelog.Debian.gz",
    "share/doc/mendle-launch/changelog.gz",
    "share/metainfo/io.github.mendle_launch.MendleLaunch.metainfo.xml",
)


def run(command, **kwargs):
    completed = subprocess.run(command, capture_output=True, text=True, timeout=240, **kwargs)
    if completed.returncode != 0:
        raise AssertionError(f"{command} failed ({completed.returncode}):\n"
                             f"{completed.stdout}\n{completed.stderr}")
    return completed.stdout


def png_pixels(path, size):
    """The RGBA bytes of a PNG, through ImageMagick."""
    return subprocess.run(["convert", path, "-background", "none", "-resize", f"{size}x{size}",
                           "-depth", "8", "rgba:-"], capture_output=True, check=True,
                          timeout=60).stdout


def listing(folder):
    found = set()
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            found.add(os.path.relpath(os.path.join(root, name), folder))
    return found


class InstalledProgram:
    """The installed program as menu_steps and the harness see a running copy."""

    def __init__(self, session, process):
        self.session, self.process, self.bar = session, process, None

    def window(self, name):
        if self.process.poll() is not None:
            raise RuntimeError(f"the program ended with status {self.process.returncode}")
        for window in self.session.windows_of(self.process.pid):
            if self.session.name_of(window) == name and self.session.window_info(window)["mapped"]:
                return window
        return None


class InstalledCopy(harness.TestCase):
    def setUp(self):
        super().setUp()
        self.work = tempfile.mkdtemp(prefix="mendle-install-")
        self.addCleanup(shutil.rmtree, self.work, True)
        self.home = os.path.join(self.work, "home")
        os.makedirs(self.home)

    # The two ways of installing.

    def install_with_cmake(self):
        prefix = os.path.join(self.work, "prefix")
        run(["cmake", "--install", harness.BUILD_DIR, "--prefix", prefix])
        return prefix

    def install_from_package(self):
        packages = os.path.join(self.work, "packages")
        run(["cpack", "-G", "DEB", "--config", os.path.join(harness.BUILD_DIR, "CPackConfig.cmake"),
             "-B", packages], cwd=harness.BUILD_DIR)
        [deb] = glob.glob(os.path.join(packages, "mendle-launch_*.deb"))
        self.check_package_fields(deb)
        self.check_package_as_debian_checks_it(deb)
        root = os.path.join(self.work, "root")
        run(["dpkg", "-x", deb, root])
        return os.path.join(root, "usr")

    def check_package_fields(self, deb):
        fields = run(["dpkg-deb", "-f", deb, "Package", "Architecture", "Depends"])
        self.assertIn("Package: mendle-launch", fields)
        depends = [d.strip() for d in fields.split("Depends:", 1)[1].replace("\n ", " ").split(",")]
        names = {d.split(" ")[0] for d in depends}
        # Found by dpkg-shlibdeps from what the program links ...
        self.assertLessEqual({"libqt6core6", "libqt6gui6", "libqt6widgets6", "libxcb1", "libc6"},
                             names)
        # ... and what it loads or needs at run time without linking it.
        self.assertLessEqual({"libasound2", "libsndfile1", "qt6-qpa-plugins"}, names)
        self.assertIn("fonts-ipafont-gothic | fonts-noto-cjk", depends)
        # Every dependency is one this machine's package lists can satisfy.
        simulated = subprocess.run(["apt-get", "-s", "-o", "Debug::NoLocking=1", "install", deb],
                                   capture_output=True, text=True, timeout=120)
        self.assertEqual(simulated.returncode, 0, simulated.stdout + simulated.stderr)

    def check_package_as_debian_checks_it(self, deb):
        """Lintian with Debian's profile finds nothing to warn of, and the
        package carries what Debian asks of every package."""
        lint = subprocess.run(["lintian", "--profile", "debian", "--fail-on", "error,warning", deb],
                              capture_output=True, text=True, timeout=240)
        findings = [line for line in lint.stdout.splitlines() if line[:2] in ("E:", "W:")]
        self.assertEqual((lint.returncode, findings), (0, []), lint.stdout + lint.stderr)
        contents = run(["dpkg-deb", "-c", deb])
        for name in ("usr/share/doc/mendle-launch/copyright",
                     "usr/share/doc/mendle-launch/changelog.Debian.gz",
                     "usr/share/man/man1/mendle-launch.1.gz"):
            self.assertIn("./" + name, contents)
        self.assertNotIn("usr/share/man/man1/mendle-launch.1\n", contents)
        fields = run(["dpkg-deb", "-f", deb, "Version", "Maintainer"])
        version = fields.split("Version:", 1)[1].split()[0]
        maintainer = fields.split("Maintainer:", 1)[1].strip()
        self.assertRegex(version, r"^\d+\.\d+-\d+$")
        self.assertNotIn("@localhost", maintainer)
        # The changelog's newest entry is this package's version, signed by
        # the package's maintainer.
        root = os.path.join(self.work, "contents")
        run(["dpkg-deb", "-x", deb, root])
        with gzip.open(os.path.join(root, "usr/share/doc/mendle-launch/changelog.Debian.gz"),
                       "rt", encoding="utf-8") as changelog:
            entries = changelog.read()
        self.assertTrue(entries.startswith(f"mendle-launch ({version}) "), entries[:80])
        newest = entries.split("\n\nmendle-launch (", 1)[0]
        self.assertIn(f"\n -- {maintainer}  ", newest)
        with open(os.path.join(root, "usr/share/doc/mendle-launch/copyright"),
                  encoding="utf-8") as copyright_file:
            copyright_text = copyright_file.read()
        self.assertIn("License: Expat", copyright_text)
        self.assertIn(" THE SOFTWARE IS PROVIDED \"AS IS\"", copyright_text)

    # What the desktop reads.

    def check_desktop_files(self, prefix):
        for name in INSTALLED_FILES:
            self.assertTrue(os.path.isfile(os.path.join(prefix, name)), name)
        self.assertTrue(os.access(os.path.join(prefix, "bin/mendle-launch"), os.X_OK))
        entry_path = os.path.join(prefix, "share/applications/mendle-launch.desktop")
        run(["desktop-file-validate", entry_path])
        metainfo = os.path.join(prefix, INSTALLED_FILES[-1])
        # Only pedantic hints may stay (the identifier's capitals, which the
        # reverse-DNS name keeps).
        run(["appstreamcli", "validate", "--pedantic", "--strict", "--no-net", metainfo])

        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(entry_path, encoding="utf-8")
        desktop = entry["Desktop Entry"]
        # The icon it names is the one installed, in every size drawn.
        self.assertEqual(desktop["Icon"], "mendle-launch")
        for size in (16, 24, 32, 48, 64, 128, 256):
            picture = os.path.join(prefix, f"share/icons/hicolor/{size}x{size}/apps/mendle-launch.png")
            self.assertTrue(os.path.isfile(picture), size)
            # Compressed: an icon is mostly flat colour and clear background.
            if size >= 64:
                self.assertLess(os.path.getsize(picture), size * size, size)
        # The scalable icon and the 48-pixel one are one drawing.
        icons = os.path.join(prefix, "share/icons/hicolor")
        rendered = os.path.join(self.work, "svg-48.png")
        run(["rsvg-convert", "-w", "48", "-h", "48", "-o", rendered,
             os.path.join(icons, "scalable/apps/mendle-launch.svg")])
        vector, raster = png_pixels(rendered, 48), png_pixels(
            os.path.join(icons, "48x48/apps/mendle-launch.png"), 48)
        self.assertEqual(len(vector), len(raster))
        difference = sum(abs(a - b) for a, b in zip(vector, raster)) / len(vector)
        self.assertLess(difference, 6, "mean difference per channel")
        return shlex.split(desktop["Exec"])

    # Running it as the menu would.

    def start_from_menu_entry(self, prefix, command):
        env = dict(self.session.env, HOME=self.home,
                   PATH=os.path.join(prefix, "bin") + os.pathsep + os.environ.get("PATH", ""))
        env.pop("XDG_CONFIG_HOME", None)
        output = open(os.path.join(self.artifacts_dir(), "program-output.txt"), "ab")
        self.addCleanup(output.close)
        # A menu starts programs in the user's home folder.
        process = self.session.start(command, env=env, cwd=self.home, stdout=output,
                                     stderr=subprocess.STDOUT)
        self.addCleanup(harness.stop, process)
        program = InstalledProgram(self.session, process)
        program.bar = harness.wait_until(lambda: program.window(harness.BAR_NAME), 20,
                                         what="the installed copy's bar")
        return program

    def quit_from_menu(self, program):
        menu_steps.open_menu(self.session, program)
        menu_steps.choose(self.session, QUIT_ROW)
        self.assertEqual(program.process.wait(20), 0)

    def check_runs_and_keeps_settings(self, prefix, command):
        installed_before = listing(prefix)
        settings = os.path.join(self.home, ".config", "mendle-launch")

        # On the bar from the start, so that it stays down.
        self.session.move_pointer(300, 10)
        program = self.start_from_menu_entry(prefix, command)
        self.assertEqual(self.session.geometry(program.bar), (0, 0, 960, 32))
        self.screenshot("installed-bar", crop=(0, 0, 1024, 120))
        self.quit_from_menu(program)
        with open(os.path.join(settings, "ralo.ini"), "rb") as saved:
            self.assertEqual(saved.read(), b'""\r\n8\r\n#FALSE#\r\n')
        self.assertTrue(os.path.isfile(os.path.join(settings, "setting.ini")))
        self.assertEqual(os.stat(settings).st_mode & 0o777, 0o700)

        # A second run reads what the first kept: a skin from the installed
        # data and a slide speed the user chose.
        with open(os.path.join(settings, "ralo.ini"), "wb") as chosen:
            chosen.write(b'"yozora.skin"\r\n16\r\n#FALSE#\r\n')
        program = self.start_from_menu_entry(prefix, command)
        # The message window shows the night banner from the installed skins.
        message = harness.wait_until(lambda: program.window(harness.MESSAGE_NAME), 10,
                                     what="the message window")
        banner = skin_pictures.skin_picture(os.path.join(prefix, "share/mendle-launch"),
                                            "yozora/", "banner.bmp")
        x, y, _, _ = self.session.geometry(message)
        harness.wait_until(lambda: screen_rows(self.session, x, y, 1, 1)[0][0] == banner[0][0],
                           10, what="the installed skin's banner")
        self.screenshot("installed-skin", crop=(0, 0, 1024, 120))
        self.quit_from_menu(program)
        with open(os.path.join(settings, "ralo.ini"), "rb") as saved:
            self.assertEqual(saved.read(), b'"yozora.skin"\r\n16\r\n#FALSE#\r\n')

        # Nothing was written beside the installed program or its data.
        self.assertEqual(listing(prefix), installed_before)

    def test_cmake_install_gives_a_program_that_starts_and_keeps_settings(self):
        prefix = self.install_with_cmake()
        self.check_runs_and_keeps_settings(prefix, self.check_desktop_files(prefix))

    def test_debian_package_gives_a_program_that_starts_and_keeps_settings(self):
        prefix = self.install_from_package()
        self.check_runs_and_keeps_settings(prefix, self.check_desktop_files(prefix))


if __name__ == "__main__":
    harness.main()
