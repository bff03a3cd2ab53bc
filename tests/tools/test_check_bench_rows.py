#!/usr/bin/env python3
"""Checks of tools/check_bench_rows.py on a small tree: a cited row that bench/README.md lacks,
a figure its row does not hold, and a mention of the README without a row all fail; a comment
whose figures are its row's passes, and a board size ("26 x 2000") is no figure.

    python3 -m unittest discover -s tests/tools
"""

import importlib.util
import os
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
LOADER = importlib.util.spec_from_file_location("check_bench_rows",
                                                ROOT / "tools" / "check_bench_rows.py")
check_bench_rows = importlib.util.module_from_spec(LOADER)
LOADER.loader.exec_module(check_bench_rows)

README = """# Benchmarks

| row | mechanism | where | without it |
|---|---|---|---|
| `NameTable` | a table | `dos/name_table.h` | +6.7 % at 26 x 32,767; 262.1 M -> 286.4 M, 1.65 x |
"""


class CheckBenchRows(unittest.TestCase):
    def failures(self, comment):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "bench"))
            os.makedirs(os.path.join(root, "dos"))
            Path(root, "bench", "README.md").write_text(README)
            Path(root, "dos", "name_table.h").write_text(comment + "\nint x;\n")
            return check_bench_rows.check(Path(root))

    def test_cases(self):
        cases = [
            ("figures of the row", "// Measured (bench/README.md, row `NameTable`): 6.7 % at\n"
                                   "// 26 x 32,767, 262.1 M -> 286.4 M, 1.65 x the floor.", []),
            ("no such row", "// (bench/README.md, row `Other`): 6.7 %.",
             ["bench/README.md has no row `Other`"]),
            ("figure not in the row", "// (bench/README.md, row `NameTable`):\n// 5 % longer.",
             ["5% is not in row `NameTable`"]),
            ("no row named", "// Measured (bench/README.md): 6.7 % longer.",
             ["names bench/README.md without a row"]),
            ("no citation", "// A 25 x 80 screen, 10 % of it.", []),
        ]
        for name, comment, expected in cases:
            with self.subTest(name):
                got = [failure.split(": ", 1)[1] for failure in self.failures(comment)]
                self.assertEqual(got, expected)

    def test_tree_as_it_stands(self):
        self.assertEqual(check_bench_rows.check(ROOT), [])


if __name__ == "__main__":
    unittest.main()
