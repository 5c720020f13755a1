# SPDX-License-Identifier: MIT
"""A GTK 3 window whose press starts a real drag of files, for end-to-end
tests of drops from GTK programs: GTK holds the pointer grab for the whole
drag, so the target's windows see no pointer events meanwhile.
  gtk3_drag_source.py x y width height FILE...
Prints "ready" once shown, "sent" each time a target fetches the file list
and "drop <action>" when a drag ends (0 when nobody took it). Runs under
the system's Python, where python3-gi lives.
"""

import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402


def say(text):
    print(text, flush=True)


def main():
    if len(sys.argv) < 6:
        sys.stderr.write("usage: gtk3_drag_source.py x y width height FILE...\n")
        return 2
    x, y, width, height = (int(value) for value in sys.argv[1:5])
    uris = [GLib.filename_to_uri(path, None) for path in sys.argv[5:]]

    window = Gtk.Window(title="gtk3 drag source")
    window.set_default_size(width, height)
    window.move(x, y)
    window.connect("destroy", Gtk.main_quit)
    area = Gtk.EventBox()
    area.add(Gtk.Label(label="files"))
    area.override_background_color(Gtk.StateFlags.NORMAL, Gdk.RGBA(0.6, 0.8, 1.0, 1.0))
    window.add(area)

    area.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [],
                         Gdk.DragAction.COPY | Gdk.DragAction.LINK)
    area.drag_source_add_uri_targets()

    def data_get(_widget, _context, data, _info, _time):
        data.set_uris(uris)
        say("sent")

    def drag_end(_widget, context):
        say(f"drop {int(context.get_selected_action())}")

    area.connect("drag-data-get", data_get)
    area.connect("drag-end", drag_end)
    window.connect("map-event", lambda *_: say("ready"))
    window.show_all()
    Gtk.main()
    return 0


if __name__ == "__main__":
    sys.exit(main())
