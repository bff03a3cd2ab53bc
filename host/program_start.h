// What a program answers from its host options alone, before its run starts.
//
// Checked in this order, before anything is read, locked or changed:
// * an unknown option (or one without its value) refuses the run: one line
//   on standard error, "areakeep: unknown option '--dryrun' (try --help)",
//   status 2. It wins over --help;
// * `--help` prints the program's usage on standard output, status 0;
// * `--version` prints its version line on standard output, status 0.
// Every other command line goes on to the run, which reads its own options
// (`scan_host_options` again, for the dry run and the DOS-style arguments).
#pragma once

#include <iosfwd>
#include <optional>
#include <string_view>

#include "host/host_options.h"
#include "screen/diagnostics.h"

namespace zenta::host {

// `text` on standard output as an answer (the usage, the version): status
// 0, or 1 when it cannot be written.
int print_answer(std::ostream& out, std::string_view text);

// The status to end with when the options are answered here; nullopt when
// the run goes ahead.
std::optional<int> answer_host_options(const HostOptions& options, std::string_view program,
                                       std::string_view usage, std::ostream& out,
                                       Diagnostics& diagnostics);

}  // namespace zenta::host
