/*
 * Tests runtime helpers against fixed expected text and values: en-US date and time text built
 * from a DateTime, a FixedClock moved forward across midnight, one-based string functions, code
 * page 1252 conversion, and checked arithmetic whose faults come back as run-time error numbers
 * through ErrorOf.
 */
#include <gtest/gtest.h>

#include "runtime/checked.h"
#include "runtime/clock.h"
#include "runtime/errors.h"
#include "runtime/text.h"
#include "support/run_time_errors.h"

namespace tmm::testing {
using namespace ::tmm::rt;
namespace {


TEST(RuntimeClock, EnUsShortDateAndLongTime) {
    // A DateTime is written year, month, day, hour, minute, second. The cases show hour 0 as 12
    // AM, hour 12 as 12 PM and hour 13 as 1 PM, with no leading zero on month, day or hour, while
    // minutes and seconds keep two digits.
    struct C {
        DateTime t;
        const char* date;
        const char* time;
    };
    const std::vector<C> cases = {
        {{2026, 12, 12, 13, 5, 9}, "12/12/2026", "1:05:09 PM"},
        {{2026, 1, 5, 0, 0, 0}, "1/5/2026", "12:00:00 AM"},
        {{2026, 7, 4, 12, 30, 59}, "7/4/2026", "12:30:59 PM"},
        {{2026, 7, 4, 11, 59, 59}, "7/4/2026", "11:59:59 AM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortDate(c.t), c.date);
        EXPECT_EQ(LongTime(c.t), c.time);
    }
}

TEST(RuntimeClock, EnUsLongDateNamesTheWeekdayAndMonth) {
    const std::pair<DateTime, const char*> cases[] = {
        {{2026, 12, 12}, "Saturday, December 12, 2026"},
        {{2024, 2, 29}, "Thursday, February 29, 2024"},
        {{2000, 1, 1}, "Saturday, January 1, 2000"},
        {{2027, 3, 1}, "Monday, March 1, 2027"},
    };
    for (const auto& [t, text] : cases) EXPECT_EQ(LongDate(t), text);
}

TEST(RuntimeClock, FixedClockAdvancesAcrossMidnight) {
    // The seventh field is the millisecond. 23:59:59.900 plus 200 ms is 00:00:00.100 on the next
    // day, so day, month and year all roll over in one step, and SecondsSinceMidnight counts the
    // leftover 100 ms as 0.1.
    FixedClock clock({2026, 12, 31, 23, 59, 59, 900});
    clock.AdvanceMilliseconds(200);
    DateTime t = clock.Now();
    EXPECT_EQ(ShortDate(t), "1/1/2027");
    EXPECT_EQ(LongTime(t), "12:00:00 AM");
    EXPECT_EQ(t.millisecond, 100);
    EXPECT_DOUBLE_EQ(SecondsSinceMidnight(t), 0.1);
}

TEST(RuntimeText, OneBasedStringFunctions) {
    // Positions count from 1, so position 4 of "KAA13XP0A" is '1'. A start past the end gives
    // empty text, and start 0 raises error 5.
    EXPECT_EQ(Mid("KAA13XP0A", 4, 2), "13");
    EXPECT_EQ(Mid("KAA13XP0A", 10, 1), "");
    EXPECT_EQ(Mid("KAA13XP0A", 8), "0A");
    EXPECT_EQ(InStr("Clearance", "a"), 4);
    EXPECT_EQ(InStr("Clearance", "a", 5), 6);
    EXPECT_EQ(InStr("Clearance", "z"), 0);
    EXPECT_EQ(Left("Preload", 3), "Pre");
    EXPECT_EQ(Right("Preload", 4), "load");
    EXPECT_EQ(Right("ab", 5), "ab");
    EXPECT_EQ(UCase("kaa13xp0a ü"), "KAA13XP0A ü");
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Replace("a\\b\\c", "\\", "/"), "a/b/c");
    EXPECT_EQ(ErrorOf([] { Mid("abc", 0, 1); }), 5);
}

TEST(RuntimeText, CodePage1252RoundTrip) {
    // Each of these characters has a code page 1252 byte, so the text survives the round trip. Ω
    // has none and becomes "?".
    const std::string text = "€ ‚ ™ ° ± µ é Ÿ";
    EXPECT_EQ(Cp1252ToUtf8(Utf8ToCp1252(text)), text);
    EXPECT_EQ(Utf8ToCp1252("™"), "\x99");
    EXPECT_EQ(Utf8ToCp1252("Ω"), "?");
}

TEST(RuntimeChecked, ArithmeticFaultsRaiseTheLanguagesErrors) {
    // Dividing a nonzero number by zero is error 11, but 0/0 is error 6.
    EXPECT_EQ(ErrorOf([] { Div(1, 0); }), 11);
    EXPECT_EQ(ErrorOf([] { Div(0, 0); }), 6);
    EXPECT_EQ(ErrorOf([] { Pow(-8, 1.0 / 3); }), 5);
    EXPECT_EQ(ErrorOf([] { Pow(0, -1); }), 11);
    EXPECT_EQ(ErrorOf([] { Sqr(-1); }), 5);
    EXPECT_EQ(ErrorOf([] { Log(0); }), 5);
    EXPECT_EQ(ErrorOf([] { Exp(1000); }), 6);
    EXPECT_DOUBLE_EQ(Pow(-2, 3), -8);
    EXPECT_DOUBLE_EQ(Div(1, 4), 0.25);
    EXPECT_EQ(RuntimeError(53).description(), "File not found");
}

}  // namespace
}  // namespace tmm::testing
