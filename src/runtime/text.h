#pragma once
// Text helpers with the semantics the program's procedures rely on (1-based Mid and InStr,
// ASCII-only case changes), and the code page 1252 conversion of the files the program writes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tmm::rt {

std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
std::string Trim(std::string_view s);   // blanks only, as the language's Trim
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string Left(std::string_view s, long n);
std::string Right(std::string_view s, long n);
// Mid with a 1-based start; length < 0 means "to the end". A start below 1 raises error 5.
std::string Mid(std::string_view s, long start, long length = -1);
// 1-based position of `what` in `s` from `start`, 0 when absent.
long InStr(std::string_view s, std::string_view what, long start = 1);
long Len(std::string_view s);
// The characters of UTF-8 text, each as its bytes, for counting and placing characters as a user
// sees them (Len and Mid count bytes). A byte that begins no whole character is one on its own.
std::vector<std::string> Characters(std::string_view utf8);
std::string Space(long n);
std::string Replace(std::string_view s, std::string_view what, std::string_view with);

// True when every byte is below 0x80: text whose UTF-8 and code page 1252 bytes are the same.
inline bool IsAscii(std::string_view text) {
    unsigned char any = 0;
    for (char c : text) any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

// UTF-8 (the program's strings) to code page 1252 bytes and back. Characters that code page
// 1252 cannot hold become "?".
std::string Utf8ToCp1252(std::string_view utf8);
// Whether every character of `utf8` has a code page 1252 byte.
bool FitsCp1252(std::string_view utf8);
// The UTF-8 byte-order mark, which marks a file as UTF-8 rather than code page 1252.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
std::string Cp1252ToUtf8(std::string_view bytes);
// Appends the UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, std::uint32_t codePoint);

}  // namespace tmm::rt
