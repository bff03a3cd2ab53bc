// laurelboard: the board's "Top 10" bulletin.
//
// `run` is the whole program over a host: it reads LAURLCFG.DAT from the
// host's current directory, steps its day counter, ranks the users of
// USERFILE.DAT and writes the report to the text section file and, on
// posting runs, as a message to "All"; with `--html FILE` also as a web page
// (laurelboard/top10_page.h). It returns the exit status (0 done or
// nothing to do, 1 a failure ended the run, 2 the board was refused).
#pragma once

#include <span>
#include <string_view>

#include "host/host.h"
#include "host/host_options.h"

namespace laurelboard {

// laurelboard's own host options, beside those every program takes: the
// one place they are declared (the scan and the usage both read it).
std::span<const zenta::HostOption> host_options();

int run(zenta::host::Host& host);

// What `--help` prints: the command line, the environment, the manual.
std::string_view usage();

}  // namespace laurelboard
