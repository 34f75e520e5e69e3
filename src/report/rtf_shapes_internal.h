#pragma once
// Pieces the shape and text-box writers share (not for callers).
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/files.h"
#include "shared/state.h"

namespace tmm::report {

// A shape's RTF collected as one piece: the lines of a shape reach the file in one write.
class Piece {
public:
    Piece() { text_.reserve(2048); }
    Piece& operator<<(std::string_view text) {
        text_ += text;
        return *this;
    }
    Piece& operator<<(char c) {
        text_ += c;
        return *this;
    }
    Piece& operator<<(long long value) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        text_.append(digits, end);
        return *this;
    }
    Piece& operator<<(std::int32_t value) { return *this << static_cast<long long>(value); }
    Piece& Line() {
        text_ += "\r\n";
        return *this;
    }
    // A whole line: the text and its line end.
    Piece& Line(std::string_view text) {
        text_ += text;
        return Line();
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The two opening lines of every shape group (shape number 1: shape id 1027). The z-order counts
// the document's shapes: with one z-order for all, LibreOffice stacks earlier shapes on top and
// the data sheet's panels hide the texts written onto them.
void ShapeOpening(Piece& p, State& state, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b);
// A line width in EMU as whole twips for the drawing-object fallback.
std::string WidthTwips(std::int32_t widthEmu);

}  // namespace tmm::report
