# SPDX-License-Identifier: MIT
"""The pieces of a TrueType file that the fuzz seeds and the test faces
are made of."""

import struct


def sfnt(tables):
    """A TrueType file of the given tables, with their directory and
    checksums."""
    tags = sorted(tables)
    count = len(tags)
    power = 1
    while power * 2 <= count:
        power *= 2
    header = struct.pack(">IHHHH", 0x00010000, count, power * 16, power.bit_length() - 1,
                         count * 16 - power * 16)
    offset = 12 + 16 * count
    directory = b""
    body = b""
    for tag in tags:
        data = tables[tag]
        padded = data + b"\0" * (-len(data) % 4)
        checksum = sum(struct.unpack(">%dI" % (len(padded) // 4), padded)) & 0xFFFFFFFF
        directory += struct.pack(">4sIII", tag.encode(), checksum, offset + len(body), len(data))
        body += padded
    return header + directory + body


def glyph_box(x0, y0, x1, y1):
    # One closed square contour, all points on the curve.
    points = [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]
    data = struct.pack(">hhhhh", 1, x0, y0, x1, y1)
    data += struct.pack(">H", len(points) - 1) + struct.pack(">H", 0)
    data += bytes([0x01] * len(points))
    last = 0
    xs = b""
    for x, _ in points:
        xs += struct.pack(">h", x - last)
        last = x
    last = 0
    ys = b""
    for _, y in points:
        ys += struct.pack(">h", y - last)
        last = y
    return data + xs + ys


def cmap_format4(mapping):
    """A format 4 subtable of the BMP characters of mapping (code to glyph),
    one segment each, then the closing one."""
    segments = [(c, c, g) for c, g in sorted(mapping.items()) if c <= 0xFFFF] + [(0xFFFF, 0xFFFF, 0)]
    n = len(segments)
    ends = b"".join(struct.pack(">H", e) for _, e, _ in segments)
    starts = b"".join(struct.pack(">H", s) for s, _, _ in segments)
    deltas = b"".join(struct.pack(">h", ((g - s) + 0x8000) % 0x10000 - 0x8000 if g else 1)
                      for s, _, g in segments)
    ranges = b"\0\0" * n
    sub = ends + b"\0\0" + starts + deltas + ranges
    return struct.pack(">HHHHHHH", 4, 14 + len(sub), 0, n * 2, 4, 1, n * 2 - 4) + sub


def cmap_format12(mapping):
    """A format 12 subtable of every character of mapping, one group each."""
    groups = b"".join(struct.pack(">III", c, c, g) for c, g in sorted(mapping.items()))
    return struct.pack(">HHIII", 12, 0, 16 + len(groups), 0, len(mapping)) + groups


def outline_face(family, glyphs, advances, mapping, extra=None):
    """A face of the given glyph outlines (glyph_box), their advances in
    units of 1000 to the em, and its characters (code to glyph): a format 4
    subtable for the BMP, and a format 12 one too when mapping has
    characters past it. extra: more tables by tag."""
    units = 1000
    glyf = b""
    loca = []
    for g in glyphs:
        loca.append(len(glyf))
        glyf += g + b"\0" * (len(g) % 2)
    loca.append(len(glyf))
    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B,
                       units, 0, 0, 0, -100, 950, 800, 0, 8, 2, 1, 0)
    hhea = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 880, -120, 0, 1000, 0, 0, 950, 0, 1, 0,
                       0, 0, 0, 0, 0, len(glyphs))
    maxp = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, len(glyphs), 4, 1, 0, 0, 2, 0, 0, 0, 0, 0,
                       0, 0, 0)
    # Each glyph's left side bearing is its outline's left edge.
    hmtx = b"".join(struct.pack(">Hh", a, struct.unpack(">h", g[2:4])[0] if g else 0)
                    for a, g in zip(advances, glyphs))
    loca_table = b"".join(struct.pack(">I", o) for o in loca)
    format4 = cmap_format4(mapping)
    if max(mapping) > 0xFFFF:
        format12 = cmap_format12(mapping)
        cmap = struct.pack(">HHHHIHHI", 0, 2, 3, 1, 20, 3, 10, 20 + len(format4)) + format4 + \
            format12
    else:
        cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + format4
    encoded = family.encode("utf-16-be")
    names = [(1, encoded), (2, "Regular".encode("utf-16-be")), (4, encoded)]
    strings = b""
    records = b""
    for name_id, text in names:
        records += struct.pack(">HHHHHH", 3, 1, 0x409, name_id, len(text), len(strings))
        strings += text
    name = struct.pack(">HHH", 0, len(names), 6 + 12 * len(names)) + records + strings
    post = struct.pack(">IIhhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)
    codes = sorted(mapping)
    os2 = struct.pack(">HhHHHhhhhhhhhhhh", 3, 800, 400, 5, 0, 650, 700, 0, 140, 650, 700, 0, 480,
                      50, 259, 0) + b"\0" * 10 + b"\0" * 16 + b"MNDL" + struct.pack(
                          ">HHHhhhHHIIhhHHHHH", 0x40, min(codes[0], 0xFFFF),
                          min(codes[-1], 0xFFFF), 880, -120, 0, 950, 120, 1, 0, 500, 700, 0, 0x20,
                          0, 0, 0)
    tables = {"head": head, "hhea": hhea, "maxp": maxp, "hmtx": hmtx, "loca": loca_table,
              "glyf": glyf, "cmap": cmap, "name": name, "post": post, "OS/2": os2}
    tables.update(extra or {})
    return sfnt(tables)


def colr_table(layers):
    """A COLR table of the first version: layers maps a base glyph to its
    layers, bottom first, as (glyph, palette entry)."""
    bases = b""
    records = b""
    count = 0
    for glyph in sorted(layers):
        bases += struct.pack(">HHH", glyph, count, len(layers[glyph]))
        for layer, entry in layers[glyph]:
            records += struct.pack(">HH", layer, entry)
            count += 1
    return struct.pack(">HHIIH", 0, len(layers), 14, 14 + len(bases), count) + bases + records


def cpal_table(palette):
    """A CPAL table of one palette of (blue, green, red, alpha) colours."""
    records = b"".join(bytes(c) for c in palette)
    return struct.pack(">HHHHIH", 0, len(palette), 1, len(palette), 14, 0) + records
