#!/usr/bin/env python3
"""Checks of tools/gen_board.py: the boards it makes are the same for the same seed and hold
what the board's own files hold (counted blocks, 256- and 512-byte records of CR LF lines that
fit, sparse listed files, the eval lines), and its summary agrees with the files on disk.

    python3 -m unittest discover -s tests/tools
"""

import hashlib
import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GENERATOR = os.path.join(ROOT, "tools", "gen_board.py")
CRLF = b"\r\n"


def generate(out, *args):
    done = subprocess.run([sys.executable, GENERATOR, "--out", out] + list(args),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True)
    return done.stdout.decode()


def tree(root):
    """Every file below root: relative path -> (size, SHA-1 of its bytes)."""
    files = {}
    for top, _, names in os.walk(root):
        for name in names:
            path = os.path.join(top, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, root)] = hashlib.sha1(f.read()).hexdigest()
    return files


def records(path, length):
    with open(path, "rb") as f:
        data = f.read()
    assert len(data) % length == 0, path
    return [data[at:at + length] for at in range(0, len(data), length)]


def text_lines(path):
    with open(path, "rb") as f:
        data = f.read()
    assert data.endswith(CRLF), path
    return data[:-2].split(CRLF)


class GeneratedBoard(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory(prefix="gen-board-test-")
        cls.out = os.path.join(cls.scratch.name, "c")
        cls.printed = generate(cls.out, "--sections", "5", "--cdrom", "1", "--entries", "60",
                               "--users", "30", "--seed", "11", "--case-twins", "0.05",
                               "--posting-due", "--backups")
        with open(os.path.join(cls.out, "gen_board.json")) as f:
            cls.info = json.load(f)
        cls.home = os.path.join(cls.out, "BBS")

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_prints_the_two_lines_to_eval(self):
        self.assertEqual(self.printed.splitlines(),
                         ["export ZENTA_DRIVES=C=" + self.out, "cd " + self.home])

    def test_same_seed_same_bytes_other_seed_other_bytes(self):
        again = os.path.join(self.scratch.name, "again")
        other = os.path.join(self.scratch.name, "other")
        args = ["--sections", "5", "--cdrom", "1", "--entries", "60", "--users", "30",
                "--case-twins", "0.05", "--posting-due", "--backups"]
        generate(again, "--seed", "11", *args)
        generate(other, "--seed", "12", *args)
        self.assertEqual(tree(self.out), tree(again))
        self.assertNotEqual(tree(self.out), tree(other))

    def test_configuration_has_seven_counted_blocks(self):
        lines = text_lines(os.path.join(self.home, "ZENTACFG.INI"))
        at, blocks = 0, []
        for _ in range(7):
            count = int(lines[at])
            blocks.append(lines[at + 1:at + 1 + count])
            at += 1 + count
        self.assertGreaterEqual(len(blocks[2]), 13)
        self.assertEqual(blocks[2][0], b"HomeDrive= C:\\BBS")
        self.assertEqual(blocks[2][12].split(b"=", 1)[1].strip(), b"C:\\BBS\\CDROM")
        self.assertEqual(len(blocks[3]), 5)
        self.assertEqual(len(blocks[6]), 5)
        self.assertEqual(blocks[3][0].split(b"=", 1)[1].strip(), b"C:\\FILES\\A")
        self.assertIn(b"/CDROM", blocks[3][4])

    def test_catalogue_entries_fit_their_records_even_with_real_sizes(self):
        for section in self.info["sections"]:
            where = os.path.join(self.out, section["dir"])
            for record in records(os.path.join(where, "XFERFILE.DAT"), 256):
                lines = record.split(CRLF)
                if lines[0] == b" ":
                    continue
                self.assertGreaterEqual(len(lines), 9)
                text = sum(len(line) for line in lines[:8])
                path = os.path.join(where, lines[0].decode("latin-1"))
                if os.path.exists(path):
                    text += len(str(os.path.getsize(path))) - len(lines[1])
                self.assertLessEqual(text, 240)
                self.assertRegex(lines[2], rb"^\d\d-\d\d-\d\d$")
                self.assertTrue(lines[4].isdigit() and len(lines[4]) <= 4)
                self.assertLessEqual(len(lines[0]), 12)

    def test_listed_files_are_sparse(self):
        section = self.info["sections"][0]
        where = os.path.join(self.out, section["dir"])
        listed = [n for n in os.listdir(where) if not n.startswith("XFERFILE.")]
        self.assertTrue(listed)
        for name in listed:
            self.assertEqual(os.stat(os.path.join(where, name)).st_blocks, 0)

    def test_summary_says_what_a_full_run_keeps(self):
        for section in self.info["sections"]:
            where = os.path.join(self.out, section["dir"])
            on_disk = {n.upper(): os.path.getsize(os.path.join(where, n))
                       for n in os.listdir(where)}
            kept = {}
            for record in records(os.path.join(where, "XFERFILE.DAT"), 256):
                lines = record.split(CRLF)
                name = lines[0]
                if name == b" " or name in kept:
                    continue
                if section["cdrom"]:
                    kept[name] = lines[1]
                elif name.decode("latin-1").upper() in on_disk:
                    kept.setdefault(name, str(on_disk[name.decode("latin-1").upper()]).encode())
                else:
                    kept.setdefault(name, None)
            h = hashlib.sha1()
            survivors = sorted((n, s) for n, s in kept.items() if s is not None)
            for name, size in survivors:
                h.update(name + CRLF + size + CRLF)
            self.assertEqual(h.hexdigest(), section["kept_digest"], section["letter"])
            self.assertEqual(len(survivors), section["kept_all_1_2_3"])
            if not section["cdrom"]:
                for kind in ("deleted", "duplicates", "missing", "size_changes", "case_twins"):
                    self.assertGreaterEqual(section[kind], 1, (section["letter"], kind))

    def test_user_records(self):
        users = records(os.path.join(self.home, "USERFILE.DAT"), 512)
        self.assertEqual(len(users), 30)
        self.assertEqual(users[0].split(CRLF)[0], b"DALE HENDRICKS")
        for record in users:
            lines = record.split(CRLF)
            self.assertGreaterEqual(len(lines), 18)
            for figure in lines[12:17]:
                self.assertTrue(figure.isdigit(), figure)

    def test_poster_settings_index_and_messages(self):
        settings = text_lines(os.path.join(self.home, "LAURLCFG.DAT"))
        self.assertEqual(len(settings), 8)
        self.assertEqual(settings[1], b"Message Directory= C:\\BBS\\MSGS\\A")
        self.assertEqual(settings[3], b"Update Interval= 7")
        self.assertEqual(settings[4], b"Day Counter= 6")
        index = text_lines(os.path.join(self.home, "INDEX.MSB"))
        self.assertEqual(len(index), 26)
        self.assertTrue(all(line.startswith(b" ") and line.endswith(b" ") for line in index))
        last = int(index[0])
        self.assertEqual(self.info["next_message"], last + 1)
        self.assertTrue(os.path.exists(os.path.join(self.home, "MSGS", "A", "MSG%05d" % last)))
        self.assertTrue(os.path.isdir(os.path.join(self.home, "TEXT")))


if __name__ == "__main__":
    unittest.main()
