// How each program starts on the real host: its `main` is one call of
// `start_program`, which reads the host options, builds the real host
// (`SystemHost`) and answers a refused command line, --help and --version
// before anything is read, locked or changed. Every other command line goes
// on to the program's run, which reads its own options (`scan_host_options`
// again, for the dry run and the DOS-style arguments).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "host/host_options.h"

namespace zenta::host {

// The transcript a run gets from its options: none under `--quiet`.
Transcript quiet_leaves_transcript_out(const HostOptions& options);

// A program as its start sees it.
struct Program {
    const char* name;  // "areakeep": names its lines on standard error
    std::span<const HostOption> host_options;
    std::string_view usage;
    int (*run)(Host& host);
    // Whether a standard output that is no terminal gets the screen's
    // transcript, from the options.
    Transcript (*transcript)(const HostOptions& options) = quiet_leaves_transcript_out;
    // Why the program refuses its whole command line (`args`), if it does.
    std::optional<std::string> (*refusal)(const std::vector<std::string>& args) = nullptr;
    // Whether the DOS-style arguments ask for the usage, as --help does.
    bool (*asks_for_usage)(const std::vector<std::string>& dos_arguments) = nullptr;
};

// Runs `program` with the command line and environment `main` was given;
// the exit status. It answers first, in this order:
// * a command line the program refuses (`refusal`), then an unknown option
//   or one without its value: one line on standard error, status 2. A
//   refusal wins over --help ("areakeep: unknown option '--dryrun' (try
//   --help)");
// * `--help` (or DOS-style arguments that ask for it, `asks_for_usage`)
//   prints the program's usage on standard output, status 0;
// * `--version` prints its version line on standard output, status 0.
int start_program(const Program& program, int argc, char** argv, char** envp);

}  // namespace zenta::host
