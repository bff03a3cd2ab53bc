// The version of the board tools, and the one command line that asks for it.
//
// Both programs carry the one version the build gives the project, so the
// package, the man pages and `--version` never disagree. A command line that
// is exactly one argument "--version" asks for it: the program prints
// `version_line` and ends with status 0. Any other command line, including
// one that holds "--version" among other arguments, goes to the program's own
// option parsing untouched, so what a DOS-style command line does never
// changes.
#pragma once

#include <string>
#include <string_view>

namespace linefile::host {

// "1.0.0"
std::string_view version();

// The program's name and the version on one line: "areakeep 1.0.0".
std::string version_line(std::string_view program);

// True when the arguments after the program name are exactly "--version".
bool asks_for_version(int argc, const char* const* argv);

}  // namespace linefile::host
