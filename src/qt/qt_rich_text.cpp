/*
 * Turns the rich-text model into a QTextDocument: each paragraph becomes one text block carrying
 * its alignment, and each run becomes text inserted with its own character format.
 */
#include "qt/qt_rich_text.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include "qt/qt_canvas_painter.h"
#include "qt/qt_support.h"

namespace tmm::qt {

void FillTextDocument(const ui::RichTextDocument& doc, QTextDocument& out) {
    out.clear();
    QTextCursor cursor(&out);
    // One edit for the whole fill: the layout runs once at its end, not after every run, which
    // would lay out a paragraph again for each of its runs.
    cursor.beginEditBlock();
    // A cleared document still holds one empty block, so the first paragraph reuses it instead of
    // inserting a block, which would leave an empty first line.
    bool first = true;
    for (const auto& para : doc.paragraphs) {
        QTextBlockFormat block;
        switch (para.alignment) {
            case ui::ParagraphAlignment::Center:
                block.setAlignment(Qt::AlignHCenter);
                break;
            case ui::ParagraphAlignment::Right:
                block.setAlignment(Qt::AlignRight);
                break;
            case ui::ParagraphAlignment::Justify:
                block.setAlignment(Qt::AlignJustify);
                break;
            // Left, and any other alignment value, is drawn left-aligned.
            default:
                block.setAlignment(Qt::AlignLeft);
                break;
        }
        if (first) {
            cursor.setBlockFormat(block);
            first = false;
        } else {
            cursor.insertBlock(block);
        }
        for (const auto& run : para.runs) {
            QTextCharFormat f;
            f.setFontFamilies({FontFamilyFor(run.fontName)});
            // A size of zero or less keeps the document's default size.
            if (run.sizePoints > 0) f.setFontPointSize(run.sizePoints);
            f.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
            f.setFontItalic(run.italic);
            f.setFontUnderline(run.underline);
            // The colour is read as 0xRRGGBB, e.g. 0x336699 gives red 0x33, green 0x66, blue 0x99;
            // bits above the low 24 are ignored.
            f.setForeground(QColor((run.color >> 16) & 0xFF, (run.color >> 8) & 0xFF, run.color & 0xFF));
            cursor.insertText(Q(run.text), f);
        }
    }
    cursor.endEditBlock();
}

}  // namespace tmm::qt
