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
    // Where the shape's number stands in the text: [numberBegin, numberEnd).
    void MarkNumber(size_t begin, size_t end) {
        numberBegin_ = begin;
        numberEnd_ = end;
    }
    size_t numberBegin() const { return numberBegin_; }
    size_t numberEnd() const { return numberEnd_; }
    size_t size() const { return text_.size(); }

private:
    std::string text_;
    size_t numberBegin_ = std::string::npos, numberEnd_ = std::string::npos;
};

// What a writer wrote for one shape, by everything it was written from: the same shape again is
// written from it without being formatted anew, its number counted on from the document's.
class ShapeKey {
public:
    explicit ShapeKey(std::string_view writer) { key_.append(writer).push_back('\0'); }
    ShapeKey& operator<<(double v) { return Raw(&v, sizeof v); }
    ShapeKey& operator<<(std::int32_t v) { return Raw(&v, sizeof v); }
    ShapeKey& operator<<(std::string_view text) {
        const size_t size = text.size();
        Raw(&size, sizeof size);
        key_.append(text);
        return *this;
    }
    const std::string& text() const { return key_; }

private:
    ShapeKey& Raw(const void* bytes, size_t size) {
        key_.append(static_cast<const char*>(bytes), size);
        return *this;
    }
    std::string key_;
};

// Writes the shape kept under `key` to the log and the document; false when none is kept.
bool WriteKeptShape(State& state, const ShapeKey& key);
// Keeps what was just written for one shape: its log record (nullptr: not plain, not kept) and
// its document text with the number marked.
void KeepShape(const ShapeKey& key, const std::string* logRecord, const Piece& rtf);

// The two opening lines of every shape group (shape number 1: shape id 1027). The z-order counts
// the document's shapes: with one z-order for all, LibreOffice stacks earlier shapes on top and
// the data sheet's panels hide the texts written onto them.
void ShapeOpening(Piece& p, State& state, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b);
// A line width in EMU as whole twips for the drawing-object fallback.
std::string WidthTwips(std::int32_t widthEmu);

}  // namespace tmm::report
