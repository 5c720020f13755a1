#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes src/storage/cp932_table.cpp: the double-byte characters of code
page 932 (Japanese Windows) both ways, from Python's own cp932 codec.

Single bytes are left to the code (ASCII and the half-width katakana are a
rule, not a table). Left out, so that they never count as text: the
user-defined area (lead bytes F0..F9, private-use characters) and the
single bytes the codec maps to private-use characters."""

import os
import sys

LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
TRAILS = range(0x40, 0xFD)


def main():
    decode = []
    encode = {}
    for lead in LEADS:
        for trail in TRAILS:
            code = bytes([lead, trail])
            try:
                char = code.decode("cp932")
            except UnicodeDecodeError:
                char = None
            if char is None or 0xF0 <= lead <= 0xF9 or 0xE000 <= ord(char) <= 0xF8FF:
                decode.append(0)
                continue
            decode.append(ord(char))
            # Several codes can show one character; a new one goes in the
            # form the codec itself writes.
            if char.encode("cp932") == code:
                encode[ord(char)] = (lead << 8) | trail
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "src", "storage", "cp932_table.cpp")
    with open(out, "w", encoding="ascii", newline="\n") as f:
        f.write("// SPDX-License-Identifier: MIT\n")
        f.write("// Written by scripts/make_cp932_table.py; do not edit.\n")
        f.write('#include "storage/cp932_table.h"\n\nnamespace storage::cp932 {\n\n')
        f.write("// clang-format off\n")
        f.write("const std::array<std::uint16_t, kDoubleByteCodes> kDoubleByteToUnicode = {\n")
        for i in range(0, len(decode), 12):
            f.write("    " + ", ".join(f"0x{v:04X}" for v in decode[i:i + 12]) + ",\n")
        f.write("};\n\n")
        f.write(f"const std::array<CodePair, {len(encode)}> kUnicodeToDoubleByte = {{{{\n")
        items = sorted(encode.items())
        for i in range(0, len(items), 6):
            f.write("    " + ", ".join(f"{{0x{u:04X}, 0x{c:04X}}}" for u, c in items[i:i + 6]) + ",\n")
        f.write("}};\n// clang-format on\n\n}  // namespace storage::cp932\n")
    print(f"{out}: {sum(1 for v in decode if v)} codes, {len(encode)} characters")


if __name__ == "__main__":
    main()
