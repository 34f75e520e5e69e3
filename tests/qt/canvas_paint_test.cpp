// The Qt painter of the canvas, offscreen: a drawing rendered into an image, text measured with
// the fonts it is drawn in, bitmaps read back by Qt, and two printed pages in a PDF.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QImage>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "qt/qt_canvas_painter.h"
#include "qt/qt_canvas_printer.h"
#include "runtime/errors.h"
#include "qt/qt_grab.h"
#include "support/qt_application.h"
#include "ui/picture.h"
#include "ui/printer.h"

namespace tmm::testing {
using namespace ::tmm::qt;
namespace {

namespace fs = std::filesystem;

void EnsureApp() {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
}

class CanvasPaint : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        dir_ = fs::temp_directory_path() / ("tmm_qt_canvas_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }
    fs::path dir_;
};

bool IsDark(QRgb c) {
    return qRed(c) + qGreen(c) + qBlue(c) < 3 * 110;
}

std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* f = ::popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        ::pclose(f);
    }
    return out;
}

TEST_F(CanvasPaint, LinesTextCircleAndLogoRenderWhereTheDisplayListPutsThem) {
    // A letter page at 60 pixels to the inch (24 twips a pixel): 510 by 660 pixels.
    ui::Canvas c(12240, 15840, 24);
    c.SetTextMetrics(std::make_shared<QtTextMetrics>());
    c.Scale(0, 11, 8.5, 0);
    c.SetDrawWidth(2);
    c.Line(1, 9.75, 8, 5.75, std::nullopt, ui::LineShape::Box);  // frame
    c.Line(1, 3, 4, 4, 0xFF0000, ui::LineShape::FilledBox);      // blue filled box
    c.SetDrawStyle(ui::DrawStyle::Dash);
    c.SetDrawWidth(1);
    c.Line(1, 5, 8, 5, 0x0000FF);  // red dashes
    c.SetDrawStyle(ui::DrawStyle::Solid);
    c.SetDrawWidth(3);
    c.Circle(6, 2, 1, 0x00AA00);
    c.SetFontName("TIMES NEW ROMAN");
    c.SetFontSize(24);
    c.SetCurrentX(1.25);
    c.SetCurrentY(10.8);
    c.Print("1234567890");
    c.PaintPicture(ui::LoadPicture(TMM_CONTENT_DIR "/pictures/VELMAR485.wmf"), 6.02, 11, 3000 / 1440.0,
                   985 / 1440.0);

    const QImage img = RenderCanvasImage(c);
    ASSERT_EQ(img.size(), QSize(510, 660));
    img.save(QString::fromStdString((dir_ / "render.png").string()));  // kept when the test fails
    auto px = [&](double x, double y) { return img.pixel(int(x * 60), int((11 - y) * 60)); };

    EXPECT_EQ(px(0.5, 0.5), qRgb(255, 255, 255));  // background
    EXPECT_EQ(px(2.5, 3.5), qRgb(0, 0, 255));      // inside the filled box
    EXPECT_TRUE(IsDark(px(1, 7.5)));               // the frame's left side
    EXPECT_EQ(px(4.5, 7.5), qRgb(255, 255, 255));  // inside the frame, not filled
    EXPECT_EQ(px(6, 2), qRgb(255, 255, 255));      // the circle is not filled
    // The circle's outline: green at its lowest point (6, 1).
    EXPECT_GT(Count(img, QRect(354, 594, 12, 12), [](QRgb p) { return qGreen(p) > 120 && qRed(p) < 100; }),
              5);
    // The dashes: red along the line at y = 5, with gaps between them.
    auto reddish = [](QRgb p) { return qRed(p) > 200 && qRed(p) - qGreen(p) > 60; };
    int columns = 0;
    for (int x = 60; x < 480; ++x) columns += Count(img, QRect(x, 359, 1, 2), reddish) > 0 ? 1 : 0;
    EXPECT_GT(columns, 150);
    EXPECT_LT(columns, 380);
    // The text: dark pixels from its left edge across about its measured width, nothing beyond.
    const double w = c.LengthXToDevice(c.TextWidth("1234567890")) / 24;
    const double h = c.LengthYToDevice(c.TextHeight("1")) / 24;
    const QRect textBox(75, 12, int(w), int(h));
    EXPECT_GT(Count(img, textBox, IsDark), 50);
    EXPECT_EQ(Count(img, QRect(75 + int(w) + 3, 12, 30, int(h)), IsDark), 0);
    // The logo: navy in the box at (6.02, 11), 3000 by 985 twips.
    const QRect logo(int(6.02 * 60), 0, 125, 41);
    EXPECT_GT(Count(img, logo, [](QRgb p) { return qBlue(p) > 100 && qRed(p) < 80; }), 200);
    EXPECT_EQ(Count(img, QRect(0, 0, 300, 10), [](QRgb p) { return qBlue(p) > 100 && qRed(p) < 80; }), 0);
}

TEST_F(CanvasPaint, TextMetricsFollowTheLiberationFonts) {
    // The widths below are those of the Liberation faces: without them there is nothing to measure.
    for (const char* family : {"Liberation Serif", "Liberation Sans", "Liberation Mono"})
        if (!QFontDatabase::hasFamily(QString::fromLatin1(family)))
            GTEST_SKIP() << family << " is not installed";
    QtTextMetrics m;
    const ui::FontSpec times{"Times New Roman", 12};
    const ui::FontSpec courier{"Courier New", 10};
    // Liberation Mono is 0.6 em a character: 10 points = 200 twips, so 120 twips each.
    EXPECT_NEAR(m.Width(courier, "ABCDE"), 600, 1);
    EXPECT_NEAR(m.AverageCharWidth(courier), 120, 1);
    // Print columns: the serif face's average character as the faces it stands in for define it
    // (about 0.4 em), not its stored average over all its glyphs (0.57 em).
    EXPECT_NEAR(m.AverageCharWidth(ui::FontSpec{"Times New Roman", 10}), 80, 3);
    EXPECT_GT(m.LineHeight(times), 240);  // more than the em: ascent plus descent
    EXPECT_LT(m.LineHeight(times), 300);
    ui::FontSpec bold = times;
    bold.bold = true;
    EXPECT_GT(m.Width(bold, "Bearing"), m.Width(times, "Bearing"));
    EXPECT_NEAR(m.Width(ui::FontSpec{"Arial", 24}, "abc"), 2 * m.Width(ui::FontSpec{"Arial", 12}, "abc"), 2);
    EXPECT_EQ(FontFamilyFor("TIMES NEW ROMAN"), "Liberation Serif");
    EXPECT_EQ(FontFamilyFor("ms sans serif"), "Liberation Sans");
    EXPECT_EQ(FontFamilyFor("courier new"), "Liberation Mono");
    EXPECT_EQ(FontFamilyFor("Book ANtiqua"), "Liberation Serif");
}

TEST_F(CanvasPaint, SavedBitmapReadsBackAsTheRenderedImage) {
    ui::Canvas c(1500, 1200);  // 100 by 80 pixels
    c.SetBackColor(0xFFFFFF);
    c.Line(150, 150, 750, 600, 0x00FF00, ui::LineShape::FilledBox);
    c.Circle(1200, 600, 200, 0xFF0000);
    const fs::path file = dir_ / "picture.bmp";
    ui::SavePicture(c, file, QtCanvasRasterizer());
    QImage back(QString::fromStdString(file.string()));
    ASSERT_FALSE(back.isNull());
    const QImage direct = RenderCanvasImage(c);
    ASSERT_EQ(back.size(), direct.size());
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x)
            ASSERT_EQ(back.pixel(x, y) & 0xFFFFFF, direct.pixel(x, y) & 0xFFFFFF) << x << "," << y;
    EXPECT_EQ(back.pixel(30, 25), qRgb(0, 255, 0));
}

TEST_F(CanvasPaint, RasterPicturesLoadWithTheirSizeAndPaintStretched) {
    QImage src(37, 23, QImage::Format_RGB32);
    src.fill(qRgb(200, 30, 40));
    for (const char* format : {"bmp", "png", "jpg", "gif"}) {
        const fs::path file = dir_ / (std::string("picture.") + format);
        if (!src.save(QString::fromStdString(file.string()), format)) continue;  // no writer for it
        const ui::Picture pic = ui::LoadPicture(file);
        EXPECT_EQ(pic.widthPx, 37) << format;
        EXPECT_EQ(pic.heightPx, 23) << format;
    }
    ui::Canvas c(1500, 1500);  // 100 by 100 pixels
    c.PaintPicture(ui::LoadPicture(dir_ / "picture.png"), 150, 300, 1200, 600);
    const QImage img = RenderCanvasImage(c);
    EXPECT_EQ(img.pixel(50, 40), qRgb(200, 30, 40));
    EXPECT_EQ(img.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(50, 65), qRgb(255, 255, 255));  // below the 40 pixels it was stretched to
}

// A report printed as one document per page (the search report) through one print dialog's
// choice: the PDF file holds every page in order, not only the last document.
TEST_F(CanvasPaint, DocumentsPrintedThroughOneChoiceAllStayInThePdf) {
    const fs::path pdf = dir_ / "report.pdf";
    ui::Printer printer(std::make_shared<QtPrintDevice>(pdf));
    printer.SetTextMetrics(std::make_shared<QtTextMetrics>());
    for (const char* text : {"first document", "second document", "third document"}) {
        printer.Scale(0, 11, 8.5, 0);
        printer.SetCurrentX(1);
        printer.SetCurrentY(10);
        printer.Print(text);
        printer.EndDoc();
    }
    const std::string q = "'" + pdf.string() + "'";
    const std::string info = Capture("pdfinfo " + q);
    const size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(pages + 6)), 3);
    EXPECT_NE(Capture("pdftotext -f 1 -l 1 " + q + " -").find("first document"), std::string::npos);
    EXPECT_NE(Capture("pdftotext -f 3 -l 3 " + q + " -").find("third document"), std::string::npos);
}

TEST_F(CanvasPaint, TwoPagesPrintToPdfWithTheirTexts) {
    const fs::path pdf = dir_ / "two pages.pdf";
    ui::Printer printer(std::make_shared<QtPrintDevice>(pdf));
    printer.SetTextMetrics(std::make_shared<QtTextMetrics>());
    printer.Scale(0, 11, 8.5, 0);
    printer.PaintPicture(ui::LoadPicture(TMM_CONTENT_DIR "/pictures/VELMAR485.wmf"), 6.0, 10.7, 2, 0.65666);
    printer.SetFontName("TIMES NEW ROMAN");
    printer.SetFontSize(16);
    printer.SetCurrentX(1);
    printer.SetCurrentY(10);
    const double heading = printer.LengthYToDevice(printer.TextHeight("K"));  // twips
    printer.Print("KA020XP0 TECHNICAL DATA");
    printer.SetDrawWidth(3);
    printer.Line(1, 9.5, 7.5, 9.5);
    printer.NewPage();
    printer.SetFontSize(8);
    printer.SetCurrentX(0.55);
    printer.SetCurrentY(0.5);
    printer.Print("Tarnova-MM version 1.00 second page");
    printer.EndDoc();

    ASSERT_TRUE(fs::exists(pdf));
    const std::string q = "'" + pdf.string() + "'";
    const std::string info = Capture("pdfinfo " + q);
    const size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(pages + 6)), 2);
    const std::string page1 = Capture("pdftotext -f 1 -l 1 " + q + " -");
    const std::string page2 = Capture("pdftotext -f 2 -l 2 " + q + " -");
    EXPECT_NE(page1.find("KA020XP0 TECHNICAL DATA"), std::string::npos) << page1;
    EXPECT_EQ(page1.find("second page"), std::string::npos);
    EXPECT_NE(page2.find("Tarnova-MM version 1.00 second page"), std::string::npos) << page2;
    // Letter paper.
    EXPECT_NE(info.find("612 x 792 pts"), std::string::npos);

    // The heading where the page scale puts it (x = 1 of 8.5 across the printable area, which
    // starts a quarter inch in) and as high as the printer measured its line.
    const std::string box = Capture("pdftotext -f 1 -l 1 -bbox " + q + " -");
    const size_t word = box.find(">KA020XP0<");
    ASSERT_NE(word, std::string::npos) << box;
    const size_t tag = box.rfind("<word", word);
    auto attr = [&](const std::string& name) {
        const size_t at = box.find(name + "=\"", tag);
        return std::stod(box.substr(at + name.size() + 2));
    };
    EXPECT_NEAR(attr("xMin"), 18 + 11520 / 8.5 / 20, 1.0);
    EXPECT_NEAR(attr("yMin"), 18 + 1 * 15120 / 11.0 / 20, 1.0);
    EXPECT_NEAR(attr("yMax") - attr("yMin"), heading / 20, 1.0);
}

// A PDF file that cannot be written is a file error that says why (here a folder that is gone),
// not a bare printer error.
TEST_F(CanvasPaint, APdfThatCannotBeWrittenSaysWhyAndLeavesNoFile) {
    const fs::path pdf = dir_ / "missing" / "out.pdf";
    ui::Printer printer(std::make_shared<QtPrintDevice>(pdf));
    printer.Print("text");
    try {
        printer.EndDoc();
        FAIL() << "the failure must reach the caller";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::err::PathNotFound);
        EXPECT_EQ(e.description(), "Path not found");
    }
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(CanvasPaint, CancellingThePrintDialogIsTheDialogCancelledError) {
    // Answer the dialog once it is up: cancel first, then OK.
    auto answer = [](bool ok) {
        QTimer::singleShot(100, [ok] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                ok ? d->accept() : d->reject();
        });
    };
    answer(false);
    try {
        ChoosePrinter();
        FAIL() << "a cancelled dialog must not print";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::err::DialogCancelled);
    }
    answer(true);
    EXPECT_NE(ChoosePrinter(), nullptr);
}

}  // namespace
}  // namespace tmm::testing
