#include "ui/rich_text.h"

namespace tmm::ui {

std::string RichTextDocument::PlainText() const {
    std::string out;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) out += '\n';
        for (const auto& run : paragraphs[i].runs) out += run.text;
    }
    return out;
}

RichTextDocument ParseRtf(std::string_view) { return {}; }

}  // namespace tmm::ui
