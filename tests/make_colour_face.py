#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes a small face of layered colour glyphs (COLR and CPAL tables, as
the Windows emoji face has), for the printers' tests: U+1F600 a red square
with a blue one on it; U+1F469 and U+1F4BB a red and a blue square, which
ZWJ joins into a green square with one in the text's colour on it; 'x' a
plain glyph. The family is the Windows emoji face's, so the Windows
printer's fallback finds it where that face is not installed.
usage: make_colour_face.py OUTPUT"""

import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
from sfnt import colr_table, cpal_table, glyph_box, outline_face  # noqa: E402

RED, BLUE, GREEN = (0, 0, 255, 255), (255, 0, 0, 255), (0, 160, 0, 255)  # blue, green, red, alpha
TEXT = 0xFFFF

NOTDEF, BIG, SMALL, GRINNING, WOMAN, LAPTOP, JOINER, TECHNOLOGIST, X, SPACE = range(10)
GLYPHS = [b"", glyph_box(100, 0, 900, 800), glyph_box(350, 250, 650, 550),
          glyph_box(100, 0, 900, 800), glyph_box(100, 0, 900, 800), glyph_box(100, 0, 900, 800), b"",
          glyph_box(100, 0, 900, 800), glyph_box(50, 0, 450, 500), b""]
ADVANCES = [500, 1000, 1000, 1000, 1000, 1000, 0, 1000, 500, 300]
CHARACTERS = {0x20: SPACE, 0x78: X, 0x200D: JOINER, 0x1F469: WOMAN, 0x1F4BB: LAPTOP,
              0x1F600: GRINNING}
LAYERS = {GRINNING: [(BIG, 0), (SMALL, 1)], WOMAN: [(BIG, 0)], LAPTOP: [(BIG, 1)],
          TECHNOLOGIST: [(BIG, 2), (SMALL, TEXT)]}
PALETTE = [RED, BLUE, GREEN]


def gsub():
    # 'DFLT' and 'ccmp', one ligature lookup: woman, joiner, laptop.
    ligature = struct.pack(">HHHH", TECHNOLOGIST, 3, JOINER, LAPTOP)
    ligature_set = struct.pack(">HH", 1, 4) + ligature
    coverage = struct.pack(">HHH", 1, 1, WOMAN)
    subtable = struct.pack(">HHHH", 1, 8 + len(ligature_set), 1, 8) + ligature_set + coverage
    lookup = struct.pack(">HHHH", 4, 0, 1, 8) + subtable
    lookups = struct.pack(">HH", 1, 4) + lookup
    features = struct.pack(">H4sH", 1, b"ccmp", 8) + struct.pack(">HHH", 0, 1, 0)
    scripts = struct.pack(">H4sH", 1, b"DFLT", 8) + struct.pack(">HH", 4, 0) + \
        struct.pack(">HHHH", 0, 0xFFFF, 1, 0)
    head = 10
    return struct.pack(">HHHHH", 1, 0, head, head + len(scripts),
                       head + len(scripts) + len(features)) + scripts + features + lookups


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(outline_face("Segoe UI Emoji", GLYPHS, ADVANCES, CHARACTERS,
                               {"COLR": colr_table(LAYERS), "CPAL": cpal_table(PALETTE),
                                "GSUB": gsub()}))
