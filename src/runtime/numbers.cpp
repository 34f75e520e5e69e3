#include "runtime/numbers.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "runtime/errors.h"

namespace tmm::rt {

namespace {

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

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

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

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The exponent at text[i] ("E", "e", "D" or "d", an optional sign, digits) in the form strtod
// reads ("e-3"), and where it ends; nothing when no complete exponent stands there.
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

// Parses an entry-box number; returns false when the text is not a number.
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
            continue;  // thousands separator
        } else if (c == '.' && !seenDot) {
            clean += c;
            seenDot = true;
        } else {
            break;
        }
    }
    if (!digits) return false;
    if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        auto exp = ReadExponent(text.substr(0, n), i);
        if (!exp) return false;
        clean += exp->first;
        i = exp->second;
    }
    if (i != n) return false;
    out = std::strtod(clean.c_str(), nullptr);
    return true;
}

}  // namespace

std::string PrintText(float value) { return Signed(value, 7, true); }
std::string PrintText(double value) { return Signed(value, 15, true); }
std::string PrintText(std::int16_t value) { return (value < 0 ? "" : " ") + std::to_string(value); }
std::string PrintText(std::int32_t value) { return (value < 0 ? "" : " ") + std::to_string(value); }

std::string GeneralText(float value) { return Signed(value, 7, false); }
std::string GeneralText(double value) { return Signed(value, 15, false); }
std::string GeneralText(std::int16_t value) { return std::to_string(value); }
std::string GeneralText(std::int32_t value) { return std::to_string(value); }

std::string Format(double value, std::string_view pattern) { return FormatAt(value, 15, pattern); }
std::string Format(float value, std::string_view pattern) { return FormatAt(value, 7, pattern); }
std::string Format(std::int16_t value, std::string_view pattern) { return FormatAt(value, 15, pattern); }
std::string Format(std::int32_t value, std::string_view pattern) { return FormatAt(value, 15, pattern); }

double Val(std::string_view text) {
    std::string clean;
    size_t i = 0, n = text.size();
    auto skip = [&] {
        while (i < n && IsBlank(text[i])) ++i;
    };
    skip();
    if (i < n && (text[i] == '+' || text[i] == '-')) clean += text[i++];
    bool seenDot = false, digits = false;
    for (;; ++i) {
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
    if (auto exp = ReadExponent(text, i)) clean += exp->first;  // an incomplete exponent is ignored
    double v = std::strtod(clean.c_str(), nullptr);
    if (!std::isfinite(v)) Raise(err::Overflow);
    return v;
}

double CDbl(std::string_view text) {
    double v = 0;
    if (!ParseEntry(text, v)) Raise(err::TypeMismatch);
    if (!std::isfinite(v)) Raise(err::Overflow);
    return v;
}

float CSng(std::string_view text) { return CSngValue(CDbl(text)); }

bool IsNumeric(std::string_view text) {
    double v = 0;
    return ParseEntry(text, v) && std::isfinite(v);
}

double Int(double value) { return std::floor(value); }
double Fix(double value) { return std::trunc(value); }

std::int16_t CInt(double value) {
    if (std::isnan(value)) Raise(err::Overflow);
    double r = std::nearbyint(value);  // default rounding mode: halves to even
    if (r < -32768.0 || r > 32767.0) Raise(err::Overflow);
    return static_cast<std::int16_t>(r);
}

std::int32_t CLng(double value) {
    if (std::isnan(value)) Raise(err::Overflow);
    double r = std::nearbyint(value);
    if (r < -2147483648.0 || r > 2147483647.0) Raise(err::Overflow);
    return static_cast<std::int32_t>(r);
}

float CSngValue(double value) {
    if (std::isnan(value)) Raise(err::Overflow);
    if (std::isinf(value) || std::fabs(value) > static_cast<double>(FLT_MAX)) Raise(err::Overflow);
    return static_cast<float>(value);
}

}  // namespace tmm::rt
