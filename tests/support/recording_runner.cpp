/*
 * Records each requested call in place of starting a process, and throws a BoardError when
 * fail_with is nonzero.
 */
#include "tests/support/recording_runner.h"

#include "linefile/error.h"

namespace testing_support {

void RecordingRunner::run_and_wait(const std::string& program,
                                   const std::vector<std::string>& args) {
    // Recorded before the throw, so failed calls are listed too.
    calls.push_back({program, args});
    if (fail_with != 0) throw linefile::BoardError(static_cast<linefile::ErrorCode>(fail_with));
}

}  // namespace testing_support
