#!/usr/bin/env python3
"""arealist's JSON document as a consumer reads it with standard tools.

Usage: check_json.py SCHEMA DOCUMENT [LETTER=CATALOGUE ...]

Validates DOCUMENT against the JSON Schema SCHEMA (python3-jsonschema), then
for each LETTER=CATALOGUE reads that XFERFILE.DAT itself (256-byte records of
CR LF lines, a name of one blank deleted) and checks that the section's
entries give back every byte of every live entry from their base64, and that
each text is the standard CP437 decoding of those bytes with control bytes
as U+FFFD. Prints what differs and exits 1; prints "ok" and exits 0.
"""
import base64
import json
import sys

import jsonschema

FIELDS = {"name": 0, "size": 1, "date": 2, "line4": 3, "downloads": 4,
          "description": 5, "line7": 6, "line8": 7}


def live_entries(path):
    data = open(path, "rb").read()
    entries = []
    for at in range(0, len(data) - len(data) % 256, 256):
        lines = data[at:at + 256].split(b"\r\n")[:8]
        if lines[0] != b" ":
            entries.append(lines)
    return entries


def as_text(raw):
    return "".join("\ufffd" if b < 32 or b == 127 else bytes([b]).decode("cp437")
                   for b in raw)


def main(schema_path, document_path, catalogues):
    document = json.load(open(document_path, encoding="utf-8"))
    jsonschema.Draft202012Validator(json.load(open(schema_path))).validate(document)
    problems = []
    sections = {s["letter"]: s for s in document["sections"]}
    for pair in catalogues:
        letter, path = pair.split("=", 1)
        expected = live_entries(path)
        got = sections[letter]["entries"]
        if len(got) != len(expected):
            problems.append(f"{letter}: {len(got)} entries, the catalogue has {len(expected)}")
            continue
        for entry, lines in zip(got, expected):
            for field, line in FIELDS.items():
                if field not in entry:
                    continue
                raw = base64.b64decode(entry[field]["bytes"], validate=True)
                if raw != lines[line]:
                    problems.append(f"{letter} {entry['number']} {field}: {raw!r} != {lines[line]!r}")
                if entry[field]["text"] != as_text(raw):
                    problems.append(f"{letter} {entry['number']} {field}: text differs")
                # Every text goes to CP437 and back with the standard codec.
                entry[field]["text"].replace("\ufffd", " ").encode("cp437")
    for problem in problems:
        print(problem)
    if not problems:
        print("ok")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3:]))
