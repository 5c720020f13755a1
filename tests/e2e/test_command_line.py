# SPDX-License-Identifier: MIT
"""The program's command line, run as a user runs it from a terminal: the
answers that need no display, the mistakes, a missing X server and a
Wayland session."""

import os
import shutil
import subprocess
import tempfile
import unittest

import harness


def listing(folder):
    """Every path under folder, for seeing that nothing was written."""
    found = set()
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            found.add(os.path.relpath(os.path.join(root, name), folder))
    return found


USAGE = "Usage: mendle-launch [--shortcut KEYS] [--help] [--version]"

class Answers(unittest.TestCase):
    """Runs without any X server."""

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="mendle-cli-")
        self.addCleanup(shutil.rmtree, self.home, True)
        self.folder = os.path.join(self.home, "app")
        shutil.copytree(harness.APP_DIR, self.folder, symlinks=True)
        self.program = os.path.join(self.folder, "mendle-launch")
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.home,
                    "XDG_CONFIG_HOME": os.path.join(self.home, ".config"), "LANG": "C.UTF-8"}

    def run_program(self, *arguments, env=None):
        return subprocess.run([self.program, *arguments], env=env or self.env, cwd=self.folder,
                              capture_output=True, text=True, timeout=20)

    def test_help_and_version_answer_without_a_display_or_a_file(self):
        before = listing(self.home)
        for arguments, first_line in ((["--help"], USAGE),
                                      (["-h"], USAGE),
                                      (["--version"], "mendle-launch "),
                                      (["-V"], "mendle-launch ")):
            with self.subTest(arguments=arguments):
                result = self.run_program(*arguments)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertTrue(result.stdout.startswith(first_line), result.stdout)
                self.assertEqual(result.stderr, "")
        version = self.run_program("--version").stdout.strip()
        self.assertRegex(version, r"^mendle-launch \d+\.\d+(\.\d+)*$")
        self.assertEqual(listing(self.home), before)

    def test_a_wrong_argument_is_a_usage_error(self):
        before = listing(self.home)
        for arguments, problem in ((["--frobnicate"], "unknown option '--frobnicate'"),
                                   (["--shortcut", "M"], "'M' is not a shortcut: give modifiers "
                                                         "and a key, as Ctrl+Alt+M"),
                                   (["--help", "-q"], "unknown option '-q'"),
                                   (["notes.txt"], "unexpected argument 'notes.txt'")):
            with self.subTest(arguments=arguments):
                result = self.run_program(*arguments)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, "")
                lines = result.stderr.splitlines()
                self.assertEqual(lines[0], "mendle-launch: " + problem)
                self.assertEqual(lines[1], USAGE)
        self.assertEqual(listing(self.home), before)

    def test_without_a_reachable_display_one_line_and_status_1(self):
        # A display number nobody serves: no socket, no lock file.
        free = next(n for n in range(5999, 5000, -1)
                    if not os.path.exists(f"/tmp/.X11-unix/X{n}")
                    and not os.path.exists(f"/tmp/.X{n}-lock"))
        cases = (("unset", {}, "DISPLAY is not set"),
                 ("unreachable", {"DISPLAY": f":{free}"}, f'":{free}"'),
                 ("wayland without XWayland", {"WAYLAND_DISPLAY": "wayland-mendle-none"},
                  "XWayland"))
        before = listing(self.home)
        for name, extra, words in cases:
            with self.subTest(name):
                result = self.run_program(env=dict(self.env, **extra))
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(result.stdout, "")
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertTrue(lines[0].startswith("mendle-launch: "), lines[0])
                self.assertIn(words, lines[0])
        self.assertEqual(listing(self.home), before)

    def test_a_platform_the_user_chose_is_kept(self):
        # Offscreen needs no display, so neither the display check nor the
        # switch to X11 may stand in its way.
        env = dict(self.env, QT_QPA_PLATFORM="offscreen", WAYLAND_DISPLAY="wayland-mendle-none",
                   XDG_RUNTIME_DIR=self.home)
        process = subprocess.Popen([self.program], env=env, cwd=self.folder,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.addCleanup(harness.stop, process)
        ralo = os.path.join(self.folder, "ralo.ini")
        # Running: it holds its folder's lock until the end.
        harness.wait_until(lambda: os.path.exists(os.path.join(self.folder, "mendle-launch.lock"))
                           or process.poll() is not None, 10, what="the program to run")
        if process.poll() is not None:
            self.fail(f"ended with {process.returncode}: {process.stdout.read()}")
        process.terminate()
        self.assertEqual(process.wait(20), 0)
        self.assertTrue(os.path.exists(ralo))
        self.assertNotIn(b"display", process.stdout.read())


class OnlyClient(unittest.TestCase):
    """An X server that resets when its last client leaves (Xvfb as
    xvfb-run starts it, a bare xinit session), with the program as its
    only client: the display check must not leave it clientless while Qt
    connects."""

    def start_server(self):
        read_end, write_end = os.pipe()
        server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                   "1024x768x24", "-nolisten", "tcp"], pass_fds=(write_end,),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  start_new_session=True)
        os.close(write_end)
        self.addCleanup(harness.stop, server)
        with os.fdopen(read_end, "rb") as reader:
            return ":" + reader.readline().decode().strip()

    def test_starts_as_the_first_client_of_a_server_that_resets(self):
        home = tempfile.mkdtemp(prefix="mendle-only-")
        self.addCleanup(shutil.rmtree, home, True)
        for run in range(6):
            with self.subTest(run=run):
                env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home,
                       "DISPLAY": self.start_server(), "XDG_RUNTIME_DIR": home,
                       "LANG": "C.UTF-8"}
                folder = os.path.join(home, f"app{run}")
                shutil.copytree(harness.APP_DIR, folder, symlinks=True)
                program = subprocess.Popen([os.path.join(folder, "mendle-launch")], env=env,
                                           cwd=folder, stdout=subprocess.PIPE,
                                           stderr=subprocess.STDOUT, start_new_session=True)
                self.addCleanup(harness.stop, program)
                # Nothing else may connect while it starts: only its lock
                # file, taken once Qt is connected, is watched.
                lock = os.path.join(folder, "mendle-launch.lock")
                harness.wait_until(lambda: os.path.exists(lock) or program.poll() is not None,
                                   10, what="the program to start")
                if program.poll() is not None:
                    self.fail(f"ended with {program.returncode}: {program.stdout.read()}")

                def bar():
                    found = subprocess.run(["xdotool", "search", "--pid", str(program.pid),
                                            "--name", "^Mendle Launch$"], env=env,
                                           capture_output=True, text=True, timeout=20)
                    return found.stdout.split()
                harness.wait_until(bar, 10, what="the bar")
                program.terminate()
                self.assertEqual(program.wait(20), 0)


class WaylandSession(harness.TestCase):
    def test_runs_through_xwayland_when_wayland_is_announced(self):
        # What a Wayland desktop puts into the environment; its compositor
        # socket does not exist here, so only the X11 way can work.
        app = self.launch(start=False)
        env = dict(self.session.env, WAYLAND_DISPLAY="wayland-mendle-none",
                   XDG_SESSION_TYPE="wayland", HOME=app._home)
        env.pop("QT_QPA_PLATFORM", None)
        output = open(os.path.join(self.artifacts_dir(), "program-output.txt"), "wb")
        self.addCleanup(output.close)
        app.process = self.session.start([os.path.join(app.folder, "mendle-launch")],
                                         env=env, cwd=app.folder, stdout=output,
                                         stderr=subprocess.STDOUT)
        app._output = output
        bar = app.wait_for_window(harness.BAR_NAME)
        self.assertEqual(self.session.geometry(bar)[2:], (960, 32))
        app.terminate()
        self.assertEqual(app.wait_exit(), 0)
        self.assertTrue(app.exists("ralo.ini"))
        # Qt was told to use X11 and tried no Wayland plugin first (it says
        # so when it does, whether that plugin is installed or not).
        output.flush()
        with open(output.name, "rb") as written:
            self.assertNotIn(b"wayland", written.read().lower())


if __name__ == "__main__":
    harness.main()
