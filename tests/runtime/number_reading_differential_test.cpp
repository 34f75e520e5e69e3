// Reading decimal number text with from_chars against the strtod reading it replaced (kept here,
// unchanged, as the reference): Val and CDbl must give the same bits, and the same errors, for
// every text, the awkward ones most of all (halfway mantissas, long digit strings, sub-normal,
// huge and out-of-range exponents, signs, blanks, thousands separators, junk).
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "support/run_time_errors.h"

namespace tmm::testing {
using namespace ::tmm::rt;
namespace {
namespace reference {

// Only space, tab, newline and carriage return count as blanks here.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Reads an exponent that begins at i with E, e, D or d, then an optional sign, then at least one
// digit. The exponent is returned rewritten for strtod as "e", sign and digits, together with the
// index just past it, so "1D-5" from index 1 gives ("e-5", 4). There is no result when the marker
// or the digits are missing, as in "1e" or "1e+".
std::optional<std::pair<std::string, size_t>> ReadExponent(std::string_view text, size_t i) {
    const size_t n = text.size();
    if (i >= n || (text[i] != 'E' && text[i] != 'e' && text[i] != 'D' && text[i] != 'd')) return std::nullopt;
    std::string exp = "e";
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) exp += text[i++];
    bool digits = false;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
        exp += text[i++];
        digits = true;
    }
    if (!digits) return std::nullopt;
    return std::make_pair(exp, i);
}

// The strict entry reading. It trims blanks at both ends, then requires everything left to be a
// number: an optional sign, digits with at most one dot, an optional exponent. It returns false on
// any leftover character or when there are no digits.
bool ParseEntry(std::string_view text, double& out) {
    size_t i = 0, n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    while (n > i && IsBlank(text[n - 1])) --n;
    if (i >= n) return false;
    std::string clean;
    if (text[i] == '+' || text[i] == '-') clean += text[i++];
    bool digits = false, seenDot = false;
    for (; i < n; ++i) {
        char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            clean += c;
            digits = true;
        } else if (c == ',' && !seenDot && digits) {
            continue;
        } else if (c == '.' && !seenDot) {
            clean += c;
            seenDot = true;
        } else {
            break;
        }
    }
    if (!digits) return false;
    if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        // The text is cut at the trimmed end n, so trailing blanks are never scanned as part of
        // the exponent.
        auto exp = ReadExponent(text.substr(0, n), i);
        if (!exp) return false;
        clean += exp->first;
        i = exp->second;
    }
    // Any character the loop or the exponent stopped at fails the whole text: "2.5e-3x" stops at
    // 'x', "12 34" at the inner blank.
    if (i != n) return false;
    // clean holds only a sign, digits, a dot and an e-exponent, so strtod consumes all of it.
    // Out-of-range results are left to the caller's finiteness check.
    out = std::strtod(clean.c_str(), nullptr);
    return true;
}

// Commas stand only between groups of three digits of the whole part, after one to three digits.
bool CommasInGroupsOfThree(std::string_view text) {
    // Blanks, a sign, one to three digits, one or more ",ddd" groups, then an optional tail that
    // starts with a dot or exponent marker and holds no comma, then blanks. "1,000.5" matches,
    // while "1,5" and "1,500.5,0" do not. Text without a comma passes untested.
    static const std::regex grouped(R"([ \t\r\n]*[+-]?[0-9]{1,3}(,[0-9]{3})+([.eEdD][^,]*)?[ \t\r\n]*)");
    return text.find(',') == std::string_view::npos || std::regex_match(text.begin(), text.end(), grouped);
}

double CDbl(std::string_view text) {
    double v = 0;
    // Bad grouping and bad syntax both raise TypeMismatch, before any value is read. Only a
    // non-finite result raises Overflow, so "1e309" is an overflow while "1e-400" reads as zero.
    if (!CommasInGroupsOfThree(text) || !ParseEntry(text, v)) Raise(err::TypeMismatch);
    if (!std::isfinite(v)) Raise(err::Overflow);
    return v;
}

// Decimal text only: the "&H" and "&O" forms are read by code that did not change.
double Val(std::string_view text) {
    // The lenient reading. Blanks are skipped before the sign and between digits, and reading
    // stops at the first other character. Text without digits gives 0 rather than an error, and
    // only a non-finite result raises.
    std::string clean;
    size_t i = 0, n = text.size();
    auto skip = [&] {
        while (i < n && IsBlank(text[i])) ++i;
    };
    skip();
    if (i < n && (text[i] == '+' || text[i] == '-')) clean += text[i++];
    bool seenDot = false, digits = false;
    for (;; ++i) {
        // Skipping at the top of every pass drops blanks inside the number, so "1 2" collects
        // "12".
        skip();
        if (i >= n) break;
        char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            clean += c;
            digits = true;
        } else if (c == '.' && !seenDot) {
            clean += c;
            seenDot = true;
        } else {
            break;
        }
    }
    if (!digits) return 0.0;
    // An exponent that fails to read is ignored and the mantissa still stands, so "1Ex" is 1.
    if (auto exp = ReadExponent(text, i)) clean += exp->first;
    double v = std::strtod(clean.c_str(), nullptr);
    if (!std::isfinite(v)) Raise(err::Overflow);
    return v;
}

}  // namespace reference

// The outcome of a reading: the value's bits, or the error raised.
struct Outcome {
    // Readings are compared by bits, so -0 and +0 differ. bits stays 0 when the reading raises, so
    // two failed readings are equal exactly when their error numbers are.
    std::uint64_t bits = 0;
    int error = 0;
    bool operator==(const Outcome&) const = default;
};

template <typename F>
Outcome Read(F read) {
    Outcome o;
    o.error = ErrorOf([&] { o.bits = std::bit_cast<std::uint64_t>(read()); });
    return o;
}

std::vector<std::string> Texts() {
    // Hand-picked texts come first: signs alone and doubled, empty and blank text, commas, dots,
    // blanks inside, every exponent marker, incomplete exponents, junk, values near the ends of
    // the double range, and very long digit strings.
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "+0",
                                      "0.",
                                      ".5",
                                      "-.5",
                                      "+.5",
                                      "5.",
                                      ".",
                                      "-",
                                      "+",
                                      "+-5",
                                      "-+5",
                                      "",
                                      " ",
                                      "1,000.5",
                                      "1,,0",
                                      ",5",
                                      "1.2.3",
                                      "12 34",
                                      " 12 ",
                                      "\t7\r\n",
                                      "1e5",
                                      "1E+5",
                                      "1d-5",
                                      "1D5",
                                      "1e",
                                      "1e+",
                                      "2.5e-3x",
                                      "abc",
                                      "3793,6284",
                                      "0.1",
                                      "0.30000000000000004",
                                      "9007199254740993",
                                      "9007199254740992.5",
                                      "2.2250738585072011e-308",
                                      "2.2250738585072014e-308",
                                      "4.9406564584124654e-324",
                                      "2.4703282292062327e-324",
                                      "2.4703282292062328e-324",
                                      "1e-400",
                                      "1.7976931348623157e308",
                                      "1.7976931348623158e308",
                                      "1.7976931348623159e308",
                                      "1e309",
                                      "-1e309",
                                      "1e400",
                                      "123456789012345678901234567890",
                                      "0.000000000000000000000000000001e-300",
                                      std::string(400, '9'),
                                      "0." + std::string(350, '0') + "1",
                                      "1" + std::string(308, '0'),
                                      "1" + std::string(309, '0'),
                                      "8.589973e9",
                                      "1.00000000000000011102230246251565404236316680908203125",
                                      "1.00000000000000011102230246251565404236316680908203124",
                                      "1.00000000000000011102230246251565404236316680908203126"};
    // A fixed seed gives the same text list on every run, so any failure can be reproduced.
    std::mt19937_64 rng(0x7ead1);
    // The digits appear four times, so 40 of the 51 characters are digits. Random texts are then
    // mostly digits mixed with dots, commas, signs, exponent markers, blanks and 'x'.
    const std::string alphabet = "0123456789012345678901234567890123456789.,+-eEdD \tx";
    for (int i = 0; i < 3000; ++i) {
        std::string t;
        const size_t length = 1 + rng() % 14;
        for (size_t k = 0; k < length; ++k) t += alphabet[rng() % alphabet.size()];
        texts.push_back(t);
    }
    // Well-formed numbers of every length and exponent, halfway cases among them.
    for (int i = 0; i < 6000; ++i) {
        std::string t = (rng() % 3 == 0) ? "-" : (rng() % 5 == 0 ? "+" : "");
        // Every seventh text has up to 40 digits, more than a double keeps; the others have up to
        // 19.
        const size_t digits = 1 + rng() % (i % 7 == 0 ? 40 : 19);
        // point runs from 0 to digits. When it equals digits the loop never reaches it, so that
        // text gets no dot, and otherwise a dot is added there half the time.
        const size_t point = rng() % (digits + 1);
        for (size_t k = 0; k < digits; ++k) {
            if (k == point && rng() % 2) t += '.';
            t += static_cast<char>('0' + rng() % 10);
        }
        if (i % 3 == 0) {
            t += (rng() % 2) ? 'e' : 'E';
            // Every ninth text takes an exponent from -700 to 700, far beyond the double range at
            // both ends. The other texts with an exponent take one from -60 to 60.
            const int range = i % 9 == 0 ? 700 : 60;
            t += std::to_string(static_cast<int>(rng() % (2 * range + 1)) - range);
        }
        texts.push_back(t);
        // The exact decimal value of a double and the halfway point above it.
        if (i % 4 == 0) {
            // rng() >> 11 leaves 53 random bits, a whole number a double holds exactly, which is
            // then scaled by a power of two from -100 to 99.
            const double d =
                std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 200) - 100);
            char buf[800];
            std::snprintf(buf, sizeof buf, "%.760g", d);
            texts.push_back(buf);
            // Exact in the 64-bit mantissa of a long double.
            const long double half = (static_cast<long double>(d) + std::nextafter(d, 1e300)) / 2;
            std::snprintf(buf, sizeof buf, "%.760Lg", half);
            texts.push_back(buf);
        }
    }
    return texts;
}

TEST(RuntimeNumberReadingDifferential, ValAndCDblMatchTheStrtodReading) {
    int failures = 0;
    for (const std::string& text : Texts()) {
        const Outcome wantVal = Read([&] { return reference::Val(text); });
        const Outcome gotVal = Read([&] { return Val(text); });
        const Outcome wantCDbl = Read([&] { return reference::CDbl(text); });
        const Outcome gotCDbl = Read([&] { return CDbl(text); });
        // All four readings are compared for every text. Every mismatch is counted, but only the
        // first ten are reported in detail.
        if ((gotVal != wantVal || gotCDbl != wantCDbl) && failures++ < 10)
            ADD_FAILURE() << '"' << text.substr(0, 80) << "\": Val " << std::bit_cast<double>(gotVal.bits)
                          << " error " << gotVal.error << ", expected " << std::bit_cast<double>(wantVal.bits)
                          << " error " << wantVal.error << "; CDbl " << std::bit_cast<double>(gotCDbl.bits)
                          << " error " << gotCDbl.error << ", expected "
                          << std::bit_cast<double>(wantCDbl.bits) << " error " << wantCDbl.error;
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace tmm::testing
