#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns a gettext catalogue into the C++ table the program looks its
English texts up in: pairs of source and translation, sorted by the source's
bytes. Untranslated and fuzzy entries are left out, as msgfmt leaves them
out of a .mo file.
    po_table.py CATALOGUE.po OUTPUT.h"""

import os
import sys


def unquote(text):
    """The value of one C-quoted line of a .po file."""
    assert text.startswith('"') and text.endswith('"'), text
    out, i, body = [], 0, text[1:-1]
    escapes = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\"}
    while i < len(body):
        if body[i] == "\\":
            out.append(escapes[body[i + 1]])
            i += 2
        else:
            out.append(body[i])
            i += 1
    return "".join(out)


def entries(path):
    """(msgid, msgstr, fuzzy) of every entry but the header."""
    found, current, field, fuzzy = [], {}, None, False

    def finish():
        nonlocal current, fuzzy
        if "msgid" in current and current["msgid"]:
            found.append((current["msgid"], current.get("msgstr", ""), fuzzy))
        current, fuzzy = {}, False

    with open(path, encoding="utf-8") as source:
        for raw in source:
            line = raw.strip()
            if not line:
                finish()
                field = None
            elif line.startswith("#,") and "fuzzy" in line:
                fuzzy = True
            elif line.startswith("#"):
                continue
            elif line.startswith("msgid "):
                if "msgid" in current:
                    finish()
                field = "msgid"
                current[field] = unquote(line[6:])
            elif line.startswith("msgstr "):
                field = "msgstr"
                current[field] = unquote(line[7:])
            elif line.startswith('"'):
                current[field] += unquote(line)
    finish()
    return found


def c_string(text):
    out = []
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char in '"\\':
            out.append("\\" + char)
        elif 32 <= byte < 127:
            out.append(char)
        else:
            # Octal, so that a following hex digit is never read into it.
            out.append(f"\\{byte:03o}")
    return '"' + "".join(out) + '"'


def main():
    catalogue, output = sys.argv[1], sys.argv[2]
    pairs = sorted(((msgid, msgstr) for msgid, msgstr, fuzzy in entries(catalogue)
                    if msgstr and not fuzzy), key=lambda pair: pair[0].encode("utf-8"))
    lines = ["// Made by scripts/po_table.py from po/en.po; do not edit.", "#pragma once", "",
             "namespace platform {", "",
             "struct TextPair {", "  const char* source;", "  const char* english;", "};", "",
             "inline constexpr TextPair kEnglishTexts[] = {"]
    for msgid, msgstr in pairs:
        lines.append(f"    {{{c_string(msgid)}, {c_string(msgstr)}}},")
    if not pairs:
        lines.append('    {"", ""},')
    lines += ["};", "", "}  // namespace platform", ""]
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    main()
