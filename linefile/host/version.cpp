#include "linefile/host/version.h"

// The build defines ZENTA_VERSION from the project version for this file.
#ifndef ZENTA_VERSION
#error "ZENTA_VERSION must be defined by the build"
#endif

namespace linefile::host {

std::string_view version() {
    return ZENTA_VERSION;
}

std::string version_line(std::string_view program) {
    std::string line(program);
    line += ' ';
    line += version();
    return line;
}

}  // namespace linefile::host
