// The arealist run: the board's catalogues published as lists and pages. Run
// in the board's home with the drive map, like the other two programs, it
// holds the board lock shared for its whole life (it waits while areakeep or
// laurelboard runs; listings run together), reads ZENTACFG.INI and the
// selected sections' catalogues through a read-only guard, so the run can
// change no board file, and writes each output asked for as a host file put
// in place whole. Standard output holds only --help and --version, answered
// before the run from the options alone.
#pragma once

#include <string_view>

#include "host/host.h"

namespace arealist {

// The host's words go to standard error: a refusal, a section that cannot
// be read, an output that cannot be written, and the summary (the outputs
// written, the entries left out for a date that does not parse). A selected
// section "cannot be read" when its directory is missing or its drive not
// mapped, or its catalogue fails to read (a directory without a catalogue
// is an empty section); then no output is written at all: a list without
// the section would tell its readers the board no longer has it.
//
// Status: 0 done; 1 when the configuration cannot be read, the board stays
// locked, a section cannot be read (nothing written) or an output cannot be
// written (the other outputs are still written); 2 when the command line is
// refused.
int run(zenta::host::Host& host);

// The text of --help.
std::string_view usage();

}  // namespace arealist
