// A third-party reader accepts what the writers produce: a document holding every writer's
// output is converted to PDF by LibreOffice and its texts are found in the PDF.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "report/report_fixture.h"
#include "report/rtf_writer.h"
#include "support/libreoffice.h"

namespace tmm::testing {
using namespace ::tmm::report;
namespace {

namespace fs = std::filesystem;
using tmm::testing::office::ConvertToPdf;
using tmm::testing::office::FindTool;

class LibreOfficeRoundTrip : public testing::ReportTest {};

TEST_F(LibreOfficeRoundTrip, EveryWritersTextReachesThePdf) {
    // FindTool gives an empty string when none of the names is found, and then the test is skipped
    // rather than failed.
    std::string office = FindTool({"soffice", "libreoffice"});
    std::string pdftotext = FindTool({"pdftotext"});
    if (office.empty() || pdftotext.empty()) GTEST_SKIP() << "LibreOffice or pdftotext is not installed";

    state.units.unitSystem = "US";
    // The footer carries braces and a backslash, which must come back from the PDF exactly as
    // written.
    state.extras.footerText = " R{&}D \\ Dept";
    // Written where WriteHpglOverlay reads overlays, in the overlays folder under the installation
    // root.
    testing::WriteBytes(root() / "overlays" / "X.ovl",
                        "IN;SP2;PU0,0;PD2032,0,2032,1016;PU3048,508;AA2540,508,360;");
    OpenFiles();
    WriteRtfHeader(state);
    WriteRtfDataSheetText(state, 3.117, 10.303, 5.897, 9.953, 14, "BLACK", "TECHNICAL DATA SHEET", 0,
                          "Courier New", false, false);
    // This text also holds braces and a backslash, and it is searched for verbatim in the PDF text
    // below.
    WriteRtfDataSheetText(state, 0.5, 9.5, 3, 9.3, 10, "BLUE", "K{08}\\020 X", 1, "TNR", false, true);
    WriteRtfTextWithBox(state, 0.4, 2.75, 3.4, 2.54, 11, "BLACK", "Static and Dynamic Ratings", 1, "TNR",
                        false, 16763904, false);
    WriteRtfTextWithBox(state, 4, 3.925, 5, 3.75, 11, "BLACK", "Ø Shaft", 1, "TNR", false, 14540253, false);
    WriteRtfTintedTextBox(state, 4, 2.3, 8, 1.1, 9, "BLACK", "Tinted panel", 0, "TNR", false, 10079487, true,
                          10092543);
    WriteRtfLine(state, 1, 1, 7, 1, 0, 19050);
    WriteRtfDataSheetLine(state, 1, 1.2, 7, 1.5, 255, 9525, 6);
    WriteRtfCircle(state, 6, 6, 0.5, 16711680, 9525);
    WriteHpglOverlay(state, "X.ovl");
    // The page break puts the chart on the second page, which the form-feed count checks.
    WriteRtfPageBreak(state);
    std::vector<ChartPoint> pts = {{0.001f, 10}, {0.002f, 25}, {0.004f, 40}};
    WriteRtfChart(state, "PAGE TWO HEADING", "Chart Title", "", "Clearance", "Play", 4.5, 0.9, 6.8, 4.0,
                  0.005, 50, 0.0005, 10, pts, 3);
    ReportFooter(state, ReportStatus::Saved);
    // Both files are closed so that DATA.RTF is complete on disk before LibreOffice converts it.
    state.files.Close(1);
    state.files.Close(4);

    fs::path out = root() / "pdf";
    fs::create_directories(out);
    ASSERT_EQ(ConvertToPdf(office, {root() / "DATA.RTF"}, out, root()), 0);
    ASSERT_TRUE(fs::exists(out / "DATA.pdf"));
    std::string txt = (out / "DATA.txt").string();
    // Each path is single-quoted for the shell, and std::system's result must be 0.
    std::string cmd = "'" + pdftotext + "' -layout '" + (out / "DATA.pdf").string() + "' '" + txt + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::string text = testing::ReadBytes(txt);

    // Besides each writer's text, the list holds the footer's fixed texts and the time stamp made
    // from the fixture's fixed clock.
    for (const char* expected :
         {"TECHNICAL DATA SHEET", "K{08}\\020 X", "Static and Dynamic Ratings", "Ø Shaft", "Tinted panel",
          "PAGE TWO HEADING", "Chart Title", "Clearance", "0.0050", "Tarnova-MM version 1.00",
          "R{&}D \\ Dept", "Saved", "12/12/2026 1:05:09 PM"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n--- PDF text ---\n" << text;
    // pdftotext ends each page with a form feed, so two of them means two pages.
    EXPECT_EQ(testing::Count(text, "\f"), 2u) << "two pages";
    // Kept beside the test program for a look when something failed; a passing run leaves nothing.
    if (HasFailure()) {
        // The error_code overload keeps a failed copy from throwing out of the test.
        std::error_code ec;
        fs::copy_file(out / "DATA.pdf", fs::current_path() / "libreoffice_round_trip.pdf",
                      fs::copy_options::overwrite_existing, ec);
    }
}

}  // namespace
}  // namespace tmm::testing
