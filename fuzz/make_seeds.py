#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the fuzz targets' seed corpora (fuzz/corpus/<target>/): small
files of each format, all made here, so that every seed is our own and
can be made again. Run it from anywhere; it replaces the seeds it makes."""

import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "scripts"))
from sfnt import colr_table, cpal_table, glyph_box, outline_face  # noqa: E402


def put(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def record_files():
    cp932 = "C:\\ツール\\a.exe".encode("cp932")
    put("record_files", "slots-crlf", b'"/usr/bin/xterm"\r\n""\r\n"/home/u/\xe8\xa6\x8b\xe7\xa9\x8d.txt"\r\n')
    put("record_files", "slots-cp932", b'"' + cp932 + b'"\r\n"/a ""q"" b"\r\n,,\r\n')
    put("record_files", "slots-lf-bom", b'\xef\xbb\xbf"/a"\n"/b",/c\n  "/d" x\n')
    put("record_files", "settings", b'"sakura.skin"\r\n8\r\n#TRUE#\r\n')
    put("record_files", "settings-odd", b'\xcf\xb2.skin\r-40000\rTrue\r"unclosed')
    # Found by this target: a value without its closing quote, written back
    # with values after it, swallowed them.
    put("record_files", "unclosed-then-more", b'"\r\n8\r\n#TRU\xff\xff\xff\xffE#\r\xff')


def cp932():
    put("cp932", "kana-kanji", "見積書 ｶﾀｶﾅ ①".encode("cp932"))
    put("cp932", "utf8", "見積書 ｶﾀｶﾅ 😀".encode("utf-8"))
    put("cp932", "ambiguous", b"\xcf\xb2\x83\x5c\x81\x5c\xf0\x40\xfa\x40")


def index_theme():
    put("index_theme", "theme", "[Icon Theme]\nName=T\nInherits=hicolor, Adwaita\n"
        "Directories=16x16/apps,32x32/apps@2,scalable/apps\n\n"
        "[16x16/apps]\nSize=16\nType=Fixed\n\n"
        "[32x32/apps@2]\nSize=32\nScale=2\nType=Threshold\nThreshold=4\n\n"
        "[scalable/apps]\nSize=48\nMinSize=8\nMaxSize=512\nType=Scalable\n")
    put("index_theme", "huge", "[a]\nSize=1999999916\nScale=2\n[b]\nSize=32\nMinSize=-5\n"
        "MaxSize=2147483647\nThreshold=2147483647\nType=Threshold\n")


def hash_name(name):
    h = 0
    for c in name.encode():
        c = c - 256 if c >= 128 else c
        h = (h * 31 + c) & 0xFFFFFFFF
    return h


def icon_cache():
    dirs = ["16x16/apps", "32x32/mimetypes", "scalable/apps"]
    icons = {"folder": [(1, 1)], "text-x-generic": [(0, 1), (1, 4)], "utilities-terminal": [(2, 2)]}
    out = bytearray(12)
    struct.pack_into(">HH", out, 0, 1, 0)

    def string(s):
        at = len(out)
        out.extend(s.encode() + b"\0")
        return at

    def word(v):
        at = len(out)
        out.extend(struct.pack(">I", v))
        return at

    offsets = [string(d) for d in dirs]
    listed = word(len(dirs))
    for o in offsets:
        word(o)
    buckets = 3
    heads = [0xFFFFFFFF] * buckets
    for name, images in icons.items():
        name_at = string(name)
        images_at = word(len(images))
        for d, flags in images:
            out.extend(struct.pack(">HHI", d, flags, 0))
        b = hash_name(name) % buckets
        icon = word(heads[b])
        word(name_at)
        word(images_at)
        heads[b] = icon
    table = word(buckets)
    for h in heads:
        word(h)
    struct.pack_into(">II", out, 4, table, listed)
    put("icon_cache", "cache", bytes(out))


def desktop_entry():
    put("desktop_entry", "terminal", "[Desktop Entry]\nType=Application\nName=Term\nName[ja]=端末\n"
        "Exec=xterm -e %f\nIcon=utilities-terminal\nTerminal=false\n")
    put("desktop_entry", "quoted", "[Desktop Entry]\nName=Q\nExec=\"/opt/my app/run\" --open=%U "
        "\"a\\\\$b\" %% %i %c %k\nIcon=q\n[Desktop Action x]\nExec=no\n")
    put("desktop_entry", "escapes", "# c\n[Desktop Entry]\nName=a\\sb\\n\\t\\\\\nExec=sh -c "
        "\"echo \\\"$1\\\"\" x %F\nExec=second\n")


def skin():
    put("skin", "skin", '"さくら"\r\n"sakura"\r\n"sakura_moji.bmp"\r\n"sakura_banner.bmp"\r\n'
        '"sakura_anime.bmp"\r\n"sakura_menu.bmp"\r\n'.encode("cp932"))
    put("skin", "short", b'"t",p\r\n')


def bmp(width, height, bits, pixels_row, palette=b"", compression=0, masks=b""):
    rows = b""
    stride = ((width * bits + 31) // 32) * 4
    for y in range(height):
        row = pixels_row(y)
        rows += row + b"\0" * (stride - len(row))
    header_size = 40
    offset = 14 + header_size + len(masks) + len(palette)
    info = struct.pack("<IiiHHIIiiII", header_size, width, height, 1, bits, compression,
                       len(rows), 2835, 2835, len(palette) // 4, 0)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    return file_header + info + masks + palette + rows


def bmps():
    put("bmp", "24bit", bmp(3, 2, 24, lambda y: bytes([y * 80, 30, 200] * 3)))
    put("bmp", "32bit", bmp(2, 2, 32, lambda y: bytes([1, 2, 3, 0, 250, 128, y, 255])))
    gray = b"".join(bytes([i, i, i, 0]) for i in range(0, 256, 16))
    put("bmp", "8bit", bmp(4, 3, 8, lambda y: bytes([y, 5, 10, 15]), palette=gray))
    put("bmp", "4bit", bmp(5, 2, 4, lambda y: bytes([0x12, 0x34, 0x50]), palette=gray))
    put("bmp", "1bit", bmp(9, 2, 1, lambda y: bytes([0xA5, 0x80]),
                            palette=b"\0\0\0\0\xff\xff\xff\0"))
    put("bmp", "16bit", bmp(2, 1, 16, lambda y: struct.pack("<HH", 0x7C00, 0x001F)))
    put("bmp", "16bit-fields", bmp(2, 1, 16, lambda y: struct.pack("<HH", 0xF800, 0x07E0),
                                   compression=3, masks=struct.pack("<III", 0xF800, 0x07E0, 0x1F)))
    top_down = bmp(2, 2, 24, lambda y: bytes([9, 9, 9, 200, 0, 0]))
    top_down = top_down[:22] + struct.pack("<i", -2) + top_down[26:]
    put("bmp", "top-down", top_down)


def face():
    glyphs = [b"", glyph_box(100, 0, 500, 600), glyph_box(50, -100, 950, 800)]
    put("face", "seed.ttf", outline_face("Mendle Seed", glyphs, [500, 1000, 1000],
                                         {0x61: 1, 0x3042: 2}))


def mount_info():
    put("mount_info", "local", "22 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
        "23 22 0:21 / /proc rw,nosuid - proc proc rw\n")
    put("mount_info", "remote", "40 22 0:45 / /mnt/a\\040b rw - nfs4 srv:/x rw,vers=4.2\n"
        "41 22 0:46 / /home/u/r rw shared:9 master:2 - fuse.sshfs u@h: rw\n"
        "42 41 0:47 / /home/u/r/s rw - ext4 /dev/sdb1 rw\n")
    put("mount_info", "odd", "1 2 3\n\t \v\n4 5 6:7 / /x\\ rw - \n8 9 0:1 /\t/y\tro - autofs a")


def font_tables():
    # A colour bitmap index of one 16-pixel strike holding glyphs 1 and 2
    # (offsets, then a box and a PNG's signature each in the data table).
    png = b"\x89PNG\r\n\x1a\n" + struct.pack(">I4sII", 13, b"IHDR", 16, 16)
    record = struct.pack(">BBbbB", 16, 16, 0, 14, 16) + struct.pack(">I", len(png)) + png
    subtable = struct.pack(">HHI", 1, 17, 4) + struct.pack(">III", 0, len(record), 2 * len(record))
    array = struct.pack(">HHI", 1, 2, 8)
    strike = struct.pack(">IIII", 8 + 48, len(array) + len(subtable), 1, 0) + b"\0" * 24 + \
        struct.pack(">HHBBBb", 1, 2, 16, 16, 32, 1)
    put("font_tables", "bitmap-index", b"\0" + struct.pack(">HHI", 3, 0, 1) + strike + array +
        subtable)
    put("font_tables", "bitmap-record", b"\2" + record)
    # Ligatures: 'DFLT' and 'ccmp' with one lookup joining 1 2 3 into 9 and
    # 1 2 into 8, the second through an extension, coverage of both kinds.
    def ligature_subtable(coverage):
        ligatures = [struct.pack(">HHHH", 9, 3, 2, 3), struct.pack(">HHH", 8, 2, 2)]
        set_offset = 8
        lig_offsets, at = [], 2 + 2 * len(ligatures)
        for lig in ligatures:
            lig_offsets.append(at)
            at += len(lig)
        lig_set = struct.pack(">H", len(ligatures)) + b"".join(struct.pack(">H", o) for o in lig_offsets) + \
            b"".join(ligatures)
        return struct.pack(">HHHH", 1, set_offset + len(lig_set), 1, set_offset) + lig_set + coverage
    plain = ligature_subtable(struct.pack(">HHH", 1, 1, 1))
    ranged = ligature_subtable(struct.pack(">HHHHH", 2, 1, 1, 1, 0))
    extension = struct.pack(">HHI", 1, 4, 8) + ranged
    lookup0 = struct.pack(">HHHH", 4, 0, 1, 8) + plain
    lookup1 = struct.pack(">HHHH", 7, 0, 1, 8) + extension
    lookups = struct.pack(">HHH", 2, 6, 6 + len(lookup0)) + lookup0 + lookup1
    features = struct.pack(">H4sH", 1, b"ccmp", 8) + struct.pack(">HHHH", 0, 2, 0, 1)
    scripts = struct.pack(">H4sH", 1, b"DFLT", 8) + struct.pack(">HH", 4, 0) + \
        struct.pack(">HHHH", 0, 0xFFFF, 1, 0)
    head = 10
    gsub = struct.pack(">HHHHH", 1, 0, head, head + len(scripts), head + len(scripts) + len(features))
    put("font_tables", "ligatures", b"\1" + gsub + scripts + features + lookups)
    # Layers: the palette's length in entries, the palette, then the layers.
    palette = cpal_table([(0, 0, 255, 255), (255, 0, 0, 128)])
    layers = colr_table({3: [(1, 0), (2, 1)], 4: [(1, 0xFFFF)], 7: [(2, 9)]})
    put("font_tables", "layers", b"\3" + bytes([len(palette)]) + palette + layers)


for make in (record_files, cp932, index_theme, icon_cache, desktop_entry, skin, bmps, face,
             mount_info, font_tables):
    make()
