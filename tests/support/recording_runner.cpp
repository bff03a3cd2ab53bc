/*
 * Records each call before any failure is thrown, so a call that fails is in `calls` too.
 */
#include "tests/support/recording_runner.h"

#include "base/error.h"

namespace testing_support {

void RecordingRunner::run_and_wait(const std::string& program,
                                   const std::vector<std::string>& args) {
    calls.push_back({program, args});
    if (fail_with != 0) throw zenta::BoardError(static_cast<zenta::ErrorCode>(fail_with));
}

}  // namespace testing_support
