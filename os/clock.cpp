// The machine's clock: local date and time with hundredths, and a real pause.
#include "os/clock.h"

#include <ctime>
#include <thread>

namespace zenta::host {

LocalTime SystemClock::now() {
    timespec ts{};
    if (clock_gettime(CLOCK_REALTIME, &ts) != 0) {
        ts.tv_sec = std::time(nullptr);
        ts.tv_nsec = 0;
    }
    std::tm tm{};
    LocalTime t;
    if (localtime_r(&ts.tv_sec, &tm) == nullptr) return t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second shows as :59
    t.hundredths = static_cast<int>(ts.tv_nsec / 10000000L);
    if (t.hundredths > 99) t.hundredths = 99;
    t.utc_offset_minutes = static_cast<int>(tm.tm_gmtoff / 60);
    return t;
}

void SystemClock::pause(std::chrono::milliseconds how_long) {
    if (how_long.count() > 0) std::this_thread::sleep_for(how_long);
}

}  // namespace zenta::host
