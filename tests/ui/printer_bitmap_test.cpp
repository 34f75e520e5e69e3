// The printer's pages and document end, and the bitmap files SavePicture writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "runtime/errors.h"
#include "ui/bitmap_file.h"
#include "ui/printer.h"

namespace tmm::testing {
using namespace ::tmm::ui;
namespace {

namespace fs = std::filesystem;

// Reads a little-endian 32-bit value at at. Only the top byte is widened before its shift, because
// a byte of 0x80 or more shifted left by 24 would not fit in a plain int.
std::uint32_t Le32(const std::string& b, size_t at) {
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8 |
           static_cast<unsigned char>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// Drawing stays on the printer until EndDoc. NewPage files the current page's items and starts an
// empty page, and EndDoc sends the filed pages as one document and restarts at page 1.
TEST(Printer, PagesAreSentWhenTheDocumentEnds) {
    auto device = std::make_shared<HeadlessPrintDevice>();
    Printer printer(device);
    EXPECT_DOUBLE_EQ(printer.ScaleWidth(), 11520);  // the printable area of a Letter page
    EXPECT_DOUBLE_EQ(printer.ScaleHeight(), 15120);
    // Left 0, top 11, right 8.5, bottom 0: the page becomes 8.5 units across, with y growing
    // upward.
    printer.Scale(0, 11, 8.5, 0);
    printer.SetDrawWidth(3);
    printer.Line(0, 0, 8.5, 11);
    // The pen width stays in page units whatever Scale has set, at 2.4 per dot.
    EXPECT_DOUBLE_EQ(std::get<LineItem>(printer.Items()[0]).pen.width, 7.2);  // 3 printer dots
    printer.Print("page one");
    EXPECT_EQ(printer.Page(), 1);
    printer.NewPage();
    EXPECT_EQ(printer.Page(), 2);
    EXPECT_TRUE(printer.Items().empty());
    EXPECT_DOUBLE_EQ(printer.ScaleWidth(), 8.5);  // the scale carries over
    printer.Print("page two");
    EXPECT_TRUE(device->documents.empty());
    printer.EndDoc();

    ASSERT_EQ(device->documents.size(), 1u);
    const PrintDocument& doc = device->documents[0];
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(doc.pages[0].size(), 2u);
    EXPECT_EQ(std::get<TextItem>(doc.pages[1].at(0)).text, "page two");
    EXPECT_EQ(printer.Page(), 1);
    EXPECT_TRUE(printer.Items().empty());

    printer.EndDoc();  // nothing drawn: nothing sent
    printer.Print("x");
    printer.NewPage();
    printer.EndDoc();  // the empty page after NewPage is not sent
    ASSERT_EQ(device->documents.size(), 2u);
    EXPECT_EQ(device->documents[1].pages.size(), 1u);

    // KillDoc drops the pending page, so the EndDoc after it sends nothing.
    printer.Print("dropped");
    printer.KillDoc();
    printer.EndDoc();
    EXPECT_EQ(device->documents.size(), 2u);
}

// Landscape swaps the sides, so the full width is 15840 and the printable width and height trade
// places. A failed send surfaces at EndDoc as kPrinterError and drops the pending page.
TEST(Printer, OrientationTurnsThePageAndFailuresReachTheCaller) {
    auto device = std::make_shared<HeadlessPrintDevice>();
    Printer printer(device);
    printer.SetOrientation(PrinterOrientation::Landscape);
    EXPECT_DOUBLE_EQ(printer.Width(), 15840);
    EXPECT_DOUBLE_EQ(printer.ScaleWidth(), 15120);
    EXPECT_DOUBLE_EQ(printer.ScaleHeight(), 11520);

    device->failNext = true;
    printer.Print("lost");
    try {
        printer.EndDoc();
        FAIL() << "a failed print must not pass for a printed one";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), kPrinterError);
    }
    EXPECT_TRUE(printer.Items().empty());  // the failed document is gone, the next starts clean
    printer.Print("again");
    printer.EndDoc();
    ASSERT_EQ(device->documents.size(), 1u);
    EXPECT_EQ(device->documents[0].setup.orientation, PrinterOrientation::Landscape);
}

// Each row is 3 pixels × 3 bytes = 9 bytes, padded to 12, so the file is 54 + 2 × 12 = 78 bytes.
// Offset 26 holds two 16-bit fields, planes 1 and bits 24, read as one value. Offset 34 is the
// pixel data size, 24.
TEST(Bitmap, HeaderRowsAndPaddingOf24BitFiles) {
    // Pixels are 0xRRGGBB, with the top row first.
    RasterImage img{3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x010203, 0xFFFFFF, 0x000000}};
    const std::string b = EncodeBmp(img);
    ASSERT_EQ(b.size(), 54u + 2 * 12);  // rows of 9 bytes padded to 12
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(Le32(b, 2), b.size());
    EXPECT_EQ(Le32(b, 10), 54u);
    EXPECT_EQ(Le32(b, 14), 40u);  // BITMAPINFOHEADER
    EXPECT_EQ(Le32(b, 18), 3u);
    EXPECT_EQ(Le32(b, 22), 2u);  // positive height: bottom-up
    EXPECT_EQ(Le32(b, 26), 1u | 24u << 16);
    EXPECT_EQ(Le32(b, 30), 0u);  // uncompressed
    EXPECT_EQ(Le32(b, 34), 24u);
    EXPECT_EQ(Le32(b, 38), 3780u);
    // The bottom row comes first, each pixel blue, green, red.
    EXPECT_EQ(b.substr(54, 12), std::string("\x03\x02\x01\xFF\xFF\xFF\x00\x00\x00\x00\x00\x00", 12));
    EXPECT_EQ(b.substr(66, 12), std::string("\x00\x00\xFF\x00\xFF\x00\xFF\x00\x00\x00\x00\x00", 12));

    // An empty image, too few pixels for 2 by 2, and a negative width are each refused.
    for (RasterImage bad : {RasterImage{}, RasterImage{2, 2, {1, 2, 3}}, RasterImage{-1, 1, {}}}) {
        EXPECT_THROW(EncodeBmp(bad), rt::RuntimeError);
    }
}

// 1500 by 750 units give 100 by 50 pixels, at 15 units per pixel. A 300-byte row needs no padding,
// so the file is 54 + 50 × 300 bytes.
TEST(Bitmap, SavePictureWritesTheCanvasSizeAndFailsWithoutLeavingAFile) {
    const fs::path dir = fs::temp_directory_path() / ("tmm_ui_bitmap_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Canvas c(1500, 750);  // 100 by 50 screen pixels
    // This colour has red in its low byte: 0x0000FF is written as 00 00 FF, the same bytes a
    // 0xFF0000 RasterImage pixel gives.
    c.SetBackColor(0x0000FF);
    c.Line(0, 0, 100, 100);
    SavePicture(c, dir / "sheet.bmp", HeadlessRasterizer());
    std::ifstream in(dir / "sheet.bmp", std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(b.size(), 54u + 50 * 300);
    EXPECT_EQ(Le32(b, 18), 100u);
    EXPECT_EQ(Le32(b, 22), 50u);
    EXPECT_EQ(b.substr(54, 3), std::string("\x00\x00\xFF", 3));  // red in blue, green, red order

    try {
        SavePicture(c, dir / "missing" / "sheet.bmp", HeadlessRasterizer());
        FAIL();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::err::PathNotFound);
    }
    EXPECT_FALSE(fs::exists(dir / "missing"));

    // A canvas 40000 pixels wide by one high is refused, and no file is left behind.
    Canvas huge(15.0 * 40000, 15);
    EXPECT_THROW(SavePicture(huge, dir / "huge.bmp", HeadlessRasterizer()), rt::RuntimeError);
    EXPECT_FALSE(fs::exists(dir / "huge.bmp"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tmm::testing
