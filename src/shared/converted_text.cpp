#include "shared/converted_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "runtime/numbers.h"

namespace tmm {
namespace {

// Trailing zeros of the decimals, and a point left last, go.
void DropTrailingZeros(std::string& digits) {
    if (digits.find('.') == std::string::npos) return;
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.back() == '.') digits.pop_back();
}

// `value` rounded to `digits` significant digits (1 to 7).
std::string WithDigits(double value, int digits) {
    char buf[64];
    // The rounded mantissa and the exponent it comes to ("9.9999999E-05" to seven digits is 1E-04).
    std::snprintf(buf, sizeof buf, "%.*E", digits - 1, value);
    std::string text = buf;
    const std::size_t e = text.find('E');
    const int exponent = std::atoi(text.c_str() + e + 1);
    if (exponent < -4 || exponent >= 7) {
        std::string mantissa = text.substr(0, e);
        DropTrailingZeros(mantissa);
        return mantissa + text.substr(e);
    }
    // Plain digits: every digit before the point, the rest of the `digits` after it.
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, digits - 1 - exponent), value);
    text = buf;
    DropTrailingZeros(text);
    const std::size_t zero = text[0] == '-' ? 1 : 0;
    if (text.compare(zero, 2, "0.") == 0) text.erase(zero, 1);
    return text;
}

}  // namespace

std::string ConvertedText(double value, const TextRoom& room) {
    auto shows = [&room](const std::string& text) { return !room || room(text); };
    // A whole number a single-precision value holds exactly keeps all its digits, the text a user
    // may have typed for it; a value that a round trip of units left a hair beside it is that
    // whole number.
    const double whole = std::nearbyint(value);
    if (std::fabs(whole) < 16777216.0 && std::fabs(value - whole) <= std::fabs(value) * 1e-12) {
        const std::string text = whole == 0 ? "0" : rt::Format(whole, "0");
        if (whole == 0 || shows(text)) return text;
    }
    std::string text;
    for (int digits = 7; digits >= 1; --digits) {
        const std::string fewer = WithDigits(value, digits);
        if (fewer == text) continue;  // a digit fewer that reads the same
        text = fewer;
        if (shows(text)) break;
    }
    return text;
}

}  // namespace tmm
