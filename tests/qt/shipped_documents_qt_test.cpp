// Every RTF document the program ships, as a rich-text box shows it: the reader's model filled
// into a QTextDocument keeps the text, the looks and the alignment, and lays out on a page of
// the viewer's width. With TMM_DOCUMENT_PNG_DIR set the pages are also saved there for a look.
// The QApplication is the one the test program makes for all its tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <filesystem>
#include <string>

#include "qt/qt_rich_text.h"
#include "qt/qt_support.h"
#include "support/files.h"
#include "support/qt_application.h"
#include "ui/rich_text.h"

namespace tmm::testing {
using namespace ::tmm::qt;
namespace {

namespace fs = std::filesystem;


TEST(ShippedDocumentsInQt, EveryDocumentKeepsItsTextLooksAndAlignment) {
    ASSERT_NE(QCoreApplication::instance(), nullptr) << "the test program's QApplication";
    const QString pngDir = qEnvironmentVariable("TMM_DOCUMENT_PNG_DIR");
    int documents = 0;
    for (const fs::path& path : tmm::testing::FilesUnder(TMM_CONTENT_DIR, ".rtf")) {
        SCOPED_TRACE(path.string());
        ++documents;
        const ui::RichTextDocument model = ui::ParseRtf(ReadBytes(path));
        QTextDocument doc;
        FillTextDocument(model, doc);

        // A line break inside a paragraph becomes a block of its own in Qt; the text is the same.
        QString expected = Q(model.PlainText());
        EXPECT_EQ(doc.toPlainText(), expected);

        // The first paragraph (the title) keeps its alignment and its look.
        const ui::RichTextParagraph& title = model.paragraphs.at(0);
        const QTextBlock first = doc.firstBlock();
        EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  title.alignment == ui::ParagraphAlignment::Center ? Qt::AlignHCenter : Qt::AlignLeft);
        const QTextCharFormat look = first.begin().fragment().charFormat();
        EXPECT_EQ(look.fontWeight() == QFont::Bold, title.runs.at(0).bold);
        EXPECT_DOUBLE_EQ(look.fontPointSize(), title.runs.at(0).sizePoints);

        // Laid out in the viewer's width the text needs some pages' height, not none and not a
        // runaway: a sign that sizes and breaks came through.
        doc.setTextWidth(560);
        EXPECT_GT(doc.size().height(), 100);
        EXPECT_LT(doc.size().height(), 20000);

        if (!pngDir.isEmpty()) {
            QImage img(560, static_cast<int>(doc.size().height()) + 1, QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            doc.drawContents(&p);
            p.end();
            img.save(pngDir + "/" + Q(path.stem().string()) + ".png");
        }
    }
    EXPECT_GE(documents, 4);
}

}  // namespace
}  // namespace tmm::testing
