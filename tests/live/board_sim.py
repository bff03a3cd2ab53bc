#!/usr/bin/env python3
"""A live board beside the programs: the writes of zenta-files(5), "Sharing the board".

The board opens a file by name for each write and closes it after. It makes three kinds of
write, each logged with a marker of its own and proven present when the programs are done:

    upload    the uploaded file is made whole, then its record is appended to the section's
              XFERFILE.DAT: in one write or in pieces, with O_APPEND or at the offset its record
              count gives. Proven: its name is in the catalogue exactly once.
    download  the download count (line 5) of a named entry is rewritten in place, in the record
              of that name. Proven: every entry's count is its first count plus its downloads.
    post      INDEX.MSB is read, the next-numbered message file is written and INDEX.MSB is
              rewritten in place (truncated, then written in one write or line by line). Proven:
              the message file still holds its marker, and the base's count never went below
              the number the board wrote.

The programs run meanwhile, one at a time or together, over and over, until the board has
written for the time asked; each run's status and its "left" sections are counted.

    board_sim.py --bin build/bin --rate 100 --seconds 3 --programs areakeep,laurelboard
    board_sim.py ... --json -      (the figures as JSON)

The same module is the test bed of tests/live and of the soak in bench/live_soak.py.
"""

import argparse
import json
import os
import random
import re
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GENERATOR = os.path.join(ROOT, "tools", "gen_board.py")
CRLF = b"\r\n"
RECORD = 256
BASES = "ABC"  # the message bases the board posts to; laurelboard posts to A
PROGRAMS = ("areakeep", "laurelboard", "arealist")
UPLOAD_WAYS = ("append-whole", "append-pieces", "offset-whole", "offset-pieces")
INDEX_WAYS = ("whole", "line-by-line")


def record_count(length):
    """The board's record count: the length in records, to the nearest, a half to the even."""
    return round(length / RECORD)


def record_lines(record):
    """The eight lines of a record (fewer when it holds fewer)."""
    return record.split(CRLF)[:8]


def read_catalogue(path):
    """name -> download count text for every whole record of the catalogue, and each name's
    number of records."""
    with open(path, "rb") as f:
        data = f.read()
    counts, seen = {}, {}
    for k in range(len(data) // RECORD):
        lines = record_lines(data[k * RECORD:(k + 1) * RECORD])
        if len(lines) < 8 or lines[0] == b" ":
            continue
        counts[lines[0]] = lines[4]
        seen[lines[0]] = seen.get(lines[0], 0) + 1
    return counts, seen


def read_index(path):
    with open(path, "rb") as f:
        return [int(x) for x in f.read().split()]


class Board:
    """A board made by tools/gen_board.py with no entry a run drops or changes: every listed
    file there with its recorded size, no duplicate, no deleted record."""

    def __init__(self, root, sections=4, entries=20, users=20, seed=1):
        self.root = root
        subprocess.run([sys.executable, GENERATOR, "--out", root, "--sections", str(sections),
                        "--entries", str(entries), "--users", str(users), "--seed", str(seed),
                        "--deleted", "0", "--dupes", "0", "--missing", "0", "--size-changes", "0",
                        "--case-twins", "0", "--lower", "0", "--mixed", "0",
                        "--interval", "1", "--counter", "0", "--info", "-"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.home = os.path.join(root, "BBS")
        self.letters = [chr(65 + k) for k in range(sections)]
        self.env = dict(os.environ, ZENTA_DRIVES="C=" + root)
        self.env.pop("COMSPEC", None)
        for base in BASES:
            os.makedirs(self.base_dir(base), exist_ok=True)

    def catalogue(self, letter):
        return os.path.join(self.root, "FILES", letter, "XFERFILE.DAT")

    def section_dir(self, letter):
        return os.path.join(self.root, "FILES", letter)

    def index(self):
        return os.path.join(self.home, "INDEX.MSB")

    def base_dir(self, base):
        return os.path.join(self.home, "MSGS", base)


class Log:
    """Every write the board made, with what proves it present afterwards."""

    def __init__(self, board):
        self.uploads = []    # (letter, name)
        self.downloads = {}  # (letter, name) -> downloads made
        self.first_counts = {}
        self.posts = []      # (base, number, marker)
        self.index_written = {}  # base -> the highest count the board wrote
        for letter in board.letters:
            counts, _ = read_catalogue(board.catalogue(letter))
            for name, count in counts.items():
                self.first_counts[(letter, name)] = int(count or b"0")

    def events(self):
        return len(self.uploads) + sum(self.downloads.values()) + len(self.posts)


class BoardWriter:
    """The board: one node making one write at a time."""

    def __init__(self, board, log, rng, piece_gap=0.001):
        self.board, self.log, self.rng = board, log, rng
        self.piece_gap = piece_gap
        self.serial = 0
        self.names = {letter: list(counts) for letter in board.letters
                      for counts in [read_catalogue(board.catalogue(letter))[0]]}

    def _marker(self):
        self.serial += 1
        return self.serial

    def upload_record(self, letter, way=None):
        """The uploaded file is made whole, then its record is appended."""
        way = way or self.rng.choice(UPLOAD_WAYS)
        n = self._marker()
        name = b"LV%06d.ZIP" % n
        size = self.rng.randrange(1, 4000)
        with open(os.path.join(self.board.section_dir(letter), name.decode()), "wb") as f:
            f.write(b"U" * size)
        lines = [name, b"%d" % size, b"01-04-27", b"LIVE BOARD", b"0",
                 b"Upload %d of the live board" % n, b"", b"N"]
        record = CRLF.join(lines) + CRLF
        record += b"\0" * (RECORD - len(record))
        pieces = [record]
        if way.endswith("pieces"):
            cut1 = self.rng.randrange(1, RECORD - 1)
            cut2 = self.rng.randrange(cut1 + 1, RECORD)
            pieces = [record[:cut1], record[cut1:cut2], record[cut2:]]
        path = self.board.catalogue(letter)
        if way.startswith("append"):
            fd = os.open(path, os.O_WRONLY | os.O_APPEND)
            try:
                for k, piece in enumerate(pieces):
                    if k:
                        time.sleep(self.piece_gap)
                    os.write(fd, piece)
            finally:
                os.close(fd)
        else:
            fd = os.open(path, os.O_RDWR)
            try:
                offset = record_count(os.fstat(fd).st_size) * RECORD
                for k, piece in enumerate(pieces):
                    if k:
                        time.sleep(self.piece_gap)
                    os.pwrite(fd, piece, offset)
                    offset += len(piece)
            finally:
                os.close(fd)
        self.log.uploads.append((letter, name))
        self.log.first_counts[(letter, name)] = 0
        self.names[letter].append(name)

    def download(self, letter, name=None):
        """The download count of the record of that name, rewritten in place."""
        name = name or self.rng.choice(self.names[letter])
        fd = os.open(self.board.catalogue(letter), os.O_RDWR)
        try:
            data = os.pread(fd, os.fstat(fd).st_size, 0)
            # The record of that name: its name line at a record's start.
            at = data.find(name + CRLF)
            while at >= 0 and at % RECORD:
                at = data.find(name + CRLF, at + 1)
            if at < 0 or at + RECORD > len(data):
                return
            record = data[at:at + RECORD]
            lines = record_lines(record)
            if len(lines) < 8:
                return
            lines[4] = b"%d" % (int(lines[4] or b"0") + 1)
            text = CRLF.join(lines) + CRLF
            if len(text) > RECORD:
                return
            os.pwrite(fd, text + record[len(text):], at)
            key = (letter, name)
            self.log.downloads[key] = self.log.downloads.get(key, 0) + 1
        finally:
            os.close(fd)

    def post(self, base=None, way=None):
        """INDEX.MSB read, the next message written, INDEX.MSB rewritten in place."""
        base = base or self.rng.choice(BASES)
        way = way or self.rng.choice(INDEX_WAYS)
        counts = read_index(self.board.index())
        place = ord(base) - 65
        number = counts[place] + 1
        marker = b"Live board message %d" % self._marker()
        path = os.path.join(self.board.base_dir(base), "MSG%05d" % number)
        with open(path, "wb") as f:
            f.write(CRLF.join([b"", b"To  : All", b"From: A CALLER", b"Subj: Live", b"",
                               marker]) + CRLF)
        counts[place] = number
        lines = [b" %d " % c + CRLF for c in counts]
        fd = os.open(self.board.index(), os.O_WRONLY | os.O_TRUNC)
        try:
            if way == "whole":
                os.write(fd, b"".join(lines))
            else:
                for line in lines:
                    os.write(fd, line)
        finally:
            os.close(fd)
        self.log.posts.append((base, number, marker))
        self.log.index_written[base] = max(self.log.index_written.get(base, 0), number)

    def any_write(self, kinds):
        kind = self.rng.choice(kinds)
        if kind == "upload":
            self.upload_record(self.rng.choice(self.board.letters))
        elif kind == "download":
            self.download(self.rng.choice(self.board.letters))
        else:
            self.post()


def losses(board, log):
    """What of the board's writes is not there: each kind's count, 0 when nothing is lost."""
    found = {}
    for letter in board.letters:
        counts, seen = read_catalogue(board.catalogue(letter))
        found[letter] = (counts, seen)
    lost = dict(uploads_lost=0, duplicates=0, count_updates_lost=0, messages_overwritten=0,
                index_updates_reverted=0, entries_lost=0)
    for letter, name in log.uploads:
        n = found[letter][1].get(name, 0)
        lost["uploads_lost"] += n == 0
        lost["duplicates"] += max(0, n - 1)
    uploaded = set(log.uploads)
    for (letter, name), first in log.first_counts.items():
        counts, seen = found[letter]
        if name not in counts:
            lost["entries_lost"] += (letter, name) not in uploaded
            continue
        if (letter, name) not in uploaded:
            lost["duplicates"] += seen[name] - 1
        want = first + log.downloads.get((letter, name), 0)
        got = int(counts[name] or b"0")
        lost["count_updates_lost"] += max(0, want - got)
        lost["duplicates"] += max(0, got - want)  # a download applied twice
    for base, number, marker in log.posts:
        try:
            with open(os.path.join(board.base_dir(base), "MSG%05d" % number), "rb") as f:
                lost["messages_overwritten"] += marker not in f.read()
        except FileNotFoundError:
            lost["messages_overwritten"] += 1
    final = read_index(board.index())
    for base, number in log.index_written.items():
        lost["index_updates_reverted"] += final[ord(base) - 65] < number
    return lost


LEFT = re.compile(r"section ([A-Z]).*left as it is")


class ProgramRuns:
    """One program run over and over on the board until stopped."""

    def __init__(self, board, program, bin_dir, extra_args=()):
        self.board, self.program = board, program
        self.command = [os.path.join(bin_dir, program)] + {
            "areakeep": ["/ALL/1/2/3"],
            "laurelboard": [],
            "arealist": ["--text", os.path.join(board.root, "ALLFILES.TXT")],
        }[program] + list(extra_args)
        self.runs, self.statuses, self.sections_left = 0, {}, 0
        self.stop = threading.Event()
        self.thread = threading.Thread(target=self._loop, daemon=True)
        self.failures = []

    def run_once(self):
        done = subprocess.run(self.command, cwd=self.board.home, env=self.board.env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=120)
        self.runs += 1
        self.statuses[done.returncode] = self.statuses.get(done.returncode, 0) + 1
        text = done.stderr.decode("utf-8", "replace")
        self.sections_left += len(LEFT.findall(text))
        if done.returncode not in (0, 1):
            self.failures.append(text)
        return done

    def _loop(self):
        while not self.stop.is_set():
            self.run_once()

    def start(self):
        self.thread.start()

    def join(self):
        self.stop.set()
        self.thread.join()


def soak(root, bin_dir, rate, seconds, programs, together=True, kinds=("upload", "download", "post"),
         sections=4, entries=20, seed=1, areakeep_args=(), piece_gap=0.001,
         laurelboard_args=()):
    """The board writes at `rate` a second (0: as fast as it can) for `seconds` while the
    programs run; returns the figures."""
    board = Board(root, sections=sections, entries=entries, seed=seed)
    log = Log(board)
    writer = BoardWriter(board, log, random.Random(seed), piece_gap=piece_gap)
    own_args = {"areakeep": areakeep_args, "laurelboard": laurelboard_args}
    runs = [ProgramRuns(board, p, bin_dir, own_args.get(p, ()))
            for p in programs]
    if together:
        for r in runs:
            r.start()
    else:  # one program at a time, in turn
        turn = threading.Event()

        def in_turn():
            while not turn.is_set():
                for r in runs:
                    if turn.is_set():
                        break
                    r.run_once()
        alone = threading.Thread(target=in_turn, daemon=True)
        alone.start()
    start = time.monotonic()
    next_at = start
    while time.monotonic() - start < seconds:
        writer.any_write(kinds)
        if rate:
            next_at += 1.0 / rate
            pause = next_at - time.monotonic()
            if pause > 0:
                time.sleep(pause)
    if together:
        for r in runs:
            r.join()
    else:
        turn.set()
        alone.join()
    figures = dict(rate=rate, seconds=seconds, programs=list(programs), together=together,
                   events=log.events(), uploads=len(log.uploads),
                   downloads=sum(log.downloads.values()), posts=len(log.posts))
    figures.update(losses(board, log))
    figures["runs"] = {r.program: r.runs for r in runs}
    figures["statuses"] = {r.program: {str(k): v for k, v in sorted(r.statuses.items())}
                           for r in runs}
    ak = [r for r in runs if r.program == "areakeep"]
    if ak:
        figures["sections_done"] = ak[0].runs * sections
        figures["sections_left"] = ak[0].sections_left
    figures["unexpected_failures"] = [f for r in runs for f in r.failures][:3]
    return figures


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--bin", required=True, help="directory of the built programs")
    ap.add_argument("--rate", type=float, default=100, help="writes a second; 0 as fast as it can")
    ap.add_argument("--seconds", type=float, default=3)
    ap.add_argument("--programs", default=",".join(PROGRAMS))
    ap.add_argument("--alone", action="store_true", help="one program at a time, in turn")
    ap.add_argument("--kinds", default="upload,download,post")
    ap.add_argument("--sections", type=int, default=4)
    ap.add_argument("--entries", type=int, default=20)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--areakeep-args", default="", help="extra arguments of areakeep, blank-separated")
    ap.add_argument("--keep", help="make the board here (an empty directory) and leave it")
    opts = ap.parse_args(argv)
    with tempfile.TemporaryDirectory(prefix="board_sim.") as scratch:
        root = opts.keep or os.path.join(scratch, "board")
        figures = soak(root, os.path.abspath(opts.bin), opts.rate, opts.seconds,
                       opts.programs.split(","), together=not opts.alone,
                       kinds=tuple(opts.kinds.split(",")), sections=opts.sections,
                       entries=opts.entries, seed=opts.seed,
                       areakeep_args=opts.areakeep_args.split())
    json.dump(figures, sys.stdout, indent=1)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
