#include "report/rtf_text.h"

#include <cmath>
#include <cstdio>

#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace tmm::report {

std::string RtfEscape(std::string_view utf8) {
    std::string bytes = rt::Utf8ToCp1252(utf8);
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += ch;
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c < 0x20 || c == 0x7F) {
            // Other control characters (NUL, line ends, escape, ...) are no text: left out.
        } else if (c > 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", c);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out;
}

std::string LogText(std::string_view utf8) {
    std::string out(utf8);
    for (char& c : out) {
        if (c == '"') c = '\'';
        if (c == '\r' || c == '\n') c = ' ';
    }
    return out;
}

namespace {
std::int32_t ToWhole(double v) {
    // The whole-number variables of the writers are 32-bit: anything else is an overflow.
    if (!std::isfinite(v) || v < -2147483648.0 || v > 2147483647.0) rt::Raise(rt::err::Overflow);
    return static_cast<std::int32_t>(v);
}
}  // namespace

std::int32_t PageTwipsX(double x) {
    return ToWhole(rt::Int(1440.0 * x));
}
std::int32_t PageTwipsY(double y) {
    return ToWhole(rt::Int(1440.0 * (11.0 - y)));
}
std::int32_t LengthTwips(double inches) {
    return ToWhole(rt::Int(1440.0 * inches));
}

ColourParts SplitColour(std::int32_t colour) {
    double c = colour;
    double blue = rt::Int(c / 65536.0);
    double green = rt::Int((c - 65536.0 * blue) / 256.0);
    double red = c - 65536.0 * blue - 256.0 * green;
    return {static_cast<long long>(red), static_cast<long long>(green), static_cast<long long>(blue)};
}

std::string Num(long long value) {
    return std::to_string(value);
}

void LogLine::Next() {
    if (!first_) files_.NextZone(number_);
    first_ = false;
}

LogLine& LogLine::Coord(double value) {
    Next();
    files_.Print(number_, rt::PrintText(value));
    return *this;
}

LogLine& LogLine::Number(double value) {
    Next();
    files_.Print(number_, rt::PrintText(value) + " ");
    return *this;
}

LogLine& LogLine::Number(std::int32_t value) {
    Next();
    files_.Print(number_, rt::PrintText(value) + " ");
    return *this;
}

LogLine& LogLine::Quoted(std::string_view text) {
    Next();
    files_.Print(number_, "\"" + LogText(text) + "\"");
    return *this;
}

LogLine& LogLine::Flag(bool value) {
    return Quoted(value ? "True" : "False");
}

void LogLine::End() {
    files_.EndLine(number_);
}

}  // namespace tmm::report
