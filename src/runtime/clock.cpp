/*
 * Reads the local wall time, lets a test clock step, and formats DateTime fields as the reports'
 * en-US texts; the formatters use only the fields, never a time zone.
 */
#include "runtime/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace tmm::rt {

DateTime SystemClock::Now() const {
    auto now = std::chrono::system_clock::now();
    std::time_t tt = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&tt, &tm);
    // Milliseconds past the whole second, taken from the same instant as the calendar fields.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                    static_cast<int>(ms)};
}

void FixedClock::AdvanceMilliseconds(long ms) {
    std::tm tm{};
    tm.tm_year = t_.year - 1900;
    tm.tm_mon = t_.month - 1;
    tm.tm_mday = t_.day;
    tm.tm_hour = t_.hour;
    tm.tm_min = t_.minute;
    tm.tm_sec = t_.second;
    long total = t_.millisecond + ms;
    long secs = total / 1000;
    long rest = total % 1000;
    // Division truncates toward zero: 500 ms advanced by -1200 gives total -700, secs 0 and rest
    // -700, which become rest 300 and secs -1.
    if (rest < 0) {
        rest += 1000;
        --secs;
    }
    tm.tm_sec += static_cast<int>(secs);
    // timegm carries overflowing seconds into minutes, hours and days as UTC, so no daylight shift
    // enters.
    timegm(&tm);  // normalises the fields
    t_ = DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(rest)};
}

std::string ShortDate(const DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d/%d/%04d", t.month, t.day, t.year);
    return buf;
}

std::string LongDate(const DateTime& t) {
    static constexpr const char* kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
    // Day of the week by Sakamoto's method (Gregorian calendar).
    static constexpr int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // A month outside 1 to 12 is taken as January, which keeps both table lookups in range.
    const int month = t.month < 1 || t.month > 12 ? 1 : t.month;
    const int y = month < 3 ? t.year - 1 : t.year;
    // For 12/12/2026: 2026+506-20+5+4+12 = 2533, and 2533 % 7 = 6, Saturday; the +7 keeps the
    // result non-negative.
    const int weekday = ((y + y / 4 - y / 100 + y / 400 + kOffsets[month - 1] + t.day) % 7 + 7) % 7;
    return std::string(kDays[weekday]) + ", " + kMonths[month - 1] + " " + std::to_string(t.day) + ", " +
           std::to_string(t.year);
}

std::string LongTime(const DateTime& t) {
    int h = t.hour % 12;
    // Hour 0 and hour 12 both show as 12, as AM and PM respectively.
    if (h == 0) h = 12;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", h, t.minute, t.second, t.hour < 12 ? "AM" : "PM");
    return buf;
}

double SecondsSinceMidnight(const DateTime& t) {
    return t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0;
}

}  // namespace tmm::rt
