#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the English catalogue against the sources: every text marked with
Tr() or TR_NOOP() has a translated, non-fuzzy English form keeping its %1;
the catalogue holds no text the sources no longer have; msgfmt accepts it;
and no Japanese string literal is left unmarked, apart from the few that
are not shown as text (font names, Qt's own catalogue).
    check_catalogue.py [--sources DIR] [--catalogue FILE]"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import po_table  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
JAPANESE = re.compile("[\u3000-\u30ff\u3400-\u9fff\uff00-\uffef]")
# Literals that are never shown as the system's text.
NOT_TEXT = {
    "ＭＳ Ｐゴシック",  # the face the dialogs and the menu name
    "明朝",  # a word of face names
    "フォルダ",  # added to Qt's own Japanese catalogue
    "ドライブ",
}
MARKERS = ("Tr(", "TR_NOOP(")


def sources(root):
    for folder, _, names in os.walk(root):
        for name in sorted(names):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(folder, name)


def literals(text):
    """(offset, value) of each string literal, comments skipped."""
    i, n = 0, len(text)
    while i < n:
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i)
            i = n if i < 0 else i + 2
        elif text[i] == "'":
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        elif text[i] == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            yield i, text[i + 1:j]
            i = j + 1
        else:
            i += 1


def marked_spans(text):
    """The argument spans of the Tr( and TR_NOOP( calls."""
    spans = []
    for marker in MARKERS:
        for match in re.finditer(r"\b" + re.escape(marker), text):
            start = match.end()
            depth, j, in_string = 1, start, False
            while j < len(text) and depth:
                c = text[j]
                if in_string:
                    if c == "\\":
                        j += 1
                    elif c == '"':
                        in_string = False
                elif c == '"':
                    in_string = True
                elif c == "(":
                    depth += 1
                elif c == ")":
                    depth -= 1
                j += 1
            spans.append((start, j))
    return spans


def unmarked(root):
    problems = []
    for path in sources(root):
        with open(path, encoding="utf-8") as source:
            text = source.read()
        spans = marked_spans(text)
        for offset, value in literals(text):
            if not JAPANESE.search(value) or value in NOT_TEXT:
                continue
            if any(start <= offset < end for start, end in spans):
                continue
            line = text.count("\n", 0, offset) + 1
            problems.append(f"{os.path.relpath(path, root)}:{line}: \"{value}\" is not marked "
                            "with Tr() or TR_NOOP()")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sources", default=os.path.join(REPO, "src"))
    parser.add_argument("--catalogue", default=os.path.join(REPO, "po", "en.po"))
    args = parser.parse_args()

    problems = unmarked(args.sources)
    with tempfile.TemporaryDirectory() as work:
        listing = os.path.join(work, "files")
        with open(listing, "w", encoding="utf-8") as out:
            out.write("\n".join(sources(args.sources)) + "\n")
        template = os.path.join(work, "texts.pot")
        subprocess.run(["xgettext", "--from-code=UTF-8", "--language=C++", "--keyword=Tr",
                        "--keyword=TR_NOOP", "--force-po", "-o", template, "-f", listing],
                       check=True)
        wanted = {msgid for msgid, _, _ in po_table.entries(template)}
    checked = subprocess.run(["msgfmt", "--check", "-o", os.devnull, args.catalogue],
                             capture_output=True, text=True)
    if checked.returncode != 0:
        problems.append("msgfmt refuses the catalogue:\n" + checked.stderr.strip())
    have = {}
    for msgid, msgstr, fuzzy in po_table.entries(args.catalogue):
        have[msgid] = (msgstr, fuzzy)
    for msgid in sorted(wanted):
        if msgid not in have:
            problems.append(f"no English form of \"{msgid}\"")
            continue
        msgstr, fuzzy = have[msgid]
        if not msgstr:
            problems.append(f"\"{msgid}\" is not translated")
        elif fuzzy:
            problems.append(f"the English form of \"{msgid}\" is marked fuzzy")
        elif msgid.count("%1") != msgstr.count("%1"):
            problems.append(f"\"{msgstr}\" does not keep the %1 of \"{msgid}\"")
    for msgid in sorted(set(have) - wanted):
        problems.append(f"the catalogue has \"{msgid}\", which no source shows any more")
    for problem in problems:
        print("check_catalogue: " + problem, file=sys.stderr)
    if not problems:
        print(f"check_catalogue: all {len(wanted)} texts have their English form")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
