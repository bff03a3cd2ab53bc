#!/usr/bin/env python3
"""The long soak: the live board of tests/live/board_sim.py writing at 1 to as many writes a
second as it can while areakeep, laurelboard and arealist run alone and together, over and over;
every write of the board proven present afterwards. Prints the table of bench/README.md
("Live board soak"): writes lost by kind, and the sections areakeep left at each rate.

    bench/live_soak.py --bin build/bin [--seconds 20] [--rates 1,10,100,1000,0] [--json FILE]

Rate 0 is as fast as the board can write. areakeep runs /ALL/1/2/3 with the default settle time
(2 s); the short form of this soak runs in ctest (tests/live/short_soak_test.py).
"""

import argparse
import json
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tests", "live"))
import board_sim  # noqa: E402

GROUPS = [["areakeep"], ["laurelboard"], ["arealist"], ["areakeep", "laurelboard", "arealist"]]
LOSSES = ("uploads_lost", "duplicates", "count_updates_lost", "messages_overwritten",
          "index_updates_reverted")


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--bin", required=True)
    ap.add_argument("--seconds", type=float, default=20)
    ap.add_argument("--rates", default="1,10,100,1000,0")
    ap.add_argument("--sections", type=int, default=24)
    ap.add_argument("--entries", type=int, default=40)
    ap.add_argument("--json")
    opts = ap.parse_args(argv)
    rows = []
    for rate in [float(r) for r in opts.rates.split(",")]:
        for group in GROUPS:
            with tempfile.TemporaryDirectory(prefix="zenta-soak.") as scratch:
                figures = board_sim.soak(os.path.join(scratch, "board"),
                                         os.path.abspath(opts.bin), rate, opts.seconds, group,
                                         sections=opts.sections, entries=opts.entries)
            rows.append(figures)
            print("soak: %s at %s: %s" % ("+".join(group), rate or "full speed",
                                         {k: figures[k] for k in LOSSES}), file=sys.stderr)
    print("| writes/s asked | programs | writes made (a second) | uploads lost | duplicates | counts lost "
          "| messages overwritten | INDEX.MSB reverted | runs | sections left |")
    print("|---|---|---:|---:|---:|---:|---:|---:|---|---:|")
    for f in rows:
        left = "-"
        if "sections_done" in f and f["sections_done"]:
            left = "%d of %d (%.1f %%)" % (f["sections_left"], f["sections_done"],
                                          100.0 * f["sections_left"] / f["sections_done"])
        runs = ", ".join("%s %d" % (p, n) for p, n in f["runs"].items())
        print("| %s | %s | %d (%d) | %d | %d | %d | %d | %d | %s | %s |" % (
            int(f["rate"]) if f["rate"] else "full speed", "+".join(f["programs"]), f["events"],
            f["events"] / f["seconds"],
            f["uploads_lost"], f["duplicates"], f["count_updates_lost"],
            f["messages_overwritten"], f["index_updates_reverted"], runs, left))
    if opts.json:
        with open(opts.json, "w") as out:
            json.dump(rows, out, indent=1)


if __name__ == "__main__":
    main()
