// A process runner for tests: it starts nothing, remembers every call, and
// fails with a board code when told to, as a program that cannot be started
// would.
#pragma once

#include <string>
#include <vector>

#include "os/commands.h"

namespace testing_support {

class RecordingRunner final : public zenta::host::ProcessRunner {
public:
    struct Call {
        std::string program;
        std::vector<std::string> args;
    };
    void run_and_wait(const std::string& program, const std::vector<std::string>& args) override;

    std::vector<Call> calls;
    int fail_with = 0;  // board code to throw, 0 for success
};

}  // namespace testing_support
