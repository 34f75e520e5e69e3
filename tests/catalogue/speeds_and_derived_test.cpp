// Limiting-speed texts, recommended fits, preload of preload codes, speed derating.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/derived_data.h"
#include "catalogue/load_ratings.h"
#include "catalogue/speed_tables.h"
#include "catalogue/test_support.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/staged_files.h"

namespace tmm::testing {
using namespace ::tmm::catalogue;
namespace {

TEST(FixedSpeedText, FullComplementAndSpacers) {
    EXPECT_EQ(FixedSpeedText(600, 2.5f), "76");
    EXPECT_EQ(FixedSpeedText(6000, 1.5f), "1,273");
}

TEST_F(ProcessorTest, SpeedTableColumnsByPrecisionClassAndSize) {
    // The blank-led text of the row's coefficient (10 + column) x 1000 / bore in inches, cut to
    // whole revolutions.
    Process("K11013CP2");  // size index 3, classes 2 and 6 start at column 13; bore 4.3307 in
    ASSERT_TRUE(ui.boxes.empty());
    EXPECT_EQ(bearing().speedColumnOffset, 12);
    EXPECT_EQ(bearing().speedTextGrease, " 5772");  // 25,000 / 4.3307 = 5772.7
    EXPECT_EQ(bearing().speedTextOil, " 6696");     // 29,000 / 4.3307 = 6696.4
    EXPECT_EQ(bearing().speedTextMist, " 7620");    // 33,000 / 4.3307 = 7620.0
    EXPECT_EQ(bearing().speedTableRow[24], 34.0f);
    Process("K05008CP4");  // size index 1; bore 1.9685 in
    EXPECT_EQ(bearing().speedColumnOffset, 0);
    EXPECT_EQ(bearing().speedTextGrease, " 5588");  // 11,000 / 1.9685
    EXPECT_EQ(bearing().speedTextOil, " 7620");     // 15,000 / 1.9685
    EXPECT_EQ(bearing().speedTextMist, " 9652");    // 19,000 / 1.9685
    EXPECT_EQ(bearing().limitSpeedGreaseRpm, rt::CSng(bearing().speedTextGrease));
}

TEST_F(ProcessorTest, FourPointContactTakesTheSecondRecordOfItsPair) {
    // (230 + column) x 1000 / bore, worked in double precision on the bore as read in single
    // precision (3.9370079 in for 100 mm, a little above 100 / 25.4): the exact 58,928 rpm of
    // 232,000 / (100 / 25.4) comes out just below and is cut to 58,927.
    Process("K10013XM0");  // the pair's first record, (130 + column), is for a purely axial load
    ASSERT_TRUE(ui.boxes.empty());
    EXPECT_EQ(bearing().speedTextXGrease, " 58927");
    EXPECT_EQ(bearing().speedTextXOil, " 59943");
    EXPECT_EQ(bearing().speedTextXMist, " 60959");
    Process("K10013XW0");
    EXPECT_EQ(bearing().speedTextXGrease, " 51307");  // (200 + 2) x 1000 / bore
    // Derated speeds come from the four-point texts.
    EXPECT_EQ(bearing().limitSpeedOilRpm, rt::CSng(bearing().speedTextXOil));
}

TEST_F(ProcessorTest, FixedSpeedsOfFullComplementAndSpacerSeparators) {
    Process("K10013CF0");
    // 600 and 6,000 over pi times the pitch diameter of 113 mm (4.4488 in), rounded.
    const std::string full = "43";
    const std::string spacer = "429";
    EXPECT_EQ(bearing().speedTextGrease, full);
    EXPECT_EQ(bearing().speedTextOil, "0");
    EXPECT_EQ(bearing().speedTextMist, "0");
    EXPECT_EQ(bearing().limitSpeedMistRpm, 0);
    Process("K10013CZ0", "S");
    EXPECT_EQ(bearing().speedTextGrease, spacer);
    Process("K10013XZ0", "T");
    EXPECT_EQ(bearing().speedTextXGrease, spacer);
    EXPECT_EQ(bearing().limitSpeedGreaseRpm, rt::CSng(spacer));
    // Toroids are spacers for the angular family but table entries for radial contact.
    Process("K10013AZ0", "P");
    EXPECT_EQ(bearing().speedTextGrease, spacer);
    Process("K10013CZ0", "P");
    EXPECT_EQ(bearing().speedTextGrease, " 18288");  // (70 + 2) x 1000 / 3.9370 in
    Process("K10013AZ0", "T");
    EXPECT_EQ(bearing().speedTextGrease, " 43688");  // (170 + 2) x 1000 / 3.9370 in
}

// A separator its speed table holds no record of has no speeds to show: the bearing is refused
// naming the table, never shown with the speeds of the bearing processed before it.
TEST_F(ProcessorTest, SeparatorWithoutSpeedRecordIsRefusedNamingItsTable) {
    // The four-point table without its W pair (the test catalogue's radial table has no W record).
    std::string pairs = ReadBytes(Table("SPEEDX.CSV"));
    const std::size_t w = pairs.find("W,");
    pairs.erase(w, pairs.find("P,") - w);
    WriteBytes(Table("SPEEDX.CSV"), pairs);
    const struct {
        const char *before, *refused, *prompt;
    } cases[] = {
        {"K11013CP0", "K10013CW0", "The catalogue table \"SPEEDC.CSV\" has no record keyed \"W\"."},
        {"K10013XP0", "K10013XW0", "The catalogue table \"SPEEDX.CSV\" has no record pair keyed \"W\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        Process(c.before);
        ASSERT_TRUE(ui.boxes.empty());
        Process(c.refused);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].prompt, c.prompt);
        EXPECT_EQ(ui.boxes[0].title, "Catalogue table error");
        EXPECT_EQ(ui.entryScreenShown, 1);
        EXPECT_EQ(bearing().partNumber, "");
    }
}

TEST_F(ProcessorTest, SizeIndexOutsideTheTableIsReported) {
    rt::WriteFileAtomically(Table("13-C.csv"),
                            "0.6,0,0,0,0,0,0,0,0,0\r\n13,0,0,0,0,0,0,0,0,0\r\n"
                            "K10013CP0,1,100,126,103.9,113,122.1,0.4,5,55\r\n");
    // Named as the table's damage, before any index is taken of it.
    Process("K10013CP2");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt,
              "The catalogue table \"13-C.csv\", line 3, gives K10013CP0 a speed size index of 5, where 1, 2, 3 or 4 "
              "belongs.");
    EXPECT_EQ(ui.boxes[0].title, "Catalogue table error");
    EXPECT_EQ(ui.entryScreenShown, 1);
}

TEST_F(ProcessorTest, FitsByFitupClass) {
    Process("K10013CP0");
    const BearingRecord& b = bearing();
    EXPECT_EQ(b.shaftFit2AIn, b.boreIn + b.boreToleranceIn);  // no letter: defaults stay
    EXPECT_EQ(b.speedFactor, 1.0f);
    for (const char* pn : {"K10013CP0A", "K10013XP0C", "K10013CP0Z"}) {
        Process(pn);
        ASSERT_TRUE(ui.boxes.empty()) << pn;
        EXPECT_EQ(b.shaftFit1AIn, b.boreIn + b.boreToleranceIn) << pn;
        EXPECT_EQ(b.shaftFit1BIn, b.boreIn + 2 * b.boreToleranceIn) << pn;
        EXPECT_EQ(b.housingFit1AIn, b.outerDiameterIn) << pn;
        EXPECT_EQ(b.housingFit1BIn, b.outerDiameterIn - b.odToleranceIn) << pn;
        EXPECT_EQ(b.shaftFit2AIn, 0) << pn;
        EXPECT_EQ(b.housingFit2BIn, 0) << pn;
    }
}

// Radial contact, 13 mm section, 100 mm bore, 55 balls, h = 0.0005 in.
BearingRecord RadialPreloadRecord() {
    BearingRecord b;
    b.styleLetter = "C";
    b.fitupCode = "L";
    b.fitupHighIn = 0.0005f;
    b.boreIn = static_cast<float>(100 / 25.4);
    b.outerDiameterIn = static_cast<float>(126 / 25.4);
    b.pitchDiameterIn = static_cast<float>(113 / 25.4);
    b.boreToleranceIn = 0.0005f;
    b.odToleranceIn = 0.0006f;
    b.ballCount = 55;
    b.ballDiameterIn = 0.25f;
    b.grooveRadiusIn = 0.1325f;
    b.contactConstantCiCo = 2.396f;
    b.dynRadialRatingLbf = 3000;
    b.innerRingSectionIn = b.outerRingSectionIn = 0.1656f;
    b.innerRingWidthIn = b.outerRingWidthIn = static_cast<float>(13 / 25.4);
    b.speedFactor = 1.0f;
    b.speedTextGrease = " 4500";
    b.speedTextOil = "1,273";
    b.speedTextMist = "0";
    return b;
}

TEST_F(ProcessorTest, RadialContactPreloadExample) {
    RadialPreload r = SolveRadialPreload(RadialPreloadRecord(), 0.0);
    EXPECT_NEAR(r.ci, 1.347e-5, 0.001e-5);
    EXPECT_NEAR(r.co, 1.841e-5, 0.001e-5);
    EXPECT_NEAR(r.g, 5.941e-5, 0.001e-5);
    EXPECT_EQ(r.steps, 5);
    EXPECT_NEAR(r.q, 8.1415, 0.0001);

    bearing() = RadialPreloadRecord();
    ComputeDerivedData(state());
    const BearingRecord& b = bearing();
    EXPECT_NEAR(b.preloadFitBoreIn, 3.93690, 0.000005);
    EXPECT_NEAR(b.preloadFitOdIn, 4.96078, 0.000005);
    EXPECT_NEAR(b.solverClearanceIn, -0.000240, 0.0000005);
    EXPECT_EQ(b.solverContactAngleDeg, 30);
    EXPECT_NEAR(b.preloadPercent, 3.416, 0.001);
    EXPECT_EQ(b.speedFactor, 1.0f);
    EXPECT_EQ(b.shaftFit1AIn, b.preloadFitBoreIn + b.boreToleranceIn);
    EXPECT_EQ(b.housingFit1BIn, b.preloadFitOdIn - b.odToleranceIn);
    EXPECT_EQ(b.shaftFit2BIn, 0);
    EXPECT_EQ(b.limitSpeedGreaseRpm, 4500);
    EXPECT_EQ(b.limitSpeedOilRpm, 1273);
}

// The back-to-back pair of the same size with the angular family's sections.
BearingRecord PairRecord(float h) {
    BearingRecord b = RadialPreloadRecord();
    b.styleLetter = "B";
    b.fitupHighIn = h;
    b.ballCount = 52;
    b.innerRingSectionIn = 0.1647f;
    b.outerRingSectionIn = 0.1523f;
    b.dynAxialRatingLbf = 6672;
    return b;
}

TEST_F(ProcessorTest, BackToBackPairPreloadExample) {
    BearingRecord b = PairRecord(0.0005f);
    PairPreload p = SolvePairPreload(b);
    EXPECT_EQ(p.trialLoads, (std::vector<double>{10000, 1000, 100, 200, 110}));
    EXPECT_NEAR(p.contactAngle * 180 / kPi, 30.91, 0.005);
    EXPECT_NEAR(b.preloadIn, 0.000245, 0.0000005);
    EXPECT_DOUBLE_EQ(b.preloadTargetIn, 0.0005f / 2.0);
    EXPECT_NEAR(p.q, 4.302, 0.001);
    EXPECT_NEAR(p.freeAngle * 180 / kPi, 30.41, 0.005);

    bearing() = PairRecord(0.0005f);
    ComputeDerivedData(state());
    EXPECT_NEAR(bearing().solverClearanceIn, -0.000308, 0.0000005);
    EXPECT_NEAR(bearing().preloadFitBoreIn, 3.93696, 0.000005);
    EXPECT_NEAR(bearing().preloadFitOdIn, 4.96069, 0.000005);
    EXPECT_NEAR(bearing().solverContactAngleDeg, 30.41, 0.005);
}

TEST_F(ProcessorTest, PairLoadSearchAcceptsWithinTolerance) {
    BearingRecord b = PairRecord(0.00005f);
    PairPreload p = SolvePairPreload(b);
    EXPECT_EQ(p.trialLoads, (std::vector<double>{10000, 1000, 100, 10, 1, 2, 3}));
    EXPECT_NEAR(b.preloadIn, 0.0000172, 0.00000005);
}

TEST_F(ProcessorTest, PreloadCodeThroughTheProcessor) {
    for (const char* pn : {"K10013CP0L", "K10013XP0L", "K10013BP0L", "K10013FP0M", "K20020BP4L"}) {
        Process(pn);
        EXPECT_TRUE(ui.boxes.empty()) << pn;
        EXPECT_GT(bearing().preloadPercent, 0) << pn;
        EXPECT_LT(bearing().preloadFitBoreIn, bearing().boreIn) << pn;
        EXPECT_GT(bearing().preloadFitOdIn, bearing().outerDiameterIn) << pn;
        EXPECT_LT(bearing().solverClearanceIn, 0) << pn;
    }
}

TEST_F(ProcessorTest, NegativePreloadRangeEndsInTheErrorExitNotAHang) {
    Process("K10013BP0N");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt, "Calculation did not converge");
    EXPECT_EQ(ui.boxes[0].title, "Please contact Velmar with 5");
    EXPECT_EQ(ui.entryScreenShown, 0);
    EXPECT_EQ(bearing().partNumber, "");
    EXPECT_EQ(state().files.OpenCount(), 0);
}

TEST(SpeedFactorForPreload, Thresholds) {
    const std::vector<std::pair<float, float>> cases = {
        {0, 1.0f}, {20, 1.0f}, {20.5f, 0.977f}, {100, 0.5f}, {150, 0.2f}, {151, 0.2f}, {1000, 0.2f}};
    for (auto [percent, factor] : cases) EXPECT_NEAR(SpeedFactorForPreload(percent), factor, 1e-6) << percent;
}

TEST_F(ProcessorTest, DeratedSpeedsRoundHalvesUp) {
    BearingRecord b = RadialPreloadRecord();
    b.fitupCode = " ";
    b.speedFactor = 0.5f;
    b.speedTextGrease = " 4500";
    b.speedTextOil = " 2251";
    b.speedTextMist = "1,273";
    bearing() = b;
    ComputeDerivedData(state());
    EXPECT_EQ(bearing().limitSpeedGreaseRpm, 2250);
    EXPECT_EQ(bearing().limitSpeedOilRpm, 1126);
    EXPECT_EQ(bearing().limitSpeedMistRpm, 637);
    bearing().speedTextOil = "";
    EXPECT_THROW(ComputeDerivedData(state()), rt::RuntimeError);
}

}  // namespace
}  // namespace tmm::testing
