// The host's clock: local date and time of day with hundredths of a second,
// and the pause a beep waits for.
//
// Program logic never reads the system time or sleeps by itself; tests hand
// in a fixed clock whose pause returns at once and only counts.
#pragma once

#include <chrono>

namespace linefile::host {

struct LocalTime {
    int year = 1980;  // four digits
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;
    int second = 0;
    int hundredths = 0;  // 0..99
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime now() = 0;
    virtual void pause(std::chrono::milliseconds how_long) = 0;
};

// The machine's local time and a real sleep.
class SystemClock final : public Clock {
public:
    LocalTime now() override;
    void pause(std::chrono::milliseconds how_long) override;
};

// Always the same reading; pauses are only added up.
class FixedClock final : public Clock {
public:
    explicit FixedClock(LocalTime at) : at_(at) {}
    LocalTime now() override { return at_; }
    void pause(std::chrono::milliseconds how_long) override { paused_ += how_long; }
    void set(LocalTime at) { at_ = at; }
    std::chrono::milliseconds paused() const { return paused_; }

private:
    LocalTime at_;
    std::chrono::milliseconds paused_{0};
};

}  // namespace linefile::host
