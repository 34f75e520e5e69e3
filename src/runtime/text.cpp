/*
 * Holds ASCII-only string helpers with 1-based positions, which raise InvalidCall for a negative
 * length or a start below 1. It splits UTF-8 into characters and converts between UTF-8 and code
 * page 1252 through one 32-entry table for bytes 0x80..0x9F. Utf8ToCp1252 decodes each sequence
 * and maps it to one byte or "?". Cp1252ToUtf8 goes back through AppendUtf8, and FitsCp1252
 * compares the "?" counts before and after conversion.
 */
#include "runtime/text.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "runtime/errors.h"

namespace tmm::rt {

std::string UCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string LCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

std::string LTrim(std::string_view s) {
    // Only spaces are trimmed, not tabs, and an all-blank string gives an empty one.
    size_t i = s.find_first_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(s.substr(i));
}

std::string RTrim(std::string_view s) {
    size_t i = s.find_last_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(s.substr(0, i + 1));
}

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string Left(std::string_view s, long n) {
    if (n < 0) Raise(err::InvalidCall);
    // substr caps the count, so an n past the end returns the whole string.
    return std::string(s.substr(0, static_cast<size_t>(n)));
}

std::string Right(std::string_view s, long n) {
    if (n < 0) Raise(err::InvalidCall);
    // For Right("abc", 2) the result is "bc"; any n of 3 or more returns "abc".
    if (static_cast<size_t>(n) >= s.size()) return std::string(s);
    return std::string(s.substr(s.size() - static_cast<size_t>(n)));
}

std::string Mid(std::string_view s, long start, long length) {
    if (start < 1) Raise(err::InvalidCall);
    // A start past the last byte gives an empty string; Mid("abc", 2, 1) takes position 1 and
    // gives "b".
    if (static_cast<size_t>(start) > s.size()) return {};
    size_t pos = static_cast<size_t>(start - 1);
    if (length < 0) return std::string(s.substr(pos));
    return std::string(s.substr(pos, static_cast<size_t>(length)));
}

long InStr(std::string_view s, std::string_view what, long start) {
    if (start < 1) Raise(err::InvalidCall);
    // A start one past the end is still searched, so InStr("abc", "", 4) returns 4.
    if (static_cast<size_t>(start) > s.size() + 1) return 0;
    size_t p = s.find(what, static_cast<size_t>(start - 1));
    return p == std::string_view::npos ? 0 : static_cast<long>(p + 1);
}

long Len(std::string_view s) { return static_cast<long>(s.size()); }

std::vector<std::string> Characters(std::string_view s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length; a stray continuation byte or a byte of 0xF8 and above
        // counts as one byte.
        const size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
        bool whole = i + len <= s.size();
        // Each following byte must have the form 10xxxxxx. A sequence cut short or broken yields
        // its lead byte alone, and the bytes after it are taken one by one.
        for (size_t k = 1; whole && k < len; ++k) whole = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        const size_t taken = whole ? len : 1;
        out.emplace_back(s.substr(i, taken));
        i += taken;
    }
    return out;
}

// A negative n gives an empty string here, where Left raises.
std::string Space(long n) { return std::string(n > 0 ? static_cast<size_t>(n) : 0, ' '); }

std::string Replace(std::string_view s, std::string_view what, std::string_view with) {
    // An empty `what` would be found again at the same position forever, so the text is returned
    // unchanged.
    if (what.empty()) return std::string(s);
    std::string out;
    size_t i = 0;
    while (true) {
        size_t p = s.find(what, i);
        if (p == std::string_view::npos) break;
        out.append(s.substr(i, p - i));
        out.append(with);
        // The search resumes in `s` after the match, so text brought in by `with` is never
        // replaced again: Replace("aaa", "aa", "b") gives "ba".
        i = p + what.size();
    }
    out.append(s.substr(i));
    return out;
}

namespace {
// Code points of bytes 0x80..0x9F in code page 1252 (0 where the byte is undefined).
constexpr std::array<std::uint16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

void AppendUtf8(std::string& out, std::uint32_t cp) {
    // The range picks the byte count, so 0xE9 is below 0x800 and becomes the two bytes 0xC3 and
    // 0xA9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf8ToCp1252(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        auto b = static_cast<unsigned char>(in[i]);
        std::uint32_t cp;
        size_t len;
        if (b < 0x80) {
            cp = b;
            len = 1;
        } else if ((b & 0xE0) == 0xC0 && i + 1 < in.size()) {
            cp = ((b & 0x1F) << 6) | (static_cast<unsigned char>(in[i + 1]) & 0x3F);
            len = 2;
        } else if ((b & 0xF0) == 0xE0 && i + 2 < in.size()) {
            cp = ((b & 0x0F) << 12) | ((static_cast<unsigned char>(in[i + 1]) & 0x3F) << 6) |
                 (static_cast<unsigned char>(in[i + 2]) & 0x3F);
            len = 3;
        } else if ((b & 0xF8) == 0xF0 && i + 3 < in.size()) {
            // The value only has to lie outside both ranges tested below, so the character becomes
            // "?".
            cp = 0x10000;  // outside code page 1252 in any case
            len = 4;
        } else {
            // Not UTF-8: take the byte as it stands (already code page 1252).
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        i += len;
        // Code points below 0x80 and from 0xA0 to 0xFF are the same byte values in code page 1252.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        char mapped = '?';
        for (size_t k = 0; k < kHigh.size(); ++k)
            if (kHigh[k] != 0 && kHigh[k] == cp) mapped = static_cast<char>(0x80 + k);
        out += mapped;
    }
    return out;
}

bool FitsCp1252(std::string_view utf8) {
    if (IsAscii(utf8)) return true;
    const std::string bytes = Utf8ToCp1252(utf8);
    // Each unmappable character adds one "?" to the output, while a "?" already in the text counts
    // on both sides. So any extra "?" means some character did not fit.
    return std::count(bytes.begin(), bytes.end(), '?') == std::count(utf8.begin(), utf8.end(), '?');
}

std::string Cp1252ToUtf8(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    for (char ch : in) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out += ch;
        else if (b < 0xA0)
            AppendUtf8(out, kHigh[b - 0x80] ? kHigh[b - 0x80] : 0xFFFD);
        else
            AppendUtf8(out, b);
    }
    return out;
}

}  // namespace tmm::rt
