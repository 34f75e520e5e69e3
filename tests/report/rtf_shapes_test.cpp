/*
 * Checks the shapes the RTF writer draws: straight lines, dashed data-sheet lines and circles.
 * Each shape is written as a shape instance with its properties, followed by a fallback drawing of
 * the same figure. Each write also logs one record whose values sit in 14-column zones. LineShape
 * builds the expected lines of a line shape from its parts, so the tests compare whole documents
 * or look for the parts that differ between cases.
 */
#include <gtest/gtest.h>

#include "report/report_fixture.h"
#include "report/rtf_writer.h"
#include "runtime/errors.h"

namespace tmm::testing {
using namespace ::tmm::report;
namespace {

using testing::Balance;
using testing::Lines;
using testing::ReportTest;

using RtfLines = ReportTest;

// Pads a logged value to the next multiple of 14 columns, adding a full 14 when it already fills a
// zone: " 3" gets 12 blanks.
std::string Pad(const std::string& value) {
    return value + std::string(14 - value.size() % 14, ' ');
}

const std::vector<std::string> kLineProps = {"{\\sp{\\sn fFlipH}{\\sv 0}}", "{\\sp{\\sn shapePath}{\\sv 4}}",
                                             "{\\sp{\\sn fFillOK}{\\sv 0}}", "{\\sp{\\sn fFilled}{\\sv 0}}",
                                             "{\\sp{\\sn fArrowheadsOK}{\\sv 1}}"};

// The expected line shape, in order: the instance with its box, the vertical flip, the fixed
// properties, any extra ones such as dashing, then colour and width, the fallback drawing and two
// empty entries for the blank line after the shape.
std::vector<std::string> LineShape(const std::string& box, bool rising, const std::vector<std::string>& extra,
                                   const std::string& colour, const std::string& width,
                                   const std::vector<std::string>& fallback) {
    std::vector<std::string> out = {"{\\shp{\\*\\shpinst" + box + "\\shpfhdr0\\shpbxpage",
                                    "\\shpbypage\\shpwr3\\shpwrk0\\shpfblwtxt0\\shpz1\\shplid1027",
                                    "{\\sp{\\sn shapeType}{\\sv 20}}",
                                    rising ? "{\\sp{\\sn fFlipV}{\\sv 1}}" : "{\\sp{\\sn fFlipV}{\\sv 0}}"};
    out.insert(out.end(), kLineProps.begin(), kLineProps.end());
    out.insert(out.end(), extra.begin(), extra.end());
    out.push_back("{\\sp{\\sn lineColor}{\\sv " + colour + "}}");
    out.push_back("{\\sp{\\sn fLine}{\\sv 1}}");
    out.push_back("{\\sp{\\sn fLayoutInCell}{\\sv 1}}");
    out.push_back("{\\sp{\\sn lineWidth}{\\sv " + width + "}}}");
    out.insert(out.end(), fallback.begin(), fallback.end());
    out.push_back("");
    out.push_back("");
    return out;
}

// From (3, 5) to (1, 5), x 1 and 3 become 1440 and 4320 twips and y 5 becomes (11 - 5) * 1440 =
// 8640. The fallback runs left to right from 0 to 2880. Width 9525 becomes \dplinew15, since 9525
// / 635 = 15.
TEST_F(RtfLines, HorizontalLineGivenRightToLeft) {
    OpenFiles();
    WriteRtfLine(state, 3, 5, 1, 5, 0, 9525);
    EXPECT_EQ(Log(),
              "RTFLINE\r\n" + Pad(" 3") + Pad(" 5") + Pad(" 1") + Pad(" 5") + Pad(" 0 ") + " 9525 \r\n");
    EXPECT_EQ(
        Rtf(),
        Lines(LineShape(
            "\\shpleft1440\\shptop8640\\shpright4320\\shpbottom8640", false, {}, "0", "9525",
            {"{\\shprslt{\\*\\do\\dobxpage\\dobypage\\dodhgt8193\\dpline\\dpptx0\\dppty0\\dpptx2880\\dppty0",
             "\\dpx1440\\dpy8640\\dpxsize2880\\dpysize0\\dplinew15\\dplinecor0\\dplinecog0\\dplinecob0}}"
             "}"})));
}

// For (1, 1) to (2, 2), y becomes 14400 and 12960. The line rises, so fFlipV is 1 and the fallback
// starts bottom left, at dpy14400 with height -1440. Colour 255 is all red, and 19050 / 635 = 30.
// Swapping the ends gives the same document, but the log keeps the order the ends were given.
TEST_F(RtfLines, RisingLineFlipsAndIsTheSameBothWays) {
    const std::string expected = Lines(LineShape(
        "\\shpleft1440\\shptop12960\\shpright2880\\shpbottom14400", true, {}, "255", "19050",
        {"{\\shprslt{\\*\\do\\dobxpage\\dobypage\\dodhgt8193\\dpline\\dpptx1440\\dppty0\\dpptx0\\dppty-1440",
         "\\dpx1440\\dpy14400\\dpxsize1440\\dpysize-1440\\dplinew30\\dplinecor255\\dplinecog0\\dplinecob0}}"
         "}"}));
    OpenFiles();
    WriteRtfLine(state, 1, 1, 2, 2, 255, 19050);
    EXPECT_EQ(Rtf(), expected);
    EXPECT_EQ(Log(),
              "RTFLINE\r\n" + Pad(" 1") + Pad(" 1") + Pad(" 2") + Pad(" 2") + Pad(" 255 ") + " 19050 \r\n");

    OpenFiles();
    WriteRtfLine(state, 2, 2, 1, 1, 255, 19050);
    EXPECT_EQ(Rtf(), expected);
    EXPECT_EQ(Log(),
              "RTFLINE\r\n" + Pad(" 2") + Pad(" 2") + Pad(" 1") + Pad(" 1") + Pad(" 255 ") + " 19050 \r\n");
}

TEST_F(RtfLines, FallingAndVerticalLines) {
    struct Case {
        double x1, y1, x2, y2;
        std::string box, fallback1, fallback2;
    };
    const Case cases[] = {
        // Falling, given right to left and upwards: ends exchanged.
        {2, 1, 1, 2, "\\shpleft1440\\shptop12960\\shpright2880\\shpbottom14400",
         "{\\shprslt{\\*\\do\\dobxpage\\dobypage\\dodhgt8193\\dpline\\dpptx0\\dppty0\\dpptx1440\\dppty1440",
         "\\dpx1440\\dpy12960\\dpxsize1440\\dpysize1440"},
        // Vertical, given bottom to top: drawn from the top end.
        {1, 1, 1, 2, "\\shpleft1440\\shptop12960\\shpright1440\\shpbottom14400",
         "{\\shprslt{\\*\\do\\dobxpage\\dobypage\\dodhgt8193\\dpline\\dpptx0\\dppty0\\dpptx0\\dppty1440",
         "\\dpx1440\\dpy12960\\dpxsize0\\dpysize1440"},
        // Nearly horizontal (one twip row) but given right to left and a hair upwards: ordered
        // once, not turned back again.
        {3, 5.0001, 1, 5.0002, "\\shpleft1440\\shptop8639\\shpright4320\\shpbottom8639",
         "{\\shprslt{\\*\\do\\dobxpage\\dobypage\\dodhgt8193\\dpline\\dpptx0\\dppty0\\dpptx2880\\dppty0",
         "\\dpx1440\\dpy8639\\dpxsize2880\\dpysize0"},
    };
    for (const auto& c : cases) {
        OpenFiles();
        WriteRtfLine(state, c.x1, c.y1, c.x2, c.y2, 0, 9525);
        Log();
        std::string rtf = Rtf();
        EXPECT_NE(rtf.find("{\\shp{\\*\\shpinst" + c.box + "\\shpfhdr0"), std::string::npos) << rtf;
        EXPECT_NE(rtf.find(c.fallback1 + "\r\n" + c.fallback2 + "\\dplinew15"), std::string::npos) << rtf;
        // fFlipV is written just before fFlipH, so "{\sv 0}}" in front of fFlipH means no vertical
        // flip.
        EXPECT_NE(rtf.find("{\\sv 0}}\r\n{\\sp{\\sn fFlipH}"), std::string::npos) << "not flipped";
    }
}

TEST_F(RtfLines, ZeroLengthLineWritesBothPieces) {
    OpenFiles();
    // Both ends are at (1, 1), or 1440 and 14400 twips, so the fallback has zero width and height.
    WriteRtfLine(state, 1, 1, 1, 1, 0, 9525);
    std::string rtf = Rtf();
    EXPECT_NE(
        rtf.find("\\dpline\\dpptx0dpptx0\\dppty0\\dpptx0\\dpptx0\\dppty0\r\n\\dppty0\r\n\\dpx1440\\dpy14400"
                 "\\dpxsize0\\dpysize0"),
        std::string::npos)
        << rtf;
}

TEST_F(RtfLines, DataSheetLineDashing) {
    OpenFiles();
    // Dashing 0 writes no lineDashing property, and 6 writes it after fArrowheadsOK. Colour
    // 16711680 is 0xFF0000 with red in the low byte, so the fallback gets red 0, green 0, blue
    // 255.
    WriteRtfDataSheetLine(state, 1, 1, 2, 1, 16711680, 9525, 0);
    WriteRtfDataSheetLine(state, 1, 1, 2, 1, 16711680, 9525, 6);
    std::string rtf = Rtf();
    EXPECT_EQ(testing::Count(rtf, "lineDashing"), 1u);
    EXPECT_NE(rtf.find("{\\sp{\\sn fArrowheadsOK}{\\sv 1}}\r\n{\\sp{\\sn lineDashing}{\\sv 6}}\r\n"
                       "{\\sp{\\sn lineColor}{\\sv 16711680}}"),
              std::string::npos);
    EXPECT_NE(rtf.find("\\dplinecor0\\dplinecog0\\dplinecob255}}}"), std::string::npos) << "blue split";
    EXPECT_EQ(Log(), "RTFDATASHEETLINE\r\n" + Pad(" 1") + Pad(" 1") + Pad(" 2") + Pad(" 1") +
                         Pad(" 16711680 ") + Pad(" 9525 ") + " 0 \r\nRTFDATASHEETLINE\r\n" + Pad(" 1") +
                         Pad(" 1") + Pad(" 2") + Pad(" 1") + Pad(" 16711680 ") + Pad(" 9525 ") + " 6 \r\n");
}

TEST_F(RtfLines, Circle) {
    OpenFiles();
    // Centre (4.25, 5.5) with radius 0.5 spans 3.75 to 4.75 inches across, 5400 to 6840 twips, and
    // 6 down to 5 inches up, 7200 to 8640 twips. 3394611 is 0x33CC33: red 51, green 204, blue 51.
    // The log writes 0.5 as " .5".
    WriteRtfCircle(state, 4.25, 5.5, 0.5, 3394611, 9525);
    EXPECT_EQ(Log(),
              "RTFCIRCLE\r\n" + Pad(" 4.25") + Pad(" 5.5") + Pad(" .5") + Pad(" 3394611 ") + " 9525 \r\n");
    EXPECT_EQ(
        Rtf(),
        Lines(
            {"{\\shp{\\*\\shpinst\\shpleft5400\\shptop7200\\shpright6840\\shpbottom8640\\shpfhdr0\\shpbxpage",
             "\\shpbypage\\shpwr3\\shpwrk0\\shpfblwtxt0\\shpz1\\shplid1027", "{\\sp{\\sn shapeType}{\\sv 3}}",
             "{\\sp{\\sn lineColor}{\\sv 3394611}}", "{\\sp{\\sn lineWidth}{\\sv 9525}}",
             "{\\sp{\\sn fLine}{\\sv 1}}}",
             "{\\shprslt{\\*"
             "\\do\\dobxpage\\dobypage\\dodhgt8193\\dpellipse\\dpx5400\\dpy7200\\dpxsize1440\\dpysize1440",
             "\\dpfillfgcr255\\dpfillfgcg255\\dpfillfgcb255", "\\dpfillbgcr255\\dpfillbgcg255\\dpfillbgcb255",
             "\\dpfillpat0\\dplinew15\\dplinecor51\\dplinecog204\\dplinecob51}}}", ""}));
}

// A rising line, a falling dashed line and a circle in one document: each must close every group
// it opens.
TEST_F(RtfLines, EveryShapeIsABalancedGroup) {
    OpenFiles();
    WriteRtfLine(state, 0.5, 10, 8, 0.5, 255, 9525);
    WriteRtfDataSheetLine(state, 8, 0.5, 0.5, 10, 0, 19050, 8);
    WriteRtfCircle(state, 4, 4, 2, 0, 9525);
    auto g = Balance(Rtf());
    EXPECT_EQ(g.end, 0);
    EXPECT_EQ(g.lowest, 0);
}

// Both calls fail in the twip conversion before anything is written, so neither the log nor the
// document holds part of a shape.
TEST_F(RtfLines, PointOffAnyPageWritesNothing) {
    OpenFiles();
    EXPECT_THROW(WriteRtfLine(state, 0, 0, 1e12, 0, 0, 9525), rt::RuntimeError);
    EXPECT_THROW(WriteRtfCircle(state, 1, 1, 1e300, 0, 9525), rt::RuntimeError);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Rtf(), "");
}

}  // namespace
}  // namespace tmm::testing
