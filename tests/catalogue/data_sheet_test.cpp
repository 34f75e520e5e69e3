/*
 * Tests WriteDataSheet by filling a State with FillBearing, writing the sheet into a scratch
 * installation folder and reading back the drawing-command log CONDENSED.DAT and DATA.RTF. The
 * golden cases compare both files whole. The other tests search the log for quoted strings or for
 * 14-column argument lines, call RoundUpAxisMaximum and the overlay-name functions directly, and
 * check that failures throw rt::RuntimeError with every file closed and no sheet left behind. The
 * last group runs ProcessPartNumber on a copy of the shipped catalogue through a SilentUi that
 * records message boxes, and skips when that catalogue is absent.
 */
#include "catalogue/data_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/data_sheet_fixture.h"
#include "catalogue/part_number_processor.h"
#include "runtime/errors.h"
#include "runtime/text.h"
#include "shared/maker_contact.h"
#include "support/golden.h"

namespace tmm::testing {
using namespace ::tmm::catalogue;
namespace {


// A fixed clock keeps the saved time in the RTF footer constant, which is what lets the golden
// files and EndsWithFooterAndAlldone compare exact text.
const rt::DateTime kNoon{2026, 12, 12, 13, 5, 9, 0};

class DataSheet : public ::testing::Test {
protected:
    // Writes the small drawings only, so the golden files do not depend on the shipped art.
    void SetUp() override { WriteTestOverlays(dir.path()); }

    // Writes the sheet of the case and returns the drawing-command log.
    std::string Write(const SheetCase& c) {
        std::string ballLine = FillBearing(s, c);
        WriteDataSheet(s, s.bearing.partNumber, ballLine);
        return Log();
    }
    // Reads the file from disk each time, so it shows only the most recent sheet written into the
    // folder.
    std::string Log() const { return ReadBytes(dir.path() / "CONDENSED.DAT"); }
    // The files in the installation folder besides the overlay drawings, in name order.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename() != "overlays") names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Rtf() const { return ReadBytes(dir.path() / "DATA.RTF"); }
    // The files are in code page 1252; the needles are written in UTF-8.
    static bool Has(const std::string& haystack, const std::string& needle) {
        // Converts the needle rather than the file, so a UTF-8 "Ø" in a test matches the single
        // byte written to the file.
        return haystack.find(rt::Utf8ToCp1252(needle)) != std::string::npos;
    }
    // Values as the log's argument line lays them out, one 14-column zone each.
    static std::string Zones(const std::vector<std::string>& values) {
        std::string line;
        // Pads each value to the next multiple of 14 characters: " 6.5" gets 10 spaces, while a
        // value of exactly 14 characters gets a full 14 more.
        for (const auto& v : values) line += v + std::string(14 - v.size() % 14, ' ');
        return line;
    }
    // Returns 0 when the sheet is written; exceptions other than rt::RuntimeError are not caught
    // and fail the test.
    int ErrorOf(const SheetCase& c) {
        try {
            Write(c);
        } catch (const rt::RuntimeError& e) {
            return e.number();
        }
        return 0;
    }

    // Declaration order matters: dir and clock are built before s, which takes the folder path and
    // the clock's address.
    SheetScratchFolder dir;
    rt::FixedClock clock{kNoon};
    State s{rt::InstallFolder(dir.path()), &clock};
};

// ---- Golden files ---------------------------------------------------------------------------

class DataSheetGolden : public DataSheet, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(DataSheetGolden, MatchesStoredFiles) {
    const SheetCase& c = GetParam();
    Write(c);
    // Both files are compared, so a change to either the RTF text or the drawing commands shows up
    // in the golden files.
    EXPECT_TRUE(MatchesGolden(Rtf(), GoldenPath("data_sheet/" + c.name + ".rtf")));
    EXPECT_TRUE(MatchesGolden(Log(), GoldenPath("data_sheet/" + c.name + ".dat")));
}

// The case name becomes the test name, so it must contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryStyle, DataSheetGolden, ::testing::ValuesIn(kGoldenCases),
                         [](const auto& info) { return info.param.name; });

// ---- Upper half ------------------------------------------------------------------------------

TEST_F(DataSheet, RatingsFollowTheConversionRuleNotTheRoundedExample) {
    SheetCase c = kGoldenCases[0];
    FillBearing(s, c);
    // 7410 / 0.2248089 = 32961.46: the rule gives 32,961 (an older example printed 32,962).
    s.bearing.staticRadialRatingLbf = 7410;
    // A zero moment rating must still print, as " 0 N-m.".
    s.bearing.dynMomentRatingInLbf = 0;
    WriteDataSheet(s, s.bearing.partNumber, "x");
    EXPECT_TRUE(Has(Log(), "\" 32,961 N.\""));
    EXPECT_TRUE(Has(Log(), "\" 0 N-m.\""));

    c.metric = false;
    FillBearing(s, c);
    s.bearing.staticRadialRatingLbf = 7410;
    WriteDataSheet(s, s.bearing.partNumber, "x");
    // In US units the stored value is printed unchanged, with a thousands separator.
    EXPECT_TRUE(Has(Log(), "\" 7,410 lbs.\""));
}

TEST_F(DataSheet, MetricScaleMassAndUnitMark) {
    SheetCase c = kGoldenCases[0];
    FillBearing(s, c);
    // The mass is set to 0.12 kg, expressed in pounds, so the metric sheet should print ".120
    // kg.".
    s.bearing.weightLb = 0.12f * 2.204622f;
    s.bearing.drawingScale = 6.35f / 2;  // a pair of 8 mm sections
    WriteDataSheet(s, s.bearing.partNumber, "x");
    const std::string log = Log();
    EXPECT_TRUE(Has(log, "\"(METRIC)\""));
    EXPECT_TRUE(Has(log, "\"Drawing Scale 3.17:1, All Dimensions in mm.\""));
    EXPECT_TRUE(Has(log, "\"Approximate Mass = .120 kg.\""));

    c.metric = false;
    FillBearing(s, c);
    WriteDataSheet(s, s.bearing.partNumber, "x");
    // The same State is rewritten in US units, which shows that the metric mark does not carry
    // over from the earlier sheet.
    EXPECT_FALSE(Has(Log(), "(METRIC)"));
    EXPECT_TRUE(Has(Log(), ":1, All Dimensions in Inches\""));
    EXPECT_TRUE(Has(Log(), "\"Approximate Weight = "));
}

TEST_F(DataSheet, FitsHeadingAndNoteFollowTheFitupLetter) {
    struct Row {
        // For each row, heading must appear quoted, expected must appear anywhere and absent must
        // not appear, so the no-fit-up mounting advice and the fit-up notes exclude each other.
        std::string style, fitup, heading, expected, absent;
    };
    const std::vector<Row> rows = {
        {"C", " ", "Standard Recommended Fits", "\"If Rotating Shaft\"", "Note:"},
        {"T", " ", "Standard Recommended Fits", "\"If Used Face-to-Face\"", "Note:"},
        {"X", "C", "'C - Clearance' Recommended Fits", "  Note: Both the shaft and housing fits are",
         "If Rotating"},
        {"X", "J", "'J - Clearance' Recommended Fits", "  Note: Both the shaft and housing fits are",
         "If Rotating"},
        {"B", "K", "'K - Preload' Recommended Fits", "  Note: Both the shaft and housing fits are",
         "If Rotating"},
        {"F", "Z", "'Z - Special Fitup' - Recommended Fits", "  Note: Precise fits cannot be determined",
         "If Used"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.style + r.fitup);
        SheetCase c{"x", "K", 100, 13, r.style, "P", "0", r.fitup, false};
        const std::string log = Write(c);
        EXPECT_TRUE(Has(log, "\"" + r.heading + "\""));
        EXPECT_TRUE(Has(log, r.expected));
        EXPECT_FALSE(Has(log, r.absent));
    }
}

TEST_F(DataSheet, PartNumberDetailPanel) {
    // Style X with clearance letter C: code in blue, then "= low - high kind".
    std::string log = Write({"x", "S", 60, 8, "X", "W", "0", "C", false});
    // The S material adds the ball-material line, which the K sheet below must not contain.
    EXPECT_TRUE(Has(log, "\"< 440C Balls >\""));
    EXPECT_TRUE(Has(log, "\"= .0006 - .0012 Clearance\""));
    EXPECT_TRUE(Has(log, "\"= Formed Wire Separator, limited availability!\""));
    EXPECT_TRUE(Has(log, "\" 0\""));  // bore digit 1 after its blank
    EXPECT_TRUE(Has(log, "\" 6\""));

    log = Write({"x", "K", 100, 13, "C", "P", "0", " ", false});
    EXPECT_FALSE(Has(log, "440C Balls"));
    EXPECT_TRUE(Has(log, "\"Standard .0010-.0020 Clearance\""));
    EXPECT_TRUE(Has(log, "\"= Snap-In Nylon Separator\""));

    log = Write({"x", "K", 100, 13, "F", "P", "0", "Z", false});
    EXPECT_TRUE(Has(log, "\"= Special Internal Fitup\""));

    // No fit-up row at all for the single angular-contact styles.
    log = Write({"x", "K", 100, 13, "U", "P", "0", " ", false});
    EXPECT_FALSE(Has(log, "Standard .0010-.0020 Clearance"));
}

// ---- Speed block -----------------------------------------------------------------------------

TEST(RoundUpAxisMaximum, TakesTheFirstCeilingAtOrAboveTheSpeed) {
    // Each pair is a speed and the ceiling it must become; at or below 100 the result is 100, and
    // above 40000 it is capped at 50000, even for 1.0e6.
    const std::vector<std::pair<float, float>> rows = {
        {-5, 100},    {0, 100},      {100, 100},      {100.5f, 200},  {650, 800},      {700, 800},
        {801, 1000},  {1000, 1000},  {1000.1f, 1500}, {3000, 3000},   {3000.5f, 4000}, {7000, 7500},
        {7500, 7500}, {9000, 10000}, {40000, 40000},  {40001, 50000}, {1.0e6f, 50000}};
    for (auto [speed, ceiling] : rows) {
        float value = speed;
        // Changes the value in place rather than returning it.
        RoundUpAxisMaximum(value);
        EXPECT_EQ(value, ceiling) << speed;
    }
}

TEST_F(DataSheet, ChartCurvesFollowSeparatorAndPrecision) {
    struct Row {
        std::string separator, precision;
        int curves;
        std::string legendBottom;  // 2.98 - h
    };
    // The S and ZP separators draw one curve whatever the precision, P at precision 6 draws three,
    // and the other rows draw two.
    const std::vector<Row> rows = {{"S", "6", 1, " 2.78"},
                                   {"ZP", "0", 1, " 2.78"},
                                   {"P", "6", 3, " 2.5"},
                                   {"P", "0", 2, " 2.64"},
                                   {"R", "4", 2, " 2.64"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.separator + r.precision);
        const std::string log = Write({"x", "K", 100, 13, "C", r.separator, r.precision, " ", false});
        EXPECT_EQ(Has(log, "\"Grease Lubricated\""), true);
        EXPECT_EQ(Has(log, "\"Oil Lubricated\""), r.curves >= 2);
        EXPECT_EQ(Has(log, "\"Oil Mist Lubricated\""), r.curves == 3);
        // The legend box's coordinates are the argument line that directly follows the RTFTEXTWBOX
        // command and its CRLF.
        EXPECT_TRUE(Has(log, "RTFTEXTWBOX\r\n" + Zones({" 6.5", " 2.98", " 7.75", r.legendBottom})));
    }
}

TEST_F(DataSheet, FullComplementHasANoteInsteadOfTheChart) {
    // Fit-up Z is chosen because it would otherwise bring the preload note, as in
    // PreloadNoteOnlyForSpecialFitup.
    const std::string log = Write({"x", "K", 100, 13, "C", "F", "0", "Z", false});
    EXPECT_TRUE(Has(log, "\"Speed Data\""));
    EXPECT_TRUE(Has(log, "\"Velmar Engineering.\""));
    EXPECT_FALSE(Has(log, "Maximum Limiting Speed"));
    EXPECT_FALSE(Has(log, "preload"));  // no preload note, whatever the fit-up letter
}

TEST_F(DataSheet, ZeroSpeedGivesAHundredRpmAxis) {
    SheetCase c{"x", "K", 100, 13, "C", "P", "0", " ", false};
    FillBearing(s, c);
    // With both speeds at zero, RoundUpAxisMaximum(0) gives 100, so the axis is labelled 0 to 100
    // in steps of 20.
    s.bearing.limitSpeedGreaseRpm = 0;
    s.bearing.limitSpeedOilRpm = 0;
    WriteDataSheet(s, s.bearing.partNumber, "x");
    const std::string log = Log();
    for (const char* label : {"\" 0\"", "\" 20\"", "\" 40\"", "\" 60\"", "\" 80\"", "\" 100\""})
        EXPECT_TRUE(Has(log, label)) << label;
    // The speed itself is printed as a number: blank, digits, blank.
    EXPECT_TRUE(Has(log, "\" 0 \""));
}

TEST_F(DataSheet, CurveAboveTheAxisMaximumIsNotClipped) {
    SheetCase c{"x", "K", 100, 13, "C", "P", "0", " ", false};
    FillBearing(s, c);
    s.bearing.limitSpeedGreaseRpm = 5000;  // above the oil speed, which sets the axis
    s.bearing.limitSpeedOilRpm = 3000;
    WriteDataSheet(s, s.bearing.partNumber, "x");
    // 1.43 + 1.65 x 5000 / 3000 = 4.18, well above the frame's top at 3.08.
    EXPECT_TRUE(Has(Log(), "RTFLINE\r\n" + Zones({" 4.45", " 4.18", " 4.79", " 4.18"})));
    EXPECT_TRUE(Has(Log(), "\" 3000\""));  // the top axis label
}

TEST_F(DataSheet, PreloadNoteOnlyForSpecialFitup) {
    EXPECT_TRUE(
        Has(Write({"x", "K", 100, 13, "X", "P", "0", "Z", false}), "\" Speeds shown are for '0' preload \""));
    EXPECT_FALSE(Has(Write({"x", "K", 100, 13, "X", "P", "0", "M", false}), "Speeds shown"));
}

// ---- Drawing and dimensions ------------------------------------------------------------------

TEST(OverlayNames, PrefixBySeparatorFamily) {
    // Styles C and X share the XC family, and U uses the A drawings.
    EXPECT_EQ(SeparatorOverlayName("X", "SNAP"), "XCSNAP.sep");
    EXPECT_EQ(SeparatorOverlayName("C", "SNAP"), "XCSNAP.sep");
    EXPECT_EQ(SeparatorOverlayName("U", "SNAP"), "ASNAP.sep");
    for (const char* style : {"A", "B", "F", "T"})
        EXPECT_EQ(SeparatorOverlayName(style, "RING"), std::string(style) + "RING.sep");
    EXPECT_EQ(CrossSectionOverlayName("U"), "U.ovl");
}

TEST_F(DataSheet, StoresTheSeparatorOverlayName) {
    Write({"x", "K", 100, 13, "U", "P", "0", " ", false});
    // WriteDataSheet writes the full overlay file name back into the field that FillBearing set to
    // the stem "SNAP".
    EXPECT_EQ(s.bearing.separatorDrawingStem, "ASNAP.sep");
}

TEST_F(DataSheet, TwoInchBoreAndTolerancePatterns) {
    SheetCase c{"x", "K", 100, 13, "C", "P", "0", " ", false};
    FillBearing(s, c);
    // Setting round values after the fill fixes the formats: US shows four decimals for the bore
    // and three for the reference, and the tolerances keep five or three decimals.
    s.bearing.boreIn = 2;
    s.bearing.refDiameter1In = 2;
    WriteDataSheet(s, s.bearing.partNumber, "x");
    std::string log = Log();
    EXPECT_TRUE(Has(log, "\"Ø 2.0000\""));
    EXPECT_TRUE(Has(log, "\"Ø 2.000 Ref.\""));
    EXPECT_TRUE(Has(log, "\"+.00000\""));
    EXPECT_TRUE(Has(log, "\"+.000\""));
    EXPECT_TRUE(Has(log, "\"-.00040\""));

    c.metric = true;
    FillBearing(s, c);
    s.bearing.boreIn = 2;
    s.bearing.refDiameter1In = 2;
    WriteDataSheet(s, s.bearing.partNumber, "x");
    log = Log();
    // The metric sheet converts the same 2 inches to 50.800 mm.
    EXPECT_TRUE(Has(log, "\"Ø 50.800\""));
    EXPECT_TRUE(Has(log, "\"Ø 50.800 Ref.\""));
    EXPECT_TRUE(Has(log, "\"+0.0000\""));
    EXPECT_TRUE(Has(log, "\"+0.00\""));
}

TEST_F(DataSheet, EndsWithFooterAndAlldone) {
    Write(kGoldenCases[0]);
    const std::string log = Log();
    // The nine characters are "ALLDONE" followed by CR LF.
    EXPECT_EQ(log.substr(log.size() - 9), "ALLDONE\r\n");
    const std::string rtf = Rtf();
    EXPECT_TRUE(Has(rtf, "Saved  12/12/2026 1:05:09 PM\\par }}"));
    // The RTF closes its last group with an empty paragraph followed by CR LF, 11 characters in
    // all.
    EXPECT_EQ(rtf.substr(rtf.size() - 11), "}{\\par }}\r\n");
    EXPECT_TRUE(Has(log, "\"For More Information, call Velmar at " + std::string(kMakerTelephone) + "\""));
    // Every file the writer opened must be closed once the sheet is done.
    EXPECT_EQ(s.files.OpenCount(), 0);
    EXPECT_EQ(Leftovers(), (std::vector<std::string>{"CONDENSED.DAT", "DATA.RTF"}));
}

// ---- Failures --------------------------------------------------------------------------------

TEST_F(DataSheet, MissingOverlayClosesFilesAndLeavesNoSheet) {
    // A complete sheet is written first, so the check below also shows that the failed run removes
    // the earlier sheet's files.
    Write(kGoldenCases[0]);  // a complete sheet of an earlier bearing
    // C.ovl is the cross-section drawing of style C, which kGoldenCases[0] needs.
    fs::remove(dir.path() / "overlays" / "C.ovl");
    EXPECT_EQ(ErrorOf(kGoldenCases[0]), rt::err::FileNotFound);
    EXPECT_EQ(s.files.OpenCount(), 0);
    EXPECT_TRUE(Leftovers().empty());  // neither the sheet nor a scratch file
    // The next run opens the files again without "file already open".
    WriteTestOverlays(dir.path());
    // A second run with the drawing back succeeds, so the failed run released every file handle.
    EXPECT_EQ(ErrorOf(kGoldenCases[0]), 0);
    EXPECT_TRUE(Has(Log(), "ALLDONE"));
}

TEST_F(DataSheet, EmptyDescriptionIsAnErrorAndLeavesNoSheet) {
    SheetCase c = kGoldenCases[0];
    FillBearing(s, c);
    s.bearing.crossSectionText = "0";  // shorter than the two characters the panel drops
    int number = 0;
    try {
        WriteDataSheet(s, s.bearing.partNumber, "x");
    } catch (const rt::RuntimeError& e) {
        number = e.number();
    }
    // The error is thrown before the log is created, so no CONDENSED.DAT exists afterwards.
    EXPECT_EQ(number, rt::err::InvalidCall);
    EXPECT_EQ(s.files.OpenCount(), 0);
    EXPECT_FALSE(fs::exists(dir.path() / "CONDENSED.DAT"));
}

TEST_F(DataSheet, UnwritableFolderIsReported) {
    // An installation folder where no file can be created (a file stands in its place).
    WriteBytes(dir.path() / "blocked", "");
    // A State rooted at a path that is a file, not a folder; any nonzero error number is accepted.
    State blocked{rt::InstallFolder(dir.path() / "blocked"), &clock};
    SheetCase c = kGoldenCases[0];
    const std::string ballLine = FillBearing(blocked, c);
    int number = 0;
    try {
        WriteDataSheet(blocked, blocked.bearing.partNumber, ballLine);
    } catch (const rt::RuntimeError& e) {
        number = e.number();
    }
    EXPECT_NE(number, 0);
    EXPECT_EQ(blocked.files.OpenCount(), 0);
}

// ---- Through the processor, on the shipped catalogue -----------------------------------------

struct SilentUi : ProcessorUi {
    std::vector<std::string> titles, prompts;
    int entryScreenShown = 0;
    // Records the title and prompt and answers Ok, so the processor goes on as if the user had
    // dismissed the box.
    int MsgBox(const std::string& prompt, int, const std::string& title) override {
        titles.push_back(title);
        prompts.push_back(prompt);
        return msgbox::Ok;
    }
    void ShowPartNumberEntry() override { ++entryScreenShown; }
    void SetMainMenuPartNumber(const std::string&) override {}
};

class DataSheetFromCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_directory(fs::path(TMM_CONTENT_DIR) / "Data Tables"))
            GTEST_SKIP() << "no shipped catalogue";
        // Copies the whole content tree so that tests can remove or replace overlays without
        // touching the shipped files.
        fs::copy(TMM_CONTENT_DIR, dir.path(), fs::copy_options::recursive);
    }
    void Process(const std::string& typed, bool metric, const std::string& zOption = "") {
        ApplyUnitSystem(s.units, metric ? "METRIC" : "US");
        s.units.unitSystem = metric ? "METRIC" : "US";
        s.bearing.partNumber = typed;
        s.bearing.zSeparatorOption = zOption;
        // Resetting the UI means titles, prompts and the entry-screen count describe only this
        // call.
        ui = SilentUi{};
        ProcessPartNumber(s, ui, s.bearing.partNumber);
    }
    SheetScratchFolder dir;
    rt::FixedClock clock{kNoon};
    State s{rt::InstallFolder(dir.path()), &clock};
    SilentUi ui;
};

TEST_F(DataSheetFromCatalogue, EveryStyleProcessesToACompleteSheet) {
    struct Row {
        std::string typed, zOption;
        bool metric;
    };
    const std::vector<Row> rows = {{"K10013CP0", "", true},    {"N07508BR1M", "", false},
                                   {"S06008XP6C", "", true},   {"S05013AF0", "", true},
                                   {"K12020FZ2Z", "P", false}, {"K08013TW4", "", true},
                                   {"N09008US0", "", false},   {"K10013CP0", "", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        Process(r.typed, r.metric, r.zOption);
        // The streamed message, and with it front(), is evaluated only when the check fails, that
        // is, when titles is not empty.
        EXPECT_TRUE(ui.titles.empty()) << ui.titles.front();
        EXPECT_EQ(s.files.OpenCount(), 0);
        const std::string log = ReadBytes(dir.path() / "CONDENSED.DAT");
        // Guards the substr below against a log shorter than the nine-character ending.
        ASSERT_GE(log.size(), 9u);
        EXPECT_EQ(log.substr(log.size() - 9), "ALLDONE\r\n");
        // The typed part number appears quoted in the log.
        EXPECT_NE(log.find("\"" + r.typed + "\""), std::string::npos);
        const std::string rtf = ReadBytes(dir.path() / "DATA.RTF");
        EXPECT_EQ(rtf.substr(rtf.size() - 11), "}{\\par }}\r\n");
    }
}

// Every separator drawing and cross section the catalogue can name is shipped: each style, each
// cross section, each separator (and Z option) gives a complete sheet.
TEST_F(DataSheetFromCatalogue, EverySeparatorOfEveryStyleHasItsDrawings) {
    int sheets = 0;
    for (const char* section : {"08", "13", "20"}) {
        for (const char* style : {"A", "B", "C", "F", "T", "U", "X"}) {
            // The 20 mm section uses a 120 bore; the other sections use 080.
            const std::string bore = std::string(section) == "20" ? "120" : "080";
            // The B and F pairs get fit-up letter M; the other styles get none.
            const std::string fit = std::string("BF").find(style[0]) != std::string::npos ? "M" : "";
            std::vector<std::pair<std::string, std::string>> separators;  // character 8, Z option
            for (const char* sep : {"P", "R", "M", "W", "F", "S", "J", "N"}) separators.push_back({sep, ""});
            // Z is tried with each of its four options; the plain separators pass an empty option.
            for (const char* z : {"P", "V", "S", "T"}) separators.push_back({"Z", z});
            for (const auto& [sep, z] : separators) {
                // For example, "K08008CP0" or "K12020BZ0M" with option P.
                const std::string typed = "K" + bore + section + style + sep + "0" + fit;
                Process(typed, false, z);
                // Separators a family does not offer are refused by the table look-up, before the sheet.
                if (!ui.titles.empty() && ui.titles[0] == "WRONG SEPARATOR CODE") continue;
                SCOPED_TRACE(typed + z);
                EXPECT_TRUE(ui.titles.empty()) << ui.titles.front();
                const std::string log = ReadBytes(dir.path() / "CONDENSED.DAT");
                EXPECT_NE(log.find("ALLDONE"), std::string::npos);
                ++sheets;
            }
        }
    }
    // 3 sections × 7 styles × 12 separators gives 252 tries; more than 150 of them must produce a
    // sheet.
    EXPECT_GT(sheets, 150);
}

// (A separator drawing that is not there is its table line's damage, named before the sheet.)
TEST_F(DataSheetFromCatalogue, MissingOverlayShowsTheEntryScreenAndLeavesNoSheet) {
    Process("K10013CP0", false);
    ASSERT_TRUE(fs::exists(dir.path() / "CONDENSED.DAT"));
    fs::remove(dir.path() / "overlays" / "C.ovl");
    // The second run of the same part number now fails on the removed cross-section drawing.
    Process("K10013CP0", false);
    ASSERT_EQ(ui.titles.size(), 1u);
    EXPECT_EQ(ui.titles[0], "Please recheck validity of part number");
    // The processor reports the failure with exactly one message box and returns to the entry
    // screen once.
    EXPECT_EQ(ui.entryScreenShown, 1);
    EXPECT_EQ(s.files.OpenCount(), 0);
    EXPECT_FALSE(fs::exists(dir.path() / "CONDENSED.DAT"));
    EXPECT_FALSE(fs::exists(dir.path() / "DATA.RTF"));
}

// A folder where an overlay drawing should be is no missing overlay, and no fault of the part
// number: it is named for what it is.
TEST_F(DataSheetFromCatalogue, AFolderInPlaceOfAnOverlayIsNamedForWhatItIs) {
    // XCSNAP.sep is the separator drawing that K10013CP0 needs: style C uses the XC family and P
    // maps to the SNAP stem.
    const fs::path overlay = dir.path() / "overlays" / "XCSNAP.sep";
    fs::remove(overlay);
    fs::create_directory(overlay);
    Process("K10013CP0", false);
    ASSERT_EQ(ui.titles.size(), 1u);
    EXPECT_NE(ui.titles[0], "Please recheck validity of part number");
    // The prompt must name the offending path, and the title must differ from the one a bad part
    // number gets.
    EXPECT_NE(ui.prompts[0].find("a folder, not a file: " + overlay.string()), std::string::npos) << ui.prompts[0];
    EXPECT_EQ(s.files.OpenCount(), 0);
    EXPECT_FALSE(fs::exists(dir.path() / "DATA.RTF"));
}

}  // namespace
}  // namespace tmm::testing
