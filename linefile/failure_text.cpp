#include "linefile/failure_text.h"

#include "linefile/host/diagnostics.h"

namespace linefile {

namespace {

// The upper-case letter of a DOS path's drive; 0 when it names none.
char drive_of(const std::string& dos_path) {
    if (dos_path.size() < 2 || dos_path[1] != ':') return 0;
    const char c = dos_path[0];
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    return c >= 'A' && c <= 'Z' ? c : 0;
}

}  // namespace

std::string failure_text(const Failure& failure) {
    std::string text;
    if (!failure.dos_path.empty()) {
        text += host::shown(failure.dos_path);
        if (!failure.host_path.empty()) text += " (" + failure.host_path + ")";
        text += ": ";
    } else if (!failure.host_path.empty()) {
        text += failure.host_path + ": ";
    }
    // Only the drive map fails a path before the host is asked (a device
    // the host refuses has a host path).
    const char drive = drive_of(failure.dos_path);
    if (failure.code == ErrorCode::DeviceUnavailable && failure.host_path.empty() && drive != 0) {
        text += "drive ";
        text += drive;
        text += ": has no entry in ZENTA_DRIVES: ";
    }
    text += code_meaning(failure.code);
    text += " (" + std::to_string(failure.number()) + ")";
    return text;
}

}  // namespace linefile
