// areakeep: keeps the download sections' transfer catalogues clean.
//
// `run` is the whole program over a host: it reads ZENTACFG.INI from the
// host's current directory, takes its options from the command tail (the
// arguments joined by one blank each), processes the selected sections and
// returns the exit status (0 done or nothing to do, 1 an error ended the run
// or a catalogue could not be replaced, 2 bad options).
#pragma once

#include "linefile/host/host.h"

namespace areakeep {

int run(linefile::host::Host& host);

}  // namespace areakeep
