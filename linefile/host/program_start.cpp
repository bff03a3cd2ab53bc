#include "linefile/host/program_start.h"

#include <ostream>

#include "linefile/host/version.h"

namespace linefile::host {

std::optional<int> answer_host_options(const HostOptions& options, std::string_view program,
                                       std::ostream& out) {
    if (!options.version) return std::nullopt;
    out << version_line(program) << '\n' << std::flush;
    return out ? 0 : 1;
}

}  // namespace linefile::host
