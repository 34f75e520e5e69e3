// The saved application documents opened by LibreOffice: both read as the request with every
// typed text as the user typed it, escaped characters included.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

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

// However long the Application value, "Project = RT-5" stays together on its line: the line
// breaks before "Project" or inside the value, never between a label, its "=" and its value.
TEST(ApplicationDocumentLibreOffice, ALongApplicationValueKeepsTheProjectWithItsLabel) {
    const std::string soffice = FindTool({"soffice", "libreoffice"});
    const std::string pdftotext = FindTool({"pdftotext"});
    if (soffice.empty() || pdftotext.empty()) GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    ScratchFolder scratch("tmm-appform-lo-long-");
    rt::FixedClock clock{rt::DateTime{2026, 12, 12, 13, 5, 9, 0}};
    std::vector<fs::path> documents;
    // Values a few characters apart, so that one line end falls inside "Project = RT-5" for some.
    for (int extra = 0; extra < 64; extra += 4) {
        State s(rt::InstallFolder(scratch.path()), &clock);
        FillStandardClass(s);
        s.appForm.appFormApplication = "Radar pedestal azimuth drive " + std::string(static_cast<std::size_t>(extra), 'y');
        s.appForm.appFormProjectName = "RT-5";
        s.appForm.appFormProjectType = "PROTOTYPE " + std::string(static_cast<std::size_t>(extra + 40), 'z');
        documents.push_back(scratch.path() / ("long" + std::to_string(extra) + ".rtf"));
        forms::SaveApplicationForm(s, documents.back());
    }
    ASSERT_EQ(ConvertToPdf(soffice, documents, scratch.path() / "pdf", scratch.path()), 0);
    for (const fs::path& document : documents) {
        SCOPED_TRACE(document.filename().string());
        const std::string text =
            PdfText(pdftotext, scratch.path() / "pdf" / document.filename().replace_extension(".pdf"));
        const std::size_t value = text.find("RT-5");
        ASSERT_NE(value, std::string::npos);
        const std::size_t label = text.rfind("Project", value);
        ASSERT_NE(label, std::string::npos);
        EXPECT_EQ(text.substr(label, value - label).find('\n'), std::string::npos) << text.substr(label, 40);
        const std::size_t usage = text.find("O.E.M.");
        ASSERT_NE(usage, std::string::npos);
        const std::size_t usageLabel = text.rfind("Usage", usage);
        ASSERT_NE(usageLabel, std::string::npos);
        EXPECT_EQ(text.substr(usageLabel, usage - usageLabel).find('\n'), std::string::npos);
    }
}

// A number typed into the form stays whole wherever its line ends: never "1E-" at the end of one
// line and "07" at the start of the next, nor a minus sign left behind its digits.
TEST(ApplicationDocumentLibreOffice, ANumberIsNeverBrokenAcrossLines) {
    const std::string soffice = FindTool({"soffice", "libreoffice"});
    const std::string pdftotext = FindTool({"pdftotext"});
    if (soffice.empty() || pdftotext.empty()) GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    ScratchFolder scratch("tmm-appform-lo-number-");
    rt::FixedClock clock{rt::DateTime{2026, 12, 12, 13, 5, 9, 0}};
    std::vector<fs::path> documents;
    // Words before the number a character apart, so that a line end falls on each of its signs.
    for (int extra = 48; extra < 80; ++extra) {
        State s(rt::InstallFolder(scratch.path()), &clock);
        FillStandardClass(s);
        std::string words;
        for (int i = 0; i < extra / 3; ++i) words += "ww ";
        s.appForm.appFormStaticRadialLoad = words + std::string(static_cast<std::size_t>(extra % 3), 'w') + " -1.5E-07";
        documents.push_back(scratch.path() / ("number" + std::to_string(extra) + ".rtf"));
        forms::SaveApplicationForm(s, documents.back());
    }
    ASSERT_EQ(ConvertToPdf(soffice, documents, scratch.path() / "pdf", scratch.path()), 0);
    for (const fs::path& document : documents) {
        SCOPED_TRACE(document.filename().string());
        const std::string text =
            PdfText(pdftotext, scratch.path() / "pdf" / document.filename().replace_extension(".pdf"));
        EXPECT_NE(text.find("-1.5E-07"), std::string::npos) << text.substr(0, 1200);
    }
}

}  // namespace
}  // namespace tmm::testing
