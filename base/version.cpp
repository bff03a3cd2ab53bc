#include "base/version.h"

// The build defines ZENTA_VERSION from the project version for this file.
#ifndef ZENTA_VERSION
#error "ZENTA_VERSION must be defined by the build"
#endif

namespace zenta::host {

namespace {

// The board's own release whose screens each program shows, as its title
// screen names it.
struct ScreensRelease {
    std::string_view program;
    std::string_view release;
};
constexpr ScreensRelease kScreens[] = {
    {"areakeep", "AREAKEEP for Orvane Zenta V1.6"},
    {"laurelboard", "Laurelboard v2.0"},
};

}  // namespace

std::string_view version() {
    return ZENTA_VERSION;
}

std::string version_line(std::string_view program) {
    std::string line(program);
    line += ' ';
    line += version();
    line += " (zenta-tools)";
    for (const ScreensRelease& screens : kScreens) {
        if (screens.program != program) continue;
        line += ", the screens of ";
        line += screens.release;
    }
    return line;
}

}  // namespace zenta::host
