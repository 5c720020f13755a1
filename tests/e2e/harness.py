# SPDX-License-Identifier: MIT
"""End-to-end harness: the real program on a private X server.

`XSession` starts Xvfb on a display number the server picks itself and
openbox on it. `Launcher` copies the built app folder (MENDLE_APP_DIR) to a
fresh temporary folder, optionally writes ralo.ini and setting.ini there,
starts the program with DISPLAY set and waits for its bar to be mapped. It
then drives and inspects it as a user and a desktop would: pointer moves
through XTest (`xte`, real motion events), clicks, keys and drags with
xdotool, window geometry and states from xwininfo and xprop, screenshots
with ImageMagick's `import`, signals, a window manager's close request, and
the files left behind. Everything started is ended and removed again, also
when a test fails; screenshots and the program's output stay in the
artifacts folder ($MENDLE_E2E_ARTIFACTS, or build/e2e-artifacts).

Standard library only.
"""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xclient  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
BUILD_DIR = os.environ.get("MENDLE_BUILD_DIR", os.path.join(REPO, "build"))
APP_DIR = os.environ.get("MENDLE_APP_DIR", os.path.join(BUILD_DIR, "app"))
ARTIFACTS = os.environ.get("MENDLE_E2E_ARTIFACTS", os.path.join(BUILD_DIR, "e2e-artifacts"))

BAR_NAME = "Mendle Launch"
MESSAGE_NAME = "mendle Launch"

# The Windows build runs the same steps: its program under Wine (through the
# build's wine-run, in a prefix of the end-to-end tests' own), on the same
# X server and window manager.
WINDOWS = os.environ.get("MENDLE_E2E_PLATFORM") == "windows"
PROGRAM = "mendle-launch.exe" if WINDOWS else "mendle-launch"
WINE_RUN = os.environ.get("MENDLE_WINE_RUN", os.path.join(BUILD_DIR, "wine-run"))
WINEPREFIX = os.environ.get("MENDLE_E2E_WINEPREFIX", os.path.join(BUILD_DIR, "wine-e2e"))
TOOLS_DIR = os.environ.get("MENDLE_E2E_TOOLS_DIR", os.path.join(BUILD_DIR, "tests"))


# A Japanese locale, which scripts/setup.sh makes in a folder of the
# project's own (a fresh Debian has none): under it Wine's ANSI code page is
# 932, as on a Japanese Windows.
JAPANESE_LOCALE_DIR = os.environ.get("MENDLE_LOCALE_DIR", os.path.join(REPO, ".locale"))
JAPANESE_LOCALE = {"LOCPATH": JAPANESE_LOCALE_DIR, "LANG": "ja_JP.UTF-8", "LC_ALL": "ja_JP.UTF-8"}


def japanese_locale():
    """The environment of a program run in the Japanese locale."""
    if not os.path.isdir(os.path.join(JAPANESE_LOCALE_DIR, "ja_JP.UTF-8")):
        raise RuntimeError(f"no Japanese locale in {JAPANESE_LOCALE_DIR}: run scripts/setup.sh")
    return dict(JAPANESE_LOCALE)


def not_on_windows(reason):
    """Marks a case that cannot hold for the Windows build under Wine."""
    return unittest.skipIf(WINDOWS, f"not under Wine: {reason}")


def windows_path(path):
    """A path of this machine as the Windows program sees it (Wine's Z:)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def tool_path(name):
    """A helper program of tests/e2e/tools, as the build made it."""
    for candidate in (os.path.join(TOOLS_DIR, name), os.path.join(BUILD_DIR, name)):
        if os.access(candidate, os.X_OK):
            return candidate
    raise FileNotFoundError(f"{name} is not built (looked in {TOOLS_DIR})")


def end_wine_session():
    """Ends every Wine process of the tests' prefix: its desktop belongs to
    one X server and must not outlive it."""
    if WINDOWS:
        subprocess.run(["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=WINEPREFIX),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)


_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1


def _die_with_harness():
    """Runs in each child before exec: a killed harness leaves nothing behind."""
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def wait_until(condition, timeout, interval=0.02, what="condition"):
    """Polls condition() until it gives something true; returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise TimeoutError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


class XSession:
    """Xvfb with openbox on a free display."""

    def __init__(self, width=1024, height=768, window_manager=True):
        self.width, self.height = width, height
        self._processes = []
        self._runtime = tempfile.mkdtemp(prefix="mendle-e2e-run-")
        end_wine_session()
        try:
            self._start_server()
            if window_manager:
                self._start_window_manager()
        except BaseException:
            self.close()
            raise

    def _start_server(self):
        read_end, write_end = os.pipe()
        try:
            server = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 f"{self.width}x{self.height}x24", "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                start_new_session=True, preexec_fn=_die_with_harness)
        finally:
            os.close(write_end)
        self._processes.append(server)
        number = b""
        with os.fdopen(read_end, "rb") as reader:
            # The server writes its display number once it accepts clients.
            while not number.endswith(b"\n"):
                chunk = reader.read(1)
                if not chunk:
                    raise RuntimeError("Xvfb ended before it took a display")
                number += chunk
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display, XDG_RUNTIME_DIR=self._runtime)
        # The default texts whatever the machine's locale; a case that wants
        # another language says so.
        for name in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            self.env.pop(name, None)
        self.env["LANG"] = "C.UTF-8"
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("QT_QPA_PLATFORM", None)
        if WINDOWS:
            self.env.update(MENDLE_WINE_DISPLAY=self.display, MENDLE_WINEPREFIX=WINEPREFIX)

    def _start_window_manager(self):
        manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   start_new_session=True, preexec_fn=_die_with_harness)
        self._processes.append(manager)
        # Managed once it announces itself on the root window.
        wait_until(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False), 10,
            what="openbox to manage the screen")

    def run(self, command, check=True, timeout=20):
        completed = subprocess.run(command, env=self.env, capture_output=True, text=True,
                                   timeout=timeout)
        if check and completed.returncode != 0:
            raise RuntimeError(f"{command} failed: {completed.stderr.strip()}")
        return completed.stdout

    def start(self, command, **kwargs):
        """A program of the test on this display; ended by close()."""
        process = subprocess.Popen(command, env=kwargs.pop("env", self.env),
                                   start_new_session=True, preexec_fn=_die_with_harness,
                                   **kwargs)
        self._processes.append(process)
        return process

    def close(self):
        end_wine_session()
        for process in reversed(self._processes):
            stop(process)
        self._processes.clear()
        shutil.rmtree(self._runtime, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # Looking at windows.

    def windows_of(self, pid):
        output = self.run(["xdotool", "search", "--pid", str(pid)], check=False)
        return [int(line) for line in output.split()]

    def name_of(self, window):
        output = self.run(["xprop", "-id", str(window), "WM_NAME"], check=False)
        match = re.search(r'= "(.*)"\s*$', output)
        return match.group(1) if match else None

    def window_info(self, window):
        output = self.run(["xwininfo", "-id", str(window)], check=False)
        info = {}
        for key, label in (("x", "Absolute upper-left X"), ("y", "Absolute upper-left Y"),
                           ("width", "Width"), ("height", "Height")):
            match = re.search(rf"^\s*{label}:\s+(-?\d+)", output, re.M)
            info[key] = int(match.group(1)) if match else None
        match = re.search(r"Map State:\s+(\w+)", output)
        info["mapped"] = bool(match) and match.group(1) == "IsViewable"
        match = re.search(r"Override Redirect State:\s+(\w+)", output)
        info["override_redirect"] = bool(match) and match.group(1) == "yes"
        return info

    def geometry(self, window):
        info = self.window_info(window)
        return info["x"], info["y"], info["width"], info["height"]

    def net_wm_state(self, window):
        output = self.run(["xprop", "-id", str(window), "_NET_WM_STATE"], check=False)
        return set(re.findall(r"_NET_WM_STATE_\w+", output))

    def stacking(self):
        """Top-level windows from the topmost down (with their frames' children)."""
        output = self.run(["xwininfo", "-root", "-children"])
        return [int(match, 16) for match in re.findall(r"^\s+(0x[0-9a-f]+)", output, re.M)]

    def top_level_of(self, window):
        """The child of the root window that holds window (a frame, or itself)."""
        for _ in range(32):
            output = self.run(["xwininfo", "-id", str(window), "-tree"], check=False)
            match = re.search(r"Parent window id: (0x[0-9a-f]+)(.*)$", output, re.M)
            if not match or "(the root window)" in match.group(2):
                return window
            window = int(match.group(1), 16)
        return window

    def is_above(self, upper, lower):
        order = self.stacking()
        return order.index(self.top_level_of(upper)) < order.index(self.top_level_of(lower))

    def focused_window(self):
        output = self.run(["xdotool", "getwindowfocus"], check=False).strip()
        return int(output) if output.isdigit() else None

    # Driving as a user does.

    def move_pointer(self, x, y):
        # XTest motion, as a real mouse makes it (xdotool would warp).
        self.run(["xte", f"mousemove {x} {y}"])

    def pointer(self):
        output = self.run(["xdotool", "getmouselocation"])
        return int(re.search(r"x:(-?\d+)", output).group(1)), int(
            re.search(r"y:(-?\d+)", output).group(1))

    def click(self, button=1):
        self.run(["xdotool", "click", str(button)])

    def drag(self, start, end, button=1, steps=8):
        self.move_pointer(*start)
        self.run(["xdotool", "mousedown", str(button)])
        for step in range(1, steps + 1):
            self.move_pointer(start[0] + (end[0] - start[0]) * step // steps,
                              start[1] + (end[1] - start[1]) * step // steps)
            time.sleep(0.01)
        self.run(["xdotool", "mouseup", str(button)])

    def key(self, *keys):
        self.run(["xdotool", "key", *keys])

    def type_text(self, text):
        self.run(["xdotool", "type", "--delay", "20", text])

    def screenshot(self, path, crop=None):
        """The whole screen (or x, y, w, h of it) as a PNG."""
        os.makedirs(os.path.dirname(path), exist_ok=True)
        command = ["import", "-window", "root"]
        if crop:
            x, y, w, h = crop
            command += ["-crop", f"{w}x{h}+{x}+{y}", "+repage"]
        self.run(command + [path])
        return path

    def pixel(self, x, y):
        """The colour at a screen pixel, as (r, g, b)."""
        output = self.run(["import", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", "8",
                           "txt:-"])
        match = re.search(r"\((\d+),(\d+),(\d+)", output.splitlines()[-1])
        return tuple(int(v) for v in match.groups())

    def send_delete_window(self, window):
        with xclient.Connection(self.display) as connection:
            connection.send_delete_window(window)

    def request_close(self, window):
        with xclient.Connection(self.display) as connection:
            connection.request_close(window)


def stop(process, timeout=5):
    """Ends a process we started, and its session, gently and then surely."""
    if process.poll() is not None:
        return
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            return
        try:
            process.wait(timeout)
            return
        except subprocess.TimeoutExpired:
            continue


class Launcher:
    """The program started from a fresh copy of the app folder."""

    def __init__(self, session, artifacts, files=None, folder_name="app"):
        self.session = session
        self.artifacts = artifacts
        os.makedirs(artifacts, exist_ok=True)
        self._home = tempfile.mkdtemp(prefix="mendle-e2e-")
        self.folder = os.path.join(self._home, folder_name)
        shutil.copytree(APP_DIR, self.folder, symlinks=True)
        for name, content in (files or {}).items():
            self.write(name, content)
        self.process = None
        self.bar = None

    def write(self, name, content):
        if isinstance(content, str):
            content = content.encode()
        with open(os.path.join(self.folder, name), "wb") as out:
            out.write(content)

    def read(self, name):
        with open(os.path.join(self.folder, name), "rb") as source:
            return source.read()

    def exists(self, name):
        return os.path.exists(os.path.join(self.folder, name))

    def start(self, timeout=20, env=None, args=()):
        """Starts the program with args; env adds to the session's environment."""
        name = "program-output.txt"
        for number in range(2, 1000):
            if not os.path.exists(os.path.join(self.artifacts, name)):
                break
            name = f"program-output-{number}.txt"
        self._output = open(os.path.join(self.artifacts, name), "wb")
        program = os.path.join(self.folder, PROGRAM)
        self.process = self.session.start(
            ([WINE_RUN, program] if WINDOWS else [program]) + list(args), cwd=self.folder,
            env=dict(self.session.env, **(env or {})), stdout=self._output,
            stderr=subprocess.STDOUT)
        if WINDOWS:
            # Wine unmaps a window wholly above the screen, as the bar is
            # while up: the program is ready once its message window shows.
            self.wait_for_window(MESSAGE_NAME, timeout)
            self.bar = wait_until(self._bar_under_wine, timeout, what="the bar window")
        else:
            self.bar = self.wait_for_window(BAR_NAME, timeout)
        return self

    def _bar_under_wine(self):
        for window in self.session.windows_of(self.process.pid):
            if (self.session.name_of(window) == BAR_NAME and
                    self.session.window_info(window)["width"] > 1):
                return window
        return None

    def window(self, name):
        """The mapped window of the program with exactly this name, or None."""
        if self.process.poll() is not None:
            raise RuntimeError(f"the program ended with status {self.process.returncode}")
        for window in self.session.windows_of(self.process.pid):
            if self.session.name_of(window) == name and self.session.window_info(window)["mapped"]:
                return window
        return None

    def wait_for_window(self, name, timeout=20):
        return wait_until(lambda: self.window(name), timeout, what=f"window '{name}'")

    def terminate(self, sig=signal.SIGTERM):
        os.kill(self.process.pid, sig)

    def wait_exit(self, timeout=20):
        return self.process.wait(timeout)

    def running(self):
        return self.process is not None and self.process.poll() is None

    def close(self):
        if self.process is not None:
            stop(self.process)
            self._output.close()
        shutil.rmtree(self._home, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class TestCase(unittest.TestCase):
    """A test class with one X session; each test gets its own program."""

    session = None

    @classmethod
    def setUpClass(cls):
        cls.session = XSession()

    @classmethod
    def tearDownClass(cls):
        if cls.session:
            cls.session.close()

    def setUp(self):
        # What an earlier run of this test left is replaced.
        shutil.rmtree(self.artifacts_dir(), ignore_errors=True)

    def artifacts_dir(self):
        folder = os.path.join(ARTIFACTS, self.id().split(".", 1)[-1])
        os.makedirs(folder, exist_ok=True)
        return folder

    def launch(self, files=None, start=True, folder_name="app"):
        launcher = Launcher(self.session, self.artifacts_dir(), files, folder_name)
        self.addCleanup(launcher.close)
        if start:
            launcher.start()
        return launcher

    def start_tool(self, name, *args):
        output = open(os.path.join(self.artifacts_dir(), f"{name}-output.txt"), "wb")
        self.addCleanup(output.close)
        process = self.session.start([tool_path(name), *args], stdout=output,
                                     stderr=subprocess.STDOUT)
        self.addCleanup(stop, process)
        return process

    def typing_field(self):
        """Another program's text field with the focus, the pointer far from
        the bar (the focus_target tool); its window."""
        x = self.session
        x.move_pointer(300, 600)
        target = self.start_tool("focus_target", "typing here", "100", "400", "400", "40")
        field = wait_until(
            lambda: next((w for w in x.windows_of(target.pid)
                          if x.window_info(w)["mapped"]), None), 20, what="the text field")
        wait_until(lambda: x.focused_window() == field, 10, what="the field's focus")
        return field

    def tool_output(self, name):
        with open(os.path.join(self.artifacts_dir(), f"{name}-output.txt"), "rb") as output:
            return output.read()

    def screenshot(self, name, crop=None):
        return self.session.screenshot(os.path.join(self.artifacts_dir(), name + ".png"), crop)


def main():
    os.makedirs(ARTIFACTS, exist_ok=True)
    # A test run that is stopped still ends its programs and X server.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    unittest.main(verbosity=2)
