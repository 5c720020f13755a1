# SPDX-License-Identifier: MIT
"""What a screen reader reads of a program, through AT-SPI (pyatspi).

    atspi_tree.py dump PID        the program's tree as JSON on standard output
    atspi_tree.py press PID PATH  runs the first action of the object at PATH
                                  (child indexes joined by '/', from the
                                  program's root)

Run with a Python that has pyatspi (Debian's python3-pyatspi); exits with
status 3 when it has none. The session bus and the accessibility bus come
from the environment, as for any client.
"""

import json
import sys

try:
    import pyatspi
except ImportError:
    sys.exit(3)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:  # an application going away as it is read
            continue
    return None


def node(accessible, depth=0):
    states = accessible.getState().getStates()
    entry = {
        "role": accessible.getRoleName(),
        "name": accessible.name or "",
        "description": accessible.description or "",
        "states": sorted(pyatspi.stateToString(s) for s in states),
    }
    try:
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        entry["extents"] = [box.x, box.y, box.width, box.height]
    except NotImplementedError:
        pass
    try:
        action = accessible.queryAction()
        entry["actions"] = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        pass
    if depth < 12:
        entry["children"] = [node(accessible.getChildAtIndex(i), depth + 1)
                             for i in range(accessible.childCount)]
    return entry


def main():
    command, pid = sys.argv[1], int(sys.argv[2])
    app = application(pid)
    if app is None:
        print(json.dumps(None))
        return 0
    if command == "dump":
        print(json.dumps(node(app), ensure_ascii=False))
        return 0
    if command == "press":
        target = app
        for part in filter(None, sys.argv[3].split("/")):
            target = target.getChildAtIndex(int(part))
        target.queryAction().doAction(0)
        return 0
    return 2


if __name__ == "__main__":
    sys.exit(main())
