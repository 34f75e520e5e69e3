// Ball complement by separator, static ratings, set adjustments and the ball-complement line.
#include "catalogue/ball_complement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "catalogue/load_ratings.h"
#include "catalogue/test_support.h"

namespace tmm::testing {
using namespace ::tmm::catalogue;
namespace {

// Bore and OD in millimetres, ball diameter dw in inches, the separator code, the part family and
// the count BallCountForSeparator must return.
struct CountCase {
    float boreMm, odMm, dw;
    std::string separator, family;
    int expected;
};

// Test names and failures show the case, not its bytes.
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.separator << " separator, family " << c.family << ", bore " << c.boreMm << " mm, OD " << c.odMm
        << " mm, ball " << c.dw << " in";
}

class BallCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(BallCount, SeparatorRule) {
    const CountCase& c = GetParam();
    // Pitch in millimetres as the processor takes it, then converted to inches.
    float pitchMm = (c.boreMm + c.odMm) / 2;
    float dpw = static_cast<float>(pitchMm / 25.4);
    // The last argument, 99, stands as the table count: the P and R rows and W outside family A
    // expect exactly 99 back.
    EXPECT_EQ(BallCountForSeparator(c.separator, c.family, dpw, c.dw, 99), c.expected)
        << c.separator << " Dpw " << dpw;
}

std::vector<CountCase> Counts() {
    std::vector<CountCase> v;
    auto add = [&](float bore, float od, float dw, std::vector<std::pair<std::string, int>> rows) {
        // Every row added here is for family A.
        for (auto& [sep, n] : rows) v.push_back({bore, od, dw, sep, "A", n});
    };
    add(100, 126, 0.25f,
        {{"F", 55},
         {"M", 51},
         {"W", 52},
         {"S", 28},
         {"ZV", 40},
         {"ZP", 40},
         {"ZS", 28},
         {"ZT", 27},
         {"J", 44},
         {"N", 27},
         {"P", 99},
         {"R", 99}});
    add(50, 66, 0.15625f,
        {{"F", 45},
         {"M", 42},
         {"W", 42},
         {"S", 23},
         {"ZV", 34},
         {"ZP", 34},
         {"ZS", 23},
         {"ZT", 21},
         {"J", 30},
         {"N", 22}});
    add(200, 240, 0.375f,
        {{"F", 72},
         {"M", 66},
         {"W", 76},
         {"S", 37},
         {"ZV", 54},
         {"ZP", 54},
         {"ZS", 37},
         {"ZT", 33},
         {"J", 56},
         {"N", 35}});
    // W counts only for the angular family.
    v.push_back({100, 126, 0.25f, "W", "C", 99});
    v.push_back({100, 126, 0.25f, "W", "X", 99});
    return v;
}

// Names join the truncated bore, the separator and the family, so the W cases of families A, C and
// X stay distinct.
INSTANTIATE_TEST_SUITE_P(Separators, BallCount, ::testing::ValuesIn(Counts()),
                         [](const ::testing::TestParamInfo<CountCase>& info) {
                             const CountCase& c = info.param;
                             return "Bore" + std::to_string(static_cast<int>(c.boreMm)) + "_" + c.separator +
                                    "_Family" + c.family;
                         });

// A record as stage H finds it, for the 13 mm section in inches.
BearingRecord Section13(const std::string& style, int balls, float dpw) {
    BearingRecord b;
    b.styleLetter = style;
    // Any style other than C or X counts as the angular family A, so T, U, B and F are all
    // angular.
    b.partStyleFamily = (style == "C" || style == "X") ? style : "A";
    b.separatorCode = "P";
    b.ballCount = static_cast<std::int16_t>(balls);
    b.ballDiameterIn = 0.25f;
    b.grooveRadiusIn = 0.1325f;
    b.staticRatingFactor = 1.0f;
    b.drawingScale = 3.91f;
    b.pitchDiameterIn = dpw;
    b.widthIn = 0.5f;
    b.widthToleranceIn = 0.005f;
    b.weightLb = 1.0f;
    return b;
}

class StaticRatings : public ProcessorTest {
protected:
    std::string Run(const BearingRecord& b) {
        bearing() = b;
        // The record goes into the fixture's bearing, so the ratings are read back through
        // bearing() after the call.
        return ComputeBallComplementAndRatings(state());
    }
};

TEST_F(StaticRatings, RadialContact) {
    // 7837.5 lbf over 55 balls is 142.5 per ball, the same per-ball figure as 7410 over 52 in the
    // cases below.
    EXPECT_EQ(Run(Section13("C", 55, 4.448819f)), "55 Balls, Ø .250 Nominal");
    EXPECT_FLOAT_EQ(bearing().staticRadialRatingLbf, 7837.5f);
    EXPECT_EQ(bearing().staticAxialRatingLbf, 0);
    EXPECT_EQ(bearing().staticMomentRatingInLbf, 0);
    EXPECT_EQ(bearing().dynAxialRatingLbf, 0);
    EXPECT_EQ(bearing().nominalContactAngleRad, 0);
}

TEST_F(StaticRatings, FourPointContactHasNoCosineFactor) {
    Run(Section13("X", 52, 5.0f));
    EXPECT_FLOAT_EQ(bearing().staticRadialRatingLbf, 7410);
    // Axial is 2.5 times radial: 7410 × 2.5 = 18525.
    EXPECT_FLOAT_EQ(bearing().staticAxialRatingLbf, 18525);
    EXPECT_FLOAT_EQ(bearing().staticMomentRatingInLbf, 18525);
    EXPECT_EQ(bearing().momentArmDiameterIn, 5.0f);
}

TEST_F(StaticRatings, TandemSetDoublesRatingsAndSizes) {
    Run(Section13("A", 52, 5.0f));
    const float singleRadial = bearing().dynRadialRatingLbf;
    const float singleAxial = bearing().dynAxialRatingLbf;
    // The line counts 104 balls per set while the record keeps 52. The static radial is 2 × 7410 ×
    // cos 30° ≈ 12834.6, the static axial doubles to 37050, and width, tolerance and weight
    // double. The drawing scale goes from 3.91 to 1.96.
    EXPECT_EQ(Run(Section13("T", 52, 5.0f)), "104 Balls per Set, Ø.250 Nominal");
    const BearingRecord& b = bearing();
    EXPECT_NEAR(b.staticRadialRatingLbf, 12834.5, 0.1);
    EXPECT_FLOAT_EQ(b.staticAxialRatingLbf, 37050);
    EXPECT_EQ(b.staticMomentRatingInLbf, 0);
    EXPECT_EQ(b.dynMomentRatingInLbf, 0);
    EXPECT_FLOAT_EQ(b.dynRadialRatingLbf, singleRadial * static_cast<float>(std::pow(2.0, 0.7)));
    EXPECT_FLOAT_EQ(b.dynAxialRatingLbf, singleAxial * static_cast<float>(std::pow(2.0, 0.7)));
    EXPECT_EQ(b.ballCount, 52);
    EXPECT_EQ(b.widthIn, 1.0f);
    EXPECT_EQ(b.widthToleranceIn, 0.01f);
    EXPECT_EQ(b.weightLb, 2.0f);
    EXPECT_EQ(b.drawingScale, 1.96f);
}

TEST_F(StaticRatings, AngularSingleRowHasNoMomentRatings) {
    BearingRecord b = Section13("U", 52, 5.0f);
    // A moment rating already in the record must be cleared for a single row.
    b.dynMomentRatingInLbf = 123;
    Run(b);
    EXPECT_NEAR(bearing().staticRadialRatingLbf, 7410 * std::cos(kPi / 6), 0.05);
    EXPECT_EQ(bearing().staticMomentRatingInLbf, 0);
    EXPECT_EQ(bearing().dynMomentRatingInLbf, 0);
    EXPECT_EQ(bearing().widthIn, 0.5f);
}

TEST_F(StaticRatings, PairMomentsUseSingleRowRatingsBeforeThePairFactor) {
    Run(Section13("A", 52, 5.0f));
    const double singleRadial = bearing().dynRadialRatingLbf;
    BearingRecord b = Section13("B", 52, 5.0f);
    b.momentArmDiameterIn = 6.0f;
    Run(b);
    // The argument works out to π/6 radians.
    const double tan30 = std::tan(94.2477796077 / 180), cos30 = std::cos(94.2477796077 / 180);
    EXPECT_NEAR(bearing().staticRadialRatingLbf, 2 * 7410 * cos30, 0.05);
    // The static moment uses the single-row radial, 7410 × cos 30°, not the doubled pair value,
    // times the 6 in arm and tan 30°.
    EXPECT_NEAR(bearing().staticMomentRatingInLbf, 7410 * cos30 * 6 * tan30, 0.05);
    EXPECT_NEAR(bearing().dynMomentRatingInLbf, singleRadial * 6 * tan30, 0.05);
    EXPECT_NEAR(bearing().dynRadialRatingLbf, singleRadial * std::pow(2.0, 0.7), 0.05);
    EXPECT_NEAR(bearing().staticAxialRatingLbf, 18525, 0.01);
}

TEST_F(StaticRatings, ApproximateCountsSaySo) {
    BearingRecord b = Section13("C", 55, 4.448819f);
    b.separatorCode = "W";  // keeps the table count outside the angular family
    EXPECT_EQ(Run(b), "Approximately 55 Balls, Ø .250 Nominal");
    b = Section13("F", 52, 4.448819f);
    b.separatorCode = "M";
    // M gives 51 balls per row at this size, as in the first count table; the pair doubles that to
    // 102. Set lines put no space after Ø, unlike single lines.
    EXPECT_EQ(Run(b), "Approximately 102 Balls per Set, Ø.250 Nominal");
    ApplyUnitSystem(state().units, "METRIC");
    // In metric units the 0.25 in ball is shown as 6.350 mm.
    EXPECT_EQ(Run(Section13("C", 55, 4.448819f)), "55 Balls, Ø 6.350 Nominal");
}

TEST_F(ProcessorTest, DrawingScaleOfSetsIsRoundedFromTheSingleValue) {
    const std::vector<std::pair<std::string, float>> cases = {
        {"K05008TP0", 3.17f},  {"K10013TP0", 1.96f}, {"K20020TP0", 1.27f}, {"K10013BP0A", 1.96f},
        {"K05008FP0A", 3.17f}, {"K10013CP0", 3.91f}, {"K20020XP0", 2.54f}};
    for (const auto& [pn, scale] : cases) {
        Process(pn);
        EXPECT_TRUE(ui.boxes.empty()) << pn;
        EXPECT_EQ(bearing().drawingScale, scale) << pn;
    }
}

TEST_F(ProcessorTest, BallComplementThroughTheProcessor) {
    Process("K10013CM0");
    // 51 matches the M row of the first count table, since this part shares its bore, OD and ball
    // size.
    EXPECT_EQ(bearing().ballCount, 51);
    EXPECT_EQ(lastRun.ballComplementText, "Approximately 51 Balls, Ø .250 Nominal");
    EXPECT_EQ(lastRun.partNumber, "K10013CM0");
    EXPECT_EQ(lastRun.dimensionTable, "13-C.csv");
    Process("K10013TP0");
    EXPECT_EQ(lastRun.ballComplementText, "104 Balls per Set, Ø.250 Nominal");
    // With Z as the separator, the option letter picks the row: V gives the ZV count of 40.
    Process("K10013AZ0", "V");
    EXPECT_EQ(bearing().ballCount, 40);
}

}  // namespace
}  // namespace tmm::testing
