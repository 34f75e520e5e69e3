// The canvas: user scales (y up as on the data sheet), the current position that Print and Line
// move, the shapes and pens the display list records.
#include "ui/canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/errors.h"
#include "support/run_time_errors.h"

namespace tmm::testing {
using namespace ::tmm::ui;
namespace {

// One letter page in twips, as the data-sheet drawing area and the printer page carry it.
Canvas PageCanvas() {
    Canvas c(12240, 15840);
    c.Scale(0, 11, 8.5, 0);
    return c;
}


TEST(CanvasScale, PageInchesWithYUpMapToTwipsFromTheTopLeft) {
    Canvas c = PageCanvas();
    EXPECT_EQ(c.GetScaleMode(), ScaleMode::User);
    EXPECT_DOUBLE_EQ(c.ScaleWidth(), 8.5);
    EXPECT_DOUBLE_EQ(c.ScaleHeight(), -11);
    struct Case {
        double x, y, tx, ty;
    };
    for (const Case& k : {Case{0, 11, 0, 0}, Case{8.5, 0, 12240, 15840}, Case{1, 10, 1440, 1440},
                          Case{6.02, 11, 8668.8, 0}, Case{4.25, 5.5, 6120, 7920}}) {
        PointF p = c.ToDevice(k.x, k.y);
        EXPECT_NEAR(p.x, k.tx, 1e-9) << k.x;
        EXPECT_NEAR(p.y, k.ty, 1e-9) << k.y;
        EXPECT_NEAR(c.FromDeviceX(p.x), k.x, 1e-12);
        EXPECT_NEAR(c.FromDeviceY(p.y), k.y, 1e-12);
    }
    // A zoomed region: 2 in wide from x = 1, top at 9 (the viewer's rubber band).
    c.SetScaleLeft(1);
    c.SetScaleTop(9);
    c.SetScaleWidth(2);
    c.SetScaleHeight(-2 * 11 / 8.5);
    EXPECT_NEAR(c.ToDeviceX(2), 6120, 1e-9);
    EXPECT_NEAR(c.ToDeviceY(9 - 11 / 8.5), 7920, 1e-9);
}

TEST(CanvasScale, ModesFollowTheDeviceAndUserScalesStay) {
    Canvas c(3000, 1500);
    EXPECT_EQ(c.GetScaleMode(), ScaleMode::Twips);
    EXPECT_DOUBLE_EQ(c.ScaleWidth(), 3000);
    c.SetScaleMode(ScaleMode::Inches);
    EXPECT_DOUBLE_EQ(c.ScaleWidth(), 3000.0 / 1440);
    c.SetScaleMode(ScaleMode::Pixels);
    EXPECT_DOUBLE_EQ(c.ScaleHeight(), 100);
    c.SetDeviceSize(6000, 3000);  // a non-user mode follows the new size
    EXPECT_DOUBLE_EQ(c.ScaleHeight(), 200);

    c.Scale(-1.3, -1.3, 1.3, 1.3);  // y down, centred on 0 (the ball-load graph)
    c.SetDeviceSize(5895, 5895);    // a user scale keeps its numbers
    EXPECT_DOUBLE_EQ(c.ScaleWidth(), 2.6);
    EXPECT_NEAR(c.ToDeviceX(0), 5895 / 2.0, 1e-9);
    c.Scale();
    EXPECT_EQ(c.GetScaleMode(), ScaleMode::Twips);
    EXPECT_DOUBLE_EQ(c.ScaleLeft(), 0);
    EXPECT_DOUBLE_EQ(c.ScaleWidth(), 5895);
}

TEST(CanvasScale, ScalesOfNoSizeAndBadSettingsAreRefused) {
    Canvas c(1000, 1000);
    EXPECT_EQ(ErrorOf([&] { c.Scale(0, 0, 0, 1); }), 380);
    EXPECT_EQ(ErrorOf([&] { c.Scale(-0.0, 1, 1, 1); }), 380);
    EXPECT_EQ(ErrorOf([&] { c.SetScaleWidth(0); }), 380);
    EXPECT_EQ(ErrorOf([&] { c.SetScaleHeight(0); }), 380);
    c.SetDrawWidth(0);  // a width divided down to nothing still draws
    EXPECT_EQ(c.DrawWidth(), 1);
    c.SetFontSize(0.2);
    EXPECT_EQ(c.Font().size, 1);
    EXPECT_EQ(ErrorOf([&] { c.Circle(0, 0, 1, std::nullopt, std::nullopt, std::nullopt, 0); }), 380);
    EXPECT_DOUBLE_EQ(c.ScaleWidth(), 1000);  // a refused scale changes nothing

    Canvas empty;  // a box not laid out yet: nothing divides by zero
    empty.SetCurrentX(5);
    EXPECT_TRUE(std::isfinite(empty.CurrentX()));
    EXPECT_DOUBLE_EQ(empty.TextWidth("abc"), 0);
}

TEST(CanvasText, PrintPlacesTheTopLeftAndAdvancesAsThePlatformDoes) {
    Canvas c = PageCanvas();
    c.SetFontName("Times New Roman");
    c.SetFontSize(12);
    c.SetCurrentX(1);
    c.SetCurrentY(10);
    const double w = c.TextWidth("AB");
    const double h = c.TextHeight("AB");
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);

    c.Print("AB", false);  // stays on the line, just after the text
    EXPECT_NEAR(c.CurrentX(), 1 + w, 1e-12);
    EXPECT_NEAR(c.CurrentY(), 10, 1e-12);
    c.Print("C");  // line end: the left edge, one line down the page (y smaller with y up)
    EXPECT_NEAR(c.CurrentX(), 0, 1e-12);
    EXPECT_NEAR(c.CurrentY(), 10 - h, 1e-12);
    c.Print("");  // an empty line only moves down
    EXPECT_NEAR(c.CurrentY(), 10 - 2 * h, 1e-12);

    ASSERT_EQ(c.Items().size(), 2u);
    const auto& first = std::get<TextItem>(c.Items()[0]);
    EXPECT_EQ(first.text, "AB");
    EXPECT_NEAR(first.at.x, 1440, 1e-9);
    EXPECT_NEAR(first.at.y, 1440, 1e-9);
    EXPECT_EQ(first.font.name, "Times New Roman");
    EXPECT_EQ(first.font.size, 12);
    EXPECT_FALSE(first.background);  // transparent text by default
    EXPECT_NEAR(std::get<TextItem>(c.Items()[1]).at.x, 1440 + c.LengthXToDevice(w), 1e-9);

    // Lines inside a text start again at the left edge; the height of two lines is twice one.
    c.Print("x\r\ny", false);
    EXPECT_NEAR(c.TextHeight("a\nb"), 2 * h, 1e-12);
    ASSERT_EQ(c.Items().size(), 4u);
    EXPECT_EQ(std::get<TextItem>(c.Items()[3]).text, "y");
    EXPECT_NEAR(std::get<TextItem>(c.Items()[3]).at.x, 0, 1e-9);
}

TEST(CanvasText, TabColumnsAndColumnsAlreadyPassed) {
    Canvas c(11550, 15000);  // the printouts' page system: 11550 across, y down
    c.SetFontName("Times New Roman");
    c.SetFontSize(10);
    const double cell = c.Metrics().AverageCharWidth(c.Font());
    c.Tab(16);
    EXPECT_NEAR(c.CurrentX(), 15 * cell, 1e-9);
    c.Print("LOAD CASE:");
    c.Tab(18);
    c.Print("RADIAL LOAD =", false);
    const double y = c.CurrentY();
    c.Tab(40);
    EXPECT_NEAR(c.CurrentX(), 39 * cell, 1e-9);
    EXPECT_NEAR(c.CurrentY(), y, 1e-9);
    c.Tab(5);  // passed: the next line
    EXPECT_NEAR(c.CurrentX(), 4 * cell, 1e-9);
    EXPECT_NEAR(c.CurrentY(), y + c.TextHeight("X"), 1e-9);
}

// A tab in a printed text goes on to the next stop, every half inch from where the text began: a
// tab standing at a stop goes on to the one after it.
TEST(CanvasText, ATabGoesOnToTheNextHalfInchFromWhereTheTextBegan) {
    struct Case {
        const char* text;
        double left;       // where the text begins (twips)
        double lastRunAt;  // where its last run is drawn
    };
    Canvas c(11550, 15000);
    c.SetFontName("Times New Roman");
    c.SetFontSize(10);
    const double wide = c.TextWidth("WWWWW");  // beyond the first stop
    ASSERT_GT(wide, 720);
    ASSERT_LT(wide, 1440);
    for (const Case& k : {Case{"A\tB", 0, 720}, Case{"\tB", 0, 720}, Case{"\t\tB", 0, 1440},
                          Case{"A\t\tB", 0, 1440}, Case{"WWWWW\tB", 0, 1440}, Case{"A\tB", 1000, 1720},
                          Case{"\t\t\tB", 1000, 3160}}) {
        SCOPED_TRACE(std::string(k.text) + " from " + std::to_string(k.left));
        c.Cls();
        c.SetCurrentX(k.left);
        c.SetCurrentY(0);
        c.Print(k.text, false);
        ASSERT_FALSE(c.Items().empty());
        const auto& last = std::get<TextItem>(c.Items().back());
        EXPECT_EQ(last.text, "B");
        EXPECT_NEAR(last.at.x, k.lastRunAt, 1e-9);
        EXPECT_NEAR(c.CurrentX(), k.lastRunAt + c.TextWidth("B"), 1e-9);
        EXPECT_NEAR(c.TextWidth(k.text), k.lastRunAt - k.left + c.TextWidth("B"), 1e-9);
    }
}

TEST(CanvasText, FontAndOpaqueTextAreRecorded) {
    Canvas c(1440, 1440);
    c.SetFontName("courier new");
    c.SetFontSize(9);
    c.SetFontBold(true);
    c.SetFontUnderline(true);
    c.SetForeColor(0x0000FF);
    c.SetFontTransparent(false);
    c.SetBackColor(0x00FFFF);
    c.Print("Z");
    const auto& t = std::get<TextItem>(c.Items().at(0));
    EXPECT_EQ(t.font, (FontSpec{"courier new", 9, true, false, true, false}));
    EXPECT_EQ(t.color, 0x0000FFu);
    EXPECT_EQ(t.background, 0x00FFFFu);
    // Fixed pitch: every character as wide as the average.
    EXPECT_DOUBLE_EQ(c.TextWidth("iW"), 2 * c.Metrics().AverageCharWidth(c.Font()));
}

TEST(CanvasShapes, LinesBoxesAndFilledBoxes) {
    Canvas c = PageCanvas();
    c.SetForeColor(0x808080);
    c.SetDrawWidth(2);
    c.Line(1, 10, 2, 9);
    c.Line(1, 9.75, 8, 5.75, std::nullopt, LineShape::Box);
    c.Line(0.75, 6.5, 2, 7, 0xE0E0E0, LineShape::FilledBox);
    c.SetFillStyle(FillStyle::Solid);
    c.SetFillColor(0x00FF00);
    c.Line(1, 1, 2, 2, 0xFF, LineShape::Box);
    ASSERT_EQ(c.Items().size(), 4u);

    const auto& line = std::get<LineItem>(c.Items()[0]);
    EXPECT_EQ(line.from, (PointF{1440, 1440}));
    EXPECT_EQ(line.to, (PointF{2880, 2880}));
    EXPECT_EQ(line.pen, (Pen{0x808080, 30, DrawStyle::Solid}));

    const auto& box = std::get<RectItem>(c.Items()[1]);
    EXPECT_EQ(box.corner1, (PointF{1440, 1800}));
    EXPECT_EQ(box.corner2, (PointF{11520, 7560}));
    EXPECT_TRUE(box.outline);
    EXPECT_FALSE(box.fill);  // FillStyle transparent by default

    const auto& filled = std::get<RectItem>(c.Items()[2]);
    ASSERT_TRUE(filled.fill);
    EXPECT_EQ(filled.fill->color, 0xE0E0E0u);  // the line's colour, not FillColor
    EXPECT_EQ(filled.outline->color, 0xE0E0E0u);

    const auto& solidBox = std::get<RectItem>(c.Items()[3]);
    ASSERT_TRUE(solidBox.fill);
    EXPECT_EQ(solidBox.fill->color, 0x00FF00u);
    EXPECT_EQ(solidBox.outline->color, 0x0000FFu);

    // The pen ends where the last line ended; LineTo draws on from there.
    EXPECT_NEAR(c.CurrentX(), 2, 1e-12);
    EXPECT_NEAR(c.CurrentY(), 2, 1e-12);
    c.LineTo(3, 2);
    const auto& next = std::get<LineItem>(c.Items().back());
    EXPECT_NEAR(next.from.x, 2880, 1e-9);
    EXPECT_NEAR(next.to.x, 4320, 1e-9);
}

TEST(CanvasShapes, DrawStylesAreRecordedAndTransparentDrawsNothing) {
    Canvas c(1440, 1440);
    for (DrawStyle s :
         {DrawStyle::Dash, DrawStyle::Dot, DrawStyle::DashDot, DrawStyle::DashDotDot, DrawStyle::Solid}) {
        c.SetDrawStyle(s);
        c.Line(0, 0, 100, 100);
        EXPECT_EQ(std::get<LineItem>(c.Items().back()).pen.style, s);
    }
    const size_t n = c.Items().size();
    c.SetDrawStyle(DrawStyle::Transparent);
    c.Line(0, 0, 100, 100);
    EXPECT_EQ(c.Items().size(), n);
    EXPECT_DOUBLE_EQ(c.CurrentX(), 100);  // the position still moves
}

TEST(CanvasShapes, CirclesArcsAndPoints) {
    Canvas c = PageCanvas();
    c.SetDrawWidth(3);
    c.Circle(4.25, 5.5, 1, 0xFF);
    const auto& e = std::get<EllipseItem>(c.Items().back());
    EXPECT_EQ(e.center, (PointF{6120, 7920}));
    EXPECT_DOUBLE_EQ(e.radiusX, 1440);
    EXPECT_DOUBLE_EQ(e.radiusY, 1440);
    EXPECT_FALSE(e.arcStart);
    EXPECT_FALSE(e.fill);
    EXPECT_EQ(e.outline->color, 0xFFu);
    EXPECT_NEAR(c.CurrentX(), 4.25, 1e-12);

    c.Circle(1, 1, 1, std::nullopt, std::nullopt, std::nullopt, 0.5);  // flattened
    EXPECT_DOUBLE_EQ(std::get<EllipseItem>(c.Items().back()).radiusY, 720);
    c.Circle(1, 1, 1, std::nullopt, std::nullopt, std::nullopt, 2.0);  // the radius runs vertically
    EXPECT_DOUBLE_EQ(std::get<EllipseItem>(c.Items().back()).radiusX, 720);
    EXPECT_DOUBLE_EQ(std::get<EllipseItem>(c.Items().back()).radiusY, 1440);

    c.SetFillStyle(FillStyle::Solid);
    c.Circle(1, 1, 1, std::nullopt, -0.5, -1.5);  // a pie: both radii, filled
    const auto& pie = std::get<EllipseItem>(c.Items().back());
    EXPECT_TRUE(pie.pieStart && pie.pieEnd);
    EXPECT_DOUBLE_EQ(*pie.arcStart, 0.5);
    EXPECT_DOUBLE_EQ(*pie.arcEnd, 1.5);
    EXPECT_TRUE(pie.fill);
    c.Circle(1, 1, 1, std::nullopt, 0.5, 1.5);  // an open arc is never filled
    EXPECT_FALSE(std::get<EllipseItem>(c.Items().back()).fill);

    c.PSet(2, 2, 0x123456);
    const auto& p = std::get<PointItem>(c.Items().back());
    EXPECT_EQ(p.at, (PointF{2880, 12960}));
    EXPECT_EQ(p.color, 0x123456u);
    EXPECT_DOUBLE_EQ(p.size, 45);

    c.Cls();
    EXPECT_TRUE(c.Items().empty());
    EXPECT_DOUBLE_EQ(c.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(c.CurrentY(), 0);
}

TEST(CanvasPicture, RasterPicturesAreOneItemMeasuredDownThePage) {
    Canvas c = PageCanvas();
    const Picture pic{"gallery.png", 200, 100};  // a raster file's name and pixel size
    c.PaintPicture(pic, 6.0, 10.7, 2, 0.65666);
    const auto& img = std::get<ImageItem>(c.Items().at(0));
    EXPECT_NEAR(img.topLeft.x, 8640, 1e-9);
    EXPECT_NEAR(img.topLeft.y, 432, 1e-9);
    EXPECT_NEAR(img.width, 2880, 1e-9);
    EXPECT_NEAR(img.height, 0.65666 * 1440, 1e-9);  // down from 10.7, not mirrored upwards
    c.PaintPicture(pic, 0, 11);                     // natural size
    EXPECT_DOUBLE_EQ(std::get<ImageItem>(c.Items().back()).width, 3000);
    EXPECT_EQ(std::get<ImageItem>(c.Items().back()).picture.file, "gallery.png");
    EXPECT_EQ(ErrorOf([&] { c.PaintPicture(Picture{}, 0, 0); }), 481);
}

}  // namespace
}  // namespace tmm::testing
