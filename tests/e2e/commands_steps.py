# SPDX-License-Identifier: MIT
"""Steps the menu-command cases share: group pictures a user can tell
apart, opening the drop-down menu as a user does, choosing a row, and
reading a message box.

The groups are made distinguishable through the image cache: with it on,
each group's picture comes from its .bmp file, so a group painted in one
solid colour shows that colour across the bar when it is current.
"""

import re
import struct
import time

import harness
from menu_steps import choose, menu_window, open_menu, row_point, wait_for_bar_top  # noqa: F401

BAR_WIDTH = 960
BAR_HEIGHT = 32
# Where the message window stands at start-up: its left edge at the
# screen's centre, 223 px wide.
ROW_HEIGHT = 32
# A point on the bar right of the menu and of the tabs.
BAR_PROBE = (800, 12)

GROUP_COLOURS = [(200, 40, 40), (40, 160, 40), (40, 40, 200)]
CACHE_ON = b'""\r\n8\r\n#TRUE#\r\n'


def solid_bmp(colour, width=BAR_WIDTH, height=BAR_HEIGHT):
    """A 24-bit bottom-up Windows bitmap of one colour."""
    stride = (width * 3 + 3) // 4 * 4
    r, g, b = colour
    row = bytes([b, g, r]) * width + b"\0" * (stride - width * 3)
    pixels = row * height
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835,
                       0, 0)
    return header + info + pixels


def bmp_pixel(data, x, y):
    """The colour at (x, y) of a 24-bit bottom-up bitmap file."""
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    bits, = struct.unpack_from("<H", data, 28)
    if bits != 24:
        raise ValueError(f"expected a 24-bit bitmap, got {bits}")
    stride = (width * 3 + 3) // 4 * 4
    at = offset + (height - 1 - y) * stride + 3 * x
    b, g, r = data[at:at + 3]
    return (r, g, b)


def group_files():
    """An app folder whose three groups show their three colours."""
    files = {"ralo.ini": CACHE_ON}
    for g, colour in enumerate(GROUP_COLOURS):
        files[f"{g}.bmp"] = solid_bmp(colour)
    return files


def close_to(actual, expected, tolerance=8):
    return all(abs(a - e) <= tolerance for a, e in zip(actual, expected))


def wait_for_bar_colour(session, colour, timeout=5):
    harness.wait_until(lambda: close_to(session.pixel(*BAR_PROBE), colour), timeout,
                       what=f"the bar to show {colour}")












SEPARATOR = "---------------------------"


def read_message_box(session, box):
    """The title, text and buttons of a message box, as its Ctrl+C copies
    them to the clipboard."""
    session.run(["xdotool", "windowactivate", "--sync", str(box)], check=False)
    harness.wait_until(lambda: session.focused_window() == box, 5, what="the box's focus")
    session.key("ctrl+c")
    reader = harness.tool_path("read_clipboard")

    def copied():
        text = session.run([reader], check=False)
        return text if text.startswith(SEPARATOR) else None

    text = harness.wait_until(copied, 5, interval=0.1, what="the box's text on the clipboard")
    parts = [part.strip("\n") for part in text.split(SEPARATOR)]
    # "", title, text, buttons, ""
    return {"title": parts[1], "text": parts[2], "buttons": parts[3].split()}


def close_message_box(session, app, box, timeout=5):
    session.run(["xdotool", "windowactivate", "--sync", str(box)], check=False)
    session.key("Return")
    harness.wait_until(
        lambda: box not in session.windows_of(app.process.pid)
        or not session.window_info(box)["mapped"], timeout, what="the box to close")


FORTUNE_FIRST_LINE = re.compile(r"金銭運([0-4])  健康運([0-4])  恋愛運([0-4])")
