#pragma once
// A rich-text model shown in Qt: the document a QTextEdit displays.
#include <QTextDocument>

#include "ui/rich_text.h"

namespace tmm::qt {

// Fills `out` (cleared first) with the model's paragraphs and runs.
void FillTextDocument(const ui::RichTextDocument& doc, QTextDocument& out);

}  // namespace tmm::qt
