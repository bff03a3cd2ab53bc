// A clock for tests and benches: always the same reading, so stamps and
// screen rows are exact; its pauses return at once and are only added up.
#pragma once

#include <chrono>

#include "os/clock.h"

namespace testing_support {

class FixedClock final : public zenta::host::Clock {
public:
    explicit FixedClock(zenta::host::LocalTime at) : at_(at) {}
    zenta::host::LocalTime now() override { return at_; }
    void pause(std::chrono::milliseconds how_long) override { paused_ += how_long; }
    void set(zenta::host::LocalTime at) { at_ = at; }
    std::chrono::milliseconds paused() const { return paused_; }

private:
    zenta::host::LocalTime at_;
    std::chrono::milliseconds paused_{0};
};

}  // namespace testing_support
