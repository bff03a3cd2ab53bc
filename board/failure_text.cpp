#include "board/failure_text.h"

#include "dos/dos_paths.h"
#include "screen/diagnostics.h"

namespace zenta {

std::string meaning_and_code(ErrorCode code) {
    return std::string(code_meaning(code)) + " (" + std::to_string(code_number(code)) + ")";
}

std::string control_bytes_named(std::string_view text) {
    std::string named;
    bool tab = false, other = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\t')
            tab = true;
        else if (byte < 32 || byte == 127)
            other = true;
    }
    if (tab) named = "a tab (shown as \u25CB)";
    if (other) named += std::string(named.empty() ? "" : " and ") + "a control character";
    return named;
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
    // What is likely wrong, in words: a control byte in a path is shown as a
    // glyph the sysop may not know for one.
    const std::string in_words = control_bytes_named(failure.dos_path);
    if (!in_words.empty()) text += "; the path holds " + in_words;
    if (is_missing(failure.code) && failure.cause.empty()) {
        const std::string& path = failure.dos_path;
        const std::string name = path.substr(path.find_last_of("\\/:") + 1);
        if (name == "ZENTACFG.INI" || name == "LAURLCFG.DAT") {
            text += "; run it from the board's home, the directory that holds " + name;
        }
    }
    if (!failure.cause.empty()) text += "; " + failure.cause;
    return text;
}

}  // namespace zenta
