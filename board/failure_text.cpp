#include "board/failure_text.h"

#include "dos/dos_paths.h"
#include "screen/diagnostics.h"

namespace zenta {

std::string meaning_and_code(ErrorCode code) {
    return std::string(code_meaning(code)) + " (" + std::to_string(code_number(code)) + ")";
}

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
    const char drive = host::drive_letter(failure.dos_path);
    if (failure.code == ErrorCode::DeviceUnavailable && failure.host_path.empty() && drive != 0) {
        text += "drive ";
        text += drive;
        text += ": has no entry in ZENTA_DRIVES: ";
    }
    text += meaning_and_code(failure.code);
    return text;
}

}  // namespace zenta
