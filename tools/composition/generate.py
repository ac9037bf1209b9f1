#!/usr/bin/env python3
"""Writes the tables of util/Composition.cpp from Python's Unicode database.

The tables are the part of the file from the comment above ByPair to the
size check of MarkClasses; the rest of the file is left as it is.

    tools/composition/generate.py           rewrite the tables in place
    tools/composition/generate.py --check   exit 1 if they differ

The Unicode version is that of the python3 running it (printed on stderr).
"""

import argparse
import pathlib
import sys
import unicodedata

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE = ROOT / "util" / "Composition.cpp"

# Where the composed letters lie: Latin, Greek and Cyrillic.
RANGES = [(0x00C0, 0x024F), (0x1E00, 0x1EFF), (0x0370, 0x03FF), (0x0400, 0x04FF)]
# The combining marks the code composes and orders.
MARKS = (0x0300, 0x036F)

START = "// The canonical compositions of a letter"
END = "static_assert(std::size(MarkClasses) == 0x70);\n"

HEADER = """\
// The canonical compositions of a letter and one combining mark (U+0300 to
// U+036F) whose result lies in Latin (U+00C0 to U+024F, U+1E00 to U+1EFF),
// Greek (U+0370 to U+03FF) or Cyrillic (U+0400 to U+04FF), composition
// exclusions left out: written from the Unicode character database by
// tools/composition/generate.py, not by hand. ByPair is sorted by base and
// mark, ByComposed by the result.
"""


def compositions():
    """(base, mark, composed) for every primary composite in RANGES."""
    found = []
    for first, last in RANGES:
        for code in range(first, last + 1):
            decomposition = unicodedata.decomposition(chr(code))
            if not decomposition or decomposition.startswith("<"):
                continue  # none, or a compatibility one
            parts = [int(part, 16) for part in decomposition.split()]
            if len(parts) != 2 or not MARKS[0] <= parts[1] <= MARKS[1]:
                continue  # a singleton, or a mark the code does not know
            # An excluded composition does not come back from NFC.
            if unicodedata.normalize("NFC", chr(parts[0]) + chr(parts[1])) != chr(code):
                continue
            found.append((parts[0], parts[1], code))
    return found


def pair_table(name, rows):
    """A TPair array, four entries a line, as clang-format lays it out."""
    cells = ["{0x%04X, 0x%04X, 0x%04X}," % row for row in rows]
    lines = ["    " + " ".join(cells[i : i + 4]) for i in range(0, len(cells), 4)]
    return "constexpr TPair %s[] = {\n%s\n};\n" % (name, "\n".join(lines))


def class_table():
    """The combining classes of MARKS, in aligned columns of 19."""
    cells = [
        ("%d," % unicodedata.combining(chr(code))).ljust(5) for code in range(MARKS[0], MARKS[1] + 1)
    ]
    lines = ["    " + "".join(cells[i : i + 19]).rstrip() for i in range(0, len(cells), 19)]
    return (
        "// The canonical combining classes of U+0300 to U+036F.\n"
        "constexpr uint8_t MarkClasses[] = {\n%s\n};\n" % "\n".join(lines) + END
    )


def tables():
    rows = compositions()
    return (
        HEADER
        + pair_table("ByPair", sorted(rows))
        + pair_table("ByComposed", sorted(rows, key=lambda row: row[2]))
        + "\n"
        + class_table()
    )


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="exit 1 if the file's tables differ")
    parser.add_argument("file", nargs="?", type=pathlib.Path, default=SOURCE)
    args = parser.parse_args()

    try:
        text = args.file.read_text(encoding="utf-8")
    except OSError as error:
        sys.exit("%s: %s" % (args.file, error.strerror))
    start = text.find(START)
    end = text.find(END, start)
    if start < 0 or end < 0:
        sys.exit("%s: no tables between '%s' and '%s'" % (args.file, START, END.strip()))
    end += len(END)
    wanted = text[:start] + tables() + text[end:]
    print("Unicode %s" % unicodedata.unidata_version, file=sys.stderr)
    if args.check:
        if wanted != text:
            sys.exit("%s: the tables differ from the generated ones" % args.file)
        return
    if wanted != text:
        # Written beside and moved over, so that a failed write loses nothing.
        temporary = args.file.with_name(args.file.name + ".tmp")
        temporary.write_text(wanted, encoding="utf-8")
        temporary.replace(args.file)
        print("%s: tables written" % args.file, file=sys.stderr)


if __name__ == "__main__":
    main()
