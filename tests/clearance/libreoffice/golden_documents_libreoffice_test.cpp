// A third-party reader accepts the clearance documents: the golden files of the thermal fit-up and
// the axial play reports are converted to PDF by LibreOffice and their lines found in the PDF's text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/libreoffice.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;
using office::ConvertToPdf;
using office::FindTool;
using office::PdfText;

// Each golden document is checked by substring search, so a line counts as found wherever it
// appears in its PDF's text, in any order.
TEST(ClearanceDocumentsInLibreOffice, GoldenDocumentsShowTheirLines) {
    const std::string soffice = FindTool({"soffice", "libreoffice"});
    const std::string pdftotext = FindTool({"pdftotext"});
    // FindTool signals a tool that cannot be found with an empty string; with either tool absent
    // the test is skipped rather than failed.
    if (soffice.empty() || pdftotext.empty()) GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    ScratchFolder scratch{"tmm-clearance-lo-"};
    const fs::path golden = fs::path(TMM_TEST_DATA_DIR) / ".." / "golden";
    struct Case {
        const char* file;
        std::vector<std::string> lines;
    } cases[] = {
        {"tempfit_us.rtf",
         {"RESULTS OF THERMAL FITUP CALCULATION FOR : K06013CP0", "Bore = 1.9690 inches",
          "Maximum Temperature =", "-40 \u00B0F. 200 \u00B0F. 1.30E-05 in/in/\u00B0F. 5.30E-06 in/in/\u00B0F.",
          "Shaft size = 1.9673 + 0.0000 / 0.0000 inches", "Housing size = 2.4809 + 0.0006 / - 0.0000 inches",
          "clearance in the bearing(s).", "Tarnova-MM version 1.00 Saved 12/12/2026 1:05:09 PM"}},
        {"tempfit_metric.rtf",
         {"Outer Dia. = 63.000 mm", "-30 \u00B0C. 80 \u00B0C. 2.36E-05 m/m/\u00B0C.", "Shaft size = 49.9518 + 0.0000 / 0.0000 mm",
          "bearing bore or outer diameter."}},
        {"axialplay_us_006.rtf",
         {"K05013CP0C", "AXIAL PLAY DUE TO DIAMETRAL CLEARANCE", "TILT OF AXIS DUE TO DIAMETRAL CLEARANCE",
          "CLEARANCE IN INCHES", "0.0005", "0.0060", "Notes:", "the rotational axis evenly.",
          "Tarnova-MM version 1.00 Printed 12/12/2026 1:05:09 PM"}},
        {"axialplay_metric_012.rtf", {"CLEARANCE IN mm", "0.025", "0.300", "TILT IN RADIANS"}},
    };
    std::vector<fs::path> documents;
    for (const Case& c : cases) {
        // std::filesystem::copy_file with default options fails if the target already exists, so
        // each file name in cases must be distinct.
        fs::copy_file(golden / c.file, scratch.path() / c.file);
        documents.push_back(scratch.path() / c.file);
    }
    // All four copies go to one ConvertToPdf call, which must return 0, with PDFs written to the
    // scratch folder's pdf subfolder.
    ASSERT_EQ(ConvertToPdf(soffice, documents, scratch.path() / "pdf", scratch.path()), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The PDF path assumes the converter keeps each source's stem: "tempfit_us.rtf" is read
        // back as "pdf/tempfit_us.pdf".
        std::string text = PdfText(pdftotext, (scratch.path() / "pdf" / c.file).replace_extension(".pdf"));
        // Tabs and runs of blanks become single blanks; the tabbed values follow their names' column.
        std::string flat;
        for (char ch : text) {
            const char out = (ch == '\t' || ch == '\n') ? ' ' : ch;
            // A blank is dropped when the previous output is already a blank, so "a\t\tb\n"
            // becomes "a b ".
            if (out == ' ' && !flat.empty() && flat.back() == ' ') continue;
            flat += out;
        }
        // A miss prints the expected line followed by the whole flattened text.
        for (const std::string& line : c.lines) EXPECT_NE(flat.find(line), std::string::npos) << line << "\n" << flat;
    }
}

}  // namespace
}  // namespace tmm::testing
