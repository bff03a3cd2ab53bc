#!/usr/bin/env python3
"""The moments a board write used to be lost in, each made wide with a slowed system call.

Each case runs areakeep on a small board under `strace -e inject=CALL:delay_enter=300ms`, and
the board (this script) writes in the window the slowed call opens, as zenta-files(5) says the
board writes ("SHARING THE BOARD"). The write must be there afterwards.

    windows_test.py BIN_DIR CASE     one case (ctest runs each on its own)
    windows_test.py BIN_DIR          every case

Exit status 77 (skipped) where strace is missing, except in CI.
"""

import os
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board_sim  # noqa: E402

DELAY = "300ms"
RECORD = board_sim.RECORD


def traced(bin_dir, board, calls, args):
    """areakeep with every call of `calls` slowed, started; the caller waits for it."""
    inject = ["-e", "inject=%s:delay_enter=%s" % (",".join(calls), DELAY)]
    command = ["strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + ",".join(calls)] + \
        inject + [os.path.join(bin_dir, "areakeep")] + args
    # LeakSanitizer cannot run under ptrace: a sanitizer build traced here
    # keeps its other checks.
    env = dict(board.env)
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    return subprocess.Popen(command, cwd=board.home, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)


def wait_for(condition, timeout=10.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.002)
    raise AssertionError("the run never reached the moment")


def new_catalogue_written(board, letter, records):
    """The section's new catalogue holds `records` records beside the old one (all of them:
    its sync comes next; none: it was just made)."""
    where = board.section_dir(letter)

    def new_files():
        # Beside the old one, or in the run's private directory there.
        for name in os.listdir(where):
            path = os.path.join(where, name)
            if name.startswith(".XFERFILE.DAT.new"):
                yield path
            elif name.startswith(".zenta-run") and os.path.isdir(path):
                for inner in os.listdir(path):
                    yield os.path.join(path, inner)

    def whole():
        try:
            return any(os.stat(path).st_size >= records * RECORD for path in new_files())
        except FileNotFoundError:
            return False
    return whole


def backup_linked(board, letter):
    """XFERFILE.BAK is the old catalogue's second name: the rename over it comes next."""
    dat = board.catalogue(letter)
    bak = os.path.join(board.section_dir(letter), "XFERFILE.BAK")

    def linked():
        try:
            return os.stat(dat).st_ino == os.stat(bak).st_ino
        except FileNotFoundError:
            return False
    return linked


def upload_record(board, letter, name):
    """An uploaded file made whole, and its record (not yet written)."""
    with open(os.path.join(board.section_dir(letter), name.decode()), "wb") as f:
        f.write(b"U" * 1234)
    lines = [name, b"1234", b"01-04-27", b"LIVE BOARD", b"0", b"A late upload", b"", b"N"]
    text = board_sim.CRLF.join(lines) + board_sim.CRLF
    return text + b"\0" * (RECORD - len(text))


def entries(board, letter):
    counts, seen = board_sim.read_catalogue(board.catalogue(letter))
    return counts, seen


class Case:
    """One window: the slowed calls, the board's write in it, and what must hold after."""

    def __init__(self, bin_dir, scratch):
        self.bin_dir = bin_dir
        self.board = board_sim.Board(os.path.join(scratch, "board"), sections=1, entries=3)
        self.records = len(entries(self.board, "A")[0])
        self.first, self.first_counts = None, entries(self.board, "A")[0]
        self.first = sorted(self.first_counts)[0]
        self.backup = os.path.join(self.board.section_dir("A"), "XFERFILE.BAK")
        with open(self.backup, "wb") as f:
            f.write(b"an older catalogue")

    def run(self, calls, board_write):
        # A build from before --settle (to show a case failing there) runs without it.
        usage = subprocess.run([os.path.join(self.bin_dir, "areakeep"), "--help"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
        settle = ["--settle", "1"] if b"--settle" in usage else []
        proc = traced(self.bin_dir, self.board, calls, settle + ["/A/1/2/3"])
        failure = []

        def write():
            try:
                board_write()
            except Exception as e:  # told after the run
                failure.append(e)
        writer = threading.Thread(target=write)
        writer.start()
        _, err = proc.communicate(timeout=60)
        writer.join()
        if failure:
            raise failure[0]
        self.status, self.stderr = proc.returncode, err.decode("utf-8", "replace")
        return self

    def fail(self, what):
        raise AssertionError("%s (status %d)\n%s" % (what, self.status, self.stderr))

    def expect_upload(self, name):
        counts, seen = entries(self.board, "A")
        if seen.get(name, 0) != 1:
            self.fail("upload %s is in XFERFILE.DAT %d times" % (name.decode(), seen.get(name, 0)))

    def expect_status(self, status):
        if self.status != status:
            self.fail("status %d, not %d" % (self.status, status))


# ---------------------------------------------------------------------------------- the windows

def upload_during_the_sync(c):
    """An upload appended while the new catalogue's fsync takes its time: the target is compared
    after the sync, so the section is done again with the upload in it."""
    record = upload_record(c.board, "A", b"LATE0001.ZIP")

    def board_write():
        wait_for(new_catalogue_written(c.board, "A", c.records))
        with open(c.board.catalogue("A"), "ab") as f:
            f.write(record)
    c.run(["fsync"], board_write)
    c.expect_upload(b"LATE0001.ZIP")
    c.expect_status(0)
    if "done again, try 2 of 3" not in c.stderr:
        c.fail("no line says the section was done again")


def pieces_across_the_rename(c):
    """An upload written in pieces through one descriptor: the first before the new catalogue
    is renamed in, the rest after, into the old file. Merged once the settle time is over."""
    record = upload_record(c.board, "A", b"LATE0002.ZIP")

    def board_write():
        wait_for(backup_linked(c.board, "A"))
        fd = os.open(c.board.catalogue("A"), os.O_WRONLY | os.O_APPEND)
        try:
            os.write(fd, record[:100])
            time.sleep(0.5)  # the rename is done meanwhile
            os.write(fd, record[100:])
        finally:
            os.close(fd)
    c.run(["rename", "renameat", "renameat2"], board_write)
    c.expect_upload(b"LATE0002.ZIP")
    c.expect_status(0)


def download_through_a_descriptor_opened_before_the_rename(c):
    """A download count set through a descriptor opened just before the rename: it lands in the
    old catalogue, and is applied to the entry of that name in the new one."""
    name = c.first
    want = int(c.first_counts[name] or b"0") + 1

    def board_write():
        wait_for(backup_linked(c.board, "A"))
        fd = os.open(c.board.catalogue("A"), os.O_RDWR)
        try:
            time.sleep(0.5)  # the rename is done meanwhile
            data = os.pread(fd, os.fstat(fd).st_size, 0)
            for k in range(len(data) // RECORD):
                record = data[k * RECORD:(k + 1) * RECORD]
                lines = board_sim.record_lines(record)
                if lines[0] == name:
                    lines[4] = b"%d" % want
                    text = board_sim.CRLF.join(lines) + board_sim.CRLF
                    os.pwrite(fd, text + record[len(text):], k * RECORD)
        finally:
            os.close(fd)
    c.run(["rename", "renameat", "renameat2"], board_write)
    counts, _ = entries(c.board, "A")
    if int(counts.get(name, b"-1")) != want:
        c.fail("the download count of %s is %r, not %d" % (name.decode(), counts.get(name), want))
    c.expect_status(0)


def left_section_keeps_its_backup(c):
    """An upload appended while the old backup is removed: the catalogue is compared before the
    backup is touched, so a section is never left with its backup replaced."""
    record = upload_record(c.board, "A", b"LATE0003.ZIP")

    def board_write():
        wait_for(new_catalogue_written(c.board, "A", 0))
        time.sleep(0.1)  # within the slowed removal or linking of XFERFILE.BAK
        with open(c.board.catalogue("A"), "ab") as f:
            f.write(record)
    c.run(["unlink", "unlinkat", "link", "linkat"], board_write)
    with open(c.backup, "rb") as f:
        backup = f.read()
    if "left as it is" in c.stderr and backup != b"an older catalogue":
        c.fail("the section was left but its XFERFILE.BAK was replaced")
    c.expect_upload(b"LATE0003.ZIP")
    c.expect_status(0)


def same_size_edit_with_its_time_set_back(c):
    """A download count changed to one of the same length while the new catalogue's sync takes
    its time, the modification time then set back (as `touch -r` does): size and time say
    nothing changed, the count itself does."""
    name = c.first
    old = c.first_counts[name]
    new = b"%d" % ((int(old) + 1) % (10 ** len(old)) if old else 1)
    new = new.rjust(len(old), b"1") if len(new) < len(old) else new

    def board_write():
        wait_for(new_catalogue_written(c.board, "A", c.records))
        path = c.board.catalogue("A")
        st = os.stat(path)
        with open(path, "r+b") as f:
            data = f.read()
            for k in range(len(data) // RECORD):
                record = data[k * RECORD:(k + 1) * RECORD]
                lines = board_sim.record_lines(record)
                if lines[0] == name:
                    lines[4] = new
                    text = board_sim.CRLF.join(lines) + board_sim.CRLF
                    f.seek(k * RECORD)
                    f.write(text + record[len(text):])
        os.utime(path, ns=(st.st_atime_ns, st.st_mtime_ns))
    c.run(["fsync"], board_write)
    counts, _ = entries(c.board, "A")
    if counts.get(name) != new:
        c.fail("the download count of %s is %r, not %r" % (name.decode(), counts.get(name), new))
    c.expect_status(0)


def record_being_written(c):
    """A catalogue that ends in part of an upload's record when the run reads it: read again
    once the board has written the rest, never cut."""
    record = upload_record(c.board, "A", b"LATE0004.ZIP")
    with open(c.board.catalogue("A"), "ab") as f:
        f.write(record[:150])

    def board_write():
        time.sleep(0.5)
        with open(c.board.catalogue("A"), "ab") as f:
            f.write(record[150:])
    c.run(["fsync"], board_write)
    c.expect_upload(b"LATE0004.ZIP")
    c.expect_status(0)
    with open(c.board.catalogue("A"), "rb") as f:
        if len(f.read()) % RECORD:
            c.fail("XFERFILE.DAT is no whole number of records")


CASES = [upload_during_the_sync, pieces_across_the_rename,
         download_through_a_descriptor_opened_before_the_rename, left_section_keeps_its_backup,
         same_size_edit_with_its_time_set_back, record_being_written]


def main(argv):
    if len(argv) < 2:
        raise SystemExit("usage: windows_test.py BIN_DIR [CASE]")
    if subprocess.run(["sh", "-c", "command -v strace"], stdout=subprocess.DEVNULL).returncode:
        if os.environ.get("CI") == "true":
            raise SystemExit("windows_test: strace is missing (.ci/run installs it)")
        print("windows_test: strace is missing; skipped")
        return 77
    bin_dir = os.path.abspath(argv[1])
    chosen = [c for c in CASES if len(argv) < 3 or c.__name__ == argv[2]]
    if not chosen:
        raise SystemExit("windows_test: no case %s" % argv[2])
    failed = 0
    for case in chosen:
        with tempfile.TemporaryDirectory(prefix="zenta-window.") as scratch:
            try:
                case(Case(bin_dir, scratch))
                print("ok   %s" % case.__name__)
            except AssertionError as e:
                failed += 1
                print("FAIL %s: %s" % (case.__name__, e))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
