#pragma once
// Toolkit-free rich text: what the RTF reader makes of a document, and what a rich-text box shows.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tmm::ui {

enum class ParagraphAlignment { Left, Center, Right, Justify };

// A stretch of text with one look. Text is UTF-8; a tab is '\t' and a line break inside the
// paragraph (\line) is '\n'.
struct RichTextRun {
    std::string text;
    std::string fontName = "Times New Roman";
    double sizePoints = 12.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::uint32_t color = 0x000000;  // 0xRRGGBB
};

struct RichTextParagraph {
    std::vector<RichTextRun> runs;
    ParagraphAlignment alignment = ParagraphAlignment::Left;
};

struct RichTextDocument {
    std::vector<RichTextParagraph> paragraphs;
    // Control words the reader met and did not know (skipped), for checks of shipped documents.
    std::vector<std::string> unknownControlWords;

    // All text, paragraphs joined by '\n'.
    std::string PlainText() const;
};

// Reads an RTF document. Never throws on malformed input: unknown control words are skipped,
// unbalanced groups are closed at the end, and pictures are skipped.
RichTextDocument ParseRtf(std::string_view rtf);

}  // namespace tmm::ui
