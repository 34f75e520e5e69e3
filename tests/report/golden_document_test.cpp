/*
 * Writes one document through every RTF writer and the HPGL overlay writer, with metric units, a
 * footer containing braces and a fixed clock, then compares the RTF text and the drawing log byte
 * for byte with golden files. The ReportTest fixture supplies state, OpenFiles, Rtf and Log.
 * OpenFiles has to come before any writer, and the footer is written before Rtf() is read.
 * Printing ALLDONE to file 4 before Log() is read gives the log its end marker.
 */
#include <gtest/gtest.h>

#include <vector>

#include "report/report_fixture.h"
#include "report/rtf_writer.h"
#include "support/golden.h"

namespace tmm::testing {
using namespace ::tmm::report;
namespace {

using GoldenDocument = testing::ReportTest;

// One document through every writer, compared byte for byte with the files kept beside the test
// (the clock is fixed). A change here must be a change meant for every report.
TEST_F(GoldenDocument, EveryWriterMatchesTheGoldenFiles) {
    state.units.unitSystem = "METRIC";
    state.extras.footerText = " Velmar {test}";
    // The overlay is written under the name that WriteHpglOverlay reads further down.
    WriteOverlay("C.ovl", "IN;SP2;PU0,0;PD1016,0,1016,1016;LT3;PD0,1016;LT;PU1524,508;AA1016,508,90;AA1016,508,360;");
    OpenFiles();
    WriteRtfHeader(state);
    WriteRtfDataSheetText(state, 3.455, 10.177, 6, 9.502, 27, "BLUE", "K08020XP0", 0, "TNR", false, false);
    WriteRtfDataSheetText(state, 4, 2.9, 4.15, 1.8, 9, "BLUE", "Speed in RPM", 1, "TNR", true, false);
    WriteRtfTextWithBox(state, 4, 3.925, 5, 3.75, 11, "BLACK", "Ø Shaft", 1, "TNR", false, 14540253, false);
    WriteRtfTintedTextBox(state, 0.4, 4.1, 3.4, 2.85, 10, "BLACK", " ", 0, "TNR", false, 10079487, false, 10092543);
    WriteRtfCenteredText(state, 1, 9.6, 7.5, 9, 14, "blue", "FREE RACE ANALYSIS", 0, "TNR", false);
    WriteRtfLine(state, 4.45, 1.43, 7.85, 1.43, 0, 9525);
    WriteRtfDataSheetLine(state, 2, 2, 1, 3, 255, 9525, 8);
    WriteRtfCircle(state, 4.25, 5.5, 0.5, 0, 19050);
    WriteHpglOverlay(state, "C.ovl");
    std::vector<ChartPoint> pts = {{0.01f, 1}, {0.05f, 3}};
    WriteRtfChart(state, "K08020XP0", "AXIAL PLAY", "", "Clearance", "Play", 4.5, 0.9, 6.8, 4.0, 0.1, 5, 0.02, 1, pts,
                  2);
    ReportFooter(state, ReportStatus::Printed);
    std::string rtf = Rtf();
    state.files.PrintLine(4, "ALLDONE");
    std::string log = Log();

    // When TMM_UPDATE_GOLDEN is exactly "1", these calls rewrite the golden files instead of
    // comparing.
    EXPECT_TRUE(MatchesGolden(rtf, GoldenPath("every_writer.rtf")));
    EXPECT_TRUE(MatchesGolden(log, GoldenPath("every_writer.dat")));
    EXPECT_EQ(testing::Balance(rtf).end, 0);
}

}  // namespace
}  // namespace tmm::testing
