/*
 * Pins down the runtime's number text and conversions with worked cases: Format patterns of #, 0,
 * comma, dot and E, sign-free zero, PrintText and GeneralText, Val's leading-number and &H/&O
 * reading, CDbl, CSng and IsNumeric with the comma rule, and the integer conversions. Failures are
 * checked as RuntimeError numbers: 13 for text that is no number, 6 for overflow.
 */
#include "runtime/numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/errors.h"

namespace tmm::testing {
using namespace ::tmm::rt;
namespace {

struct PatternCase {
    double value;
    const char* pattern;
    const char* expected;
};

TEST(RuntimeFormat, PatternsOfDoubles) {
    // A "#" position shows no leading zero, even a lone one, so 0 gives "." with "####.##" and
    // empty text with "####". A "0" position always shows a digit. The count of 0s before the
    // point in an E pattern sets the mantissa's size (2.5e7 with "00.00E+00" is "25.00E+06"). "E+"
    // always writes the exponent's sign, while "E-" writes only a minus (12300 gives "1.23E04").
    const std::vector<PatternCase> cases = {
        {1.5, "###0.0000", "1.5000"},
        {0.0025, ".00000", ".00250"},
        {0.0025, "0.0000", "0.0025"},
        {12345, "#,##0", "12,345"},
        {1273.2, "##,##0", "1,273"},
        {0.265, "##.000", ".265"},
        {0.0234, "#.0000", ".0234"},
        {0, "####.##", "."},
        {0, "####", ""},
        {0, "#,###,###", ""},
        {2.5e7, "00.00E+00", "25.00E+06"},
        {-0.0005, ".00000", "-.00050"},
        {1234567.4, "#,###,###", "1,234,567"},
        {2.5, "0", "3"},  // halves away from zero
        {-2.5, "0", "-3"},
        {0.125, "0.00", "0.13"},
        {2.675, "0.00", "2.68"},  // decimal half, not the binary value just below it
        {1, "###0.000", "1.000"},
        {25.4, "###0.000", "25.400"},
        {999.96, "0.0", "1000.0"},
        {1.5, "####.##", "1.5"},
        {0.00012345, "0.000E+00", "1.235E-04"},
        {9.9996, "0.000E+00", "1.000E+01"},
        {0, "0.000E+00", "0.000E+00"},
        {1e6, "000.0E+00", "100.0E+04"},
        {-12345.678, "#,##0.0", "-12,345.7"},
        {0.5, "#", "1"},
        {13, "#", "13"},
        {0.3125, "#.000", ".313"},
        {1234, "#.00E+##", "1.23E+3"},
        {0.23, "#.0E+00", "2.3E-01"},
        {0.00123, "0.00E-00", "1.23E-03"},
        {12300, "0.00E-00", "1.23E04"},
        {0.5, "0.####0", "0.50000"},
        {1234.5, "#,###.0", "1,234.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
}

// Floats are read at seven significant digits before rounding, so 0.2248089f prints exactly as
// written. The integer overloads take the same patterns.
TEST(RuntimeFormat, SinglePrecisionIsTakenAtSevenDigits) {
    // 2.675f is 2.67499995... in binary; at 7 digits it is 2.675, which rounds up.
    EXPECT_EQ(Format(2.675f, "0.00"), "2.68");
    EXPECT_EQ(Format(0.2248089f, "0.0000000"), "0.2248089");
    EXPECT_EQ(Format(static_cast<std::int16_t>(42), "#,##0"), "42");
    EXPECT_EQ(Format(static_cast<std::int32_t>(1234567), "#,##0"), "1,234,567");
}

// A value that shows as zero shows no sign (a zero radial deflection under a pure axial load is
// often a tiny negative); any other value keeps its sign.
TEST(RuntimeFormat, ZeroShownWithoutASign) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    // The sign follows the rounded text, not the value. -4e-7 rounds to .000000 and shows no sign,
    // while -6e-7 rounds to .000001 and keeps it.
    for (const Case& c : {Case{-0.0, "#.000000", ".000000"}, Case{-1e-12, "#.000000", ".000000"},
                          Case{-4e-7, "#.000000", ".000000"}, Case{-6e-7, "#.000000", "-.000001"},
                          Case{-1e-9, "###.000000", ".000000"}, Case{-0.25, "#.000000", "-.250000"},
                          Case{-1e-5, "0.00E+00", "-1.00E-05"}, Case{0.0, "#.000000", ".000000"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(rt::FormatZeroUnsigned(c.value, c.pattern), c.text);
    }
    EXPECT_EQ(rt::FormatZeroUnsigned(-1e-9f, "#.000000"), ".000000");
}

TEST(RuntimePrintText, PlainNumberText) {
    // A non-negative number gets a leading blank where a minus would stand, and no zero before the
    // point. Doubles show up to 15 significant digits and floats 7, so 123456789012345 and
    // 9999999f print in full while 1e15 and 10000000f switch to E notation.
    EXPECT_EQ(PrintText(0.25), " .25");
    EXPECT_EQ(PrintText(-12.5), "-12.5");
    EXPECT_EQ(PrintText(-0.25f), "-.25");
    EXPECT_EQ(PrintText(123456789.0f), " 1.234568E+08");
    EXPECT_EQ(PrintText(10000000.0f), " 1E+07");
    EXPECT_EQ(PrintText(9999999.0f), " 9999999");
    EXPECT_EQ(PrintText(0.1f), " .1");  // 7 digits hide the binary error of 0.1f
    EXPECT_EQ(PrintText(0.1), " .1");
    EXPECT_EQ(PrintText(1.0 / 3.0), " .333333333333333");
    EXPECT_EQ(PrintText(1.0f / 3.0f), " .3333333");
    EXPECT_EQ(PrintText(0.0), " 0");
    EXPECT_EQ(PrintText(0.00001), " 1E-05");
    EXPECT_EQ(PrintText(static_cast<std::int16_t>(12)), " 12");
    EXPECT_EQ(PrintText(static_cast<std::int16_t>(-7)), "-7");
    EXPECT_EQ(PrintText(25.4f), " 25.4");
    EXPECT_EQ(PrintText(1e15), " 1E+15");
    EXPECT_EQ(PrintText(123456789012345.0), " 123456789012345");
}

TEST(RuntimePrintText, GeneralNumberTextHasNoLeadingBlank) {
    // The same digits as PrintText without the blank kept for the sign.
    EXPECT_EQ(GeneralText(0.25), ".25");
    EXPECT_EQ(GeneralText(-0.25), "-.25");
    EXPECT_EQ(GeneralText(1273.0f), "1273");
    EXPECT_EQ(GeneralText(static_cast<std::int16_t>(55)), "55");
    EXPECT_EQ(GeneralText(0.4535925f), ".4535925");
}

TEST(RuntimeVal, LeadingNumberReading) {
    struct C {
        const char* text;
        double expected;
    };
    const std::vector<C> cases = {
        {"8X", 8},   {" 8", 8},   {"09", 9},      {"abc", 0}, {"", 0},          {"-12.5kg", -12.5},
        {"1 2", 12}, {".5", 0.5}, {"1E3x", 1000}, {"1Ex", 1}, {"12.3.4", 12.3}, {"+7", 7},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << '"' << c.text << '"';
}

// Hexadecimal and octal whole numbers: a value that fits in 16 bits is a 16-bit integer, one that
// fits in 32 bits a 32-bit integer, as the language's own literals.
TEST(RuntimeVal, HexadecimalAndOctalPrefixes) {
    struct C {
        const char* text;
        double expected;
    };
    const std::vector<C> cases = {
        {"&H1F", 31},
        {"&h1f", 31},
        {" &H 1F", 31},
        {"&O17", 15},
        {"&o17", 15},
        {"&O178", 15},
        {"&HFFFF", -1},
        {"&H8000", -32768},
        {"&H7FFF", 32767},
        {"&HFFFFF", 1048575},
        {"&O177777", -1},
        {"&H10000", 65536},
        {"&HFFFFFFFF", -1},
        {"&H80000000", -2147483648.0},
        {"&H100000000", 4294967296.0},
        {"&H1FG", 31},
        {"&H", 0},
        {"&Hxyz", 0},
        {"&", 0},
        {"&X1", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << '"' << c.text << '"';
}

TEST(RuntimeEntryConversion, AcceptsBlanksAndThousandsSeparators) {
    EXPECT_DOUBLE_EQ(CDbl(" 4250"), 4250);
    EXPECT_DOUBLE_EQ(CDbl("1,273"), 1273);
    EXPECT_DOUBLE_EQ(CDbl("-225"), -225);
    EXPECT_DOUBLE_EQ(CDbl("1.969 "), 1.969);
    EXPECT_DOUBLE_EQ(CDbl(".5"), 0.5);
    EXPECT_DOUBLE_EQ(CDbl("2.5E3"), 2500);
    EXPECT_FLOAT_EQ(CSng("25.4"), 25.4f);
}

// A comma separates thousands only: groups of three after one to three leading digits. Any
// other comma ("1,5", which once read as 15) makes the text no number.
TEST(RuntimeEntryConversion, TakesACommaOnlyBetweenGroupsOfThreeDigits) {
    const struct {
        const char* text;
        double expected;
    } accepted[] = {{"1,500", 1500},         {"12,345,678.5", 12345678.5}, {"-1,000", -1000},
                    {" 999,999 ", 999999},   {"1,000e3", 1e6},             {"100,000.25", 100000.25}};
    for (const auto& c : accepted) {
        EXPECT_DOUBLE_EQ(CDbl(c.text), c.expected) << c.text;
        EXPECT_TRUE(IsNumeric(c.text)) << c.text;
    }
    // Each of these breaks the grouping: a group of one, two or four digits, four digits before
    // the first comma, a doubled comma, a comma after the dot, or a short group before an
    // exponent.
    for (const char* text : {"1,5", "1,50", "1,5000", "1234,567", "1,500,00", "1,,500", "0,5", "1,5e3",
                             "1,50.5", "12,34", "1,500.5,0"}) {
        try {
            CDbl(text);
            ADD_FAILURE() << "accepted \"" << text << '"';
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), 13) << text;
        }
        EXPECT_FALSE(IsNumeric(text)) << text;
    }
}

TEST(RuntimeEntryConversion, RejectsWhatIsNotANumberWithError13) {
    // Each text has no digits, trailing junk, a second dot, a leading comma or an exponent without
    // digits, so CDbl raises 13 and IsNumeric agrees.
    for (const char* text : {"abc", "", " ", "12abc", "1.2.3", "-", ",5", "1e"}) {
        try {
            CDbl(text);
            ADD_FAILURE() << "accepted \"" << text << '"';
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), 13) << text;
        }
        EXPECT_FALSE(IsNumeric(text)) << text;
    }
    EXPECT_TRUE(IsNumeric("1,273"));
}

TEST(RuntimeIntegers, IntIsFloorAndCIntRoundsHalvesToEven) {
    // Int floors (-2.5 becomes -3) and Fix truncates (-2.5 becomes -2). CInt rounds halves to the
    // even neighbour: 2.5 becomes 2, 3.5 becomes 4, -2.5 becomes -2.
    EXPECT_EQ(Int(2.7), 2);
    EXPECT_EQ(Int(-2.5), -3);
    EXPECT_EQ(Int(-2.0), -2);
    EXPECT_EQ(Fix(-2.5), -2);
    EXPECT_EQ(CInt(2.5), 2);
    EXPECT_EQ(CInt(3.5), 4);
    EXPECT_EQ(CInt(-2.5), -2);
    EXPECT_EQ(CInt(2.51), 3);
    EXPECT_EQ(CInt(32767.4), 32767);
    EXPECT_EQ(CInt(-32768), -32768);
    EXPECT_EQ(CLng(2147483647.0), 2147483647);
}

TEST(RuntimeIntegers, OverflowRaisesError6) {
    // Passes only if f raises a RuntimeError numbered 6. Returning normally records a failure.
    auto expect6 = [](auto f) {
        try {
            f();
            ADD_FAILURE() << "no overflow";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), 6);
        }
    };
    // 32767.5 rounds half to even to 32768, one past the 16-bit range. 1e39 lies beyond the range
    // of a float.
    expect6([] { CInt(32767.5); });
    expect6([] { CInt(-32769); });
    expect6([] { CLng(3e9); });
    expect6([] { CSngValue(1e39); });
    expect6([] { CSngValue(0.0 / 0.0 * 0 + std::numeric_limits<double>::quiet_NaN()); });
}

}  // namespace
}  // namespace tmm::testing
