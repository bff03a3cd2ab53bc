// Diagnostics that keep every line (as standard error would show it, with
// the program's name) for a test to read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/diagnostics.h"

namespace testing_support {

class RecordingDiagnostics final : public zenta::host::Diagnostics {
public:
    explicit RecordingDiagnostics(std::string program = "test") : program_(std::move(program)) {}
    void say(std::string_view text) override {
        zenta::host::append_diagnostic_line(lines.emplace_back(), program_, text);
    }
    std::vector<std::string> lines;

private:
    std::string program_;
};

}  // namespace testing_support
