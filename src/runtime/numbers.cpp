#include "runtime/numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "runtime/errors.h"

namespace tmm::rt {

namespace {

// Every screen of a solver run formats about a thousand numbers, and the catalogue search runs
// the solver for hundreds of candidates: the text is built in place, with no locale, no stream and
// (for the usual short results) no heap allocation.

// 10^0 .. 10^19.
constexpr auto kPow10 = [] {
    std::array<std::uint64_t, 20> t{};
    std::uint64_t v = 1;
    for (auto& x : t) {
        x = v;
        v *= 10;
    }
    return t;
}();

// Decimal digits of a non-negative value: digits "d1d2...dn" with the value equal to
// 0.d1d2...dn x 10^exponent. Taken at `precision` significant digits (at most 17).
struct DecimalDigits {
    char digits[24];   // no leading or trailing zeros
    int count = 0;     // 0 for zero
    int exponent = 0;  // value = 0.digits * 10^exponent
};

__extension__ typedef unsigned __int128 UInt128;

// mantissa x 2^exp2 x 10^scale as its whole part and whether rounding to the nearest whole number,
// halves to even as printf rounds, goes up: exact, in 128-bit integers. False when a term does not
// fit, for values far outside the usual range.
bool ScaledWhole(std::uint64_t mantissa, int exp2, int scale, std::uint64_t& whole, bool& up) {
    int mantBits = 64 - std::countl_zero(mantissa);
    UInt128 num = mantissa;
    int numBits = mantBits;
    if (scale > 0) {
        if (scale > 19) return false;
        num *= kPow10[static_cast<size_t>(scale)];
        numBits += (scale * 10 + 2) / 3;  // a bound: log2(10) < 10/3
    }
    if (exp2 > 0) {
        if (numBits + exp2 > 126) return false;
        num <<= exp2;
    }
    UInt128 q, rem, den;
    if (scale >= 0) {
        // Divisor 2^-exp2: a shift.
        int shift = exp2 < 0 ? -exp2 : 0;
        if (shift > 126) return false;
        if (shift == 0) {
            whole = static_cast<std::uint64_t>(num);
            up = false;
            return (num >> 64) == 0;
        }
        den = static_cast<UInt128>(1) << shift;
        q = num >> shift;
        rem = num & (den - 1);
    } else {
        if (-scale > 19) return false;
        den = kPow10[static_cast<size_t>(-scale)];
        if (exp2 < 0) {
            if (-exp2 > 60) return false;
            den <<= -exp2;
        }
        q = num / den;
        rem = num % den;
    }
    if ((q >> 64) != 0) return false;
    whole = static_cast<std::uint64_t>(q);
    UInt128 twice = rem << 1;
    up = twice > den || (twice == den && (whole & 1));
    return true;
}

// The digits of |value| at `precision` significant digits exactly as printf's "%.*e" gives them,
// without printf: an integer computation for the usual magnitudes, to_chars for the rest.
bool FastDigits(double magnitude, int precision, DecimalDigits& d) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
    int biased = static_cast<int>(bits >> 52);
    if (biased == 0 || biased == 0x7ff) return false;  // sub-normal or not finite
    std::uint64_t mantissa = (bits & ((1ull << 52) - 1)) | (1ull << 52);
    int exp2 = biased - 1075;
    int tz = std::countr_zero(mantissa);
    mantissa >>= tz;
    exp2 += tz;
    if (precision < 1 || precision > 15) return false;
    const std::uint64_t low = kPow10[static_cast<size_t>(precision - 1)],
                        high = kPow10[static_cast<size_t>(precision)];
    // floor(log10(value)), possibly one too low; corrected below. floor(bin log10(2)) in whole
    // numbers: 78913 / 2^18 is log10(2) closely enough for every binary exponent of a double.
    int bin = (64 - std::countl_zero(mantissa)) - 1 + exp2;
    int exp10 = (bin * 78913) >> 18;
    std::uint64_t whole = 0;
    bool up = false;
    for (int attempt = 0;; ++attempt) {
        if (attempt == 3 || !ScaledWhole(mantissa, exp2, precision - 1 - exp10, whole, up)) return false;
        if (whole >= high)
            ++exp10;
        else if (whole < low)
            --exp10;
        else
            break;
    }
    if (up && ++whole == high) {  // 9.99..e+n rounds to 1.00..e+(n+1)
        whole = low;
        ++exp10;
    }
    // Trailing zeros are dropped first (whole >= 10^(precision - 1) keeps a digit), then the
    // rest written two digits at a time from the right.
    int n = precision;
    for (const int zeros : {8, 4, 2, 1}) {
        const std::uint64_t p = kPow10[static_cast<size_t>(zeros)];
        if (whole % p == 0) {
            whole /= p;
            n -= zeros;
        }
    }
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    int i = n;
    while (i >= 2) {
        i -= 2;
        std::memcpy(d.digits + i, kPairs + 2 * (whole % 100), 2);
        whole /= 100;
    }
    if (i == 1) d.digits[0] = static_cast<char>('0' + whole);
    d.count = n;
    d.exponent = exp10 + 1;
    return true;
}

DecimalDigits ToDigits(double magnitude, int precision) {
    DecimalDigits d;
    if (magnitude == 0.0) return d;
    if (FastDigits(magnitude, precision, d)) return d;
    char buf[64];
    // printf's "%.*e" form, "d.dddde[+-]xx", without the locale.
    const char* end =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, precision - 1).ptr;
    const char* p = buf;
    int n = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') d.digits[n++] = *p;
    int exp10 = 0;
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exp10);
    while (n > 0 && d.digits[n - 1] == '0') --n;
    d.count = n;
    d.exponent = exp10 + 1;
    return d;
}

// The decimal digits rounded to `places` places after the point, halves away from zero: the
// integer digits are all[intBegin, pointPos) (no leading zeros), the fraction digits
// all[pointPos, pointPos + places).
struct Rounded {
    Rounded() = default;
    Rounded(const Rounded&) = delete;
    Rounded& operator=(const Rounded&) = delete;
    // The usual digits fit in the inline buffer; a huge value or a long pattern takes the heap.
    void resize(size_t n) {
        if (n <= sizeof inlineBuf) {
            all = inlineBuf;
        } else {
            heap.resize(n);
            all = heap.data();
        }
    }
    int intDigits() const { return pointPos - intBegin; }
    const char* fraction() const { return all + pointPos; }

    char inlineBuf[48];
    std::string heap;
    char* all = inlineBuf;
    int intBegin = 0;
    int pointPos = 0;
};

void RoundToPlaces(const DecimalDigits& d, int exponent, int places, Rounded& r) {
    // The digits as a plain decimal: a 0 and -exponent zeros before them when the value is below
    // 1, zeros after them up to the point when it is large.
    int lead = d.count > 0 && exponent <= 0 ? 1 - exponent : 0;
    int pointPos = d.count > 0 && exponent > 0 ? exponent : 1;
    auto digitAt = [&](int k) { return k >= lead && k - lead < d.count ? d.digits[k - lead] : '0'; };
    int want = pointPos + places;
    r.resize(static_cast<size_t>(want) + 1);
    char* a = r.all + 1;  // room for a carry into a new leading digit
    for (int k = 0; k < want; ++k) a[k] = digitAt(k);
    int begin = 1;
    if (digitAt(want) >= '5') {
        int i = want - 1;
        while (i >= 0 && a[i] == '9') a[i--] = '0';
        if (i >= 0) {
            ++a[i];
        } else {
            r.all[0] = '1';
            begin = 0;
            ++pointPos;
        }
    }
    // Positions from here on count from the first character of `all`.
    if (begin == 1) ++pointPos;
    int intBegin = begin;
    while (intBegin < pointPos && r.all[intBegin] == '0') ++intBegin;
    r.intBegin = intBegin;
    r.pointPos = pointPos;
}

// Fraction digits shown: trailing zeros beyond the last "0" of the pattern are dropped.
int ShownFraction(const Rounded& r, int places, int minFrac) {
    int n = places;
    while (n > minFrac && r.fraction()[n - 1] == '0') --n;
    return n;
}

// Appends `zeros` zeros and then the digits, with a comma before each group of three from the right.
void AppendGrouped(std::string& out, int zeros, const char* digits, int count) {
    int n = zeros + count;
    for (int i = 0; i < n; ++i) {
        out += i < zeros ? '0' : digits[i - zeros];
        int left = n - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
}

bool IsPlaceholder(char c) {
    return c == '0' || c == '#';
}

// A pattern read once: where its number sits and how many digits it shows.
struct Layout {
    bool scientific = false;
    bool hasNumber = false;  // false: the pattern is all literal text
    bool hasDot = false;
    bool grouping = false;
    int minInt = 0;    // integer digits always shown (fixed); integer digits (scientific)
    int places = 0;    // fraction digits at most
    int minFrac = 0;   // fraction digits always shown
    size_t first = 0;  // fixed: the number is pattern[first, last]; scientific: the E is at `first`
    size_t last = 0;
    char expLetter = 'E';
    bool expPlus = true;  // "E+" shows the sign of a positive exponent, "E-" does not
    int expDigits = 0;    // the exponent is padded with zeros to this many digits
};

void CountFraction(std::string_view fracPat, Layout& l) {
    for (char c : fracPat) {
        if (IsPlaceholder(c)) {
            ++l.places;
            if (c == '0') l.minFrac = l.places;
        }
    }
}

Layout Parse(std::string_view pattern) {
    Layout l;
    for (size_t i = 0; i + 1 < pattern.size(); ++i) {
        if ((pattern[i] == 'E' || pattern[i] == 'e') && (pattern[i + 1] == '+' || pattern[i + 1] == '-')) {
            l.scientific = l.hasNumber = true;
            l.first = i;
            l.expLetter = pattern[i];
            l.expPlus = pattern[i + 1] == '+';
            for (char c : pattern.substr(i + 2))
                if (c == '0') ++l.expDigits;
            std::string_view mantPat = pattern.substr(0, i);
            size_t dot = mantPat.find('.');
            l.hasDot = dot != std::string_view::npos;
            std::string_view intPat = l.hasDot ? mantPat.substr(0, dot) : mantPat;
            for (char c : intPat)
                if (IsPlaceholder(c)) ++l.minInt;
            if (l.minInt == 0) l.minInt = 1;
            if (l.hasDot) CountFraction(mantPat.substr(dot + 1), l);
            return l;
        }
    }
    size_t first = pattern.find_first_of("0#.,");
    if (first == std::string_view::npos) return l;
    l.hasNumber = true;
    l.first = first;
    l.last = pattern.find_last_of("0#.,");
    std::string_view body = pattern.substr(first, l.last - first + 1);
    size_t dot = body.find('.');
    l.hasDot = dot != std::string_view::npos;
    std::string_view intPat = l.hasDot ? body.substr(0, dot) : body;
    l.grouping = intPat.find(',') != std::string_view::npos;
    // Digits from the leftmost '0' of the integer part to the point are always shown.
    size_t z = intPat.find('0');
    if (z != std::string_view::npos)
        for (size_t i = z; i < intPat.size(); ++i)
            if (IsPlaceholder(intPat[i])) ++l.minInt;
    if (l.hasDot) CountFraction(body.substr(dot + 1), l);
    return l;
}

// The program formats with a few dozen patterns, over and over: each is read once per thread and
// kept in a small table indexed by a hash of its text.
const Layout& CachedLayout(std::string_view pattern) {
    struct Entry {
        std::string pattern;
        Layout layout;
        bool used = false;
    };
    constexpr size_t kEntries = 128;
    thread_local Entry entries[kEntries];
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char c : pattern) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    Entry& e = entries[h % kEntries];
    if (!e.used || e.pattern != pattern) {
        e.pattern.assign(pattern);
        e.layout = Parse(pattern);
        e.used = true;
    }
    return e.layout;
}

// Shortest text of |value| at the given number of significant digits, exponent form as
// d.ddddddE+dd, no 0 before the point of a value below 1.
// Writes the text into `buf` and returns where it starts; it ends at `end`.
char* SignedChars(double value, int digits, bool leadingBlank, char (&buf)[64], char*& end) {
    char* p = buf + 1;  // room for the sign
    double magnitude = std::fabs(value);
    if (value == 0.0) {
        *p = '0';
        end = p + 1;
    } else if (std::isnan(value)) {
        std::memcpy(p, "NAN", 3);
        end = p + 3;
    } else if (std::isinf(value)) {
        std::memcpy(p, "INF", 3);
        end = p + 3;
    } else {
        // printf's "%.*G": plain digits for exponents from -5 to digits - 1, else the exponent
        // form with at least two exponent digits; trailing zeros dropped either way.
        DecimalDigits d = ToDigits(magnitude, digits);
        int exp10 = d.exponent - 1;
        char* q = p;
        auto copy = [&q, &d](int from) {
            for (int k = from; k < d.count; ++k) *q++ = d.digits[k];
        };
        if (exp10 < -4 || exp10 >= digits) {
            *q++ = d.digits[0];
            if (d.count > 1) *q++ = '.';
            copy(1);
            *q++ = 'E';
            *q++ = exp10 < 0 ? '-' : '+';
            if (std::abs(exp10) < 10) *q++ = '0';
            q = std::to_chars(q, buf + sizeof buf, std::abs(exp10)).ptr;
        } else if (exp10 >= 0) {
            for (int k = 0; k <= exp10; ++k) *q++ = k < d.count ? d.digits[k] : '0';
            if (d.count > exp10 + 1) *q++ = '.';
            copy(exp10 + 1);
        } else {
            *q++ = '.';  // no 0 before the point
            for (int k = exp10 + 1; k < 0; ++k) *q++ = '0';
            copy(0);
        }
        end = q;
    }
    if (value < 0)
        *--p = '-';
    else if (leadingBlank)
        *--p = ' ';
    return p;
}

std::string Signed(double value, int digits, bool leadingBlank) {
    char buf[64];
    char* end = nullptr;
    const char* p = SignedChars(value, digits, leadingBlank, buf, end);
    const char* last = end;
    return std::string(p, last);
}

std::string FormatFixed(double value, int precision, std::string_view pattern, const Layout& l) {
    DecimalDigits d = ToDigits(std::fabs(value), precision);
    Rounded r;
    RoundToPlaces(d, d.exponent, l.places, r);
    int frac = ShownFraction(r, l.places, l.minFrac);
    int intDigits = r.intDigits();
    int pad = intDigits < l.minInt ? l.minInt - intDigits : 0;
    std::string_view prefix = pattern.substr(0, l.first);
    std::string_view suffix = pattern.substr(l.last + 1);

    std::string out;
    size_t intShown = static_cast<size_t>(intDigits + pad);
    out.reserve(prefix.size() + 1 + intShown + (l.grouping ? intShown / 3 : 0) + 1 +
                static_cast<size_t>(frac) + suffix.size());
    out += prefix;
    if (value < 0) out += '-';
    if (l.grouping) {
        AppendGrouped(out, pad, r.all + r.intBegin, intDigits);
    } else {
        out.append(static_cast<size_t>(pad), '0');
        out.append(r.all + r.intBegin, static_cast<size_t>(intDigits));
    }
    if (l.hasDot) out += '.';
    out.append(r.fraction(), static_cast<size_t>(frac));
    out += suffix;
    return out;
}

std::string FormatScientific(double value, int precision, const Layout& l) {
    DecimalDigits d = ToDigits(std::fabs(value), precision);
    int exp10 = 0;
    Rounded r;
    int frac = 0;
    if (d.count > 0) {
        // value = 0.digits x 10^exponent; the mantissa needs minInt digits before its point.
        exp10 = d.exponent - l.minInt;
        RoundToPlaces(d, l.minInt, l.places, r);
        if (r.intDigits() > l.minInt) {  // rounding carried into a new digit
            ++exp10;
            RoundToPlaces(d, l.minInt - 1, l.places, r);
        }
        frac = ShownFraction(r, l.places, l.minFrac);
    } else {
        frac = l.minFrac;  // all zeros
    }
    int intDigits = r.intDigits();
    int pad = intDigits < l.minInt ? l.minInt - intDigits : 0;

    char expBuf[16];
    char* expEnd = std::to_chars(expBuf, expBuf + sizeof expBuf, std::abs(exp10)).ptr;
    int expLen = static_cast<int>(expEnd - expBuf);

    std::string out;
    out.reserve(static_cast<size_t>(3 + intDigits + pad + frac + std::max(expLen, l.expDigits) + 2));
    if (value < 0) out += '-';
    out.append(static_cast<size_t>(pad), '0');
    if (intDigits > 0) out.append(r.all + r.intBegin, static_cast<size_t>(intDigits));
    if (l.hasDot) out += '.';
    if (d.count > 0)
        out.append(r.fraction(), static_cast<size_t>(frac));
    else
        out.append(static_cast<size_t>(frac), '0');
    out += l.expLetter;
    if (exp10 < 0)
        out += '-';
    else if (l.expPlus)
        out += '+';
    if (expLen < l.expDigits) out.append(static_cast<size_t>(l.expDigits - expLen), '0');
    out.append(expBuf, expEnd);
    return out;
}

std::string FormatAt(double value, int precision, std::string_view pattern) {
    // An infinite or undefined value has no digits to show; the runtime's arithmetic reports it
    // as an overflow.
    if (!std::isfinite(value)) Raise(err::Overflow);
    const Layout& l = CachedLayout(pattern);
    if (!l.hasNumber) return std::string(pattern);
    return l.scientific ? FormatScientific(value, precision, l) : FormatFixed(value, precision, pattern, l);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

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

// The value of a cleaned number text (an optional sign, digits with at most one point, an
// optional "e" exponent) as strtod reads it. from_chars rounds the same way, exactly, without the
// locale and much sooner; what it does not take (a "+", a value out of range) goes to strtod.
double DecimalValue(const std::string& clean) {
    const char* begin = clean.data();
    const char* end = begin + clean.size();
    // A "+" is no part of from_chars' form; a second sign after it is no number for strtod.
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && *begin == '-') return std::strtod(clean.c_str(), nullptr);
    }
    double v = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, v);
    if (ec == std::errc{} && ptr == end) return v;
    return std::strtod(clean.c_str(), nullptr);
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
    // A comma is a thousands separator only: one to three digits before the first, exactly three
    // after each ("1,500", "12,345,678.5"). "1,5" is refused, never read as 15.
    bool grouped = false;
    int groupDigits = 0;
    auto groupsComplete = [&] { return !grouped || groupDigits == 3; };
    for (; i < n; ++i) {
        char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            clean += c;
            digits = true;
            if (!seenDot) ++groupDigits;
        } else if (c == ',' && !seenDot && digits) {
            if (grouped ? groupDigits != 3 : groupDigits > 3) return false;
            grouped = true;
            groupDigits = 0;
        } else if (c == '.' && !seenDot) {
            if (!groupsComplete()) return false;
            clean += c;
            seenDot = true;
        } else {
            break;
        }
    }
    if (!digits || (!seenDot && !groupsComplete())) return false;
    if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        auto exp = ReadExponent(text.substr(0, n), i);
        if (!exp) return false;
        clean += exp->first;
        i = exp->second;
    }
    if (i != n) return false;
    out = DecimalValue(clean);
    return true;
}

// The digits of a "&H" (hexadecimal) or "&O" (octal) whole number from text[i], blanks skipped.
// Like the language's own literals, a number that fits in 16 bits is a 16-bit integer and one that
// fits in 32 bits a 32-bit integer, so "&HFFFF" is -1 and "&HFFFFF" is 1048575; a longer one is
// read as it stands (the leading-number rule never fails).
double WholeNumberInBase(std::string_view text, size_t i, int base) {
    double value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (IsBlank(c)) continue;
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        if (digit < 0 || digit >= base) break;
        value = value * base + digit;
    }
    if (value <= 65535.0) return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    if (value <= 4294967295.0) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    // Hundreds of digits run past the largest number, as a long decimal text does.
    if (!std::isfinite(value)) Raise(err::Overflow);
    return value;
}

}  // namespace

std::string PrintText(float value) {
    return Signed(value, 7, true);
}
std::string PrintText(double value) {
    return Signed(value, 15, true);
}
std::string PrintText(std::int16_t value) {
    return (value < 0 ? "" : " ") + std::to_string(value);
}
std::string PrintText(std::int32_t value) {
    return (value < 0 ? "" : " ") + std::to_string(value);
}

void AppendPrintText(std::string& out, double value) {
    char buf[64];
    char* end = nullptr;
    const char* p = SignedChars(value, 15, true, buf, end);
    const char* last = end;
    out.append(p, last);
}
void AppendPrintText(std::string& out, std::int32_t value) {
    if (value >= 0) out += ' ';
    char buf[16];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

std::string GeneralText(float value) {
    return Signed(value, 7, false);
}
std::string GeneralText(double value) {
    return Signed(value, 15, false);
}
std::string GeneralText(std::int16_t value) {
    return std::to_string(value);
}
std::string GeneralText(std::int32_t value) {
    return std::to_string(value);
}

namespace {

std::string WithoutSignOfZero(std::string text) {
    const auto minus = text.find('-');
    // Only the sign of the number itself: a minus after an exponent's "E" is left alone.
    if (minus == std::string::npos || text.find_first_of("Ee") < minus) return text;
    if (text.find_first_of("123456789") != std::string::npos) return text;
    text.erase(minus, 1);
    return text;
}

}  // namespace

std::string FormatZeroUnsigned(double value, std::string_view pattern) {
    return WithoutSignOfZero(Format(value, pattern));
}
std::string FormatZeroUnsigned(float value, std::string_view pattern) {
    return WithoutSignOfZero(Format(value, pattern));
}

std::string Format(double value, std::string_view pattern) {
    return FormatAt(value, 15, pattern);
}
std::string Format(float value, std::string_view pattern) {
    return FormatAt(value, 7, pattern);
}
std::string Format(std::int16_t value, std::string_view pattern) {
    return FormatAt(value, 15, pattern);
}
std::string Format(std::int32_t value, std::string_view pattern) {
    return FormatAt(value, 15, pattern);
}

double Val(std::string_view text) {
    std::string clean;
    size_t i = 0, n = text.size();
    auto skip = [&] {
        while (i < n && IsBlank(text[i])) ++i;
    };
    skip();
    if (i + 1 < n && text[i] == '&') {
        char radix = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        if (radix == 'H' || radix == 'O') {
            i += 2;
            return WholeNumberInBase(text, i, radix == 'H' ? 16 : 8);
        }
    }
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
    double v = DecimalValue(clean);
    if (!std::isfinite(v)) Raise(err::Overflow);
    return v;
}

double CDbl(std::string_view text) {
    double v = 0;
    if (!ParseEntry(text, v)) Raise(err::TypeMismatch);
    if (!std::isfinite(v)) Raise(err::Overflow);
    return v;
}

float CSng(std::string_view text) {
    return CSngValue(CDbl(text));
}

bool IsNumeric(std::string_view text) {
    double v = 0;
    return ParseEntry(text, v) && std::isfinite(v);
}

double Int(double value) {
    return std::floor(value);
}
double Fix(double value) {
    return std::trunc(value);
}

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

}  // namespace tmm::rt
