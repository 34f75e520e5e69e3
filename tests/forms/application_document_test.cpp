// The application form's document and data file: golden files (clock fixed) for a standard and a
// user-defined precision class, the data file's name, its lines, escaping, and failures that
// leave earlier files alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "application_samples.h"
#include "forms/application_document.h"
#include "runtime/clock.h"
#include "runtime/errors.h"
#include "runtime/text.h"
#include "support/files.h"
#include "support/golden.h"

namespace tmm::testing {
using namespace ::tmm::forms;
namespace {

namespace fs = std::filesystem;

class ApplicationDocument : public ::testing::Test {
protected:
    std::string ReadBack(const fs::path& p) { return ReadBytes(p); }

    ScratchFolder scratch{"tmm-appform-"};
    rt::FixedClock clock{rt::DateTime{2026, 12, 12, 13, 5, 9, 0}};
    State s{rt::InstallFolder(scratch.path()), &clock};
};

TEST_F(ApplicationDocument, AStandardClassWithVibrationAndOscillationMatchesTheGoldenFiles) {
    FillStandardClass(s);
    s.extras.footerText = " Velmar West";
    const fs::path doc = scratch.path() / "Application Form.rtf";
    SaveApplicationForm(s, doc);
    const std::string rtf = ReadBack(doc);
    const std::string vlm = ReadBack(scratch.path() / "Application Form.VLM");
    EXPECT_TRUE(MatchesGolden(rtf, GoldenPath("standard_class.rtf")));
    EXPECT_TRUE(MatchesGolden(vlm, GoldenPath("standard_class.VLM")));
    EXPECT_EQ(s.lastSavedFileName, doc.string());
    EXPECT_FALSE(fs::exists(scratch.path() / "Application Form.rtf.partial"));
}

TEST_F(ApplicationDocument, AnOwnClassWithoutVibrationOrOscillationMatchesTheGoldenFiles) {
    FillOwnClass(s);
    const fs::path doc = scratch.path() / "own class.RTF";
    SaveApplicationForm(s, doc);
    const std::string rtf = ReadBack(doc);
    const std::string vlm = ReadBack(scratch.path() / "own class.VLM");
    EXPECT_TRUE(MatchesGolden(rtf, GoldenPath("own_class.rtf")));
    EXPECT_TRUE(MatchesGolden(vlm, GoldenPath("own_class.VLM")));
}

TEST_F(ApplicationDocument, TheDocumentLeavesOutWhatWasNotAnsweredAndBalancesItsGroups) {
    FillOwnClass(s);
    s.appForm.appFormQuantity = "77 units";
    const auto body = ApplicationDocumentBody(s);
    std::string all;
    for (const auto& l : body) all += l + "\n";
    EXPECT_EQ(all.find("VIBRATION"), std::string::npos);
    EXPECT_EQ(all.find("OSCILLATION"), std::string::npos);
    EXPECT_EQ(all.find("Velmar Precision Class"), std::string::npos);
    EXPECT_NE(all.find("Permissible Axial Runout for Inner 0.007 mm\\tab Outer 0.008 mm}"), std::string::npos);
    EXPECT_EQ(all.find("77 units"), std::string::npos);  // the quantity is only in the data file
    int depth = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == '\\') {
            ++i;
            continue;
        }
        depth += all[i] == '{' ? 1 : all[i] == '}' ? -1 : 0;
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
}

TEST(ApplicationDocumentText, TypedTextIsEscapedForTheDocument) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"a\\b{c}", "a\\\\b\\{c\\}"},
        {"caf\xC3\xA9", "caf\\'e9"},                  // in code page 1252
        {"\xE2\x82\xAC 5", "\\'80 5"},                // the euro sign is too
        {"\xCE\xB1", "\\u945?"},                      // Greek alpha is not
        {"\xEF\xBF\xBD", "\\u-3?"},                   // above 32767: signed
        {"\xF0\x9F\x94\xA9", "\\u-10179?\\u-8919?"},  // outside the basic plane: a surrogate pair
        {"one\r\ntwo\nthree", "one\\line two\\line three"},
        {"a\tb", "a\\tab b"},
        {std::string("bell\x07"), "bell"},
        // The sign of a number or of its exponent is a hyphen that never breaks; a hyphen
        // between words or numbers stays one to break at.
        {"1E-07", "1E\\_07"},
        {"-40 to 2.5e-3", "\\_40 to 2.5e\\_3"},
        {"(-.5)", "(\\_.5)"},
        {"RT-5 Ti-6Al-4V 100-200 TYPE-E-5 5 - 3", "RT-5 Ti-6Al-4V 100-200 TYPE-E-5 5 - 3"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(DocumentText(in), out) << in;
}

// A number typed into the form stays whole on its line in the document: its signs never break
// there. The data file keeps the text as typed.
TEST_F(ApplicationDocument, ANumbersSignsNeverBreakItAcrossLines) {
    FillStandardClass(s);
    s.appForm.appFormStaticRadialLoad = "1E-07";
    s.appForm.appFormMinTemp = "-1.5E-07";
    SaveApplicationForm(s, scratch.path() / "signs.rtf");
    const std::string rtf = ReadBack(scratch.path() / "signs.rtf");
    EXPECT_NE(rtf.find("Static Radial Max: 1E\\_07 pounds\\tab"), std::string::npos);
    EXPECT_NE(rtf.find("Min Temp = \\_1.5E\\_07 deg. F\\tab"), std::string::npos);
    EXPECT_EQ(rtf.find("E-07"), std::string::npos);
    const std::string vlm = ReadBack(scratch.path() / "signs.VLM");
    EXPECT_NE(vlm.find("\r\n1E-07\r\n"), std::string::npos);
    EXPECT_NE(vlm.find("\r\n-1.5E-07\r\n"), std::string::npos);
}

TEST(ApplicationDataFileName, TheDocumentsNameWithVlmInItsFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"/save/Application Form.rtf", "/save/Application Form.VLM"},
        {"/save/Form.RTF", "/save/Form.VLM"},
        {"/save/Form.Rtf", "/save/Form.VLM"},
        {"/save/request", "/save/request.VLM"},
        {"/save/x.doc", "/save/x.doc.VLM"},
        {"/save/.rtf", "/save/.VLM"},
        {"/save/a.rtf.txt", "/save/a.rtf.txt.VLM"},
        {"/save/ab", "/save/ab.VLM"},  // short names never reach into the folder's name
        {"/save/rtf", "/save/rtf.VLM"},
    };
    for (const auto& [doc, vlm] : cases) EXPECT_EQ(ApplicationDataFileName(doc), fs::path(vlm)) << doc;
}

TEST_F(ApplicationDocument, DataFileHasSixtySixLinesAndALineBreakNeverShiftsThem) {
    FillOwnClass(s);
    s.loads.radialLoad = 250;
    s.loads.axialLoad = -12.5f;
    auto lines = ApplicationDataLines(s);
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(lines[0], "Tarnova-MM version 1.00");
    EXPECT_EQ(lines[1], "");  // no part number
    EXPECT_EQ(lines[2], "METRIC");
    EXPECT_EQ(lines[3], " 250");
    EXPECT_EQ(lines[4], "-12.5");
    EXPECT_EQ(lines[5], " 0");
    EXPECT_EQ(lines[6], "");  // no style
    EXPECT_EQ(lines[11], "Design Engineer");  // line 12: the job title after the address
    EXPECT_EQ(lines[16], "40");             // line 17: the quantity
    EXPECT_EQ(lines[25], "NO");             // line 26: vibration
    EXPECT_EQ(lines[65], "Line one Line two\tafter a tab");
}

// Lines 4 to 7 state the loads a run of the bearing the file names takes, and its style: a radial
// contact bearing (the part number's style, or the wizard's where no part number is current) is run
// with its radial load alone; the load case keeps what was entered for the other styles. A part
// number typed after a search is that bearing, whatever style the wizard was left at; a set with
// spacers, which a part number does not name, is stated only for a bearing chosen from the list of a
// search for it.
TEST_F(ApplicationDocument, TheDataFileStatesTheStyleAndTheLoadsOfItsBearing) {
    struct Case {
        const char* partNumber;
        const char* styleLetter;
        const char* styleText;
        const char* wizardFamily;
        const char* wizardTitle;
        const char* chosenFrom;  // the part number chosen from a search list, and that search's style
        const char* searchedFor;
        std::vector<std::string> styleAndLoads;  // lines 4 to 7
    };
    const Case cases[] = {
        // After a four-point search.
        {"K10013CP0", "C", "C= Radial Contact Ball Bearing", "X", "4-POINT CONTACT", "", "",
         {" 400", " 0", " 0", "RADIAL CONTACT"}},
        {"K10013CF0", "C", "C= Radial Contact Ball Bearing", "", "", "", "", {" 400", " 0", " 0", "RADIAL CONTACT"}},
        // The wizard's radial contact no longer counts.
        {"K18513XP0", "X", "X= 4-Point Contact Ball Radial Bearing", "C", "RADIAL CONTACT", "", "",
         {" 400", " 400", " 10", "4-POINT CONTACT"}},
        // A part number names no spacers: the search's set with spacers where the bearing was chosen
        // from its list.
        {"K12008FR0A", "F", "F= Face-to-Face Duplexed pair", "A", "BACK-TO-BACK SET WITH SPACERS", "", "",
         {" 400", " 400", " 10", "FACE-TO-FACE SET"}},
        {"K10013BP0A", "B", "B= Back-to-Back Duplexed pair", "A", "FACE-TO-FACE SET WITH SPACERS", "", "",
         {" 400", " 400", " 10", "BACK-TO-BACK SET"}},
        {"K02508BR0A", "B", "B= Back-to-Back Duplexed pair", "A", "BACK-TO-BACK SET WITH SPACERS", "K02508BR0A",
         "BACK-TO-BACK SET WITH SPACERS", {" 400", " 400", " 10", "BACK-TO-BACK SET WITH SPACERS"}},
        {"K02508BR0A", "B", "B= Back-to-Back Duplexed pair", "A", "4-POINT CONTACT", "K02508BR0A",
         "BACK-TO-BACK SET WITH SPACERS", {" 400", " 400", " 10", "BACK-TO-BACK SET WITH SPACERS"}},
        // The style chosen in the wizard alone, or a search that listed another bearing: the set as
        // its part number names it.
        {"K06508BR0A", "B", "B= Back-to-Back Duplexed pair", "A", "BACK-TO-BACK SET WITH SPACERS", "", "",
         {" 400", " 400", " 10", "BACK-TO-BACK SET"}},
        {"K06508BR0A", "B", "B= Back-to-Back Duplexed pair", "A", "BACK-TO-BACK SET WITH SPACERS", "K02508BR0A",
         "BACK-TO-BACK SET WITH SPACERS", {" 400", " 400", " 10", "BACK-TO-BACK SET"}},
        // A style the wizard does not offer, in the processor's words.
        {"K10013TP0A", "T", "T= Tandem Pair of Angular Contact Bearings", "C", "RADIAL CONTACT", "", "",
         {" 400", " 400", " 10", "T= Tandem Pair of Angular Contact Bearings"}},
        // No part number: the wizard's style.
        {"", "C", "", "C", "RADIAL CONTACT", "", "", {" 400", " 0", " 0", "RADIAL CONTACT"}},
        {"", "X", "", "X", "4-POINT CONTACT", "", "", {" 400", " 400", " 10", "4-POINT CONTACT"}},
        {"", "", "", "", "", "", "", {" 400", " 400", " 10", ""}},  // nothing chosen
    };
    FillOwnClass(s);
    s.loads.radialLoad = 400;
    s.loads.axialLoad = 400;
    s.loads.momentLoad = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.partNumber + std::string("/") + c.wizardTitle + "/" + c.chosenFrom);
        s.bearing.partNumber = c.partNumber;
        s.bearing.styleLetter = c.styleLetter;
        s.bearing.styleText = c.styleText;
        s.style.styleFamily = c.wizardFamily;
        s.style.styleTitle = c.wizardTitle;
        s.search.chosen = {c.chosenFrom, c.searchedFor};
        const auto lines = ApplicationDataLines(s);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 7), c.styleAndLoads);
        EXPECT_EQ(s.loads.axialLoad, 400);  // the load case as entered
    }
}

// Names code page 1252 cannot hold reach both files: the document as \uN escapes, the data file
// as UTF-8 after a byte-order mark. A data file whose values that code page holds stays as it was.
TEST_F(ApplicationDocument, NamesOutsideCodePage1252AreKeptInTheDocumentAndTheDataFile) {
    FillOwnClass(s);
    s.user.userName = "\u0141ukasz \u017B\u00F3\u0142\u0107 \u674E";
    const fs::path doc = scratch.path() / "Application Form.rtf";
    SaveApplicationForm(s, doc);
    EXPECT_NE(ReadBack(doc).find("\\u321?ukasz \\u379?\\'f3\\u322?\\u263? \\u26446?"), std::string::npos);
    const std::string vlm = ReadBack(scratch.path() / "Application Form.VLM");
    ASSERT_EQ(vlm.rfind("\xEF\xBB\xBF", 0), 0u) << "no byte-order mark";
    EXPECT_NE(vlm.find("\r\n\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87 \xE6\x9D\x8E\r\n"), std::string::npos);
    EXPECT_EQ(std::count(vlm.begin(), vlm.end(), '\n'), 66);

    s.user.userName = "M\u00FCller";
    s.appForm.appFormShaftMaterial = "Steel";
    SaveApplicationForm(s, doc);
    const std::string plain = ReadBack(scratch.path() / "Application Form.VLM");
    EXPECT_EQ(plain.rfind("Tarnova-MM version 1.00\r\n", 0), 0u);
    EXPECT_NE(plain.find("\r\nM\xFCller\r\n"), std::string::npos);
}

TEST_F(ApplicationDocument, AFailedSaveLeavesTheEarlierFilesAndSaysWhy) {
    FillStandardClass(s);
    const fs::path doc = scratch.path() / "kept.rtf";
    WriteBytes(doc, "earlier document");
    WriteBytes(scratch.path() / "kept.VLM", "earlier data");
    s.lastSavedFileName = "before";
    // A folder where the data file should go: the document is written, the data file cannot be
    // put in place, so neither is; the error names the data file.
    fs::create_directories(scratch.path() / "blocked.VLM" / "x");
    try {
        SaveApplicationForm(s, scratch.path() / "blocked.rtf");
        ADD_FAILURE() << "saved over a folder";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::err::PathFileAccess);
        EXPECT_NE(e.description().find((scratch.path() / "blocked.VLM").string()), std::string::npos)
            << e.description();
    }
    EXPECT_FALSE(fs::exists(scratch.path() / "blocked.rtf"));
    EXPECT_EQ(s.lastSavedFileName, "before");
    EXPECT_TRUE(FilesUnder(scratch.path(), ".partial").empty());
    // A folder that does not exist: nothing written, nothing changed.
    EXPECT_THROW(SaveApplicationForm(s, scratch.path() / "missing" / "kept.rtf"), rt::RuntimeError);
    EXPECT_EQ(s.lastSavedFileName, "before");
    EXPECT_EQ(ReadBytes(doc), "earlier document");
    EXPECT_EQ(ReadBytes(scratch.path() / "kept.VLM"), "earlier data");
    EXPECT_FALSE(s.files.IsOpen(1));
}

}  // namespace
}  // namespace tmm::testing
