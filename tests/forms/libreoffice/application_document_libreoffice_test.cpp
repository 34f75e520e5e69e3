// The saved application documents opened by LibreOffice: both read as the request with every
// typed text as the user typed it, escaped characters included.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "../application_samples.h"
#include "forms/application_document.h"
#include "runtime/clock.h"
#include "support/files.h"
#include "support/libreoffice.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;
using office::ConvertToPdf;
using office::FindTool;
using office::PdfText;

TEST(ApplicationDocumentLibreOffice, BothSamplesOpenWithTheirTextsIntact) {
    const std::string soffice = FindTool({"soffice", "libreoffice"});
    const std::string pdftotext = FindTool({"pdftotext"});
    if (soffice.empty() || pdftotext.empty()) GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    ScratchFolder scratch("tmm-appform-lo-");
    rt::FixedClock clock{rt::DateTime{2026, 12, 12, 13, 5, 9, 0}};
    State standard(rt::InstallFolder(scratch.path()), &clock);
    FillStandardClass(standard);
    State own(rt::InstallFolder(scratch.path()), &clock);
    FillOwnClass(own);
    const fs::path a = scratch.path() / "standard.rtf";
    const fs::path b = scratch.path() / "own.rtf";
    forms::SaveApplicationForm(standard, a);
    forms::SaveApplicationForm(own, b);
    ASSERT_EQ(ConvertToPdf(soffice, {a, b}, scratch.path() / "pdf", scratch.path()), 0);

    const std::string first = PdfText(pdftotext, scratch.path() / "pdf" / "standard.pdf");
    const std::string second = PdfText(pdftotext, scratch.path() / "pdf" / "own.pdf");
    for (const std::string* text : {&first, &second}) {
        EXPECT_NE(text->find("REQUEST FOR BEARING PROPOSAL DATA FORM"), std::string::npos);
        EXPECT_NE(text->find("Attention: Velmar Sales"), std::string::npos);
        EXPECT_NE(text->find("Orrin Robotics"), std::string::npos);
        EXPECT_NE(text->find("Tarnova-MM version 1.00"), std::string::npos);
        EXPECT_NE(text->find("Saved 12/12/2026 1:05:09 PM"), std::string::npos);
    }
    EXPECT_NE(first.find("Please quote by March."), std::string::npos);
    EXPECT_NE(first.find("VIBRATION OR SHOCK IS PRESENT FOR 2 g at 30 Hz"), std::string::npos);
    EXPECT_NE(first.find("Velmar Precision Class 3"), std::string::npos);
    EXPECT_NE(second.find("Skyline {phase \\2}"), std::string::npos);
    EXPECT_NE(second.find("Ti-6Al-4V \xCE\xB1\xE2\x80\x93\xCE\xB2"), std::string::npos);
    EXPECT_NE(second.find("Line one"), std::string::npos);
    EXPECT_NE(second.find("Line two"), std::string::npos);
    EXPECT_NE(second.find("Permissible Looseness in Radial Direction 0.010 mm"), std::string::npos);
}

}  // namespace
}  // namespace tmm::testing
