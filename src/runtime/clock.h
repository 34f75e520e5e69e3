#pragma once
// Date and time from an injectable clock, and their en-US texts as the reports print them.
#include <string>

namespace tmm::rt {

struct DateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
};

// The machine's local time.
class SystemClock final : public Clock {
public:
    DateTime Now() const override;
};

// A clock that stands still unless a test moves it.
class FixedClock final : public Clock {
public:
    explicit FixedClock(DateTime t) : t_(t) {}
    DateTime Now() const override { return t_; }
    void Set(DateTime t) { t_ = t; }
    void AdvanceMilliseconds(long ms);

private:
    DateTime t_;
};

std::string ShortDate(const DateTime& t);  // "12/12/2026", "1/5/2026"
std::string LongTime(const DateTime& t);   // "1:05:09 PM", "12:00:00 AM"
std::string LongDate(const DateTime& t);   // "Saturday, December 12, 2026"
// Seconds since midnight, with the milliseconds (the language's Timer).
double SecondsSinceMidnight(const DateTime& t);

}  // namespace tmm::rt
