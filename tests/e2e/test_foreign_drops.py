# SPDX-License-Identifier: MIT
"""Files dragged from other programs' windows while the bar is up: the hand
touches the top edge above the message window once, rests there until the
bar has come down, and comes straight down onto a slot, which registers the
file. The sources are our own Qt drag source, a GTK 3 one and the GTK 2
file manager pcmanfm; GTK holds the pointer grab through its drag, so the
bar's windows see no pointer events meanwhile."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import harness
from test_bar_interaction import BAR_Y, BarTestCase

GTK3_SOURCE = os.path.join(harness.HERE, "tools", "gtk3_drag_source.py")
SOURCE_BOX = (300, 400, 160, 100)


def gtk3_python():
    """An interpreter that has GTK 3 through PyGObject, or None."""
    probe = "import gi; gi.require_version('Gtk', '3.0'); from gi.repository import Gtk"
    for candidate in (sys.executable, "/usr/bin/python3"):
        if candidate and os.access(candidate, os.X_OK) and subprocess.run(
                [candidate, "-c", probe], stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL, check=False).returncode == 0:
            return candidate
    return None


PCMANFM_CONF = """[config]
bm_open_method=0

[volume]
mount_on_startup=0
mount_removable=0
autorun=0

[ui]
always_show_tabs=0
win_width=360
win_height=240
side_pane_mode=hidden;places
view_mode=icon
show_hidden=0
show_statusbar=0
toolbar=
"""


def item_in_view(rows):
    """The box (left, top, right, bottom) of what the folder view of a
    pcmanfm window shows (its one file's icon and name), from the rows of
    the window's pixels; None while the view is empty. The view is the
    plain area that fills the window's lower part; the toolkit's theme and
    fonts decide where it starts."""
    height, width = len(rows), len(rows[0])
    probe_x, probe_y = width - 30, height * 3 // 4
    background = rows[probe_y][probe_x]
    top = probe_y
    while top > 0 and rows[top - 1][probe_x] == background:
        top -= 1
    found = [(x, y) for y in range(top, probe_y) for x in range(4, width - 40)
             if rows[y][x] != background]
    if not found or top < 8:
        return None
    xs = [x for x, _ in found]
    ys = [y for _, y in found]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


class ForeignDrops(BarTestCase):
    def setUp(self):
        # What an earlier run of this test left is replaced.
        harness.TestCase.setUp(self)
        super().setUp()
        self.home = tempfile.mkdtemp(prefix="mendle-e2e-source-")
        self.addCleanup(shutil.rmtree, self.home, True)

    def source_env(self):
        """A desktop session of the source's own: its home, XDG folders and
        no session bus, so that nothing of the user's is read or written and
        nothing is started that would outlive the test."""
        runtime = os.path.join(self.home, "run")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env = dict(self.session.env, HOME=self.home, XDG_RUNTIME_DIR=runtime,
                   XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_CACHE_HOME=os.path.join(self.home, ".cache"),
                   XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                   DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(runtime, "no-bus"),
                   NO_AT_BRIDGE="1", GIO_USE_VFS="local", GTK_IM_MODULE="")
        env.pop("GTK_MODULES", None)
        return env

    def start_source(self, name, command):
        """A source program; its output goes to the artifacts."""
        output = open(os.path.join(self.artifacts_dir(), f"{name}-output.txt"), "wb")
        self.addCleanup(output.close)
        process = self.session.start(command, env=self.source_env(), stdout=output,
                                     stderr=subprocess.STDOUT)
        self.addCleanup(harness.stop, process)
        return process

    def wait_or_skip(self, process, name, condition, what):
        """Waits for a source to be ready; one that ends before it is one
        this machine cannot run."""
        def ready():
            if process.poll() is not None:
                return "ended"
            return condition()
        if harness.wait_until(ready, 20, what=what) == "ended":
            output = self.tool_output(name).decode(errors="replace").strip()
            self.skipTest(f"{name} cannot run here: {output[-300:] or 'no output'}")

    def drop_through_the_edge(self, press):
        """Presses at press, drags up over the message window to the top
        edge above it, rests there and comes straight down onto the slot
        below. Returns that slot and whether the bar came down while the
        hand rested."""
        x = self.session
        x.move_pointer(*press)
        harness.wait_until(lambda: x.geometry(self.app.bar)[1] == -32, 5,
                           what="the bar to go up")
        message = self.app.wait_for_window(harness.MESSAGE_NAME)
        left, top, _, height = x.geometry(message)
        edge_x = left + 16
        slot = (edge_x - 64) // 32
        x.run(["xdotool", "mousedown", "1"])
        try:
            # Past the toolkits' drag threshold, then up over the message
            # window to the edge above it.
            for step in range(1, 5):
                x.move_pointer(press[0] + 5 * step, press[1] - 5 * step)
                time.sleep(0.05)
            for px, py in ((edge_x, top + height + 150), (edge_x, top + height // 2),
                           (edge_x, 0)):
                x.move_pointer(px, py)
                time.sleep(0.08)
            try:
                harness.wait_until(lambda: x.geometry(self.app.bar)[1] == 0, 3,
                                   what="the bar to come down")
                came_down = True
            except TimeoutError:
                came_down = False
            self.screenshot("resting-at-the-edge", crop=(0, 0, 1024, 80))
            x.move_pointer(edge_x, BAR_Y)
            time.sleep(0.3)
        finally:
            x.run(["xdotool", "mouseup", "1"])
        return slot, came_down

    def check_registered(self, slot, came_down, path):
        # The bar fetches the file list from the source after the drop.
        time.sleep(1.0)
        self.screenshot("dropped", crop=(0, 0, 1024, 80))
        self.assertTrue(came_down, "the bar stayed up while the hand rested at the edge")
        slots = self.end_and_read_slots()
        self.assertEqual(slots[slot], path)
        self.assertEqual([s for s in slots[:28] if s], [path])

    def test_a_drop_from_our_qt_drag_source(self):
        path = self.plain_file("from qt.txt")
        self.start({})
        source = self.start_tool("drag_source", *map(str, SOURCE_BOX), path)
        self.wait_or_skip(source, "drag_source",
                          lambda: b"ready" in self.tool_output("drag_source"), "the drag source")
        time.sleep(0.3)
        slot, came_down = self.drop_through_the_edge((380, 450))
        harness.wait_until(lambda: b"drop " in self.tool_output("drag_source"), 10,
                           what="the drag to end")
        self.check_registered(slot, came_down, path)

    def test_a_drop_from_a_gtk3_drag_source(self):
        python = gtk3_python()
        if not python:
            self.skipTest("no Python with GTK 3 (python3-gi, gir1.2-gtk-3.0) here")
        path = self.plain_file("from gtk 3.txt")
        self.start({})
        source = self.start_source("gtk3_drag_source",
                                   [python, GTK3_SOURCE, *map(str, SOURCE_BOX), path])
        self.wait_or_skip(source, "gtk3_drag_source",
                          lambda: b"ready" in self.tool_output("gtk3_drag_source"),
                          "the GTK 3 drag source")
        time.sleep(0.3)
        slot, came_down = self.drop_through_the_edge((380, 450))
        harness.wait_until(lambda: b"drop " in self.tool_output("gtk3_drag_source"), 10,
                           what="the drag to end")
        self.assertIn(b"sent", self.tool_output("gtk3_drag_source"))
        self.check_registered(slot, came_down, path)

    def test_a_drop_from_pcmanfm(self):
        pcmanfm = shutil.which("pcmanfm")
        if not pcmanfm:
            self.skipTest("pcmanfm is not installed here")
        folder = os.path.join(self.work, "shown")
        os.makedirs(folder)
        path = os.path.join(folder, "from pcmanfm.txt")
        with open(path, "w") as out:
            out.write("dragged\n")
        conf = os.path.join(self.home, ".config", "pcmanfm", "default")
        os.makedirs(conf)
        with open(os.path.join(conf, "pcmanfm.conf"), "w") as out:
            out.write(PCMANFM_CONF)
        self.start({})
        x = self.session
        manager = self.start_source("pcmanfm", [pcmanfm, folder])

        def shown_window():
            for window in x.windows_of(manager.pid):
                if x.name_of(window) == "shown" and x.window_info(window)["mapped"]:
                    return window
            return None
        self.wait_or_skip(manager, "pcmanfm", shown_window, "the pcmanfm window")
        window = shown_window()
        left, top, width, height = x.geometry(window)

        def item():
            from skins_steps import screen_rows
            return item_in_view(screen_rows(x, left, top, width, height))
        box = harness.wait_until(item, 10, what="the file in pcmanfm's view")
        self.screenshot("pcmanfm")
        # On the icon, above its name.
        press = (left + (box[0] + box[2]) // 2, top + box[1] + (box[3] - box[1]) // 3)
        slot, came_down = self.drop_through_the_edge(press)
        self.check_registered(slot, came_down, path)


if __name__ == "__main__":
    harness.main()
