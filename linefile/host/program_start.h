// What a program answers from its host options alone, before its run starts.
//
// `--version` prints the program's version line on standard output and ends
// the program with status 0; nothing is read, locked or changed. Every other
// command line goes on to the run, which reads its own options
// (`scan_host_options` again, for the dry run and the DOS-style arguments).
#pragma once

#include <iosfwd>
#include <optional>
#include <string_view>

#include "linefile/host_options.h"

namespace linefile::host {

// The status to end with when the options are answered here; nullopt when
// the run goes ahead.
std::optional<int> answer_host_options(const HostOptions& options, std::string_view program,
                                       std::ostream& out);

}  // namespace linefile::host
