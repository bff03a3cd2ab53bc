// areakeep: keeps the download sections' transfer catalogues clean.
//
// `run` is the whole program over a host: it takes the board's lock
// (ZENTA.LCK, host/board_lock.h), reads ZENTACFG.INI from the host's current
// directory, takes its options from the command tail (the arguments joined by
// one blank each, the host options taken out first), processes the selected
// sections and returns the exit status (0 done or nothing to do, 1 an error
// ended the run, a catalogue could not be replaced or another run holds the
// board, 2 bad options). A dry run reaches the board only through a read-only
// file system, shows what the real run shows, ends with the same status and
// prints what the real run would have changed.
#pragma once

#include <string_view>

#include "areakeep/board_lock.h"
#include "host/host.h"

namespace areakeep {

int run(zenta::host::Host& host, const LockPatience& patience = {});

// What `--help` prints: the command line, the environment, the manual.
std::string_view usage();

}  // namespace areakeep
