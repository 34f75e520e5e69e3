// A third-party reader shows the saved torque reports: the golden documents of both unit systems
// are converted to PDF by LibreOffice and the chart's texts are found in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/libreoffice.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

// Each saved torque document must come through LibreOffice's PDF export with both its shared texts
// and its unit-specific texts.
TEST(TorqueReportLibreOffice, TheChartsTextsReachThePdf) {
    const std::string office = office::FindTool({"soffice", "libreoffice"});
    const std::string pdftotext = office::FindTool({"pdftotext"});
    // An empty path means the tool was not found, so the test is skipped rather than failed when a
    // machine lacks either tool.
    if (office.empty() || pdftotext.empty()) GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    ScratchFolder scratch("tmm-torque-lo-");
    // The golden documents sit in a folder named golden beside the test-data folder.
    const fs::path golden = fs::path(TMM_TEST_DATA_DIR).parent_path() / "golden";
    // The golden files are copied into the scratch folder, so the conversion reads and writes only
    // there.
    const fs::path us = scratch.path() / "torque_us.rtf", metric = scratch.path() / "torque_metric.rtf";
    fs::copy_file(golden / "torque_duplex_us.rtf", us);
    fs::copy_file(golden / "torque_duplex_metric.rtf", metric);
    const fs::path out = scratch.path() / "pdf";
    // A nonzero result means the conversion failed; the test stops here because the PDFs read
    // below would be missing.
    ASSERT_EQ(office::ConvertToPdf(office, {us, metric}, out, scratch.path()), 0);

    // These texts appear in both unit systems' documents.
    const std::string common[] = {"K10013BP0N", "UNMOUNTED STARTING TORQUE DUE TO PRELOAD", "Notes:",
                                  "Starting torque", "Tarnova-MM version 1.00", "Printed"};
    // Each PDF is expected to take its source document's name with a .pdf extension.
    const std::string usText = office::PdfText(pdftotext, out / "torque_us.pdf");
    // On failure, the missing text and the whole extracted text are printed.
    for (const std::string& t : common) EXPECT_NE(usText.find(t), std::string::npos) << t << "\n" << usText;
    // The axis title and preload figures as the US document writes them.
    for (const char* t : {"PRELOAD IN INCHES", "0.0050", "0.0025", ".005 inches"})
        EXPECT_NE(usText.find(t), std::string::npos) << t << "\n" << usText;
    const std::string metricText = office::PdfText(pdftotext, out / "torque_metric.pdf");
    for (const std::string& t : common) EXPECT_NE(metricText.find(t), std::string::npos) << t << "\n" << metricText;
    // The same figures as the metric document writes them.
    for (const char* t : {"PRELOAD IN MILLIMETERS", "0.150", "0.075", ".13 mm"})
        EXPECT_NE(metricText.find(t), std::string::npos) << t << "\n" << metricText;
}

TEST(DeflectionReportLibreOffice, EachCurvesTextsReachThePdf) {
    const std::string office = office::FindTool({"soffice", "libreoffice"});
    const std::string pdftotext = office::FindTool({"pdftotext"});
    if (office.empty() || pdftotext.empty()) GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    ScratchFolder scratch("tmm-deflection-lo-");
    const fs::path golden = fs::path(TMM_TEST_DATA_DIR).parent_path() / "golden";
    std::vector<fs::path> docs;
    // Each golden US deflection document is copied to <kind>.rtf, so its PDF is <kind>.pdf.
    for (const char* kind : {"radial", "axial", "moment"}) {
        docs.push_back(scratch.path() / (std::string(kind) + ".rtf"));
        fs::copy_file(golden / ("deflection_" + std::string(kind) + "_us.rtf"), docs.back());
    }
    const fs::path out = scratch.path() / "pdf";
    ASSERT_EQ(office::ConvertToPdf(office, docs, out, scratch.path()), 0);
    // The titles are in the same order as the kinds in the loop below.
    const char* titles[] = {"RADIAL LOAD IN POUNDS", "AXIAL LOAD IN POUNDS", "MOMENT LOAD IN INCH-POUNDS"};
    int i = 0;
    for (const char* kind : {"radial", "axial", "moment"}) {
        // Labels every failure inside this iteration with the curve's kind.
        SCOPED_TRACE(kind);
        const std::string text = office::PdfText(pdftotext, out / (std::string(kind) + ".pdf"));
        for (const std::string& t : {std::string("K10013XP0"), std::string("FREE RACE ANALYSIS"), std::string(titles[i]),
                                    std::string("Notes:"), std::string("Velmar Engineering"),
                                    std::string("Tarnova-MM version 1.00")})
            EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
        // Keeps i in step with the kind, so titles[i] stays the title for that curve.
        ++i;
    }
}

}  // namespace
}  // namespace tmm::testing
