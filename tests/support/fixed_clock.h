// A clock for tests and benches: always the same reading, so stamps and
// screen rows are exact; its pauses return at once and are only added up.
#pragma once

#include <chrono>

#include "linefile/host/clock.h"

namespace testing_support {

class FixedClock final : public linefile::host::Clock {
public:
    explicit FixedClock(linefile::host::LocalTime at) : at_(at) {}
    linefile::host::LocalTime now() override { return at_; }
    void pause(std::chrono::milliseconds how_long) override { paused_ += how_long; }
    void set(linefile::host::LocalTime at) { at_ = at; }
    std::chrono::milliseconds paused() const { return paused_; }

private:
    linefile::host::LocalTime at_;
    std::chrono::milliseconds paused_{0};
};

}  // namespace testing_support
