/*
 * Both entry points ask before_line first, then pass the text to inner_ or queue it in held_.
 */
#include "screen/shared_output.h"

namespace zenta::host {

bool SharedOutputDiagnostics::before_line() {
    if (sharing_ == Sharing::Log) {
        display_.before_host_line();
        return true;
    }
    if (display_.showing()) return false;
    // Earlier held lines go first, or the new one would overtake them.
    release();
    return true;
}

void SharedOutputDiagnostics::say(std::string_view text) {
    if (before_line()) {
        inner_.say(text);
    } else {
        // Stored as an owned string, since the view's text may not outlive the call.
        held_.emplace_back(text);
    }
}

void SharedOutputDiagnostics::say_all(std::span<const std::string> lines) {
    if (before_line()) {
        inner_.say_all(lines);
    } else {
        held_.insert(held_.end(), lines.begin(), lines.end());
    }
}

void SharedOutputDiagnostics::release() {
    if (held_.empty()) return;
    inner_.say_all(held_);
    // Emptied so a second release writes nothing twice.
    held_.clear();
}

}  // namespace zenta::host
