#pragma once
// Numbers to text and text to numbers, with "." as the decimal point and "," as the thousands
// separator whatever the machine's locale.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/errors.h"

namespace tmm::rt {

// Plain number text (the print form): a blank in place of the sign for values that are not
// negative, no 0 before the point of a value below 1, 7 significant digits for 32-bit values
// and 15 for 64-bit ones, exponent form for very large or very small values.
//   PrintText(0.25f) == " .25", PrintText(-12.5) == "-12.5", PrintText(123456789.0f) == " 1.234568E+08"
std::string PrintText(float value);
std::string PrintText(double value);
std::string PrintText(std::int16_t value);
std::string PrintText(std::int32_t value);
// The same text appended to `out`, for text built a piece at a time.
void AppendPrintText(std::string& out, double value);
void AppendPrintText(std::string& out, std::int32_t value);

// General number text: the same digits without the leading blank ("0.25" becomes ".25" too).
std::string GeneralText(float value);
std::string GeneralText(double value);
std::string GeneralText(std::int16_t value);
std::string GeneralText(std::int32_t value);

// Number pattern formatting: "0" digit always shown, "#" digit shown where significant,
// "," thousands grouping, "." decimal point, "E+00"/"E-00" scientific form. Rounds halves away
// from zero at the last place shown. A 32-bit value is taken at 7 significant digits, a 64-bit
// value at 15, before rounding. An infinite or undefined value raises error 6 (overflow).
std::string Format(double value, std::string_view pattern);
std::string Format(float value, std::string_view pattern);
// As Format, but a value that shows as zero shows no minus sign: a result such as -0.0 or
// -1e-12 reads ".000000", never "-.000000".
std::string FormatZeroUnsigned(double value, std::string_view pattern);
std::string FormatZeroUnsigned(float value, std::string_view pattern);
std::string Format(std::int16_t value, std::string_view pattern);
std::string Format(std::int32_t value, std::string_view pattern);

// Leading-number reading: the number at the start of a text, blanks skipped, reading stops at the
// first character that cannot continue it. "8X" -> 8, " 8" -> 8, "09" -> 9, "abc" -> 0.
// "&H" and "&O" read a hexadecimal or octal whole number, taken as a 16-bit integer when it fits
// in 16 bits and as a 32-bit one when it fits in 32: "&H1F" -> 31, "&HFFFF" -> -1,
// "&HFFFFF" -> 1048575. A number too large for a double (decimal or "&H"/"&O") raises error 6.
double Val(std::string_view text);

// Entry-box conversion: leading and trailing blanks and thousands separators in groups of three
// ("1,500") accepted, anything else ("1,5" too) raises run-time error 13 (type mismatch). Overflow of the target type raises error 6.
double CDbl(std::string_view text);
float CSng(std::string_view text);
// True when CDbl would accept the text.
bool IsNumeric(std::string_view text);

// Int: the largest whole number not greater than the value.
double Int(double value);
// Fix: the whole part, towards zero.
double Fix(double value);
// Conversion to a 16-bit (CInt) or 32-bit (CLng) integer: halves to even, overflow raises error 6.
std::int16_t CInt(double value);
std::int32_t CLng(double value);
// Storing into a 32-bit float field: overflow raises error 6; NaN raises error 6 as well, so
// that no NaN is ever stored. Inline: the solver stores a few hundred of them a run.
inline float CSngValue(double value) {
    if (!(std::fabs(value) <= static_cast<double>(FLT_MAX))) [[unlikely]]
        Raise(err::Overflow);
    return static_cast<float>(value);
}

// Whether an entry other than 0 is held as 0 in single precision, where it is kept as its value
// times `factor` (pounds, inch-pounds; 1 where kept as typed): "4.9E-324" is too small to be
// taken, never no value.
inline bool SingleHoldsAsZero(double typed, double factor = 1) {
    return typed != 0 && static_cast<float>(typed * factor) == 0;
}

}  // namespace tmm::rt
