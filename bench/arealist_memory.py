#!/usr/bin/env python3
"""Peak memory and time of arealist for each output at the format's ceiling.

Makes a board of 26 sections of 32,767 records each with tools/gen_board.py
(in --work, a scratch directory; the largest board the catalogue format
holds, about 208 MiB of catalogues) and runs the built arealist once per
output, then with every output at once, each started by bench/spawn_peak.cpp
so that the peak resident size is arealist's own. Prints one table row per
run: the output, wall seconds, peak MiB and the bytes written. Every output
is written as the board is read, section by section, so the peak stays near
one section's entries whatever the output's size.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

RUNS = [
    ("--text", ["--text", "out/ALLFILES.TXT"], ["out/ALLFILES.TXT"]),
    ("--html", ["--html", "out/files.html"], ["out/files.html"]),
    ("--json", ["--json", "out/files.json"], ["out/files.json"]),
    ("--json --raw", ["--json", "out/raw.json", "--raw"], ["out/raw.json"]),
    ("--files-bbs", ["--files-bbs", "out"], ["out/%s.BBS" % chr(65 + n) for n in range(26)]),
    ("--feed (all days)", ["--feed", "out/new.xml", "--feed-days", "36525"], ["out/new.xml"]),
]


def make_board(work, entries):
    """The board of 26 sections of `entries` records in `work` (made once)."""
    os.makedirs(work, exist_ok=True)
    board = os.path.join(work, "board%d" % entries)
    if not os.path.exists(os.path.join(board, "BBS", "ZENTACFG.INI")):
        shutil.rmtree(board, ignore_errors=True)
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "gen_board.py"), "--out", board,
                        "--sections", "26", "--entries", str(entries), "--users", "10"],
                       check=True, stdout=subprocess.DEVNULL)
    return board


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--bin", default=os.path.join(ROOT, "build", "bin"))
    ap.add_argument("--work", help="scratch directory (kept, and its board reused)")
    ap.add_argument("--entries", type=int, default=32767)
    args = ap.parse_args(argv)
    args.bin = os.path.abspath(args.bin)
    work = args.work or tempfile.mkdtemp(prefix="arealist-bench-")
    board = make_board(work, args.entries)
    launcher = os.path.join(work, "spawn_peak")
    subprocess.run(["g++", "-std=c++20", "-O2", "-o", launcher,
                    os.path.join(ROOT, "bench", "spawn_peak.cpp")], check=True)
    home = os.path.join(board, "BBS")
    env = dict(os.environ, ZENTA_DRIVES="C=" + board)
    env.pop("COMSPEC", None)
    print("| output | entries | wall s | peak MiB | written MiB |")
    print("|---|---:|---:|---:|---:|")
    every = [a for label, option_args, _ in RUNS if label != "--json --raw" for a in option_args]
    every = [a.replace("out/", "all/").replace("out", "all") for a in every]
    for label, option_args, written in RUNS + [("all at once", every, None)]:
        out = os.path.join(home, "all" if written is None else "out")
        shutil.rmtree(out, ignore_errors=True)
        os.makedirs(out)
        result = os.path.join(work, "result")
        subprocess.run([launcher, result, os.path.join(args.bin, "arealist"), "--quiet"] +
                       option_args, cwd=home, env=env, check=True, stdout=subprocess.DEVNULL)
        seconds, peak, status = open(result).read().split()[:3]
        if status != "0":
            raise SystemExit("bench: arealist %s ended with %s" % (" ".join(option_args), status))
        size = sum(os.path.getsize(os.path.join(out, n)) for n in os.listdir(out))
        print("| %s | 26 x %d | %.2f | %.1f | %.1f |" % (label, args.entries, float(seconds),
                                                        int(peak) / 1024, size / 2**20))
    if not args.work:
        shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
