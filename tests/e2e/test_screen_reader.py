# SPDX-License-Identifier: MIT
"""What a screen reader reads of the running program, through AT-SPI on a
session bus of the test's own: the bar is a tool bar of buttons named by
what they open (the file name, or 「空き」), the logo a button that opens
the menu, the menu's rows menu items named by their labels, the message
window's text a label that follows the hint; a reader's press on a slot
launches it, on the logo opens the menu, on a row runs its command, and the
settings window's own controls are there by their names."""

import json
import os
import stat
import subprocess
import sys
import time

import harness

TREE_TOOL = os.path.join(harness.HERE, "tools", "atspi_tree.py")
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
MENU_ROWS = ["グループ1表示中", "グループ2", "グループ3", "セレクトThreeOFF・・・",
             "スキンチェンジ", "バージョン情報＆設定", "本日の運勢", "終了"]
TITLE = "めんどるラdaze、らろー"


def atspi_python():
    """An interpreter that has pyatspi, or None."""
    for candidate in (sys.executable, "/usr/bin/python3"):
        if candidate and os.access(candidate, os.X_OK) and subprocess.run(
                [candidate, "-c", "import pyatspi"], stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL, check=False).returncode == 0:
            return candidate
    return None


def slot_file(slots):
    values = [slots.get(s, "") for s in range(51)] + [""] * 102
    return "".join(f'"{value}"\r\n' for value in values).encode()


def find(node, role, name=None, path=""):
    """The first node of that role (and name) under node, depth first, with
    its path of child indexes; (None, None) when there is none."""
    if node is None:
        return None, None
    if node["role"] == role and (name is None or node["name"] == name):
        return node, path
    for index, child in enumerate(node.get("children", [])):
        found, found_path = find(child, role, name, f"{path}/{index}")
        if found is not None:
            return found, found_path
    return None, None


def outline(node, depth=0, lines=None):
    """The tree as accerciser shows it: role, name, description, a line each;
    runs of siblings of the same role and name are folded."""
    lines = [] if lines is None else lines
    text = f"{'  ' * depth}[{node['role']}] {node['name']!r}"
    if node["description"]:
        text += f" ({node['description']})"
    lines.append(text)
    children = node.get("children", [])
    index = 0
    while index < len(children):
        same = index
        while (same + 1 < len(children) and
               (children[same + 1]["role"], children[same + 1]["name"]) ==
               (children[index]["role"], children[index]["name"]) and
               not children[same + 1].get("children")):
            same += 1
        outline(children[index], depth + 1, lines)
        if same > index:
            lines.append(f"{'  ' * (depth + 1)}... and {same - index} more alike")
        index = same + 1
    return lines


@harness.not_on_windows("AT-SPI is the Linux desktop's accessibility")
class ScreenReader(harness.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.python = atspi_python()
        if cls.python is None or not os.access(BUS_LAUNCHER, os.X_OK):
            # No session to start: the X server is not needed either.
            return
        super().setUpClass()
        session = cls.session
        bus = session.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = bus.stdout.readline().strip()
        bus.stdout.close()
        if not address:
            raise RuntimeError("the session bus did not start")
        session.env["DBUS_SESSION_BUS_ADDRESS"] = address
        session.start([BUS_LAUNCHER, "--launch-immediately"], stdout=subprocess.DEVNULL,
                      stderr=subprocess.DEVNULL)

    def setUp(self):
        if self.python is None:
            self.skipTest("no Python with pyatspi (python3-pyatspi, gir1.2-atspi-2.0) here")
        if not os.access(BUS_LAUNCHER, os.X_OK):
            self.skipTest("at-spi2-core's bus launcher is not installed here")
        super().setUp()
        self.app = self.launch(start=False)
        self.work = os.path.join(self.app.folder, "work")
        os.makedirs(self.work)
        self.target = os.path.join(self.work, "notes-tool.sh")
        self.marker = os.path.join(self.work, "pressed.log")
        with open(self.target, "w") as out:
            out.write(f'#!/bin/sh\necho pressed >> "{self.marker}"\n')
        os.chmod(self.target, os.stat(self.target).st_mode | stat.S_IXUSR)
        self.app.write("setting.ini", slot_file({0: self.target}))

    def start(self):
        self.session.move_pointer(300, 600)
        self.app.start(env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        return harness.wait_until(lambda: self.bar_of(self.tree()), 20,
                                  what="the bar in the AT-SPI tree")

    def tree(self):
        completed = subprocess.run(
            [self.python, TREE_TOOL, "dump", str(self.app.process.pid)], env=self.session.env,
            capture_output=True, text=True, timeout=60, check=False)
        if completed.returncode != 0:
            raise RuntimeError(f"reading the tree failed: {completed.stderr[-500:]}")
        return json.loads(completed.stdout)

    def press(self, path):
        subprocess.run([self.python, TREE_TOOL, "press", str(self.app.process.pid), path],
                       env=self.session.env, capture_output=True, timeout=60, check=True)

    def save(self, tree, name):
        with open(os.path.join(self.artifacts_dir(), name + ".json"), "w") as out:
            json.dump(tree, out, ensure_ascii=False, indent=1)
        with open(os.path.join(self.artifacts_dir(), name + ".txt"), "w") as out:
            out.write("\n".join(outline(tree)) + "\n")

    @staticmethod
    def bar_of(tree):
        frame, _ = find(tree, "frame", harness.BAR_NAME)
        return find(frame, "tool bar")[0] if frame else None

    def wait_for(self, what, condition, timeout=10):
        """The tree once condition(tree) holds."""
        found = {}

        def holds():
            found["tree"] = self.tree()
            return condition(found["tree"])
        harness.wait_until(holds, timeout, interval=0.2, what=what)
        return found["tree"]

    def test_the_bar_the_logo_and_the_message_text_are_named(self):
        self.start()
        tree = self.tree()
        self.save(tree, "tree-at-start")
        bar = self.bar_of(tree)
        self.assertEqual(bar["name"], "Mendle Launch")
        self.assertEqual(bar["description"], "グループ1")
        buttons = bar["children"]
        # 960 px of bar: the logo and 28 slots.
        self.assertEqual(len(buttons), 29)
        self.assertTrue(all(b["role"] == "push button" for b in buttons), buttons)
        logo, first, second = buttons[0], buttons[1], buttons[2]
        self.assertEqual(logo["name"], "メニュー")
        self.assertIn("Press", logo["actions"])
        self.assertEqual(first["name"], "notes-tool.sh")
        self.assertEqual(first["description"], "グループ1")
        self.assertEqual(second["name"], "空き")
        self.assertIn("focusable", first["states"])
        # Where they are drawn, the bar up above the screen.
        self.assertEqual(first["extents"], [64, -32, 32, 32])
        # Nothing of it is on the screen: not showing.
        self.assertNotIn("showing", first["states"])
        self.assertEqual(buttons[28]["extents"], [64 + 27 * 32, -32, 32, 32])

        message_frame, _ = find(tree, "frame", harness.MESSAGE_NAME)
        self.assertIsNotNone(message_frame, "the message window")
        label, _ = find(message_frame, "label")
        self.assertEqual(label["name"], TITLE)

        # The pointer on the slot: the bar comes down, the label reads the hint.
        x = self.session
        x.move_pointer(520, 0)
        harness.wait_until(lambda: x.geometry(self.app.bar) == (0, 0, 960, 32), 5,
                           what="the bar down")
        x.move_pointer(64 + 16, 16)
        tree = self.wait_for(
            "the hint in the label",
            lambda t: find(t, "label", "「\u2068notes-tool.sh\u2069」 をオープンする ")[0] is not None)
        self.assertEqual(self.bar_of(tree)["children"][1]["extents"], [64, 0, 32, 32])
        self.assertIn("showing", self.bar_of(tree)["children"][1]["states"])

    def test_the_keyboard_selection_is_the_focused_button(self):
        self.session.move_pointer(300, 600)
        self.app.start(args=["--shortcut", "Ctrl+Alt+M"],
                       env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        harness.wait_until(lambda: self.bar_of(self.tree()), 20, what="the bar in the tree")
        x = self.session

        def focused(tree):
            bar = self.bar_of(tree)
            return [i for i, b in enumerate(bar["children"]) if "focused" in b["states"]]
        self.assertEqual(focused(self.tree()), [])
        x.key("ctrl+alt+m")
        harness.wait_until(lambda: x.geometry(self.app.bar) == (0, 0, 960, 32), 5,
                           what="the bar down for the keys")
        # The first filled slot, slot 0, is the logo's neighbour.
        self.wait_for("slot 0 focused", lambda t: focused(t) == [1])
        x.key("Right")
        self.wait_for("slot 1 focused", lambda t: focused(t) == [2])
        x.key("Escape")
        self.wait_for("no slot focused once the keys went back", lambda t: focused(t) == [])

    def test_a_press_on_a_slot_launches_it(self):
        self.start()
        tree = self.tree()
        _, bar_path = find(tree, "tool bar", "Mendle Launch")
        # The bar is up and the pointer far away: the press alone does it.
        self.press(f"{bar_path}/1")
        harness.wait_until(lambda: os.path.exists(self.marker), 10, what="the slot's program")
        # An empty slot opens nothing.
        self.press(f"{bar_path}/2")
        time.sleep(0.5)
        with open(self.marker) as source:
            self.assertEqual(source.read().splitlines(), ["pressed"])

    def test_the_logo_opens_the_menu_whose_rows_are_named_and_pressed(self):
        self.start()
        _, bar_path = find(self.tree(), "tool bar", "Mendle Launch")
        self.press(f"{bar_path}/0")

        def menu_of(tree):
            return find(tree, "popup menu", "メニュー")[0]
        tree = self.wait_for("the menu in the tree", menu_of)
        time.sleep(1)
        # Still open with the pointer away: held for the reader.
        tree = self.tree()
        self.save(tree, "tree-with-menu")
        menu = menu_of(tree)
        self.assertIn("showing", menu["states"])
        rows = menu["children"]
        self.assertEqual([r["name"] for r in rows], MENU_ROWS)
        self.assertTrue(all(r["role"] == "menu item" for r in rows), rows)
        self.assertEqual(rows[1]["extents"], [0, 32 + 32, 209, 32])
        frame, _ = find(tree, "frame", "メニュー")
        self.assertIsNotNone(frame, "the menu window named as its menu")
        # Its side strip is a picture that tells nothing: left out.
        self.assertEqual([c["role"] for c in frame["children"]], ["popup menu"])
        self.screenshot("menu-opened-by-the-reader", crop=(0, 0, 400, 300))

        # A row's press runs its command: group 2, then the settings window.
        _, menu_path = find(tree, "popup menu", "メニュー")
        self.press(f"{menu_path}/1")
        self.wait_for("the second group shown",
                      lambda t: (self.bar_of(t) or {}).get("description") == "グループ2")
        # The reader is done with them: the menu and the bar go, the
        # pointer being away. A closed menu may leave the tree altogether,
        # as its window goes.
        self.wait_for("the menu closed after the reader's choice",
                      lambda t: menu_of(t) is None or "showing" not in menu_of(t)["states"])
        harness.wait_until(lambda: self.session.geometry(self.app.bar) == (0, -32, 960, 32), 5,
                           what="the bar up")
        self.press(f"{bar_path}/0")
        tree = self.wait_for("the menu open again",
                             lambda t: "showing" in (menu_of(t) or {}).get("states", []))
        self.assertEqual([r["name"] for r in menu_of(tree)["children"]][:3],
                         ["グループ1", "グループ2表示中", "グループ3"])
        _, menu_path = find(tree, "popup menu", "メニュー")
        self.press(f"{menu_path}/5")

        def settings(t):
            for role in ("dialog", "frame"):
                for child in (t or {}).get("children", []):
                    if child["role"] == role and find(child, "check box")[0] is not None:
                        return child
            return None
        tree = self.wait_for("the settings window with its controls", settings)
        self.save(tree, "tree-with-settings")
        window = settings(tree)
        check, _ = find(window, "check box")
        self.assertEqual(check["name"], "画像キャッシュ有効")
        button, _ = find(window, "push button")
        self.assertTrue(button["name"], "a named button")
        # The last row ends the program, a reader listening all along.
        self.press(f"{find(self.tree(), 'tool bar', 'Mendle Launch')[1]}/0")
        tree = self.wait_for("the menu open for the last row",
                             lambda t: "showing" in (menu_of(t) or {}).get("states", []))
        self.press(f"{find(tree, 'popup menu', 'メニュー')[1]}/7")
        self.assertEqual(self.app.wait_exit(20), 0)

    def test_in_english_the_reader_hears_english_and_the_chooser_shows_its_controls(self):
        self.session.move_pointer(300, 600)
        self.app.start(env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "LANG": "en_US.UTF-8"})
        tree = harness.wait_until(self.tree_with_bar, 20, what="the bar in the tree")
        buttons = self.bar_of(tree)["children"]
        self.assertEqual([b["name"] for b in buttons[:3]], ["Menu", "notes-tool.sh", "Empty"])
        self.assertEqual(buttons[1]["description"], "Group 1")
        label, _ = find(tree, "label")
        self.assertEqual(label["name"], "Mendle-ra daze, raro")
        _, bar_path = find(tree, "tool bar", "Mendle Launch")
        self.press(f"{bar_path}/0")
        tree = self.wait_for("the menu", lambda t: find(t, "popup menu", "Menu")[0])
        menu, menu_path = find(tree, "popup menu", "Menu")
        self.assertEqual([r["name"] for r in menu["children"]][:2], ["Group 1 (shown)", "Group 2"])
        self.press(f"{menu_path}/4")  # Change skin

        def chooser(t):
            for child in (t or {}).get("children", []):
                if child["role"] in ("dialog", "frame") and find(child, "list")[0] is not None:
                    return child
            return None
        tree = self.wait_for("the skin chooser with its controls", chooser)
        self.save(tree, "tree-with-chooser")
        window = chooser(tree)
        buttons = [b["name"] for b in window["children"] if b["role"] == "push button"]
        self.assertTrue(buttons and all(buttons), f"named buttons: {buttons}")

    def tree_with_bar(self):
        tree = self.tree()
        return tree if self.bar_of(tree) else None


if __name__ == "__main__":
    harness.main()
