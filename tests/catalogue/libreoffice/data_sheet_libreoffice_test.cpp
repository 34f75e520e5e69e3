// The data sheet of every style opens in LibreOffice as one page and its texts are found in the
// PDF. With TMM_SHEET_PNG_DIR set, the sheets are also rendered to PNG there for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "catalogue/data_sheet.h"
#include "catalogue/data_sheet_fixture.h"
#include "catalogue/part_number_processor.h"
#include "shared/maker_contact.h"
#include "support/libreoffice.h"

namespace tmm::testing {
using namespace ::tmm::catalogue;
namespace {

using tmm::testing::office::ConvertToPdf;
using tmm::testing::office::FindTool;
using tmm::testing::office::PdfText;
using tmm::testing::office::Quoted;

// Counts non-overlapping matches by resuming each search just past the previous match. pdftotext
// ends every page with a form feed, so counting "\f" counts pages.
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// Records each message box title and answers OK, so a catalogue run never waits for input and any
// message fails the assertion below.
struct QuietUi : ProcessorUi {
    std::vector<std::string> titles;
    int MsgBox(const std::string&, int, const std::string& title) override {
        titles.push_back(title);
        return msgbox::Ok;
    }
    void ShowPartNumberEntry() override {}
    void SetMainMenuPartNumber(const std::string&) override {}
};

// A sheet to convert and the texts to find in it.
struct Sheet {
    std::string name;
    std::vector<std::string> texts;
};

// Texts every sheet must contain. The speed heading depends on whether the bearing is full
// complement, and the dimension note depends on metric or US units.
std::vector<std::string> ExpectedTexts(const std::string& partNumber, bool metric, bool fullComplement) {
    std::vector<std::string> expected = {
        partNumber,
        "TECHNICAL DATA SHEET",
        "Part Number Detail",
        "Static and Dynamic Ratings",
        "Recommended Fits",
        "Dynamic rating is based on 1,000,000 revolutions L10 life.",
        "For More Information, call Velmar at " + std::string(kMakerTelephone),
        "Tarnova-MM version 1.00",
        "Axial Runout",
        "4 Exterior Corners"};
    expected.push_back(fullComplement ? "Speed Data" : "Maximum Limiting Speed vs. Load Level");
    expected.push_back(metric ? "All Dimensions in mm." : "All Dimensions in Inches");
    // Only metric sheets carry the "(METRIC)" marker.
    if (metric) expected.push_back("(METRIC)");
    return expected;
}

TEST(DataSheetInLibreOffice, EveryStyleOpensAsOnePageWithItsTexts) {
    const std::string office = FindTool({"soffice", "libreoffice"});
    const std::string pdftotext = FindTool({"pdftotext"});
    // Skips rather than fails on machines without the converters.
    if (office.empty() || pdftotext.empty()) GTEST_SKIP() << "LibreOffice or pdftotext is not installed";

    SheetScratchFolder dir;
    const fs::path out = dir.path() / "sheets";
    fs::create_directories(out);
    // A fixed clock makes any time the sheet prints the same on every run.
    rt::FixedClock clock{{2026, 12, 12, 13, 5, 9, 0}};
    std::vector<Sheet> sheets;
    // Each golden case gets its own install folder, so one case's DATA.RTF cannot be read for
    // another. The file is copied out under the case name before that folder goes away.
    for (const SheetCase& c : kGoldenCases) {
        SheetScratchFolder install;
        WriteTestOverlays(install.path(), true);
        State s{rt::InstallFolder(install.path()), &clock};
        const std::string ballLine = FillBearing(s, c);
        WriteDataSheet(s, s.bearing.partNumber, ballLine);
        fs::copy_file(install.path() / "DATA.RTF", out / (c.name + ".rtf"));
        // A separator of "F" selects the full-complement speed heading.
        sheets.push_back({c.name, ExpectedTexts(PartNumberOf(c), c.metric, c.separator == "F")});
    }
    // Bearings of the shipped catalogue through the processor, one of each style.
    if (fs::is_directory(fs::path(TMM_CONTENT_DIR) / "Data Tables")) {
        SheetScratchFolder install;
        // The shipped content is copied into scratch, so the processor writes DATA.RTF into a
        // throwaway folder.
        fs::copy(TMM_CONTENT_DIR, install.path(), fs::copy_options::recursive);
        struct Row {
            std::string typed, zOption;
            bool metric;
        };
        for (const Row& r : std::vector<Row>{{"K10013CP0", "", true},
                                             {"N07508BR1M", "", false},
                                             {"S06008XP6C", "", true},
                                             {"S05013AF0", "", true},
                                             {"K12020FZ2Z", "P", false},
                                             {"K08013TW4", "", true},
                                             {"N09008US0", "", false}}) {
            State s{rt::InstallFolder(install.path()), &clock};
            ApplyUnitSystem(s.units, r.metric ? "METRIC" : "US");
            s.units.unitSystem = r.metric ? "METRIC" : "US";
            s.bearing.partNumber = r.typed;
            s.bearing.zSeparatorOption = r.zOption;
            QuietUi ui;
            ProcessPartNumber(s, ui, s.bearing.partNumber);
            // titles.front() is only evaluated in the failure message, when titles is not empty.
            ASSERT_TRUE(ui.titles.empty()) << r.typed << ": " << ui.titles.front();
            const std::string name = "catalogue_" + r.typed + (r.metric ? "_metric" : "_us");
            fs::copy_file(install.path() / "DATA.RTF", out / (name + ".rtf"));
            // typed[7] is the separator character. In "S05013AF0" it is F, so that sheet expects
            // "Speed Data"; the other rows expect the limiting-speed heading.
            sheets.push_back({name, ExpectedTexts(r.typed, r.metric, r.typed[7] == 'F')});
        }
    }

    // One conversion for all: LibreOffice takes a few seconds to start.
    std::vector<fs::path> documents;
    for (const auto& sheet : sheets) documents.push_back(out / (sheet.name + ".rtf"));
    // One call converts every sheet, and a non-zero exit stops the test before any PDF is read.
    ASSERT_EQ(ConvertToPdf(office, documents, out, dir.path()), 0);

    const char* pngDir = std::getenv("TMM_SHEET_PNG_DIR");
    const std::string pdftoppm = FindTool({"pdftoppm"});
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        const fs::path pdf = out / (sheet.name + ".pdf");
        // Each PDF is named after its .rtf, in the same output folder.
        ASSERT_TRUE(fs::exists(pdf));
        const std::string text = PdfText(pdftotext, pdf);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(Count(text, "\f"), 1u) << "one page";
        for (const auto& e : sheet.texts)
            EXPECT_NE(text.find(e), std::string::npos) << e << "\n--- PDF text ---\n" << text;

        // PNGs are written only when TMM_SHEET_PNG_DIR is set and pdftoppm is found. A failed
        // render is an EXPECT, so the text checks still run.
        if (pngDir && !pdftoppm.empty()) {
            const std::string cmd = Quoted(pdftoppm) + " -png -r 100 -singlefile " + Quoted(pdf) + " " +
                                    Quoted(fs::path(pngDir) / sheet.name);
            EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        }
    }
}

}  // namespace
}  // namespace tmm::testing
