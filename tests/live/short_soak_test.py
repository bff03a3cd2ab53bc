#!/usr/bin/env python3
"""The short soak: the live board of board_sim.py writing while the programs run, a few seconds
each, and not one of its writes lost, undone or doubled.

    short_soak_test.py BIN_DIR SCENARIO

bench/live_soak.py runs the long soak and gives the figures of bench/README.md.
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board_sim  # noqa: E402

# name: (writes a second, 0 as fast as the board can; programs; the board's kinds of write)
SCENARIOS = {
    "areakeep_full_speed": (0, ["areakeep"], ("upload", "download")),
    "laurelboard_full_speed": (0, ["laurelboard"], ("post",)),
    "together_100_a_second": (100, ["areakeep", "arealist", "laurelboard"],
                              ("upload", "download", "post")),
}
LOSSES = ("uploads_lost", "duplicates", "count_updates_lost", "messages_overwritten",
          "index_updates_reverted", "entries_lost")


def main(argv):
    bin_dir, name = os.path.abspath(argv[1]), argv[2]
    rate, programs, kinds = SCENARIOS[name]
    with tempfile.TemporaryDirectory(prefix="zenta-soak.") as scratch:
        figures = board_sim.soak(os.path.join(scratch, "board"), bin_dir, rate, 3, programs,
                                 kinds=kinds, sections=6, entries=20,
                                 areakeep_args=["--settle", "0.5"],
                                 laurelboard_args=["--settle", "0.5"])
    print(figures)
    lost = {k: figures[k] for k in LOSSES if figures[k]}
    if lost or figures["unexpected_failures"]:
        print("LOST: %s %s" % (lost, figures["unexpected_failures"]))
        return 1
    if figures["events"] == 0 or not all(figures["runs"].values()):
        print("the board or a program did not run")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
