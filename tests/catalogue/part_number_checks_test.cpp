// Stage A checks, the table look-up failures and the two forms of the error exit.
#include <gtest/gtest.h>

#include "catalogue/load_ratings.h"
#include "catalogue/test_support.h"
#include "runtime/errors.h"
#include "runtime/files.h"
#include "runtime/staged_files.h"
#include "support/output_file.h"

namespace tmm::testing {
using namespace ::tmm::catalogue;
namespace {

namespace fs = std::filesystem;

// One typed input and Z option with the message it must produce. The buttons default to OkOnly.
struct CheckCase {
    std::string typed;
    std::string zOption;
    std::string prompt;  // empty: the number is accepted
    std::string title;
    int buttons = msgbox::OkOnly;
};

// Google Test uses PrintTo to name a parameter in failure output; showing typed and the option
// identifies the failing row.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << "'" << c.typed << "' option '" << c.zOption << "'";
}

class PartNumberChecks : public ProcessorTest, public ::testing::WithParamInterface<CheckCase> {};

// An accepted case shows no box and produces one sheet. A rejected case shows exactly one box and
// takes the error exit.
TEST_P(PartNumberChecks, FirstFailingCheckDecidesTheMessage) {
    const CheckCase& c = GetParam();
    Process(c.typed, c.zOption);
    if (c.prompt.empty()) {
        // boxes.front() is only evaluated in the failure message, when boxes is not empty.
        EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().prompt << " / " << ui.boxes.front().title;
        EXPECT_EQ(dataSheets, 1);
        EXPECT_EQ(ui.entryScreenShown, 0);
        EXPECT_EQ(ui.mainMenuLabel, bearing().partNumber);
        return;
    }
    // ASSERT stops the test before boxes[0] is read when the count is wrong.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt, c.prompt);
    EXPECT_EQ(ui.boxes[0].title, c.title);
    EXPECT_EQ(ui.boxes[0].buttons, c.buttons);
    // Error exit: the entry screen again, and no part number current.
    EXPECT_EQ(ui.entryScreenShown, 1);
    EXPECT_EQ(bearing().partNumber, "");
    EXPECT_EQ(bearing().zSeparatorOption, "");
    EXPECT_EQ(ui.mainMenuLabel, "");
    EXPECT_EQ(dataSheets, 0);
    EXPECT_EQ(state().files.OpenCount(), 0);
}

const std::string kVerify = "Please verify Part Number and try again";
const std::string kNumeric = "character must be numeric";

INSTANTIATE_TEST_SUITE_P(
    Messages, PartNumberChecks,
    ::testing::Values(
        CheckCase{"", "", kVerify, "Part Number too short"},
        CheckCase{"K10013CP", "", kVerify, "Part Number too short"},
        CheckCase{"K10013CP0AB", "", kVerify, "Part Number too long"},
        CheckCase{"X10013CP0", "", "Unsupported Material Type", "Material X Not valid"},
        CheckCase{"K10009CP0", "", "Unsupported Cross Section", "Width of 9 Not Valid"},
        CheckCase{"K100O9CP0", "", "Unsupported Cross Section", "Width of 9 Not Valid"},
        CheckCase{"K10012CP0", "", "Unsupported Cross Section", "Width of 12 Not Valid"},
        CheckCase{"K1008/CP0", "", "Unsupported Cross Section", "Width of 8/ Not Valid"},
        CheckCase{"K1008\\CP0", "", "Unsupported Cross Section", "Width of 8\\ Not Valid"},
        CheckCase{"K1008\tCP0", "", "Unsupported Cross Section", "Width of 8? Not Valid"},
        CheckCase{"K1008\xC3\xA9"
                  "CP0",
                  "", "Unsupported Cross Section", "Width of 8? Not Valid"},
        CheckCase{"\xC3\xA9"
                  "10013CP0",
                  "", "Unsupported Material Type", "Material ? Not valid"},
        // Lengths and positions count characters, not bytes ("\xC3\x98" is one letter, Ø).
        CheckCase{"K10013CP\xC3\x98", "", "Unsupported Precision Class", "Precision class ? not available"},
        CheckCase{"K10013C\xC3\x98", "", kVerify, "Part Number too short"},
        CheckCase{"K10013CP0A\xC3\x98", "", kVerify, "Part Number too long"},
        CheckCase{"K10013CP0\xC3\x98", "", "Fitup character must be a letter", "Invalid character entry"},
        CheckCase{"K10013\xC3\x98P0", "", "Undefined Bearing Style", "Type ? not known"},
        CheckCase{"K10013C\xC3\x98"
                  "0",
                  "", "SEPARATOR NOT PERMITTED FOR THIS BEARING", "WRONG SEPARATOR CODE"},
        CheckCase{"K\xC3\x98"
                  "0013CP0",
                  "", "Error in position 2 of the part number", kNumeric},
        CheckCase{"K10013QP0", "", "Undefined Bearing Style", "Type Q not known"},
        // B and F need a fit-up letter, checked before precision class and bore digits.
        CheckCase{"KAB013BP9", "", "Missing Fit", "Please supply internal fitup"},
        CheckCase{"K10013FP0", "", "Missing Fit", "Please supply internal fitup"},
        CheckCase{"K10013CP0@", "", "Fitup character must be a letter", "Invalid character entry"},
        CheckCase{"K10013CP01", "", "Fitup character must be a letter", "Invalid character entry"},
        CheckCase{"K10013CP3", "", "Unsupported Precision Class", "Precision class 3 not available"},
        CheckCase{"KA0013CP0", "", "Error in position 2 of the part number", kNumeric},
        CheckCase{"KAA013CP0", "", "Error in position 2 of the part number", kNumeric},
        CheckCase{"K1A013CP0", "", "Error in position 3 of the part number", kNumeric},
        CheckCase{"K10A13CP0", "", "Error in position 4 of the part number", kNumeric},
        CheckCase{"K10013CZ0", "", "Please specify which Z separator", "Missing Data"},
        // The Z check comes after the dimension and precision tables.
        CheckCase{"K99913CZ0", "", "Bore size not found", "Retry Data Entry"},
        CheckCase{"K99913CZ0", "S", "Bore size not found", "Retry Data Entry"},
        CheckCase{"K06013CP0", "", "Bore size not found", "Retry Data Entry"},
        CheckCase{"K10013CQ0", "", "SEPARATOR NOT PERMITTED FOR THIS BEARING", "WRONG SEPARATOR CODE"},
        CheckCase{"K10013CR0", "", "SEPARATOR NOT PERMITTED FOR THIS BEARING", "WRONG SEPARATOR CODE"},
        CheckCase{"K10013CZ0", "V", "", ""},
        CheckCase{"K10013CP0B", "", "Unavailable fitup", "Please correct Part Number", msgbox::Critical},
        // "O" in position 10 stays a letter: the fit table has no "O".
        CheckCase{"K10013CP0O", "", "Unavailable fitup", "Please correct Part Number", msgbox::Critical},
        CheckCase{"k10013cp0", "", "", ""}, CheckCase{"K1OO13CPO", "", "", ""},
        CheckCase{"K0508XCP0", "", "", ""}, CheckCase{"K050 8CP0", "", "", ""},
        CheckCase{"S10013CP0A", "", "", ""}, CheckCase{"N20020XP6", "", "", ""},
        CheckCase{"K10013BP0L", "", "", ""},
        // Blanks, tabs and line ends around a number (a pasted one) are not part of it.
        CheckCase{"K10013CP0\r\n", "", "", ""}, CheckCase{" K10013CP0", "", "", ""},
        CheckCase{"\tK10013BP0L \n", "", "", ""}, CheckCase{"  K10013CP0AB\n", "", kVerify, "Part Number too long"},
        CheckCase{" \r\n", "", kVerify, "Part Number too short"}));

// The letter O in a numeric position becomes 0, including position 9. Position 10 is a fit-up
// letter, so an O there is kept.
TEST_F(ProcessorTest, NumberIsUpperCasedAndNormalisedInPlace) {
    Process("k1oo13cpo");
    EXPECT_EQ(bearing().partNumber, "K10013CP0");
    EXPECT_EQ(ui.mainMenuLabel, "K10013CP0");
    Process(" k10013cp0\r\n");  // what surrounds the number is dropped
    EXPECT_EQ(bearing().partNumber, "K10013CP0");
    EXPECT_EQ(ui.mainMenuLabel, "K10013CP0");
    // Processing fails at the fit-up table, yet fitupCode already holds the kept letter.
    Process("k10013cp0o");  // fails later, but the letter O in position 10 was kept
    EXPECT_EQ(ui.boxes.at(0).prompt, "Unavailable fitup");
    EXPECT_EQ(bearing().fitupCode, "O");
}

// Style T takes no fit-up letter. The letter is dropped with a notice, and the run still produces
// its sheet.
TEST_F(ProcessorTest, FitupLetterOfStyleTIsDroppedAndTheRunGoesOn) {
    Process("K10013TP0C");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt, "No fitup allowed");
    EXPECT_EQ(ui.boxes[0].title, "Dropping fitup code");
    EXPECT_EQ(bearing().partNumber, "K10013TP0");
    EXPECT_EQ(bearing().fitupCode, " ");
    EXPECT_EQ(ui.entryScreenShown, 0);
    EXPECT_EQ(dataSheets, 1);
}

// fitupCode " " stands for "no fit-up letter", whether a trailing blank was cut or there never was
// one.
TEST_F(ProcessorTest, BlankTenthCharacterOfStyleTIsCutSilently) {
    Process("K10013TP0 ");
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(bearing().partNumber, "K10013TP0");
    Process("K10013CP0 ");  // a blank after the number is no part of it: no fit-up letter
    EXPECT_EQ(bearing().partNumber, "K10013CP0");
    EXPECT_EQ(bearing().fitupCode, " ");
}

// A damaged table ends the run with one message: no part number is current afterwards, the main
// menu shows none and no table is left open. A damaged table is named with its line, as the
// catalogue search names it; the entry screen comes back, for another number.
TEST_F(ProcessorTest, DamagedTablesEndTheRunWithOneMessage) {
    // One damaged-table scenario. also is an optional extra check on the record, and no case sets
    // it.
    struct Case {
        const char* what;
        const char* table;
        const char* content;  // nullptr: the table is removed
        const char* typed;
        const char* prompt;
        const char* title;
        int entryScreenShown;
        void (*also)(const BearingRecord&);
    };
    const Case cases[] = {
        {"missing table", "CLS4.csv", nullptr, "K10013CP4", "Unexpected error in part-number entry",
         "Please recheck validity of part number", 1, nullptr},
        {"table ending inside a record", "CLS0.csv", "h,h,h,h,h,h,h,h,h,h\r\n100,0.0005,0.0006\r\n",
         "K10013CP0", "The catalogue table \"CLS0.csv\", line 2, has a row of fewer than 10 fields.",
         "Catalogue table error", 1, nullptr},
        {"text where a number belongs", "13-C.csv",
         "0.6,0,0,0,0,0,0,0,0,0\r\n13,0,0,0,0,0,0,0,0,0\r\nK10013CP0,1,100,wide,1,2,3,4,2,55\r\n", "K10013CP0",
         "The catalogue table \"13-C.csv\", line 3, holds \"wide\" where the outer diameter of K10013CP0 belongs.",
         "Catalogue table error", 1, nullptr},
        // A short header line is named, never read on into the next line.
        {"short header line", "13-C.csv",
         "0.6,0,0,0,0,0,0,0,0\r\n13,0,0,0,0,0,0,0,0,0\r\nK10013CP0,1,100,126,1,2,3,0.4,2,55\r\n", "K10013CP0",
         "The catalogue table \"13-C.csv\", line 1, has a header row of fewer than 10 fields.",
         "Catalogue table error", 1, nullptr},
        {"empty table", "CLS0.csv", "", "K10013CP0", "The catalogue table \"CLS0.csv\" has no header row.",
         "Catalogue table error", 1, nullptr},
        {"empty separator table", "XSEPARATOR.CSV", "", "K10013CP0",
         "The catalogue table \"XSEPARATOR.CSV\" lists no separators.", "Catalogue table error", 1, nullptr},
        // Separator codes compare exactly.
        {"separator code in lower case", "XSEPARATOR.CSV", "p,\"lower case\",SNAP\r\n", "K10013Cp0",
         "SEPARATOR NOT PERMITTED FOR THIS BEARING", "WRONG SEPARATOR CODE", 1, nullptr},
    };
    const fs::path tables = root_ / "Data Tables";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh installation and program state for each case.
        fs::remove_all(tables);
        fs::copy(FixtureCatalogue() / "Data Tables", tables, fs::copy_options::recursive);
        state_ = std::make_unique<State>(rt::InstallFolder(root_));
        state_->units.unitSystem = "US";
        ApplyUnitSystem(state_->units, "US");
        dataSheets = 0;
        // nullptr deletes the table; anything else replaces it wholesale.
        if (c.content == nullptr)
            fs::remove(Table(c.table));
        else
            rt::WriteFileAtomically(Table(c.table), c.content);

        Process(c.typed);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].prompt, c.prompt);
        EXPECT_EQ(ui.boxes[0].title, c.title);
        // Catalogue table errors use OkOnly plus Critical, and other failures are not checked for
        // buttons.
        if (std::string(c.title) == "Catalogue table error") {
            EXPECT_EQ(ui.boxes[0].buttons, msgbox::OkOnly + msgbox::Critical);
        }
        EXPECT_EQ(ui.entryScreenShown, c.entryScreenShown);
        EXPECT_EQ(ui.mainMenuLabel, "");
        EXPECT_EQ(bearing().partNumber, "");
        EXPECT_EQ(state().files.OpenCount(), 0);
        EXPECT_EQ(dataSheets, 0);
        if (c.also != nullptr) c.also(bearing());
    }
}

// A failure in the data-sheet stage leaves none of the run's files open, so the next run is not
// refused with "file already open".
TEST_F(ProcessorTest, FailedRunClosesEveryFileItOpened) {
    // File 7 belongs to the caller and must stay open through the error exit; only the run's own
    // files 1 and 4 are closed.
    OpenOutputFile(state().files, 7, root_ / "caller.txt");  // the caller's own file
    auto failingSheet = [this](State& s, const ProcessingRun&) {
        OpenOutputFile(s.files, 4, root_ / "CONDENSED.DAT");
        OpenOutputFile(s.files, 1, root_ / "DATA.RTF");
        // The error is raised after both run files are open. The title carries the raised error's
        // number.
        rt::Raise(rt::err::Overflow);
    };
    bearing().partNumber = "K10013CP0";
    ProcessPartNumber(state(), ui, bearing().partNumber, failingSheet);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Please contact Velmar with 6");
    EXPECT_FALSE(state().files.IsOpen(1));
    EXPECT_FALSE(state().files.IsOpen(4));
    EXPECT_TRUE(state().files.IsOpen(7));
    // Closed here because the run leaves the caller's file to its owner.
    state().files.Close(7);

    // A clean second run proves that no file number was left open to be refused.
    Process("K10013CP0");
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(dataSheets, 1);
}

// A missing file raised in the sheet stage becomes the generic entry-error prompt and brings back
// the entry screen.
TEST_F(ProcessorTest, MissingOverlayInTheDataSheetShowsTheEntryScreen) {
    bearing().partNumber = "K10013CP0";
    ProcessPartNumber(state(), ui, bearing().partNumber,
                      [](State&, const ProcessingRun&) { rt::Raise(rt::err::FileNotFound); });
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt, "Unexpected error in part-number entry");
    EXPECT_EQ(ui.entryScreenShown, 1);
    EXPECT_EQ(ui.mainMenuLabel, "");
}

// The part number is passed by reference, so the error exit empties the caller's string as well as
// the record. Reset clears the first run's UI record.
TEST_F(ProcessorTest, ErrorExitEmptiesAPartNumberHeldOutsideTheRecord) {
    Process("K10013CP0");
    std::string chosen = "K10013CQ0";  // a caller that keeps its own copy
    ui.Reset();
    ProcessPartNumber(state(), ui, chosen);
    EXPECT_EQ(chosen, "");
    EXPECT_EQ(bearing().partNumber, "");
    EXPECT_EQ(ui.mainMenuLabel, "");
}

// An S option left over from a P entry has no effect. A later Z entry with option T forms code
// "ZT".
TEST_F(ProcessorTest, ZOptionLeftFromAnEarlierEntryDoesNotSpoilAnotherSeparator) {
    Process("K10013CP0", "S");
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(bearing().separatorCode, "P");
    Process("K10013CZ0", "T");
    EXPECT_EQ(bearing().separatorCode, "ZT");
    EXPECT_EQ(bearing().separatorText, "PTFE slugs");
}

// The limited flag follows the M separator, not availability code 2: S10013CP0 has code 2 and no
// flag.
TEST_F(ProcessorTest, AvailabilityAndLimitedSeparatorFlag) {
    Process("K10013CP0");
    EXPECT_EQ(bearing().availabilityCode, 1);
    EXPECT_EQ(bearing().availabilityText, "             AVALABLE FROM STOCK");
    EXPECT_EQ(bearing().separatorLimitedFlag, "");
    Process("K10013CM0");
    EXPECT_EQ(bearing().availabilityCode, 2);
    EXPECT_EQ(bearing().availabilityText, "   LIMITED AVAILABILITY, PLEASE CONTACT VELMAR");
    EXPECT_EQ(bearing().separatorLimitedFlag, "Y");
    // Cleared again for the next bearing.
    Process("S10013CP0");
    EXPECT_EQ(bearing().availabilityCode, 2);
    EXPECT_EQ(bearing().separatorLimitedFlag, "");
    Process("K10013XP0");  // the table's code 0
    EXPECT_EQ(bearing().availabilityText, "        CONTACT VELMAR FOR AVAILABILITY");
}

// Texts and constants for an N, section 8 bearing in US units. The METRIC run then checks the
// metric section and fit-up texts.
TEST_F(ProcessorTest, DescriptiveTextsAndConstantsOfTheSection) {
    Process("N05008CP4");
    const BearingRecord& b = bearing();
    EXPECT_EQ(b.materialText, "N = Vacuum Degassed 52100 Steel w/ Corvessa");
    EXPECT_FLOAT_EQ(b.ringExpansionCoeff, 5.6E-6f);
    EXPECT_EQ(b.crossSectionText, "08 = .315 x .315 Cross Section");
    EXPECT_EQ(b.styleText, "C= Radial Contact Ball Bearing");
    EXPECT_EQ(b.precisionText, "4= Precision Class 4");
    EXPECT_EQ(b.fitupText, "Standard .0010-.0020 Clearance");
    EXPECT_EQ(b.ballDiameterIn, 0.15625f);
    EXPECT_EQ(b.grooveRadiusIn, 0.0828125f);
    EXPECT_EQ(b.innerRingSectionIn, 0.0990f);
    EXPECT_EQ(b.outerRingSectionIn, 0.0998f);
    // Ring width 8 mm, stored as inches in float.
    EXPECT_EQ(b.innerRingWidthIn, static_cast<float>(8 / 25.4));

    ApplyUnitSystem(state().units, "METRIC");
    Process("K10013BP0L");
    EXPECT_EQ(bearing().crossSectionText, "13 = 13 x 13 Cross Section");
    EXPECT_EQ(bearing().fitupText, "L= 0.005-0.013 Preload (AXIAL)");
    EXPECT_EQ(bearing().innerRingSectionIn, 0.1647f);
    EXPECT_EQ(bearing().outerRingSectionIn, 0.1523f);
}

// Fits derive from the tolerances: shaft 1B = bore - 0.0005 and housing 1B = OD - 0.0006. Fit 2B
// adds twice each tolerance, and weight converts by 2.204622.
TEST_F(ProcessorTest, ConversionToInchesAndDefaultFits) {
    Process("K10013CP0");
    const BearingRecord& b = bearing();
    EXPECT_EQ(b.boreIn, static_cast<float>(100.0f / 25.4));
    EXPECT_EQ(b.outerDiameterIn, static_cast<float>(126.0f / 25.4));
    EXPECT_EQ(b.pitchDiameterIn, static_cast<float>(113.0f / 25.4));
    EXPECT_EQ(b.widthIn, static_cast<float>(13.0f / 25.4));
    EXPECT_EQ(b.cornerFilletRadiusIn, static_cast<float>(0.6f / 25.4));
    EXPECT_EQ(b.weightLb, static_cast<float>(0.45f * 2.204622));
    EXPECT_EQ(b.nominalBoreMm, 100.0f);
    EXPECT_EQ(b.shaftFit1AIn, b.boreIn);
    EXPECT_EQ(b.shaftFit1BIn, b.boreIn - 0.0005f);
    EXPECT_EQ(b.housingFit1BIn, b.outerDiameterIn - 0.0006f);
    EXPECT_EQ(b.shaftFit2BIn, b.boreIn + 2 * 0.0005f);
    EXPECT_EQ(b.housingFit2BIn, b.outerDiameterIn + 2 * 0.0006f);
    EXPECT_EQ(b.ballCount, 55);
}

TEST_F(ProcessorTest, PairMomentArmFromPitchAndWidth) {
    // Pitch 113 mm, width 13 mm, 30 degree contact: the width reaches 13 / tan 30 = 22.5167 mm
    // along the pitch diameter, outward for back-to-back (135.5167 mm), inward for face-to-face
    // (90.4833 mm).
    Process("K10013BP0A");
    EXPECT_NEAR(bearing().momentArmDiameterIn, 5.335302, 1e-5);
    Process("K10013FP0A");
    EXPECT_NEAR(bearing().momentArmDiameterIn, 3.562336, 1e-5);
}

TEST_F(ProcessorTest, CoatingOffsetsForMaterialN) {
    // Bore 100 mm = 3.9370079 in and outer diameter 126 mm = 4.9606299 in, each 0.0002 in nearer
    // the coating; the tolerances widen by it (0.0003 + 0.0002, 0.0004 + 0.0002).
    Process("N10013CP1");
    const BearingRecord& b = bearing();
    EXPECT_FLOAT_EQ(b.boreIn, 3.9372079f);
    EXPECT_FLOAT_EQ(b.outerDiameterIn, 4.9604299f);
    EXPECT_FLOAT_EQ(b.boreToleranceIn, 0.0005f);
    EXPECT_FLOAT_EQ(b.odToleranceIn, 0.0006f);
    EXPECT_FLOAT_EQ(b.pitchDiameterIn, 4.4488189f);  // 113 mm, uncoated
    // A bore missing from the coating table: uncoated sizes, precision-table tolerances.
    Process("N11013CP1");
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FLOAT_EQ(bearing().boreIn, 4.3307087f);  // 110 mm
    EXPECT_EQ(bearing().boreToleranceIn, 0.0006f);
}

TEST_F(ProcessorTest, TablesAreOpenedOnlyWhenNeeded) {
    // With these tables deleted, the runs below must still succeed, so classes 0 and 6 without a
    // fit-up letter must never open them.
    for (const char* name : {"CLS0N.csv", "CLS4N.csv", "CLS6N.csv", "Fitnumber.doc"})
        std::filesystem::remove(Table(name));
    Process("K10013CP0");
    EXPECT_TRUE(ui.boxes.empty());
    Process("S10013XP6");
    EXPECT_TRUE(ui.boxes.empty());
}

// An entry without a fit-up letter sets fitupCode to " " but keeps fitupKind and fitupHighIn from
// the A entry before it.
TEST_F(ProcessorTest, FitupWithoutLetterKeepsTheEarlierLettersValues) {
    Process("K10013CP0A");
    Process("K10013CP0");
    EXPECT_EQ(bearing().fitupCode, " ");
    EXPECT_EQ(bearing().fitupKind, "Clearance");
    EXPECT_EQ(bearing().fitupHighIn, 0.0008f);
}

}  // namespace
}  // namespace tmm::testing
