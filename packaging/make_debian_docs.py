# SPDX-License-Identifier: MIT
"""Writes the documents of the Debian package that are made, not copied:
  make_debian_docs.py changelog CHANGELOG.md VERSION REVISION MAINTAINER OUT
      the Debian changelog (changelog.Debian.gz) from the project's own
  make_debian_docs.py gzip IN OUT
      IN compressed as Debian wants it: at the best level, with no name or
      time stamp inside, so that the same input gives the same bytes.
The changelog has one section per release, "## VERSION — YYYY-MM-DD",
newest first, each with points that start with "- "."""

import datetime
import email.utils
import gzip
import re
import sys
import textwrap

HEADING = re.compile(r"^## +(\S+) +(?:—|-) +(\d{4}-\d{2}-\d{2})\s*$")


def releases(text):
    """[(version, date, [point, ...]), ...] in the file's order."""
    found = []
    point = None
    for line in text.splitlines():
        heading = HEADING.match(line)
        if heading:
            version, day = heading.groups()
            found.append((version, datetime.date.fromisoformat(day), []))
            point = None
        elif line.startswith("## ") or line.startswith("# "):
            point = None
        elif found and line.startswith("- "):
            point = [line[2:].strip()]
            found[-1][2].append(point)
        elif found and point is not None and line.startswith("  ") and line.strip():
            point.append(line.strip())
        else:
            point = None
    if not found:
        raise ValueError("no release section (\"## VERSION — YYYY-MM-DD\")")
    return [(v, d, [" ".join(p) for p in points]) for v, d, points in found]


def debian_changelog(text, package, version, revision, maintainer):
    entries = []
    for number, (release, day, points) in enumerate(releases(text)):
        if number == 0 and release != version:
            raise ValueError(f"the newest release is {release}, the build is {version}")
        if not points:
            raise ValueError(f"release {release} says nothing")
        lines = [f"{package} ({release}-{revision}) unstable; urgency=medium", ""]
        for point in points:
            lines += textwrap.wrap(point, 78, initial_indent="  * ", subsequent_indent="    ",
                                   break_on_hyphens=False)
        noon = datetime.datetime.combine(day, datetime.time(12), datetime.timezone.utc)
        lines += ["", f" -- {maintainer}  {email.utils.format_datetime(noon)}", ""]
        entries.append("\n".join(lines))
    return "\n".join(entries)


def write_gzip(data, out):
    with open(out, "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=raw,
                           mtime=0) as packed:
            packed.write(data)


def main(argv):
    if len(argv) == 7 and argv[1] == "changelog":
        _, _, source, version, revision, maintainer, out = argv
        with open(source, encoding="utf-8") as changes:
            text = debian_changelog(changes.read(), "mendle-launch", version, revision,
                                    maintainer)
        write_gzip(text.encode("utf-8"), out)
        return 0
    if len(argv) == 4 and argv[1] == "gzip":
        with open(argv[2], "rb") as source:
            write_gzip(source.read(), argv[3])
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except ValueError as error:
        print(f"make_debian_docs: {error}", file=sys.stderr)
        sys.exit(1)
