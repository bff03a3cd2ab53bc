#!/usr/bin/env python3
"""Checks that every speed figure a source comment gives is the one bench/README.md holds.

A comment cites a measurement as `bench/README.md, row` followed by the row's name in
backquotes. The row is a line of a table in bench/README.md whose first cell is that name in
backquotes. A citation fails when the row is not there, and so does every figure of the
comment (a number before `%`, `M` or `x`, as in "4.7 %", "262.1 M", "1.65 x") that its row
does not hold. A comment that names bench/README.md without a row fails too, so no figure
stands without its row.

    tools/check_bench_rows.py [ROOT]     prints each failure, exits 1 when there is one
"""
import re
import sys
from pathlib import Path

SOURCE_DIRS = ["base", "os", "screen", "text", "dos", "board", "host", "areakeep",
               "laurelboard", "arealist", "bench", "fuzz"]
CITATION = re.compile(r"bench/README\.md,\s+row\s+`([^`]+)`")
MENTION = re.compile(r"bench/README\.md")
# "26 x 2000" is a board size, not a figure: an x figure is not followed by a number.
FIGURE = re.compile(r"(?<![\w.])(\d+(?:\.\d+)?) ?(%|M\b|x\b(?! \d))")
ROW = re.compile(r"^\|\s*`([^`]+)`\s*\|")


def rows(readme: str) -> dict:
    """Row name -> the row's text, for every table line that starts with a name in backquotes."""
    found = {}
    for line in readme.splitlines():
        match = ROW.match(line)
        if match:
            found[match.group(1)] = line
    return found


def comment_blocks(text: str):
    """(first line number, text) of each run of // comment lines, the markers taken off."""
    block, start = [], 0
    for number, line in enumerate(text.splitlines() + [""], 1):
        stripped = line.strip()
        if stripped.startswith("//"):
            if not block:
                start = number
            block.append(stripped[2:].strip())
        elif block:
            yield start, " ".join(block)
            block = []


def figures(text: str) -> set:
    return {number + unit for number, unit in FIGURE.findall(text)}


def check(root: Path) -> list:
    known = rows((root / "bench" / "README.md").read_text())
    failures = []
    for folder in SOURCE_DIRS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            for line, block in comment_blocks(path.read_text()):
                cited = CITATION.findall(block)
                where = f"{path.relative_to(root)}:{line}"
                if MENTION.search(block) and not cited:
                    failures.append(f"{where}: names bench/README.md without a row")
                    continue
                for name in cited:
                    if name not in known:
                        failures.append(f"{where}: bench/README.md has no row `{name}`")
                if not cited or any(name not in known for name in cited):
                    continue
                held = set().union(*(figures(known[name]) for name in cited))
                for figure in sorted(figures(block) - held):
                    failures.append(f"{where}: {figure} is not in row "
                                    + ", ".join(f"`{name}`" for name in cited))
    return failures


def main() -> int:
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    failures = check(root)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
