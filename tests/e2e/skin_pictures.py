# SPDX-License-Identifier: MIT
"""Reading the shipped skins' pictures, to compare them with the screen.

Standard library only: the skins are uncompressed 24-bit .bmp files.
"""

import os
import struct


def read_bmp(path):
    """A 24-bit bottom-up .bmp as rows of (r, g, b), top row first."""
    with open(path, "rb") as source:
        data = source.read()
    if data[:2] != b"BM":
        raise ValueError(f"{path} is no .bmp")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits = struct.unpack_from("<H", data, 28)[0]
    if bits != 24:
        raise ValueError(f"{path} has {bits} bits per pixel")
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        line = y if height < 0 else abs(height) - 1 - y
        start = offset + line * stride
        rows.append([tuple(reversed(data[start + 3 * x:start + 3 * x + 3]))
                     for x in range(width)])
    return rows


def skin_picture(app_folder, skinpath, name):
    return read_bmp(os.path.join(app_folder, "skins", skinpath + name))
