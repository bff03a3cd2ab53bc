#!/usr/bin/env python3
"""Page weight and time to open of arealist's web pages at the format's ceiling.

Makes (or reuses, in --work) the board of bench/arealist_memory.py: 26
sections of 32,767 records (tools/gen_board.py). Writes the pages with
--html-dir (pages of --page-size entries, 500 by default) and the one page
of --html, and prints one table row per page kind: how many, the largest
one's bytes, and the time headless Chromium (the distribution's) takes to
open it and give back its DOM, less the time it takes for an empty page
(the browser's own start), median of --tries. A page that does not open in
--timeout seconds is shown so.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from arealist_memory import make_board  # noqa: E402  the same board


def open_seconds(page, work, timeout):
    profile = tempfile.mkdtemp(prefix="profile-", dir=work)
    start = time.monotonic()
    try:
        subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                        "--user-data-dir=" + profile, "--dump-dom", "file://" + page],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=timeout,
                       check=True)
        return time.monotonic() - start
    except subprocess.TimeoutExpired:
        return None
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--bin", default=os.path.join(ROOT, "build", "bin"))
    ap.add_argument("--work", help="scratch directory (kept, and its board reused)")
    ap.add_argument("--entries", type=int, default=32767)
    ap.add_argument("--page-size", type=int, default=500)
    ap.add_argument("--tries", type=int, default=3)
    ap.add_argument("--timeout", type=float, default=120)
    args = ap.parse_args(argv)
    work = args.work or tempfile.mkdtemp(prefix="arealist-bench-")
    board = make_board(work, args.entries)
    home = os.path.join(board, "BBS")
    env = dict(os.environ, ZENTA_DRIVES="C=" + board)
    env.pop("COMSPEC", None)
    pages = os.path.join(work, "pages")
    shutil.rmtree(pages, ignore_errors=True)
    os.makedirs(pages)
    one = os.path.join(work, "files.html")
    subprocess.run([os.path.join(os.path.abspath(args.bin), "arealist"), "--quiet", "--html-dir",
                    pages, "--page-size", str(args.page_size), "--html", one,
                    "--base-url", "https://files.example.org/", "--title", "Orvane Zenta"],
                   cwd=home, env=env, check=True, stderr=subprocess.DEVNULL)
    empty = os.path.join(work, "empty.html")
    with open(empty, "w") as f:
        f.write("<!DOCTYPE html><title>empty</title>")
    base = statistics.median(open_seconds(empty, work, args.timeout) for _ in range(args.tries))
    names = sorted(os.listdir(pages))
    section_pages = [n for n in names if n != "index.html"]
    kinds = [
        ("--html-dir index.html", [os.path.join(pages, "index.html")]),
        ("--html-dir section page (%d entries)" % args.page_size,
         [os.path.join(pages, n) for n in section_pages]),
        ("--html (one page, every entry)", [one]),
    ]
    print("| page | pages | largest KiB | open s (less %.2f s start) |" % base)
    print("|---|---:|---:|---:|")
    for label, files in kinds:
        largest = max(files, key=os.path.getsize)
        tries = []
        for _ in range(args.tries):
            seconds = open_seconds(largest, work, args.timeout)
            if seconds is None:
                break
            tries.append(seconds)
        opened = ("%.2f" % max(0.0, statistics.median(tries) - base) if len(tries) == args.tries
                  else "not in %d s" % args.timeout)
        print("| %s | %d | %.1f | %s |" % (label, len(files), os.path.getsize(largest) / 1024,
                                           opened))
        sys.stdout.flush()
    if not args.work:
        shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
