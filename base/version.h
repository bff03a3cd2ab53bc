// The version of the board tools.
//
// Both programs carry the one version the build gives the project, so the
// package, the man pages and `--version` (program_start.h) never disagree.
#pragma once

#include <string>
#include <string_view>

namespace zenta::host {

// "1.0.0"
std::string_view version();

// The program's name, the version and, for a program that shows the board's
// own screens, the release of the board's tool those screens are:
// "areakeep 1.0.0 (zenta-tools), the screens of AREAKEEP for Orvane Zenta V1.6".
std::string version_line(std::string_view program);

}  // namespace zenta::host
