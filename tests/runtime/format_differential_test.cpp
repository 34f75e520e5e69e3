// The fast number formatting against the straightforward one it replaced (kept here, unchanged,
// as the reference): every pattern the program formats with, over many values of each kind the
// screens meet, must give the same text character for character.
#include <gtest/gtest.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/numbers.h"

namespace tmm::testing {
using namespace ::tmm::rt;
namespace {
namespace reference {

// Shortest text of |value| at the given number of significant digits, exponent form as
// d.ddddddE+dd, no 0 before the point of a value below 1.
std::string ShortText(double value, int digits) {
    if (value == 0.0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", digits, std::fabs(value));
    std::string s = buf;
    if (s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
    return s;
}

std::string Signed(double value, int digits, bool leadingBlank) {
    std::string body = ShortText(value, digits);
    if (value < 0) return "-" + body;
    return leadingBlank ? " " + body : body;
}

// Decimal digits of a non-negative value: digits "d1d2...dn" with the value equal to
// 0.d1d2...dn x 10^exponent. Taken at `precision` significant digits.
struct DecimalDigits {
    std::string digits;  // no leading zeros; empty for zero
    int exponent = 0;    // value = 0.digits * 10^exponent
};

DecimalDigits ToDigits(double magnitude, int precision) {
    DecimalDigits d;
    if (magnitude == 0.0) return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, magnitude);
    // buf: d.dddde[+-]xx
    std::string s = buf;
    auto e = s.find('e');
    int exp10 = std::atoi(s.c_str() + e + 1);
    std::string mant;
    for (size_t i = 0; i < e; ++i)
        if (std::isdigit(static_cast<unsigned char>(s[i]))) mant += s[i];
    while (!mant.empty() && mant.back() == '0') mant.pop_back();
    d.digits = mant;
    d.exponent = exp10 + 1;
    return d;
}

// Rounds the decimal digits to `places` places after the point, halves away from zero.
// Returns the integer-part digits and fraction digits (exactly `places` of them).
void RoundToPlaces(const DecimalDigits& d, int places, std::string& intPart, std::string& fracPart) {
    // Build the full digit string with the point after `exponent` digits.
    std::string all;
    int pointPos;  // number of digits before the point in `all`
    if (d.digits.empty()) {
        all = "0";
        pointPos = 1;
    } else if (d.exponent <= 0) {
        all = std::string(static_cast<size_t>(-d.exponent) + 1, '0') + d.digits;
        pointPos = 1;
    } else {
        all = d.digits;
        if (static_cast<int>(all.size()) < d.exponent) all.append(d.exponent - all.size(), '0');
        pointPos = d.exponent;
    }
    int want = pointPos + places;
    if (static_cast<int>(all.size()) < want) all.append(want - all.size(), '0');
    bool roundUp = static_cast<int>(all.size()) > want && all[want] >= '5';
    all.resize(want);
    if (roundUp) {
        int i = want - 1;
        while (i >= 0) {
            if (all[i] == '9') {
                all[i] = '0';
                --i;
            } else {
                ++all[i];
                break;
            }
        }
        if (i < 0) {
            all.insert(all.begin(), '1');
            ++pointPos;
        }
    }
    intPart = all.substr(0, pointPos);
    fracPart = all.substr(pointPos);
    // Strip leading zeros of the integer part.
    size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "" : intPart.substr(nz);
}

std::string Group(const std::string& digits) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[i];
        int left = n - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

bool IsPlaceholder(char c) {
    return c == '0' || c == '#';
}

std::string FormatFixed(double value, int precision, std::string_view pattern) {
    // Prefix and suffix literals around the numeric part.
    size_t first = pattern.find_first_of("0#.,");
    if (first == std::string_view::npos) return std::string(pattern);
    size_t last = pattern.find_last_of("0#.,");
    std::string prefix(pattern.substr(0, first));
    std::string suffix(pattern.substr(last + 1));
    std::string_view body = pattern.substr(first, last - first + 1);

    size_t dot = body.find('.');
    std::string_view intPat = dot == std::string_view::npos ? body : body.substr(0, dot);
    std::string_view fracPat = dot == std::string_view::npos ? std::string_view{} : body.substr(dot + 1);

    bool grouping = intPat.find(',') != std::string_view::npos;
    int minInt = 0;
    {
        // Digits from the leftmost '0' of the integer part to the point are always shown.
        size_t z = intPat.find('0');
        if (z != std::string_view::npos)
            for (size_t i = z; i < intPat.size(); ++i)
                if (IsPlaceholder(intPat[i])) ++minInt;
    }
    int places = 0, minFrac = 0;
    for (size_t i = 0; i < fracPat.size(); ++i) {
        if (IsPlaceholder(fracPat[i])) {
            ++places;
            if (fracPat[i] == '0') minFrac = places;
        }
    }

    DecimalDigits d = ToDigits(std::fabs(value), precision);
    std::string intPart, fracPart;
    RoundToPlaces(d, places, intPart, fracPart);
    while (static_cast<int>(fracPart.size()) > minFrac && fracPart.back() == '0') fracPart.pop_back();
    if (static_cast<int>(intPart.size()) < minInt) intPart.insert(0, minInt - intPart.size(), '0');
    if (grouping) intPart = Group(intPart);

    std::string out = prefix;
    if (value < 0) out += '-';
    out += intPart;
    if (dot != std::string_view::npos) out += '.';
    out += fracPart;
    out += suffix;
    return out;
}

std::string FormatScientific(double value, int precision, std::string_view pattern, size_t ePos) {
    std::string_view mantPat = pattern.substr(0, ePos);
    char signMode = ePos + 1 < pattern.size() ? pattern[ePos + 1] : '+';
    std::string_view expPat = pattern.substr(ePos + 2);
    int expDigits = 0;  // "0" pads the exponent, "#" does not
    for (char c : expPat)
        if (c == '0') ++expDigits;
    size_t dot = mantPat.find('.');
    std::string_view intPat = dot == std::string_view::npos ? mantPat : mantPat.substr(0, dot);
    std::string_view fracPat = dot == std::string_view::npos ? std::string_view{} : mantPat.substr(dot + 1);
    int intDigits = 0, places = 0, minFrac = 0;
    for (char c : intPat)
        if (IsPlaceholder(c)) ++intDigits;
    if (intDigits == 0) intDigits = 1;
    for (char c : fracPat) {
        if (IsPlaceholder(c)) {
            ++places;
            if (c == '0') minFrac = places;
        }
    }

    DecimalDigits d = ToDigits(std::fabs(value), precision);
    int exp10 = 0;
    std::string intPart, fracPart;
    if (!d.digits.empty()) {
        // value = 0.digits x 10^exponent; the mantissa needs intDigits digits before its point.
        exp10 = d.exponent - intDigits;
        DecimalDigits m = d;
        m.exponent = intDigits;
        RoundToPlaces(m, places, intPart, fracPart);
        if (static_cast<int>(intPart.size()) > intDigits) {  // rounding carried into a new digit
            ++exp10;
            m.exponent = intDigits - 1;
            RoundToPlaces(m, places, intPart, fracPart);
        }
    } else {
        fracPart.assign(places, '0');
    }
    while (static_cast<int>(fracPart.size()) > minFrac && fracPart.back() == '0') fracPart.pop_back();
    if (static_cast<int>(intPart.size()) < intDigits) intPart.insert(0, intDigits - intPart.size(), '0');

    std::string out;
    if (value < 0) out += '-';
    out += intPart;
    if (dot != std::string_view::npos) out += '.';
    out += fracPart;
    out += pattern[ePos];
    if (exp10 < 0)
        out += '-';
    else if (signMode == '+')
        out += '+';
    std::string ed = std::to_string(std::abs(exp10));
    if (static_cast<int>(ed.size()) < expDigits) ed.insert(0, expDigits - ed.size(), '0');
    out += ed;
    return out;
}

std::string FormatAt(double value, int precision, std::string_view pattern) {
    for (size_t i = 0; i + 1 < pattern.size(); ++i) {
        if ((pattern[i] == 'E' || pattern[i] == 'e') && (pattern[i + 1] == '+' || pattern[i + 1] == '-'))
            return FormatScientific(value, precision, pattern, i);
    }
    return FormatFixed(value, precision, pattern);
}

std::string PrintText(float value) {
    return Signed(value, 7, true);
}
std::string PrintText(double value) {
    return Signed(value, 15, true);
}
std::string GeneralText(float value) {
    return Signed(value, 7, false);
}
std::string GeneralText(double value) {
    return Signed(value, 15, false);
}
std::string Format(double value, std::string_view pattern) {
    return FormatAt(value, 15, pattern);
}
std::string Format(float value, std::string_view pattern) {
    return FormatAt(value, 7, pattern);
}

}  // namespace reference

// Every pattern of the program (screens, data sheet, unit settings, part-number processor) and a
// few unusual ones: literal text around the number, lower-case exponent, optional exponent digits.
const std::vector<std::string> kPatterns = {
    "0.000",
    "###0.0000",
    "###0.000",
    "#,##0",
    "##,##0",
    "#.00000",
    ".00000",
    ".000",
    ".0000",
    "#.000",
    "#",
    "0",
    "0.0000",
    "0.00",
    "0.000E+00",
    "000.0E+00",
    "00.00E+00",
    "#.000000",
    "#,###,###",
    "####.##",
    "#.0000",
    "####.00",
    "####.#",
    "######",
    "0.#####",
    "##.000",
    "####",
    "##0.0000",
    "##.000000",
    "###.000000",
    "0.####",
    "#.00E+##",
    "0.00E-00",
    "#.0E+00",
    "0.####0",
    "#,###.0",
    "",
    "N/A",
    "$#,##0.00 mm",
    "0.0e+00",
    "0.0E-0",
    "(0.0)",
    "#,##0.0000000000",
    "0.00000000000000000000",
    ".",
    "0.000E+000",
};

// Values of every kind the screens meet: short decimals and their halves at many scales, random
// magnitudes over the whole range, random bit patterns, and the extremes.
template <typename T>
std::vector<T> Values(std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::vector<T> v = {T(0),
                        -T(0),
                        T(1),
                        T(-1),
                        T(0.5),
                        T(2.5),
                        T(-2.5),
                        T(9.9996),
                        T(999.95),
                        T(0.00005),
                        std::numeric_limits<T>::max(),
                        std::numeric_limits<T>::lowest(),
                        std::numeric_limits<T>::min(),
                        std::numeric_limits<T>::denorm_min(),
                        std::numeric_limits<T>::epsilon()};
    std::uniform_int_distribution<std::int64_t> whole(0, 2'000'000'000);
    std::uniform_int_distribution<int> scale(0, 12);
    std::uniform_real_distribution<double> logMag(-40, 40);
    for (int i = 0; i < 4000; ++i) {
        double sign = (i & 1) ? -1.0 : 1.0;
        double p10 = std::pow(10.0, scale(rng));
        double k = static_cast<double>(whole(rng) % (i % 3 == 0 ? 100000 : 2'000'000'000));
        // Infinities have no number text: a 32-bit field never holds one (see CSngValue).
        auto push = [&v](double x) {
            if (std::isfinite(static_cast<T>(x))) v.push_back(static_cast<T>(x));
        };
        push(sign * k / p10);
        push(sign * (k + 0.5) / p10);  // decimal halves
        push(sign * std::pow(10.0, logMag(rng) * (i % 4 == 0 ? 7.5 : 0.5)));
        // Exact binary halves at the last significant digit (8 digits for 32-bit values, 16 for
        // 64-bit ones) and their multiples by powers of two.
        std::int64_t tie =
            (sizeof(T) == 8 ? 1'000'000'000'000'000 : 10'000'000) +
            static_cast<std::int64_t>(rng() % (sizeof(T) == 8 ? 800'000'000'000'000 : 670'000)) * 10 + 5;
        push(sign * std::ldexp(static_cast<double>(tie), (i % 41) - 20));
        push(sign * static_cast<double>(tie) / std::pow(10.0, scale(rng)));
        // Random bit patterns cover the whole range, sub-normal values included.
        T bits{};
        do {
            if constexpr (sizeof(T) == 8) {
                std::uint64_t u = rng();
                std::memcpy(&bits, &u, sizeof bits);
            } else {
                auto u = static_cast<std::uint32_t>(rng());
                std::memcpy(&bits, &u, sizeof bits);
            }
        } while (!std::isfinite(bits));
        v.push_back(bits);
    }
    return v;
}

TEST(RuntimeFormatDifferential, PatternsMatchTheReferenceForDoublesAndFloats) {
    const auto doubles = Values<double>(0x5eed0001);
    const auto floats = Values<float>(0x5eed0002);
    for (const std::string& pattern : kPatterns) {
        int failures = 0;
        for (double d : doubles) {
            std::string want = reference::Format(d, pattern);
            std::string got = Format(d, pattern);
            if (got != want && failures++ < 5)
                ADD_FAILURE() << "double " << std::hexfloat << d << " with \"" << pattern << "\": \"" << got
                              << "\", expected \"" << want << '"';
        }
        for (float f : floats) {
            std::string want = reference::Format(f, pattern);
            std::string got = Format(f, pattern);
            if (got != want && failures++ < 10)
                ADD_FAILURE() << "float " << std::hexfloat << f << " with \"" << pattern << "\": \"" << got
                              << "\", expected \"" << want << '"';
        }
        EXPECT_EQ(failures, 0) << "pattern \"" << pattern << '"';
    }
}

TEST(RuntimeFormatDifferential, PrintAndGeneralTextMatchTheReference) {
    int failures = 0;
    auto check = [&](const std::string& got, const std::string& want, auto value) {
        if (got != want && failures++ < 10)
            ADD_FAILURE() << std::hexfloat << value << ": \"" << got << "\", expected \"" << want << '"';
    };
    for (double d : Values<double>(0x5eed0003)) {
        check(PrintText(d), reference::PrintText(d), d);
        check(GeneralText(d), reference::GeneralText(d), d);
        std::string appended = "x";  // appended after what is there, nothing else touched
        AppendPrintText(appended, d);
        check(appended, "x" + reference::PrintText(d), d);
    }
    for (std::int32_t i : {0, 1, -1, 9, 10, -10, 99999, 2147483647, -2147483647 - 1, 16777215, -255}) {
        std::string appended = "x";
        AppendPrintText(appended, i);
        check(appended, "x" + PrintText(i), i);
    }
    for (float f : Values<float>(0x5eed0004)) {
        check(PrintText(f), reference::PrintText(f), f);
        check(GeneralText(f), reference::GeneralText(f), f);
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace tmm::testing
