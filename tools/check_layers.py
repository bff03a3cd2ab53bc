#!/usr/bin/env python3
"""Checks that each folder includes only the folders beneath it.

The layers, lowest first, and what each may include. A program folder may
include any library folder; tests, bench, fuzz and tools may include anything.
Only os/ may include a POSIX or C system header. Prints every include
against the grain and exits 1 when there is one.
"""
import re
import sys
from pathlib import Path

# Each library folder and the folders it may include (besides itself).
LAYERS = {
    "base": [],
    "os": ["base"],
    "screen": ["base", "os"],
    "text": ["base", "os", "screen"],
    "dos": ["base", "os", "text"],
    "board": ["base", "os", "screen", "text", "dos"],
    "host": ["base", "os", "screen", "text", "dos", "board"],
}
LIBRARIES = list(LAYERS)
PROGRAMS = {"areakeep": LIBRARIES, "laurelboard": LIBRARIES, "arealist": LIBRARIES}
# C and POSIX headers: a name with ".h" in angle brackets.
SYSTEM_HEADER = re.compile(r'#\s*include\s*<([^>]+\.h)>')
LOCAL_HEADER = re.compile(r'#\s*include\s*"([^"/]+)/[^"]+"')


def main(root: Path) -> int:
    allowed = {**LAYERS, **PROGRAMS}
    faults = []
    for folder, may in allowed.items():
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            where = path.relative_to(root)
            for number, line in enumerate(text.splitlines(), 1):
                local = LOCAL_HEADER.match(line.strip())
                if local:
                    target = local.group(1)
                    if target != folder and target not in may:
                        faults.append(f"{where}:{number}: {folder}/ may not include {target}/")
                system = SYSTEM_HEADER.match(line.strip())
                if system and folder != "os":
                    faults.append(f"{where}:{number}: <{system.group(1)}> outside os/")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent))
