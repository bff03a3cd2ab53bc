// laurelboard's command line beyond its host options.
//
// The board's laurelboard took no arguments and ignored any; on a host an
// ignored "/HELP" or "dry-run" would post the bulletin, so every argument
// that is not a host option refuses the run before anything is read,
// locked or changed (status 2, one line on standard error with the usage),
// except "/?" and "/HELP" (any case) alone, which print the usage as
// `--help` does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace laurelboard {

// Every argument is "/?" or "/HELP" (and there is one at least).
bool asks_for_usage(const std::vector<std::string>& dos_arguments);

// The line refusing the first argument that is no usage request:
// "refused '/1': laurelboard takes no arguments but its options (Usage:
// laurelboard [--dry-run] ...)".
std::string arguments_refused(const std::vector<std::string>& dos_arguments,
                              std::string_view usage);

}  // namespace laurelboard
