// A rich-text box filled with a paragraph of very many formatting runs, as a help or document
// page can hold: every run keeps its look, and the fill is one edit of the document, laid out
// once. Filled run by run with the paragraph laid out again after each, 40,000 runs took over a
// minute; now fill and layout take well under a second (the ctest time-out would catch a return
// of the slow fill).
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <string>

#include "qt/qt_rich_text.h"
#include "support/qt_application.h"
#include "ui/rich_text.h"

namespace tmm::testing {
using namespace ::tmm::qt;
namespace {

TEST(RichTextFill, AParagraphOfFortyThousandRunsKeepsEveryLook) {
    constexpr int kRuns = 40000;
    ui::RichTextDocument model;
    model.paragraphs.resize(2);
    for (int i = 0; i < kRuns; ++i) {
        ui::RichTextRun run;
        run.text = i % 2 ? "word " : "text ";
        run.bold = i % 2 == 1;
        run.sizePoints = 8 + i % 5;
        model.paragraphs[0].runs.push_back(run);
    }
    model.paragraphs[1].runs.push_back(ui::RichTextRun{.text = "end"});

    QTextEdit box;  // a document with a layout, as the screens show it
    box.resize(400, 300);
    FillTextDocument(model, *box.document());
    QTextDocument& doc = *box.document();
    ASSERT_EQ(doc.blockCount(), 2);
    const QTextBlock first = doc.firstBlock();
    EXPECT_EQ(first.length(), 5 * kRuns + 1);  // the runs and the paragraph end
    // Neighbouring runs differ, so each is a fragment of its own with its own look.
    int fragments = 0;
    for (auto it = first.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        ASSERT_EQ(f.length(), 5);
        EXPECT_EQ(f.charFormat().fontWeight() == QFont::Bold, fragments % 2 == 1) << fragments;
        EXPECT_DOUBLE_EQ(f.charFormat().fontPointSize(), 8 + fragments % 5) << fragments;
        ++fragments;
    }
    EXPECT_EQ(fragments, kRuns);
    EXPECT_EQ(doc.lastBlock().text(), "end");
    // Laid out at the box's width, the runs take many lines.
    doc.setTextWidth(400);
    EXPECT_GT(doc.documentLayout()->documentSize().height(), 10000);
}

}  // namespace
}  // namespace tmm::testing
