#include "report/rtf_text.h"

#include <cmath>
#include <cstdio>

#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace tmm::report {

namespace {

// The code point of one UTF-8 character (as rt::Characters gives them); 0xFFFD when it is none.
std::uint32_t CodePoint(std::string_view c) {
    const auto b = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(c[k])); };
    if (c.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (c.size() == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    if (c.size() == 4) return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    return 0xFFFD;
}

// A character code page 1252 cannot hold: "\uN?" (N the signed 16-bit unit, "?" the one fallback
// character the header's \uc1 announces); beyond 16 bits, the two halves of its surrogate pair.
void AppendUnicodeEscape(std::string& out, std::uint32_t cp) {
    auto unit = [&](std::uint32_t u) { out += "\\u" + std::to_string(static_cast<std::int16_t>(u)) + "?"; };
    if (cp > 0xFFFF) {
        cp -= 0x10000;
        unit(0xD800 + (cp >> 10));
        unit(0xDC00 + (cp & 0x3FF));
    } else {
        unit(cp);
    }
}

void AppendEscapedByte(std::string& out, char ch) {
    const auto c = static_cast<unsigned char>(ch);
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

}  // namespace

std::string RtfEscape(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    if (rt::FitsCp1252(utf8)) {
        for (char ch : rt::Utf8ToCp1252(utf8)) AppendEscapedByte(out, ch);
        return out;
    }
    for (const std::string& c : rt::Characters(utf8)) {
        if (rt::FitsCp1252(c)) {
            for (char ch : rt::Utf8ToCp1252(c)) AppendEscapedByte(out, ch);
        } else {
            AppendUnicodeEscape(out, CodePoint(c));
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

LogLine::LogLine(rt::Files& files, int number, std::string_view word) : files_(files), number_(number) {
    text_.reserve(256);
    text_ += word;
    text_ += "\r\n";
}

void LogLine::Add(std::string_view piece) {
    // Plain ASCII is one column a character and the same bytes in the file. Anything else is
    // written through the file, which converts it and counts its columns, from the first such
    // piece to the end of the record.
    if (!direct_ && rt::IsAscii(piece)) {
        text_ += piece;
        column_ += static_cast<long>(piece.size());
        return;
    }
    if (!direct_) {
        files_.Print(number_, text_);
        text_.clear();
        direct_ = true;
    }
    files_.Print(number_, piece);
}

void LogLine::Next() {
    if (first_) {
        first_ = false;
        return;
    }
    if (direct_) {
        files_.NextZone(number_);
        return;
    }
    const long next = (column_ / 14 + 1) * 14;
    text_.append(static_cast<size_t>(next - column_), ' ');
    column_ = next;
}

template <typename T>
void LogLine::AddNumber(T value, bool blankAfter) {
    // Number text is plain ASCII.
    if (direct_) {
        Add(rt::PrintText(value) + (blankAfter ? " " : ""));
        return;
    }
    const size_t from = text_.size();
    rt::AppendPrintText(text_, value);
    if (blankAfter) text_ += ' ';
    column_ += static_cast<long>(text_.size() - from);
}

LogLine& LogLine::Coord(double value) {
    Next();
    AddNumber(value, false);
    return *this;
}

LogLine& LogLine::Number(double value) {
    Next();
    AddNumber(value, true);
    return *this;
}

LogLine& LogLine::Number(std::int32_t value) {
    Next();
    AddNumber(value, true);
    return *this;
}

LogLine& LogLine::Quoted(std::string_view text) {
    Next();
    if (direct_ || !rt::IsAscii(text)) {
        // One piece, quotes included, as the file converts it.
        Add("\"" + LogText(text) + "\"");
        return *this;
    }
    const size_t from = text_.size() + 1;
    text_ += '"';
    text_ += text;
    text_ += '"';
    for (size_t i = from; i + 1 < text_.size(); ++i) {
        if (text_[i] == '"') text_[i] = '\'';
        if (text_[i] == '\r' || text_[i] == '\n') text_[i] = ' ';
    }
    column_ += static_cast<long>(text.size()) + 2;
    return *this;
}

LogLine& LogLine::Flag(bool value) {
    return Quoted(value ? "True" : "False");
}

void LogLine::End() {
    if (direct_) {
        files_.EndLine(number_);
        return;
    }
    text_ += "\r\n";
    files_.Print(number_, text_);
}

}  // namespace tmm::report
