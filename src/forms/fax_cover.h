#pragma once
// The fax cover sheet's computations: the page-count sentence and the layout of the message on
// the page. The cover screen hands the layout a surface that stands for the printer.
#include <limits>
#include <string>
#include <string_view>

namespace tmm::forms {

// The sentence that opens the cover's text, from the "# pages" box: a count of 1 or less is
// singular ("page"), more is plural ("pages"). A count typed as a number of at least 1 prints as
// typed; a number below 1 and an empty box print as the number 1 between two blanks (" 1 "), the
// cover itself. Any other text prints as typed: with the plural ending ("three" - "(three) pages"),
// or without a word of its own when the text ends in its unit ("three pages" - "(three pages)").
std::string FaxPageSentence(std::string_view pagesText);

// The line after the sentence: whom to call, from the user details. A name or a phone left empty
// is left out with its words ("call Ann Lee."), and with neither the sender is asked for.
std::string FaxCallBackLine(std::string_view userName, std::string_view userPhone);

// The printer as the message layout uses it: the pen's x in twips, moving to a print column,
// printing a piece of text without a line end, and ending a line; the width of a text and the
// x that no text may pass (none unless the surface says).
class MessageSurface {
public:
    virtual ~MessageSurface() = default;
    virtual double X() const = 0;
    virtual void Tab(int column) = 0;
    virtual void Print(std::string_view text) = 0;
    virtual void EndLine() = 0;
    virtual double Width(std::string_view /*text*/) const { return 0; }
    virtual double RightEdge() const { return std::numeric_limits<double>::infinity(); }
};

inline constexpr double kFaxWrapX = 10000;   // a line breaks at the first blank past this x (twips)
inline constexpr double kFaxIndentX = 1000;  // a character printed left of this x goes to column 12 first
inline constexpr int kFaxBodyColumn = 12;
inline constexpr int kFaxContinuationColumn = 11;

// Lays the message out from the current position: every line starts at column 12; a line breaks
// at the first blank after the pen has passed 10000 twips and goes on at column 11 with that
// blank; words are split only where one would run past the surface's right edge, and go on at
// column 12 on the next line. A carriage return ends the printed line, a line feed moves to
// column 12. A last word that runs past the margin with no blank after it ends the message.
void LayOutFaxMessage(std::string_view message, MessageSurface& surface);

}  // namespace tmm::forms
