// The data-sheet viewer on the headless backend: reading and replaying the drawing-command log,
// zoom, scroll and window-size arithmetic, printing and saving.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "report/drawing_log_reader.h"
#include "runtime/files.h"
#include "runtime/staged_files.h"
#include "ui/program.h"
#include "report/screens/data_sheet_replay.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "shell/screens/form3_main_menu.h"
#include "report/sheet_logs.h"
#include "support/files.h"
#include "support/program_fixture.h"
#include "ui/headless.h"

namespace tmm::testing {
using namespace ::tmm::shell;
using namespace ::tmm::report;
using namespace ::tmm::catalogue;
namespace {

namespace fs = std::filesystem;

std::string GoldenLog() {
    return SheetLog("K08013TW4_metric");
}

template <class T>
std::vector<const T*> ItemsOf(const ui::DisplayList& list) {
    std::vector<const T*> out;
    for (const auto& item : list)
        if (auto* p = std::get_if<T>(&item)) out.push_back(p);
    return out;
}

const ui::TextItem* FindText(const ui::DisplayList& list, const std::string& text) {
    for (auto* t : ItemsOf<ui::TextItem>(list))
        if (t->text == text) return t;
    return nullptr;
}

// ---- Reading the log ----------------------------------------------------------------------

TEST(DrawingLogReader, ReadsEveryRecordOfAGoldenSheetUpToAllDone) {
    const auto log = report::ParseDrawingLog(GoldenLog());
    EXPECT_EQ(log.outcome, report::DrawingLog::Outcome::Complete);
    ASSERT_EQ(log.records.size(), 146u);
    const auto& title = log.records[1];
    EXPECT_EQ(title.word, "RTFDATASHEETTEXT");
    EXPECT_DOUBLE_EQ(title.Number(0), 3.117);
    EXPECT_DOUBLE_EQ(title.Number(3), 9.953);
    EXPECT_EQ(title.Text(6), "TECHNICAL DATA SHEET");
    EXPECT_EQ(title.Text(8), "Courier New");
}

TEST(DrawingLogReader, OutcomesOfShortDamagedAndOddLogs) {
    const std::string line =
        "RTFLINE\r\n 1             2             3             4             0             9525 \r\n";
    struct Case {
        std::string name, bytes;
        report::DrawingLog::Outcome outcome;
        std::size_t records;
    };
    using O = report::DrawingLog::Outcome;
    const std::vector<Case> cases = {
        {"without ALLDONE", line + line, O::EndOfFile, 2},
        {"a record after ALLDONE is never read", line + "ALLDONE\r\n" + line, O::Complete, 1},
        {"cut inside the argument line", line + "RTFLINE\r\n 1             2", O::CutShort, 1},
        {"cut after the command word", line + "RTFCIRCLE\r\n", O::CutShort, 1},
        {"a number field that is not a number", line + "RTFLINE\r\n 1 2 x 4 0 9525\r\n" + line, O::Malformed,
         1},
        {"an unknown word and an empty line are skipped", "BOGUS\r\n\r\n" + line + "ALLDONE\r\n", O::Complete,
         1},
        {"a quoted text holding commas and blanks",
         "RTFDATASHEETTEXT\r\n 1 2 3 4 10 \"RED\" \"a, b  c\" 0 \"TNR\" \"False\" \"False\"\r\n",
         O::EndOfFile, 1},
        {"empty", "", O::EndOfFile, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto log = report::ParseDrawingLog(c.bytes);
        EXPECT_EQ(log.outcome, c.outcome);
        EXPECT_EQ(log.records.size(), c.records);
    }
    EXPECT_EQ(report::ParseDrawingLog(cases[6].bytes).records[0].Text(6), "a, b  c");
    EXPECT_EQ(report::ReadDrawingLog("/nonexistent/CONDENSED.DAT").outcome, O::Missing);
}

// ---- Replay onto a canvas -----------------------------------------------------------------

ui::Canvas PageCanvas() {
    ui::Canvas c(12750, 16500);  // 8.5 by 11 inches at 1500 twips to the inch
    c.Scale(0, 11, 8.5, 0);
    return c;
}

TEST(DataSheetReplay, GoldenSheetBecomesTheCanvasOperationsOfItsRecords) {
    const auto log = report::ParseDrawingLog(GoldenLog());
    ui::Canvas c = PageCanvas();
    ReplayDrawingLog(log, c, {});
    const auto& items = c.Items();
    // Texts: one per text record plus one per boxed text; a vertical text one per character.
    std::size_t textRecords = 0, boxes = 0, tinted = 0, lines = 0, circles = 0, verticalChars = 0;
    for (const auto& r : log.records) {
        if (r.word == "RTFDATASHEETTEXT" && !r.Text(6).empty()) {
            if (r.Text(9) == "True")
                verticalChars += r.Text(6).size();  // ASCII texts in this sheet
            else
                ++textRecords;
        }
        boxes += r.word == "RTFTEXTWBOX" && !r.Text(6).empty();  // an empty text draws nothing
        tinted += r.word == "TINTEDTTEXTBOX";
        lines += r.word == "RTFLINE" || r.word == "RTFDATASHEETLINE";
        circles += r.word == "RTFCIRCLE";
    }
    EXPECT_EQ(ItemsOf<ui::TextItem>(items).size(), textRecords + verticalChars + boxes);
    EXPECT_EQ(ItemsOf<ui::RectItem>(items).size(),
              2 * (tinted + static_cast<std::size_t>(
                                std::count_if(log.records.begin(), log.records.end(), [](auto& r) {
                                    return r.word == "RTFTEXTWBOX";
                                }))));  // a fill and an outline each
    EXPECT_EQ(ItemsOf<ui::LineItem>(items).size(), lines);
    EXPECT_EQ(ItemsOf<ui::EllipseItem>(items).size(), circles);

    const ui::TextItem* title = FindText(items, "TECHNICAL DATA SHEET");
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->at.x, 3.117 * 1500, 1e-6);
    EXPECT_NEAR(title->at.y, (11 - 10.303) * 1500, 1e-6);
    EXPECT_EQ(title->font.name, "Courier New");
    EXPECT_EQ(title->font.size, 14);
    EXPECT_FALSE(title->background);
    const ui::TextItem* part = FindText(items, "K08013TW4");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->color, ui::Color{0xFF0000});    // "BLUE"
    EXPECT_EQ(part->font.name, "Times New Roman");  // "TNR"
    EXPECT_EQ(part->font.size, 27);
}

TEST(DataSheetReplay, RecordsDrawAsTheirFieldsSay) {
    const std::string bytes =
        "RTFDATASHEETTEXT\r\n 1 5 2 3 10 \"GREEN\" \"ABCD\" 1 \"Arial\" \"True\" \"True\"\r\n"
        "RTFDATASHEETTEXT\r\n 1 1 2 1 10 \"ORANGE\" \"x\" 0 \"TNR\" \"False\" \"False\"\r\n"
        "RTFTEXTWBOX\r\n 1 9 3 8 12 \"RED\" \"Box\" 0 \"TNR\" \"False\" 16763904 \"False\"\r\n"
        "TINTEDTTEXTBOX\r\n 4 9 5 8 14540253 \r\n"
        "RTFLINE\r\n 0 0 1 1 255 19050 \r\n"
        "RTFDATASHEETLINE\r\n 0 0 1 1 0 9525 6 \r\n"
        "RTFDATASHEETLINE\r\n 0 0 1 1 0 9525 8 \r\n"
        "RTFLINE\r\n 0 0 1 1 0 9525 \r\n"
        "RTFCIRCLE\r\n 4.25 5.5 .5 0 28575 \r\n"
        "ALLDONE\r\n";
    ui::Canvas c = PageCanvas();
    ReplayDrawingLog(report::ParseDrawingLog(bytes), c, {});
    auto texts = ItemsOf<ui::TextItem>(c.Items());
    ASSERT_EQ(texts.size(), 6u);
    // A vertical text of 4 characters from y 5 to y 3: tops at 4.5, 4, 3.5 and 3, at x1 + 0.05.
    const double tops[] = {4.5, 4, 3.5, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(texts[i]->at.y, (11 - tops[i]) * 1500, 1e-6);
        EXPECT_NEAR(texts[i]->at.x, 1.05 * 1500, 1e-6);
        EXPECT_EQ(texts[i]->color, ui::Color{0xFF00});
        EXPECT_TRUE(texts[i]->font.bold);
        EXPECT_TRUE(texts[i]->font.italic);
    }
    // An unknown colour name keeps the pen colour.
    EXPECT_EQ(texts[4]->color, ui::Color{0xFF00});
    EXPECT_FALSE(texts[4]->font.bold);
    // The boxed text is centred in its rectangle with the measured extent.
    const double w = c.LengthXToDevice(c.TextWidth("Box")), h = c.LengthYToDevice(c.TextHeight("Box"));
    EXPECT_NEAR(texts[5]->at.x, 1500 + (3000 - w) / 2, 1e-6);
    EXPECT_NEAR(texts[5]->at.y, 2 * 1500 + (1500 - h) / 2, 1e-6);
    auto rects = ItemsOf<ui::RectItem>(c.Items());
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(rects[0]->fill->color, ui::Color{16763904});
    EXPECT_EQ(rects[1]->outline->color, ui::Color{0xFF});  // "RED" outline
    EXPECT_EQ(rects[2]->fill->color, ui::Color{14540253});
    EXPECT_EQ(rects[3]->outline->color, ui::vbBlack);
    auto lines = ItemsOf<ui::LineItem>(c.Items());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]->pen.width, 2 * 15);  // 19050 EMU: 2 pixels
    EXPECT_EQ(lines[0]->pen.color, ui::Color{255});
    EXPECT_EQ(lines[1]->pen.style, ui::DrawStyle::Dash);
    EXPECT_EQ(lines[2]->pen.style, ui::DrawStyle::DashDot);
    EXPECT_EQ(lines[3]->pen.style, ui::DrawStyle::Solid);  // back to solid after a dashed line
    auto circles = ItemsOf<ui::EllipseItem>(c.Items());
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(circles[0]->radiusX, 750, 1e-6);
    EXPECT_EQ(circles[0]->outline->width, 3 * 15);  // 28575 EMU: 3 pixels
    EXPECT_FALSE(circles[0]->fill);
}

// ---- The viewer -----------------------------------------------------------------------------

class Viewer : public ProgramTest {
protected:
    void SetUp() override {
        install.Write("CONDENSED.DAT", GoldenLog());
        install.Write("DATA.RTF", "{\\rtf1 sheet}");
        fs::create_directories(install.path() / "pictures");
        fs::copy_file(fs::path(TMM_CONTENT_DIR) / "pictures" / "VELMAR485.wmf",
                      install.path() / "pictures" / "VELMAR485.wmf");
        program.state().bearing.partNumber = " k08013tw4 ";
    }
    Form17& Open() {
        ShowDataSheetViewer(program);
        return program.form<Form17>();
    }
    const ui::DisplayList& Sheet() { return program.form<Form17>().Picture2.canvas().Items(); }
    void Drag(Form17& f, double x1, double y1, double x2, double y2) {
        f.Picture2.MouseDown(ui::LeftButton, 0, x1, y1);
        f.Picture2.MouseMove(ui::LeftButton, 0, (x1 + x2) / 2, (y1 + y2) / 2);
        f.Picture2.MouseUp(ui::LeftButton, 0, x2, y2);
    }
};

TEST_F(Viewer, OpensSizedForTheScreenWithTheSheetAtFullPage) {
    Form17& f = Open();
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.Caption(), "Drawing Display");
    // 1920 pixels wide: 13824 twips wide, the screen's height less 700, centred at the top.
    EXPECT_EQ(f.Width(), 13824);
    EXPECT_EQ(f.Height(), 1080 * 15 - 700);
    EXPECT_EQ(f.Left(), (1920 * 15 - 13824) / 2);
    EXPECT_EQ(f.Top(), 0);
    EXPECT_EQ(f.Picture1.Width(), 13424);
    EXPECT_EQ(f.Picture1.Height(), f.Height() - 1020);
    EXPECT_EQ(f.Picture2.Height(), 17372);  // 11/8.5 of the width
    EXPECT_EQ(f.VScroll1.Left(), f.Picture1.Left() + f.Picture1.Width());
    // The scroll range is the part of the page below the frame.
    const int overflow = 17372 - f.Picture1.Height();
    EXPECT_EQ(f.VScroll1.Max(), overflow);
    EXPECT_EQ(f.VScroll1.LargeChange(), overflow * 10);
    EXPECT_EQ(f.VScroll1.SmallChange(), overflow / 10);
    EXPECT_NE(FindText(Sheet(), "TECHNICAL DATA SHEET"), nullptr);
    EXPECT_EQ(f.sheetZoomFactor, 1);
    // The logo at the page point (6.02, 11), its size in twips.
    EXPECT_EQ(f.Picture3.Left(), std::lround(6.02 / 8.5 * 13424));
    EXPECT_EQ(f.Picture3.Top(), 0);
    EXPECT_EQ(f.Picture3.Width(), 3000);
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(Viewer, SmallScreenTakesNineTenthsOfItsWidth) {
    backend.screenWidthPx = 1024;
    backend.screenHeightPx = 768;
    Form17& f = Open();
    EXPECT_EQ(f.Width(), std::lround(0.9 * 1024 * 15));
    EXPECT_EQ(f.Height(), 768 * 15 - 400);
}

TEST_F(Viewer, ScrollingMovesTheDrawingAreaAndMainMenuScrollsBack) {
    Form17& f = Open();
    f.VScroll1.UserScroll(700, true);
    EXPECT_EQ(f.Picture2.Top(), -700);
    f.VScroll1.UserScroll(1200, false);
    EXPECT_EQ(f.Picture2.Top(), -1200);
    f.Command1.Click();
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(f.VScroll1.Value(), 0);
    EXPECT_EQ(f.Picture2.Top(), 0);
    EXPECT_TRUE(program.IsLoaded<Form3>());
    EXPECT_TRUE(program.IsLoaded<Form17>());  // hidden, never unloaded
}

// Page Down and Page Up scroll the sheet as its scroll bar takes them (by its large step), with the
// focus on a button or on the window itself.
TEST_F(Viewer, PageDownAndPageUpScrollTheSheetWhereverTheFocusIs) {
    Form17& f = Open();
    const int max = f.VScroll1.Max();
    ASSERT_GT(max, 0);
    const std::function<bool(int)> keys[] = {
        [&](int key) { return f.Command1.PressKey(key); },
        [&](int key) { return f.Command4.PressKey(key); },
        [&](int key) { return f.PressKey(key); },
    };
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(i);
        keys[i](ui::KeyPageDown);
        EXPECT_EQ(f.VScroll1.Value(), max);
        EXPECT_EQ(f.Picture2.Top(), -max);
        keys[i](ui::KeyPageUp);
        EXPECT_EQ(f.VScroll1.Value(), 0);
        EXPECT_EQ(f.Picture2.Top(), 0);
    }
    EXPECT_TRUE(f.Visible());
}

TEST_F(Viewer, CloseBoxHidesInsteadOfUnloading) {
    Form17& f = Open();
    f.Close();
    EXPECT_TRUE(program.IsLoaded<Form17>());
    EXPECT_FALSE(f.Visible());
}

TEST_F(Viewer, ResizedBelowItsSmallestSizeComesBack) {
    Form17& f = Open();
    f.UserMoved(f.Left(), f.Top(), 9000, 6000);
    EXPECT_EQ(f.Width(), 9405);
    EXPECT_EQ(f.Height(), 6795);
    EXPECT_EQ(f.Picture1.Width(), 9005);
    EXPECT_EQ(f.Picture1.Left(), (9405 - 9005) / 2);
    EXPECT_EQ(f.Picture1.Height(), 6795 - 1020);
    EXPECT_EQ(f.VScroll1.Height(), f.Picture1.Height());
    EXPECT_EQ(f.Command1.Left() + f.Command1.Width(), f.Picture1.Left() + f.Picture1.Width());
    EXPECT_EQ(f.Command4.Left(), f.Picture1.Left());
    EXPECT_EQ(f.Command3.Top(), 6795 - 915);
    EXPECT_EQ(f.Command2.Left(), 2160);  // keeps its place
}

// The resize centres the frame; every replay (opening, zoom, Redraw) must place it there too,
// or the page jumps sideways.
TEST_F(Viewer, ReplaysPlaceThePageWhereTheResizeDoes) {
    Form17& f = Open();
    const int centred = (f.Width() - f.Picture1.Width()) / 2;
    ASSERT_EQ(centred, 200);
    auto placedAsResized = [&] {
        EXPECT_EQ(f.Picture1.Left(), centred);
        EXPECT_EQ(f.VScroll1.Left(), f.Picture1.Left() + f.Picture1.Width());
    };
    placedAsResized();
    Drag(f, 1, 8, 3, 7);  // zoom, redrawn
    placedAsResized();
    f.Command2.Click();
    placedAsResized();
    f.Command1.Click();
    Open();
    placedAsResized();
}

TEST_F(Viewer, APageThatFitsTheFrameKeepsTheScrollRange) {
    Form17& f = Open();
    const int max = f.VScroll1.Max();
    f.VScroll1.SetValue(300);
    f.UserMoved(f.Left(), f.Top(), f.Width(), 20000);  // the frame is now taller than the page
    EXPECT_EQ(f.VScroll1.Max(), max);
    EXPECT_EQ(f.VScroll1.Value(), 300);
    f.Command2.Click();
    EXPECT_EQ(f.VScroll1.Max(), max);
    // Back to a frame lower than the page: the range follows, scrolled to the top.
    f.UserMoved(f.Left(), f.Top(), f.Width(), 12000);
    EXPECT_EQ(f.VScroll1.Max(), f.Picture2.Height() - (12000 - 1020));
    EXPECT_EQ(f.Picture2.Top(), 0);
}

TEST_F(Viewer, RubberBandZoomsToAPageShapedRegionAboutTheRectangle) {
    Form17& f = Open();
    const auto fullItems = Sheet().size();
    const double fullPen = ItemsOf<ui::LineItem>(Sheet()).front()->pen.width;
    Drag(f, 1, 8, 3, 7);  // 2 in wide, 1 in high
    EXPECT_FALSE(f.isSheetZoomDragging);
    EXPECT_FALSE(f.Line1.Visible());
    const ui::Canvas& c = f.Picture2.canvas();
    EXPECT_NEAR(c.ScaleWidth(), 2, 1e-9);
    EXPECT_NEAR(c.ScaleHeight(), -2 * 11 / 8.5, 1e-9);
    EXPECT_NEAR(c.ScaleLeft(), 1, 1e-9);
    EXPECT_NEAR(c.ScaleTop(), 7 + 1 + (2 * 11 / 8.5 - 1) / 2, 1e-6);  // margin of about .794
    EXPECT_NEAR(c.ScaleTop() - 8, 0.794, 5e-4);
    EXPECT_FLOAT_EQ(f.sheetZoomFactor, 4.25f);
    // Redrawn at the zoom: texts at size x factor, pens keep their pixel widths, logo its size.
    EXPECT_EQ(Sheet().size(), fullItems);
    EXPECT_DOUBLE_EQ(FindText(Sheet(), "TECHNICAL DATA SHEET")->font.size, 14 * 4.25);
    EXPECT_EQ(ItemsOf<ui::LineItem>(Sheet()).front()->pen.width, fullPen);
    EXPECT_EQ(f.Picture3.Width(), 3000);
    EXPECT_EQ(f.Picture3.Height(), 985);

    // A tall rectangle widens sideways instead.
    Drag(f, 1.5, 8, 1.6, 7);
    EXPECT_NEAR(f.Picture2.canvas().ScaleWidth(), 1 * 8.5 / 11, 1e-6);

    // The next opening shows the full page again, logo at (6.02, 11).
    f.Command1.Click();
    Open();
    EXPECT_EQ(f.sheetZoomFactor, 1);
    EXPECT_NEAR(f.Picture2.canvas().ScaleWidth(), 8.5, 1e-12);
    EXPECT_EQ(f.Picture3.Left(), std::lround(6.02 / 8.5 * 13424));
    EXPECT_EQ(f.Picture3.Top(), 0);
}

TEST_F(Viewer, ClicksTinyRegionsAndOtherButtonsDoNotZoom) {
    Form17& f = Open();
    auto unchanged = [&] {
        EXPECT_NEAR(f.Picture2.canvas().ScaleWidth(), 8.5, 1e-12);
        EXPECT_NEAR(f.Picture2.canvas().ScaleTop(), 11, 1e-12);
    };
    Drag(f, 2, 5, 2, 5);  // a click
    unchanged();
    Drag(f, 2, 5, 4, 5);  // no height
    unchanged();
    Drag(f, 2, 5, 2.05, 5.05);  // narrower than 8.5 / 83 inch once page-shaped
    unchanged();
    EXPECT_EQ(f.sheetZoomFactor, 1);  // a Redraw now still draws at the view's own factor
    f.Command2.SetValue(true);
    EXPECT_EQ(FindText(Sheet(), "TECHNICAL DATA SHEET")->font.size, 14);
    EXPECT_FALSE(f.isSheetZoomDragging);
    f.Picture2.MouseDown(ui::RightButton, 0, 1, 8);
    f.Picture2.MouseUp(ui::RightButton, 0, 3, 7);
    unchanged();
    f.Picture2.MouseUp(ui::LeftButton, 0, 3, 7);  // no press before it
    unchanged();
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(Viewer, DraggingShowsTheRubberBandInTheDrawingAreasScale) {
    Form17& f = Open();
    f.Picture2.MouseDown(ui::LeftButton, 0, 1, 8);
    f.Picture2.MouseMove(ui::LeftButton, 0, 3, 7);
    const ui::Canvas& c = f.Picture2.canvas();
    EXPECT_TRUE(f.Line2.Visible());
    EXPECT_EQ(f.Line1.X1(), std::lround(c.ToDeviceX(1)));
    EXPECT_EQ(f.Line1.X2(), std::lround(c.ToDeviceX(3)));
    EXPECT_EQ(f.Line2.Y2(), std::lround(c.ToDeviceY(7)));
    EXPECT_EQ(f.Line4.Y1(), std::lround(c.ToDeviceY(8)));
}

TEST_F(Viewer, MissingOrDamagedLogShowsWhatItCanAndSaysSo) {
    fs::remove(install.path() / "CONDENSED.DAT");
    Form17& f = Open();
    EXPECT_FALSE(backend.ended);
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(Sheet().empty());
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_NE(backend.messages[0].prompt.find("CONDENSED.DAT is missing"), std::string::npos);

    // Damaged in the middle: drawn up to the damage; the Redraw says so too and goes on.
    std::string log = GoldenLog();
    const auto cut = log.find("RTFLINE");
    install.Write("CONDENSED.DAT",
                  log.substr(0, cut) + "RTFLINE\r\n 1 2 abc 4 0 9525 \r\n" + log.substr(cut));
    f.Command1.Click();
    Open();
    EXPECT_FALSE(Sheet().empty());
    ASSERT_EQ(backend.messages.size(), 2u);
    EXPECT_NE(backend.messages[1].prompt.find("damaged"), std::string::npos);
    f.Command2.Click();
    EXPECT_EQ(backend.messages.size(), 3u);
    EXPECT_FALSE(backend.ended);
    EXPECT_EQ(program.state().files.OpenCount(), 0);

    // Cut short at the end: drawn to its end, and said to be incomplete.
    install.Write("CONDENSED.DAT", log.substr(0, log.size() / 2));
    f.Command1.Click();
    Open();
    EXPECT_FALSE(Sheet().empty());
    ASSERT_EQ(backend.messages.size(), 4u);
    EXPECT_NE(backend.messages[3].prompt.find("incomplete"), std::string::npos);
}

// ---- Print ------------------------------------------------------------------------------

class ViewerPrint : public Viewer {
protected:
    const ui::PrintDocument& Printed() {
        auto& docs = static_cast<ui::HeadlessPrintDevice&>(*backend.printDevice).documents;
        EXPECT_EQ(docs.size(), 1u);
        return docs.back();
    }
};

TEST_F(ViewerPrint, PrintsOnePageWithLogoSheetAndFooter) {
    program.state().extras.footerText = " Distributor copy";
    Form17& f = Open();
    Drag(f, 1, 8, 3, 7);  // a zoom on view changes nothing on paper
    f.Command4.Click();
    ASSERT_EQ(backend.printDialogs.size(), 1u);
    EXPECT_EQ(backend.printDialogs[0].flags,
              ui::cdlPDNoSelection | ui::cdlPDNoPageNums | ui::cdlPDHidePrintToFile);
    const ui::PrintDocument& doc = Printed();
    ASSERT_EQ(doc.pages.size(), 1u);
    const ui::DisplayList& page = doc.pages[0];
    // Size 10 texts print at 9, the others one point smaller too; every shape 3 printer pixels.
    const ui::TextItem* title = FindText(page, "TECHNICAL DATA SHEET");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font.size, 13);
    const ui::TextItem* ten = nullptr;
    const auto log = report::ParseDrawingLog(GoldenLog());
    for (const auto& r : log.records)
        if (r.word == "RTFDATASHEETTEXT" && r.Number(4) == 10 && r.Text(9) == "False" && !r.Text(6).empty()) {
            ten = FindText(page, r.Text(6));
            break;
        }
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(ten->font.size, 9);
    for (auto* l : ItemsOf<ui::LineItem>(page)) EXPECT_DOUBLE_EQ(l->pen.width, 3 * 2.4);
    // The footer: the version text with the footer text right after it (its leading blank kept).
    const ui::TextItem* version = FindText(page, "Tarnova-MM version 1.00 Distributor copy");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->font.size, 8);
    EXPECT_EQ(version->font.name, "TIMES NEW ROMAN");
    EXPECT_NE(FindText(page, "Printed: 12/12/2026 1:05:09 PM"), nullptr);
    // The logo is played into the page before the sheet.
    EXPECT_FALSE(std::holds_alternative<ui::TextItem>(page.front()));
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(ViewerPrint, EmptyFooterPrintsTheVersionAlone) {
    Form17& f = Open();
    f.Command4.Click();
    EXPECT_NE(FindText(Printed().pages[0], "Tarnova-MM version 1.00"), nullptr);
}

TEST_F(ViewerPrint, CancelPrintsNothingAndFailureSaysSo) {
    Form17& f = Open();
    backend.printAnswers = {false};
    f.Command4.Click();
    EXPECT_TRUE(static_cast<ui::HeadlessPrintDevice&>(*backend.printDevice).documents.empty());
    EXPECT_TRUE(backend.messages.empty());

    static_cast<ui::HeadlessPrintDevice&>(*backend.printDevice).failNext = true;
    f.Command4.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_NE(backend.messages[0].prompt.find("not printed"), std::string::npos);

    fs::remove(install.path() / "CONDENSED.DAT");
    f.Command4.Click();
    ASSERT_EQ(backend.messages.size(), 2u);
    EXPECT_NE(backend.messages[1].prompt.find("not printed"), std::string::npos);
    EXPECT_TRUE(f.Visible());
}

// ---- Save ---------------------------------------------------------------------------------

class ViewerSave : public Viewer {
protected:
    void Choose(const fs::path& file, int filter) {
        backend.saveAnswers.push_back(ui::FileDialogAnswer{file, filter});
    }
};

TEST_F(ViewerSave, DialogIsSetUpForTheCurrentPartNumber) {
    Form17& f = Open();
    f.Command3.Click();  // cancelled
    ASSERT_EQ(backend.saveDialogs.size(), 1u);
    const auto& r = backend.saveDialogs[0];
    EXPECT_EQ(r.title, "Save Data Sheet As");
    EXPECT_EQ(r.filter, "Rich Text File(*.rtf)|*.rtf|Bitmap File(*.bmp)|*.bmp");
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(r.defaultExt, ".rtf");
    EXPECT_EQ(r.fileName, "K08013TW4");
    EXPECT_EQ(r.initDir, install.path() / "save");
    EXPECT_EQ(r.flags, ui::cdlOFNOverwritePrompt | ui::cdlOFNHideReadOnly);
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_TRUE(program.state().lastSavedFileName.empty());
    EXPECT_TRUE(fs::exists(install.path() / "DATA.RTF"));
}

TEST_F(ViewerSave, RtfSaveMovesTheDocumentAndASecondOneSaysWhyItCannot) {
    Form17& f = Open();
    const fs::path first = install.path() / "first.rtf", second = install.path() / "second.rtf";
    Choose(first, 1);
    f.Command3.Click();
    EXPECT_EQ(install.Read("first.rtf"), "{\\rtf1 sheet}");
    EXPECT_FALSE(fs::exists(install.path() / "DATA.RTF"));
    EXPECT_EQ(program.state().lastSavedFileName, first.string());
    EXPECT_TRUE(backend.messages.empty());

    Choose(second, 1);
    f.Command3.Click();
    EXPECT_FALSE(fs::exists(second));
    EXPECT_EQ(program.state().lastSavedFileName, first.string());
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_NE(backend.messages[0].prompt.find("already saved"), std::string::npos);

    // The bitmap still saves: it is the drawing area's image.
    const fs::path bmp = install.path() / "sheet.bmp";
    Choose(bmp, 2);
    f.Command3.Click();
    ASSERT_TRUE(fs::exists(bmp));
    EXPECT_EQ(install.Read("sheet.bmp").substr(0, 2), "BM");
    EXPECT_EQ(program.state().lastSavedFileName, bmp.string());
}

TEST_F(ViewerSave, OverwritesAnExistingFileAndTheFilterDecidesTheKind) {
    Form17& f = Open();
    install.Write("old.rtf", "old contents");
    Choose(install.path() / "old.rtf", 1);
    f.Command3.Click();
    EXPECT_EQ(install.Read("old.rtf"), "{\\rtf1 sheet}");

    install.Write("DATA.RTF", "{\\rtf1 again}");
    Choose(install.path() / "picture.bmp", 1);  // bitmap name, RTF chosen
    f.Command3.Click();
    EXPECT_EQ(install.Read("picture.bmp"), "{\\rtf1 again}");
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(ViewerSave, ANameWithoutExtensionTakesTheFileTypeChosen) {
    Form17& f = Open();
    Choose(install.path() / "save" / "K08013TW4", 2);  // Bitmap File
    f.Command3.Click();
    EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    EXPECT_EQ(install.Read("save/K08013TW4.bmp").substr(0, 2), "BM");
    EXPECT_FALSE(fs::exists(install.path() / "save" / "K08013TW4.rtf"));
    EXPECT_FALSE(fs::exists(install.path() / "save" / "K08013TW4"));
    Choose(install.path() / "save" / "K08013TW4", 1);  // Rich Text File
    f.Command3.Click();
    EXPECT_EQ(install.Read("save/K08013TW4.rtf"), "{\\rtf1 sheet}");
}

TEST_F(ViewerSave, FailedSaveSaysSoAndKeepsTheScratchDocument) {
    Form17& f = Open();
    Choose(install.path() / "no such folder" / "x.rtf", 1);
    f.Command3.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_NE(backend.messages[0].prompt.find("not saved"), std::string::npos);
    EXPECT_TRUE(fs::exists(install.path() / "DATA.RTF"));
    EXPECT_TRUE(program.state().lastSavedFileName.empty());

    Choose(install.path() / "no such folder" / "x.bmp", 2);
    f.Command3.Click();
    EXPECT_EQ(backend.messages.size(), 2u);
    EXPECT_TRUE(program.state().lastSavedFileName.empty());
}

// A program stopped (a signal, a debugger, a frozen group of processes) while it puts a save in
// place in a folder holds that folder's lock: a save there waits a bounded time, then says that
// another program is saving there and keeps the sheet to save again.
TEST_F(ViewerSave, AProgramStoppedWhileSavingInTheFolderIsWaitedForABoundedTimeAndSaid) {
    Form17& f = Open();
    const fs::path folder = install.path() / "save";
    fs::create_directories(folder);
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        const rt::FolderLock puttingInPlace(folder);
        ::raise(SIGSTOP);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(saver, &status, WUNTRACED), saver);
    ASSERT_TRUE(WIFSTOPPED(status));
    rt::SetFolderLockWaitForTesting(std::chrono::milliseconds(100));
    const fs::path target = folder / "K08013TW4.rtf";
    Choose(target, 1);
    f.Command3.Click();
    rt::SetFolderLockWaitForTesting({});
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);
    ASSERT_EQ(backend.messages.size(), 1u);
    const std::string& prompt = backend.messages[0].prompt;
    EXPECT_EQ(prompt.rfind("The data sheet was not saved to " + target.string() + ": ", 0), 0u) << prompt;
    EXPECT_NE(prompt.find("another program is saving in " + folder.string()), std::string::npos) << prompt;
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(FilesUnder(folder, ".partial").empty());
    EXPECT_EQ(install.Read("DATA.RTF"), "{\\rtf1 sheet}");
    EXPECT_TRUE(program.state().lastSavedFileName.empty());

    // With the other program gone, the same sheet saves.
    Choose(target, 1);
    f.Command3.Click();
    EXPECT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(ReadBytes(target), "{\\rtf1 sheet}");
}

// Saved into a folder another user may write to, who puts a link to a private file of the user's
// at the save's scratch name once it is made: the file linked to stays as it was, the save says in
// its message box that the file was replaced, and the sheet stays to be saved again.
TEST_F(ViewerSave, ASheetWhoseScratchFileIsReplacedIsNotSavedAndSaysSo) {
    Form17& f = Open();
    const fs::path privateFile = install.path() / "mine" / "private.txt", target = install.path() / "shared" / "sheet.rtf";
    install.Write("mine/private.txt", "private");
    fs::create_directories(target.parent_path());
    rt::SetStagingHookForTesting([&](rt::StagingMoment moment, const fs::path& scratch) {
        if (moment != rt::StagingMoment::Made) return;
        ::unlink(scratch.c_str());
        ASSERT_EQ(::symlink(privateFile.c_str(), scratch.c_str()), 0);
    });
    Choose(target, 1);
    f.Command3.Click();
    rt::SetStagingHookForTesting({});
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].prompt, "The data sheet was not saved to " + target.string() +
                                              ": Path/File access error (" + target.string() +
                                              " was replaced by another program while it was saved) (error 75).");
    EXPECT_EQ(install.Read("mine/private.txt"), "private");
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(install.Read("DATA.RTF"), "{\\rtf1 sheet}");
    EXPECT_TRUE(program.state().lastSavedFileName.empty());
}

// A link that leads round in a circle where the sheet's document should be is named for what it
// is, not taken for a sheet already saved.
TEST_F(ViewerSave, ALinkLoopInPlaceOfTheDocumentIsNamedForWhatItIs) {
    Form17& f = Open();
    const fs::path document = install.path() / "DATA.RTF";
    fs::remove(document);
    fs::create_symlink("DATA.RTF", document);
    Choose(install.path() / "sheet.rtf", 1);
    f.Command3.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    const std::string& prompt = backend.messages[0].prompt;
    EXPECT_EQ(prompt.find("already saved"), std::string::npos) << prompt;
    // A working file is never read through a link.
    EXPECT_NE(prompt.find("not a regular file: " + document.string()), std::string::npos) << prompt;
    EXPECT_FALSE(fs::exists(install.path() / "sheet.rtf"));
    EXPECT_TRUE(fs::is_symlink(document));
}

}  // namespace
}  // namespace tmm::testing
