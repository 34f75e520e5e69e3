// The saved load-life reports (the golden documents) open in LibreOffice as one page each with
// their texts.
#include <gtest/gtest.h>

#include <algorithm>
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

// Converts all six golden RTF reports to PDF in one LibreOffice call, then extracts each PDF's
// text with pdftotext and checks the report's fixed labels, its unit word and its page count,
// document by document.
TEST(LoadLifeReportInLibreOffice, EveryReportOpensWithItsTexts) {
    const std::string soffice = FindTool({"soffice", "libreoffice"});
    const std::string pdftotext = FindTool({"pdftotext"});
    // FindTool returns an empty path when neither name is found, so a machine without these tools
    // skips the test instead of failing it.
    if (soffice.empty() || pdftotext.empty()) GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    ScratchFolder scratch{"tmm-loadlife-lo-"};
    const std::vector<std::string> names = {"radial_us", "radial_metric", "four_point_us",
                                            "four_point_metric", "duplex_us", "duplex_metric"};
    std::vector<fs::path> documents;
    for (const std::string& n : names) documents.push_back(fs::path(TMM_LOADLIFE_GOLDEN_DIR) / (n + ".rtf"));
    // A nonzero result means the conversion failed, and the ASSERT stops before any PDF is read.
    ASSERT_EQ(ConvertToPdf(soffice, documents, scratch.path() / "pdf", scratch.path()), 0);
    for (const std::string& n : names) {
        SCOPED_TRACE(n);
        const std::string text = PdfText(pdftotext, scratch.path() / "pdf" / (n + ".pdf"));
        ASSERT_FALSE(text.empty());
        // In C++ the footer literal holds a single backslash, so the test checks that the footer's
        // braces and backslash come out as plain text.
        for (const char* expected :
             {"RESULTS OF LOAD-LIFE CALCULATION FOR :", "Bore =", "Radial Load =", "Life in Revolutions =", "Static Safety Factor is =", "Estimated Starting Torque =",
              "The Static Safety Factor is based on non-detrimental permanent deformation",
              "of any preload.", "Tarnova-MM version 1.00", "Tarnova {test} \\ footer", "Saved"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected;
        // A literal "\par" in the text would mean an RTF control word was shown as text instead of
        // being read.
        EXPECT_EQ(text.find("\\par"), std::string::npos);
        // A radial contact run states no axial or moment load; the others state both.
        const bool radial = n.find("radial") != std::string::npos;
        for (const char* load : {"Axial Load =", "Moment Load ="})
            EXPECT_EQ(text.find(load) != std::string::npos, !radial) << load;
        const bool metric = n.find("metric") != std::string::npos;
        // The name picks the unit word: "duplex_metric" must show " mm" and "duplex_us" " inches".
        EXPECT_NE(text.find(metric ? " mm" : " inches"), std::string::npos);
        // One page: no form feed between pages.
        EXPECT_LE(std::count(text.begin(), text.end(), '\f'), 1);
    }
}

}  // namespace
}  // namespace tmm::testing
