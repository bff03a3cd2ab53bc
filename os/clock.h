// The host's clock: local date and time of day with hundredths of a second
// and the offset from UTC, and the pause a beep waits for.
//
// Program logic never reads the system time or sleeps by itself; tests hand
// in a clock of their own that always reads the same.
#pragma once

#include <chrono>

namespace zenta::host {

struct LocalTime {
    int year = 1980;  // four digits
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;
    int second = 0;
    int hundredths = 0;  // 0..99
    // Local time less UTC, in minutes (+60 for Central European winter
    // time): what a time written with its offset needs.
    int utc_offset_minutes = 0;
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

}  // namespace zenta::host
