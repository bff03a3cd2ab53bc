#!/usr/bin/env python3
"""Builds a board from the example blocks of a rendered manual page.

Usage: page_board.py PAGE_TEXT DRIVE_C_DIR

PAGE_TEXT is the page as `man` shows it. Each example block is taken by the
rule the page states: a line "==> DOS path <==" begins a block and a line
"<==" ends it; the lines between, without the block's indent, are the file's
lines, each ending in CR LF; in a record file a line "--- record ---" begins
each record, whose lines are followed by NUL bytes up to the record length
(256 bytes in XFERFILE.DAT, 512 in USERFILE.DAT). Paths on drive C: are made
below DRIVE_C_DIR with their directories. Prints one line per file made.
"""
import pathlib
import re
import sys

RECORD_LENGTHS = {"XFERFILE.DAT": 256, "USERFILE.DAT": 512}
RECORD_MARK = "--- record ---"
BEGIN = re.compile(r"^( *)==> (.+) <==$")
END = "<=="


def blocks(lines):
    """Yields (DOS path, lines) for each block, its indent taken off."""
    i = 0
    while i < len(lines):
        begin = BEGIN.match(lines[i])
        i += 1
        if not begin:
            continue
        indent, path = len(begin.group(1)), begin.group(2)
        body = []
        while i < len(lines) and lines[i].strip() != END:
            line = lines[i]
            if line[:indent].strip():
                raise ValueError("%s: line %r is outside the block's indent" % (path, line))
            body.append(line[indent:])
            i += 1
        if i == len(lines):
            raise ValueError("%s: block has no end line" % path)
        i += 1
        yield path, body


def file_bytes(path, body):
    name = path.split("\\")[-1].upper()
    length = RECORD_LENGTHS.get(name)
    encoded = [line.encode("cp437") + b"\r\n" for line in body]
    if length is None:
        return b"".join(encoded)
    if not body or body[0] != RECORD_MARK:
        raise ValueError("%s: a record file whose block does not begin with a record" % path)
    records, current = [], None
    for line, raw in zip(body, encoded):
        if line == RECORD_MARK:
            current = bytearray()
            records.append(current)
        else:
            current += raw
    for record in records:
        if len(record) > length:
            raise ValueError("%s: a record of %d bytes" % (path, len(record)))
        record += bytes(length - len(record))
    return b"".join(bytes(r) for r in records)


def host_path(drive_c, path):
    if not path.upper().startswith("C:\\"):
        raise ValueError("%s: not on drive C:" % path)
    return drive_c.joinpath(*path[3:].split("\\"))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    lines = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8").splitlines()
    drive_c = pathlib.Path(sys.argv[2])
    made = 0
    for path, body in blocks(lines):
        target = host_path(drive_c, path)
        if target.exists():
            raise ValueError("%s: shown twice" % path)
        target.parent.mkdir(parents=True, exist_ok=True)
        data = file_bytes(path, body)
        target.write_bytes(data)
        print("%s %d" % (path, len(data)))
        made += 1
    if made == 0:
        sys.exit("no example block found")


if __name__ == "__main__":
    main()
