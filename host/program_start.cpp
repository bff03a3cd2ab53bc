#include "host/program_start.h"

#include <ostream>
#include <string>

#include "base/exit_status.h"
#include "base/version.h"

namespace zenta::host {

int print_answer(std::ostream& out, std::string_view text) {
    out << text << std::flush;
    return out ? kExitDone : kExitFailed;
}

std::optional<int> answer_host_options(const HostOptions& options, std::string_view program,
                                       std::string_view usage, std::ostream& out,
                                       Diagnostics& diagnostics) {
    if (options.unknown) {
        diagnostics.say("unknown option '" + *options.unknown + "' (try --help)");
        return kExitRefused;
    }
    if (options.missing_value) {
        diagnostics.say("option '" + *options.missing_value + "' needs a value (try --help)");
        return kExitRefused;
    }
    if (options.help) return print_answer(out, usage);
    if (options.version) return print_answer(out, version_line(program) + '\n');
    return std::nullopt;
}

}  // namespace zenta::host
