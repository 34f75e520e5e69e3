#pragma once
// Small pieces shared by the RTF writers: escaping outside text, page coordinates, colour split,
// and the drawing-command log's argument line.
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/files.h"

namespace tmm::report {

// The numbered files every report writer uses.
inline constexpr int kRtfFile = 1;      // the RTF document
inline constexpr int kOverlayFile = 3;  // the plotter file being read
inline constexpr int kLogFile = 4;      // the drawing-command log

// Text that comes from a user or a settings file, made safe for RTF: "\", "{" and "}" are
// escaped, every character above 127 is written as \'hh of its code page 1252 byte, or where that
// code page has none as \uN? (its UTF-16 unit, and the one fallback character the header's \uc1
// announces), a tab becomes \tab and other control characters (NUL, line ends, ...) are left out.
std::string RtfEscape(std::string_view utf8);

// A text made safe for a quoted value of the drawing-command log: a double quote would end the
// value early and a line end would split the record, so they become an apostrophe and a blank.
std::string LogText(std::string_view utf8);

// Page inches (x from the left, y up from the bottom of an 8.5 by 11 inch page) to page twips
// from the top-left corner: Int(1440 x) and Int(1440 (11 - y)). A value that does not fit a
// 32-bit whole number (or is not a number) raises run-time error 6.
std::int32_t PageTwipsX(double x);
std::int32_t PageTwipsY(double y);
std::int32_t LengthTwips(double inches);  // Int(1440 inches), for radii

// A colour 0xBBGGRR split into its parts.
struct ColourParts {
    long long red, green, blue;
};
ColourParts SplitColour(std::int32_t colour);

// Whole-number text without blanks, as the RTF control words take it.
std::string Num(long long value);

// One record of the drawing-command log: its word on a line of its own, then the argument line,
// values in print zones of 14 columns. The record is collected and reaches the file in one piece
// at End, as writing it value by value would have left it.
class LogLine {
public:
    LogLine(rt::Files& files, int number, std::string_view word);
    LogLine& Coord(double value);         // " .625", "-.5"
    LogLine& Number(double value);        // " 14 "
    LogLine& Number(std::int32_t value);  // " 9525 "
    LogLine& Quoted(std::string_view text);
    LogLine& Flag(bool value);  // "True" / "False" in quotes
    void End();
    // After End: the record as written, line ends included, when it was plain ASCII (collected
    // whole); nullptr otherwise.
    const std::string* Written() const { return direct_ ? nullptr : &text_; }

private:
    void Next();
    void Add(std::string_view piece);
    template <typename T>
    void AddNumber(T value, bool blankAfter);
    rt::Files& files_;
    int number_;
    std::string text_;     // collected, not yet written: plain ASCII only
    long column_ = 0;      // column the collected text ends at
    bool direct_ = false;  // a piece beyond ASCII has been met: the rest goes to the file as it comes
    bool first_ = true;
};

}  // namespace tmm::report
