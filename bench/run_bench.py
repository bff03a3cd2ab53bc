#!/usr/bin/env python3
"""Whole-process timing of areakeep and laurelboard, side by side with the floor.

For each board size the script makes a board with tools/gen_board.py, records it once, and
before every timed run puts it back exactly as it was (catalogues, settings, user file,
index and messages copied back; new files removed), then flushes the page cache's dirty
pages so that no run pays for the one before. Each run is one child process; its wall time
and peak resident memory (wait4) are taken, and the medians go into one table:

    areakeep /ALL/1/2/3                  on 26 sections of 200, 2000 and 32767 records
    floor areakeep --open --fsync        the same boards
    laurelboard (a two-pass posting run) on 100, 2000 and 32767 users
    floor laurelboard --fsync --exact    the same boards

The floor (the least file work such a run can do) is built from bench/floor.cpp. Every program run's
output is checked once per size: what areakeep keeps against what the generator says it
must keep (and against the floor's catalogues, line for line), and for laurelboard the
counter, the index, the new message and the callers, posts and reads tables against the
floor's bulletin.

    bench/run_bench.py                   the full table (a few minutes)
    bench/run_bench.py --quick           a smoke run: small sizes, one run each
    bench/run_bench.py --entries 2000 --users 2000 --runs 15
    bench/run_bench.py --against ../old/build/bin   another build timed in the same turns
    bench/run_bench.py --against A/bin --against B/bin --json runs.json   several, every time kept
"""

import argparse
import hashlib
import json
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GENERATOR = os.path.join(ROOT, "tools", "gen_board.py")
FLOOR_SOURCE = os.path.join(ROOT, "bench", "floor.cpp")
SECTIONS = 26
# The files of a board each program reads (areakeep: its configuration and
# every catalogue; laurelboard: its settings, the user file and the index).
READS = {"areakeep": {"ZENTACFG.INI", "XFERFILE.DAT"},
         "laurelboard": {"LAURLCFG.DAT", "USERFILE.DAT", "INDEX.MSB"}}


def log(text):
    print("bench: " + text, file=sys.stderr, flush=True)


# ------------------------------------------------------------------ snapshot and restore


class BoardCopy:
    """What a board held when it was made, so that every run can start from the same bytes.

    The listed files are sparse and no program writes them, so only their names and sizes are
    kept; every other file (catalogues, backups, settings, user file, index, messages) is
    copied into the store. Restoring walks the recorded directories: names that came up are
    removed, names that went away are put back, and each data file whose size, time or inode
    changed is copied back."""

    def __init__(self, root, store):
        self.root = root
        self.store = store
        self.names = {}    # directory (relative) -> set of names
        self.sparse = {}   # file (relative) -> size
        self.data = {}     # file (relative) -> (size, mtime_ns, inode)
        if os.path.exists(store):
            shutil.rmtree(store)
        os.makedirs(store)
        for top, dirs, files in os.walk(root):
            rel = os.path.relpath(top, root)
            self.names[rel] = set(dirs) | set(files)
            for name in files:
                path = os.path.join(top, name)
                key = os.path.normpath(os.path.join(rel, name))
                st = os.lstat(path)
                if st.st_blocks == 0:
                    self.sparse[key] = st.st_size
                else:
                    dest = os.path.join(store, key)
                    os.makedirs(os.path.dirname(dest), exist_ok=True)
                    shutil.copy2(path, dest)
                    self.data[key] = (st.st_size, st.st_mtime_ns, st.st_ino)

    def _put_back(self, key):
        path = os.path.join(self.root, key)
        if key in self.sparse:
            fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
            os.ftruncate(fd, self.sparse[key])
            os.close(fd)
            return
        temp = path + ".restore"
        shutil.copy2(os.path.join(self.store, key), temp)
        os.replace(temp, path)
        st = os.lstat(path)
        self.data[key] = (st.st_size, st.st_mtime_ns, st.st_ino)

    def restore(self):
        for rel in sorted(self.names, key=lambda r: (r.count(os.sep), r)):
            top = os.path.normpath(os.path.join(self.root, rel))
            os.makedirs(top, exist_ok=True)
            now = set(os.listdir(top))
            want = self.names[rel]
            for name in now - want:
                path = os.path.join(top, name)
                if os.path.isdir(path) and not os.path.islink(path):
                    shutil.rmtree(path)
                else:
                    os.unlink(path)
            for name in want - now:
                key = os.path.normpath(os.path.join(rel, name))
                if key in self.sparse or key in self.data:
                    self._put_back(key)
                else:
                    os.makedirs(os.path.join(top, name), exist_ok=True)
        for key, (size, mtime, inode) in list(self.data.items()):
            try:
                st = os.lstat(os.path.join(self.root, key))
                same = (st.st_size, st.st_mtime_ns, st.st_ino) == (size, mtime, inode)
            except FileNotFoundError:
                same = False
            if not same:
                self._put_back(key)
        os.sync()   # nothing dirty left for the next run's fsync to wait on

    def listed_files_changed(self):
        """Listed files whose size or allocation differs from the record (none, normally)."""
        changed = []
        for key, size in self.sparse.items():
            try:
                st = os.lstat(os.path.join(self.root, key))
                if st.st_size != size or st.st_blocks != 0:
                    changed.append(key)
            except FileNotFoundError:
                changed.append(key)
        return changed


# ------------------------------------------------------------------ boards


class Board:
    def __init__(self, work, kind, size, seed):
        self.kind = kind
        self.size = size
        if kind == "areakeep":
            self.label = "%d x %d" % (SECTIONS, size)
            self.count = SECTIONS * size           # records in all
            self.args = ["--sections", str(SECTIONS), "--entries", str(size), "--users", "100",
                         "--cdrom", "2", "--backups"]
        else:
            self.label = "%d users" % size
            self.count = size
            self.args = ["--sections", "1", "--entries", "20", "--users", str(size),
                         "--posting-due"]
        self.args += ["--seed", str(seed)]
        self.name = "%s-%d-s%d" % (kind, size, seed)
        self.root = os.path.join(work, self.name)
        self.copy = None
        self.info = None
        self.env = None
        self.home = None
        self.stamp = None
        self.read_bytes = 0

    def make(self):
        """Generates the board, or takes the one a earlier bench left in --work when it was made
        by the same generator with the same arguments (the stamp beside it says so; it is
        removed while the board is in use and written again once the board is back as made)."""
        with open(GENERATOR, "rb") as f:
            self.stamp = hashlib.sha1(f.read() + repr(self.args).encode()).hexdigest()
        stamp_path = self.root + ".stamp"
        if os.path.exists(stamp_path) and open(stamp_path).read() == self.stamp:
            log("reusing board %s" % self.name)
        else:
            if os.path.exists(self.root):
                shutil.rmtree(self.root)
            log("making board %s (%s)" % (self.name, " ".join(self.args)))
            t = time.perf_counter()
            subprocess.run([sys.executable, GENERATOR, "--out", self.root] + self.args,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
            log("  made in %.1f s" % (time.perf_counter() - t))
        if os.path.exists(stamp_path):
            os.unlink(stamp_path)
        with open(os.path.join(self.root, "gen_board.json")) as f:
            self.info = json.load(f)
        self.home = os.path.join(self.root, self.info["board_home"])
        self.env = {k: v for k, v in os.environ.items() if k not in ("COMSPEC", "ZENTA_DRIVES")}
        self.env["ZENTA_DRIVES"] = "C=" + self.root
        t = time.perf_counter()
        self.copy = BoardCopy(self.root, self.root + ".copy")
        log("  recorded in %.1f s" % (time.perf_counter() - t))
        # The board data the run reads: the memory target is set against it.
        read = READS[self.kind]
        self.read_bytes = sum(size for key, (size, _, _) in self.copy.data.items()
                              if os.path.basename(key) in read)

    def drop(self, keep):
        """After the last restore: the board stays for a later bench (keep) or goes."""
        if self.copy:
            shutil.rmtree(self.copy.store, ignore_errors=True)
        if keep:
            with open(self.root + ".stamp", "w") as f:
                f.write(self.stamp)
        else:
            shutil.rmtree(self.root, ignore_errors=True)


# ------------------------------------------------------------------ one run


def run_child(launcher, argv, cwd, env, out_path, timeout):
    """Wall seconds, peak resident KiB, exit status, user and system CPU seconds of one run,
    taken by the launcher
    (bench/spawn_peak.cpp), so that the peak is the program's own and not this script's."""
    result = out_path + ".result"
    with open(out_path, "wb") as out, open(out_path + ".err", "wb") as err:
        try:
            subprocess.run([launcher, result] + argv, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                           stdout=out, stderr=err, timeout=timeout, start_new_session=True,
                           check=True)
        except subprocess.TimeoutExpired as e:
            raise SystemExit("bench: %s took more than %d s" % (" ".join(argv), timeout)) from e
    with open(result) as f:
        seconds, peak, status, user, system = f.read().split()
    return float(seconds), int(peak), int(status), float(user), float(system)


# ------------------------------------------------------------------ output checks


def catalogue_lines(path):
    """The eight lines of every record of a catalogue, as tuples."""
    with open(path, "rb") as f:
        data = f.read()
    records = []
    for at in range(0, len(data), 256):
        lines = data[at:at + 256].split(b"\r\n")
        records.append(tuple(lines[:8]))
    return records


def settle_arguments(program):
    """A bench board is down while it is timed: areakeep and laurelboard wait no settle time for
    the board's late writes (a build from before --settle has none to wait)."""
    usage = subprocess.run([program, "--help"], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL).stdout
    return ["--settle", "0"] if b"--settle" in usage else []


def areakeep_result(board):
    """Per section, the records of the new catalogue."""
    return {s["letter"]: catalogue_lines(os.path.join(board.root, s["dir"], "XFERFILE.DAT"))
            for s in board.info["sections"]}


def check_areakeep(board, result, floor_result):
    problems = []
    for s in board.info["sections"]:
        records = result[s["letter"]]
        h = hashlib.sha1()
        for r in records:
            h.update(r[0] + b"\r\n" + (r[1] if len(r) > 1 else b"") + b"\r\n")
        if h.hexdigest() != s["kept_digest"]:
            problems.append("section %s: %d records, %d expected, names or sizes differ"
                            % (s["letter"], len(records), s["kept_all_1_2_3"]))
        elif floor_result is not None and floor_result[s["letter"]] != records:
            problems.append("section %s: lines differ from the floor's" % s["letter"])
    return problems


def bulletin_tables(path):
    """The callers, posts and reads tables of a bulletin (their texts agree with the floor's)."""
    with open(path, "rb") as f:
        lines = f.read().split(b"\r\n")
    start = next((i for i, l in enumerate(lines) if l.strip() == b"Top 10 Callers"), None)
    end = next((i for i, l in enumerate(lines) if b"Top 10 U/L's" in l), None)
    return None if start is None or end is None else lines[start:end]


def laurelboard_result(board):
    home = board.home
    with open(os.path.join(home, "LAURLCFG.DAT"), "rb") as f:
        settings = f.read().split(b"\r\n")
    with open(os.path.join(home, "INDEX.MSB"), "rb") as f:
        index = f.read().split(b"\r\n")
    number = board.info["next_message"]
    message = os.path.join(home, "MSGS", board.info["message_base"], "MSG%05d" % number)
    tail, tables = b"", None
    if os.path.exists(message):
        with open(message, "rb") as f:
            tail = f.read()[-12:]
        # The message pass ranks from the order the text pass left; the floor writes both of
        # its outputs from that second ranking, so the message is what compares.
        tables = bulletin_tables(message)
    return dict(counter=settings[4].split(b"=", 1)[-1].strip() if len(settings) > 4 else None,
                index=index[0].strip() if index else None, message_tail=tail,
                bulletin=bulletin_tables(os.path.join(home, "TEXT", "TOP10.TXT")), tables=tables)


def check_laurelboard(board, result, floor_result):
    problems = []
    if result["counter"] != b"0":
        problems.append("day counter %r, not reset" % result["counter"])
    if result["index"] != str(board.info["next_message"]).encode():
        problems.append("INDEX.MSB base count %r" % result["index"])
    if result["message_tail"] != b" - Replies: ":
        problems.append("no message MSG%05d with its closing line" % board.info["next_message"])
    if result["bulletin"] is None:
        problems.append("no callers table in the bulletin")
    if result["tables"] is None:
        problems.append("no callers table in the message")
    elif floor_result is not None and floor_result["tables"] != result["tables"]:
        problems.append("callers/posts/reads tables differ from the floor's")
    return problems


# ------------------------------------------------------------------ measuring


class Row:
    def __init__(self, program, board):
        self.program = program
        self.board = board
        self.times, self.memory = [], []
        self.cpu = []  # user and system seconds of each run, for --json
        self.floor_times, self.floor_memory = [], []
        self.problems = []
        self.failed = None


def measure(board, programs, floor_argv, runs, work, launcher, timeout):
    """One row for each of `programs` (label, argv), all timed in the same turns with the floor."""
    rows = [Row(label, board) for label, _ in programs]
    out = os.path.join(work, "out-%s" % board.name)
    kind = board.kind
    result_of = areakeep_result if kind == "areakeep" else laurelboard_result
    check = check_areakeep if kind == "areakeep" else check_laurelboard
    program_results = [None] * len(programs)
    floor_result = None
    for r in range(runs):
        # floor and programs take turns, so that a drift of the machine hits all alike; each
        # round takes them in an order of its own (the same for the same round of every
        # bench), so that no program always runs first or after the same one
        turns = [("floor", floor_argv, None)] + [
            ("program" if i == 0 else "other %d" % i, argv, rows[i])
            for i, (_, argv) in enumerate(programs)]
        random.Random(r).shuffle(turns)
        for who, argv, row in turns:
            if argv is None or (row is not None and row.failed):
                continue
            board.copy.restore()
            seconds, peak, status, user, system = run_child(launcher, argv, board.home,
                                                            board.env, out + "." + who, timeout)
            log("  %-7s %-11s run %d: %.3f s (user %.3f, system %.3f), %.1f MiB%s"
                % (who, board.label, r + 1, seconds, user, system, peak / 1024,
                   "" if status == 0 else ", status %d" % status))
            if who == "floor":
                if status != 0:
                    raise SystemExit("bench: the floor failed on %s (status %d), see %s.floor.err"
                                     % (board.name, status, out))
                for each in rows:
                    each.floor_times.append(seconds)
                    each.floor_memory.append(peak)
                if r == 0:
                    floor_result = result_of(board)
            else:
                if status != 0:
                    row.failed = "status %d" % status
                row.times.append(seconds)
                row.memory.append(peak)
                row.cpu.append((user, system))
                if r == 0:
                    program_results[rows.index(row)] = result_of(board)
    for row, result in zip(rows, program_results):
        if result is not None:
            row.problems = check(board, result, floor_result)
    changed = board.copy.listed_files_changed()
    if changed:
        rows[0].problems.append("%d listed files changed (%s ...)" % (len(changed), changed[0]))
    board.copy.restore()
    return rows


def build_label(bin_dir):
    """A short name for a build's row: its directory, above any "bin" and "build" in the path."""
    parts = os.path.normpath(os.path.abspath(bin_dir)).split(os.sep)
    while len(parts) > 1 and parts[-1] in ("bin", "build"):
        parts.pop()
    return parts[-1]


def compile_tool(source, exe):
    subprocess.run(["g++", "-std=c++20", "-O2", "-o", exe, source], check=True)
    return exe


def build_floor(work):
    return compile_tool(FLOOR_SOURCE, os.path.join(work, "floor"))


# ------------------------------------------------------------------ table


def seconds_text(values):
    return "%.3f" % statistics.median(values) if values else "-"


def mib_text(values):
    return "%.1f" % (max(values) / 1024) if values else "-"


def table(rows):
    head = ["program", "size", "runs", "median s", "peak MiB", "read MiB", "floor s",
            "floor MiB", "x floor", "growth", "output"]
    body = []
    previous = {}
    for row in rows:
        t = statistics.median(row.times) if row.times else None
        f = statistics.median(row.floor_times) if row.floor_times else None
        ratio = "%.2f" % (t / f) if t and f else "-"
        growth = "-"
        before = previous.get(row.program)
        if t and before:
            # time per record (or per user) now, over the same at the previous size
            growth = "%.2f" % ((t / row.board.count) / (before[0] / before[1]))
        if t:
            previous[row.program] = (t, row.board.count)
        output = "ok" if not row.problems and not row.failed else "; ".join(
            ([row.failed] if row.failed else []) + row.problems)
        body.append([row.program, row.board.label, str(len(row.times)), seconds_text(row.times),
                     mib_text(row.memory), "%.1f" % (row.board.read_bytes / 2**20),
                     seconds_text(row.floor_times), mib_text(row.floor_memory), ratio, growth,
                     output])
    widths = [max(len(r[i]) for r in [head] + body) for i in range(len(head))]
    right = {2, 3, 4, 5, 6, 7, 8, 9}

    def line(cells):
        return "| " + " | ".join(c.rjust(w) if i in right else c.ljust(w)
                                 for i, (c, w) in enumerate(zip(cells, widths))) + " |"
    rule = "|" + "|".join(("-" * (w + 1) + ":") if i in right else ("-" * (w + 2))
                          for i, w in enumerate(widths)) + "|"
    return "\n".join([line(head), rule] + [line(r) for r in body])


# ------------------------------------------------------------------ main


def size_list(text):
    return [int(x.replace("_", "")) for x in text.split(",") if x.strip()]


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                 formatter_class=argparse.ArgumentDefaultsHelpFormatter)
    ap.add_argument("--entries", type=size_list, default=[200, 2000, 32767],
                    help="records per section (26 sections), comma-separated")
    ap.add_argument("--users", type=size_list, default=[100, 2000, 32767],
                    help="user records, comma-separated")
    ap.add_argument("--runs", type=int, default=9, help="timed runs of each program per size")
    ap.add_argument("--large-runs", type=int, default=5,
                    help="timed runs at sizes of 10000 records (users) or more")
    ap.add_argument("--quick", action="store_true",
                    help="smoke run: 26 x 200 and 26 x 2000, 100 and 2000 users, one run each")
    ap.add_argument("--only", choices=["areakeep", "laurelboard"], help="time one program only")
    ap.add_argument("--bin", default=os.path.join(ROOT, "build", "bin"),
                    help="directory holding areakeep and laurelboard")
    ap.add_argument("--no-floor", action="store_true", help="leave the floor out")
    ap.add_argument("--against", metavar="DIR", action="append", default=[],
                    help="also time the programs in DIR (another build, say of an earlier "
                         "commit) in the same turns, as rows of their own; may be repeated")
    ap.add_argument("--json", metavar="FILE",
                    help="also write every run's time and peak, row by row, to FILE")
    ap.add_argument("--work", help="keep boards here and reuse them in later runs "
                                   "(default: a temporary directory, removed at the end)")
    ap.add_argument("--seed", type=int, default=1, help="seed of the generated boards")
    ap.add_argument("--timeout", type=float, default=600, help="seconds before a run is killed")
    opts = ap.parse_args(argv)
    if opts.quick:
        opts.entries, opts.users, opts.runs, opts.large_runs = [200, 2000], [100, 2000], 1, 1

    programs = {p: os.path.join(opts.bin, p) for p in ("areakeep", "laurelboard")}
    wanted = [opts.only] if opts.only else ["areakeep", "laurelboard"]
    for p in wanted:
        if not os.access(programs[p], os.X_OK):
            raise SystemExit("bench: %s is missing; build first: cmake -S . -B build -G Ninja "
                             "-DCMAKE_BUILD_TYPE=Release && cmake --build build" % programs[p])
        for other in opts.against:
            if not os.access(os.path.join(other, p), os.X_OK):
                raise SystemExit("bench: %s is missing" % os.path.join(other, p))

    keep = opts.work is not None
    work = os.path.abspath(opts.work) if keep else tempfile.mkdtemp(prefix="zenta-bench-")
    os.makedirs(work, exist_ok=True)
    rows = []
    started = time.perf_counter()
    try:
        launcher = compile_tool(os.path.join(ROOT, "bench", "spawn_peak.cpp"),
                                os.path.join(work, "spawn_peak"))
        floor = None if opts.no_floor else build_floor(work)
        plan = []
        if "areakeep" in wanted:
            plan += [("areakeep", n) for n in opts.entries]
        if "laurelboard" in wanted:
            plan += [("laurelboard", n) for n in opts.users]
        for kind, size in plan:
            board = Board(work, kind, size, opts.seed)
            board.make()
            runs = opts.large_runs if size >= 10000 else opts.runs
            arguments = ["/ALL/1/2/3"] if kind == "areakeep" else []
            timed = [(kind, [programs[kind]] + settle_arguments(programs[kind]) + arguments)]
            for other in opts.against:
                program = os.path.join(other, kind)
                timed.append(("%s (%s)" % (kind, build_label(other)),
                              [program] + settle_arguments(program) + arguments))
            if kind == "areakeep":
                floor_argv = [floor, "areakeep", "--open", "--fsync"] if floor else None
            else:
                floor_argv = [floor, "laurelboard", "--fsync", "--exact"] if floor else None
            rows.extend(measure(board, timed, floor_argv, runs, work, launcher,
                                opts.timeout))
            board.drop(keep)
    finally:
        if not keep:
            shutil.rmtree(work, ignore_errors=True)
    log("done in %.0f s" % (time.perf_counter() - started))
    if opts.json:
        with open(opts.json, "w") as f:
            json.dump([dict(program=r.program, size=r.board.label, seconds=r.times,
                            peak_kib=r.memory, user_system=r.cpu, floor_seconds=r.floor_times,
                            output=r.failed or "; ".join(r.problems) or "ok") for r in rows],
                      f, indent=1)
    print(table(rows))


if __name__ == "__main__":
    main()
