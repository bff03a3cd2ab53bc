#!/usr/bin/env python3
"""Calls and copies a catalogue record takes in an areakeep run, counted by callgrind.

Makes two boards of one section (tools/gen_board.py --sections 1 --seed 1), of 2000 and of
1000 records, runs `areakeep /ALL/1/2/3 --settle 0` on each under
`valgrind --tool=callgrind` (no settle time, where the build has one), and gives the difference of the two runs' counts over 1000:
what one more record costs, with the run's fixed calls (start, settings, lock, summary)
dropped out. Every call of the run is counted, on every thread: the load, the check of the
listed file, the sort, the rewrite, the listing and the transcript.

    bench/record_calls.py --bin build/bin [--work DIR] [--entries 2000]

Prints the calls, the memcpy/memmove calls and the instructions per record. Needs valgrind.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GENERATOR = os.path.join(ROOT, "tools", "gen_board.py")
COPY = re.compile(r"mem(cpy|move)")
NAMED = re.compile(r"^c?fn=\((\d+)\)(?: (.*))?$")


def counts(profile, by_callee=None):
    """(calls, copies, instructions) of a callgrind output file; `by_callee`, a dict, gets
    the calls of each function."""
    names = {}
    calls = copies = 0
    callee = None
    instructions = 0
    with open(profile) as f:
        for line in f:
            line = line.rstrip("\n")
            match = NAMED.match(line)
            if match:
                if match.group(2) is not None:
                    names[match.group(1)] = match.group(2)
                if line.startswith("cfn="):
                    callee = names.get(match.group(1), "")
                continue
            if line.startswith("calls="):
                n = int(line.split("=", 1)[1].split()[0])
                calls += n
                if by_callee is not None:
                    by_callee[callee] = by_callee.get(callee, 0) + n
                if callee and COPY.search(callee):
                    copies += n
            elif line.startswith("summary:") or line.startswith("totals:"):
                instructions = int(line.split()[1])
    return calls, copies, instructions


def run(binary, entries, work, by_callee):
    root = os.path.join(work, "board-%d" % entries)
    shutil.rmtree(root, ignore_errors=True)
    subprocess.run([sys.executable, GENERATOR, "--out", root, "--sections", "1",
                    "--entries", str(entries), "--seed", "1"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    env = {k: v for k, v in os.environ.items() if k not in ("COMSPEC", "ZENTA_DRIVES")}
    env["ZENTA_DRIVES"] = "C=" + root
    profile = os.path.join(work, "callgrind-%d.out" % entries)
    program = os.path.join(binary, "areakeep")
    # A build from before --settle has no settle time to wait.
    usage = subprocess.run([program, "--help"], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL).stdout
    settle = ["--settle", "0"] if b"--settle" in usage else []
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + profile,
                    program, "/ALL/1/2/3"] + settle,
                   cwd=os.path.join(root, "BBS"), env=env, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return counts(profile, by_callee)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", required=True, help="directory of the areakeep to count")
    parser.add_argument("--work", help="scratch directory (default: a temporary one)")
    parser.add_argument("--entries", type=int, default=2000, help="records of the larger board")
    parser.add_argument("--top", type=int, default=0,
                        help="also the N functions called most per record")
    args = parser.parse_args()
    work = args.work or tempfile.mkdtemp(prefix="record-calls-")
    os.makedirs(work, exist_ok=True)
    small = args.entries // 2
    big_callees, small_callees = {}, {}
    big_counts = run(os.path.abspath(args.bin), args.entries, work, big_callees)
    small_counts = run(os.path.abspath(args.bin), small, work, small_callees)
    records = args.entries - small
    per = [(b - s) / records for b, s in zip(big_counts, small_counts)]
    print("calls per record %.1f, memcpy/memmove per record %.1f, instructions per record %.0f"
          % tuple(per))
    per_callee = {name: (n - small_callees.get(name, 0)) / records
                  for name, n in big_callees.items()}
    for name, n in sorted(per_callee.items(), key=lambda item: -item[1])[:args.top]:
        print("%8.2f  %s" % (n, name))
    if not args.work:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
