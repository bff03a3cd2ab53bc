/*
 * Settles the command lines that need no run: a faulty option is reported and refused, help or
 * version text is printed, and anything else yields nullopt so that the run goes ahead.
 */
#include "linefile/host/program_start.h"

#include <ostream>
#include <string>

#include "linefile/host/version.h"

namespace linefile::host {

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kRefused = 2;

// The flush comes before the test so that a write failing only when the buffer empties still gives
// status 1.
int printed(std::ostream& out, std::string_view text) {
    out << text << std::flush;
    return out ? kDone : kFailed;
}

}  // namespace

std::string_view host_options_usage() {
    return "Host options:\n"
           "  --dry-run   change nothing; tell on standard error what a real run would change\n"
           "  --quiet     no screen transcript when standard output is not a terminal\n"
           "  --help      this text\n"
           "  --version   the version\n";
}

std::optional<int> answer_host_options(const HostOptions& options, std::string_view program,
                                       std::string_view usage, std::ostream& out,
                                       Diagnostics& diagnostics) {
    // Faults are tested first: --help beside an unknown option gives 2 and no usage text.
    if (options.unknown) {
        diagnostics.say("unknown option '" + *options.unknown + "' (try --help)");
        return kRefused;
    }
    if (options.missing_value) {
        diagnostics.say("option '" + *options.missing_value + "' needs a value (try --help)");
        return kRefused;
    }
    if (options.help) return printed(out, usage);
    if (options.version) return printed(out, version_line(program) + '\n');
    return std::nullopt;
}

}  // namespace linefile::host
