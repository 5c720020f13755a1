# SPDX-License-Identifier: MIT
"""The 153 slots both measurements fill, so that the Linux program and the
Windows build under Wine carry the same bar."""

import glob
import os

SLOTS = 153


def filled_paths():
    """153 paths of this machine: programs' desktop entries, programs,
    documents and folders, as a user's bar holds them; "" past the last."""
    found = sorted(glob.glob("/usr/share/applications/*.desktop"))
    found += sorted(p for p in glob.glob("/usr/bin/*") if os.access(p, os.X_OK))[:60]
    found += sorted(p for p in glob.glob("/usr/share/doc/*/copyright"))[:40]
    found += sorted(glob.glob("/etc/*.conf"))[:20]
    found += sorted(p for p in glob.glob("/usr/share/*") if os.path.isdir(p))
    found = found[:SLOTS]
    return found + [""] * (SLOTS - len(found))


def filled_slots(windows=False):
    """setting.ini's bytes for those paths; as the Windows build sees them
    (Wine's Z: drive) when asked."""
    def shown(path):
        return "Z:" + path.replace("/", "\\") if windows and path else path
    return "".join(f'"{shown(path)}"\r\n' for path in filled_paths()).encode()
