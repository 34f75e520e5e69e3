// Axial play and tilt against diametral clearance: the worked bearing against the closed form of
// the textbook (axial play 2 sqrt(A Pd - Pd^2 / 4) for a radial ball bearing whose groove centres lie
// A = (fi + fo - 1) D apart, tilt that play over the pitch diameter), the four-point contact form,
// both unit systems, the clearance ranges and the values read off at their ends.
#include <gtest/gtest.h>

#include <cmath>

#include "clearance/axial_play.h"

namespace tmm::testing {
using namespace ::tmm::clearance;
namespace {

constexpr double kPi = 3.14159265358979323846;

BearingRecord Worked(const char* fitup = " ", double contactAngleDeg = 0) {
    BearingRecord b;
    b.fitupCode = fitup;
    b.ballDiameterIn = 0.25f;
    b.grooveRadiusIn = 0.1325f;
    b.pitchDiameterIn = 2.0f;
    b.nominalContactAngleRad = contactAngleDeg * kPi / 180;
    b.stdClearanceMinIn = 0.002f;
    b.stdClearanceMaxIn = 0.004f;
    b.fitupLowIn = 0.0020f;
    b.fitupHighIn = 0.0040f;
    return b;
}

AxialPlayResults Compute(const BearingRecord& b, float f = 1) {
    AxialPlayResults r;
    EXPECT_FALSE(ComputeAxialPlay(b, f, r));
    return r;
}

// Textbook axial play of a radial ball bearing: Pa = 2 sqrt(A Pd - Pd^2 / 4), A = (fi + fo - 1) D.
double TextbookPlay(double Pd, double D, double fi, double fo) {
    const double A = (fi + fo - 1) * D;
    return 2 * std::sqrt(A * Pd - Pd * Pd / 4);
}

TEST(AxialPlay, WorkedBearingFollowsTheTextbookClosedForm) {
    for (const float f : {1.0f, 25.4f}) {
        SCOPED_TRACE(f);
        const AxialPlayResults r = Compute(Worked(), f);
        ASSERT_EQ(r.axialPlayPointCount, 61);
        EXPECT_EQ(r.axialPlayPoints[1], (std::array<float, 4>{0, 0, 0, 0}));
        for (int k = 2; k <= 61; ++k) {
            SCOPED_TRACE(k);
            const double Pd = (k - 1) * 0.0001;
            const double play = TextbookPlay(Pd, 0.25, 0.53, 0.53);
            const auto& row = r.axialPlayPoints[static_cast<std::size_t>(k)];
            EXPECT_NEAR(row[1], Pd * f, 1e-6 * f);
            EXPECT_NEAR(row[2], play * f, 2e-7 * f + 1e-9);
            EXPECT_NEAR(row[3], play / 2.0, 2e-7);
        }
        // The last row: cos a = 0.8, e = 0.009, play 0.018, tilt 0.009 rad.
        const auto& last = r.axialPlayPoints[61];
        EXPECT_NEAR(last[1], 0.006 * f, 1e-6 * f);
        EXPECT_NEAR(last[2], 0.018 * f, 1e-6 * f);
        EXPECT_NEAR(last[3], 0.009, 1e-7);
        EXPECT_NEAR(r.graphScaleX, 7.25 / (0.006 * f), 1e-3 / f);
        EXPECT_NEAR(r.graphScaleY, 4 / (0.018 * f), 0.01 / f);
        EXPECT_NEAR(r.tiltGraphScaleY, 4 / 0.009, 0.01);
        // The range 0.002 to 0.004.
        EXPECT_NEAR(r.axialPlayAtMinClearance, 0.0108 * f, 0.00005 * f);
        EXPECT_NEAR(r.axialPlayAtMaxClearance, 0.0150 * f, 0.00005 * f);
        EXPECT_NEAR(r.tiltAtMinClearance, 0.00539, 0.000005);
        EXPECT_NEAR(r.tiltAtMaxClearance, 0.00748, 0.000005);
        EXPECT_FLOAT_EQ(r.axialPlayAtMinClearance, r.axialPlayPoints[21][2]);
        EXPECT_FLOAT_EQ(r.axialPlayAtMaxClearance, r.axialPlayPoints[41][2]);
    }
}

TEST(AxialPlay, FourPointContactPlaysLess) {
    const AxialPlayResults c = Compute(Worked());
    const AxialPlayResults x = Compute(Worked(" ", 30));
    // cos a = cos 30 - 0.2: e = A (sin a - sin 30).
    const double a = std::acos(std::cos(kPi / 6) - 0.2);
    EXPECT_NEAR(a * 180 / kPi, 48.2, 0.05);
    EXPECT_NEAR(x.axialPlayPoints[61][2], 2 * 0.015 * (std::sin(a) - 0.5), 1e-7);
    EXPECT_NEAR(x.axialPlayPoints[61][2], 0.00738, 0.00001);
    for (int k = 2; k <= 61; ++k) EXPECT_LT(x.axialPlayPoints[k][2], c.axialPlayPoints[k][2]) << k;
}

TEST(AxialPlay, ClearanceRangeAndCurveLength) {
    struct Case {
        const char* what;
        const char* fitup;
        float stdMin, stdMax, fitLow, fitHigh;
        float rangeMin, rangeMax, xMax;
        int count;
    } cases[] = {
        {"fit-up C", "C", 0.001f, 0.002f, 0.0020f, 0.0040f, 0.0020f, 0.0040f, 0.006f, 61},
        {"no letter", " ", 0.001f, 0.002f, 0.0020f, 0.0040f, 0.001f, 0.002f, 0.006f, 61},
        {"preload M", "M", 0.001f, 0.002f, 0.0020f, 0.0040f, 0.001f, 0.002f, 0.006f, 61},
        {"Z", "Z", 0.001f, 0.002f, 0.0020f, 0.0090f, 0.001f, 0.002f, 0.006f, 61},
        {"maximum exactly 0.006", " ", 0.001f, 0.006f, 0, 0, 0.001f, 0.006f, 0.006f, 61},
        {"maximum 0.0061", " ", 0.001f, 0.0061f, 0, 0, 0.001f, 0.0061f, 0.012f, 121},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BearingRecord b = Worked(c.fitup);
        b.stdClearanceMinIn = c.stdMin;
        b.stdClearanceMaxIn = c.stdMax;
        b.fitupLowIn = c.fitLow;
        b.fitupHighIn = c.fitHigh;
        const AxialPlayResults r = Compute(b);
        EXPECT_EQ(r.clearanceRangeMinIn, c.rangeMin);
        EXPECT_EQ(r.clearanceRangeMaxIn, c.rangeMax);
        EXPECT_EQ(r.curveXMaxIn, c.xMax);
        EXPECT_EQ(r.axialPlayPointCount, c.count);
    }
    // Row k is (k - 1) x 0.0001 inch, not a running sum: the last of 121 rows is 0.012 exactly.
    BearingRecord wide = Worked();
    wide.stdClearanceMaxIn = 0.0135f;
    const AxialPlayResults r = Compute(wide);
    EXPECT_EQ(r.axialPlayPoints[121][1], static_cast<float>(120 * 0.0001));
    EXPECT_EQ(r.axialPlayPoints[101][1], static_cast<float>(100 * 0.0001));
    // A maximum beyond the curves takes the last row.
    EXPECT_EQ(r.axialPlayAtMaxClearance, r.axialPlayPoints[121][2]);
}

TEST(AxialPlay, RangeEndsBetweenSteps) {
    struct Case {
        float end;
        int row;
    } cases[] = {{0.00205f, 21}, {0.00209995f, 22}, {0.0f, 1}, {0.0021f, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        BearingRecord b = Worked();
        b.stdClearanceMinIn = c.end;
        const AxialPlayResults r = Compute(b);
        EXPECT_EQ(r.axialPlayAtMinClearance, r.axialPlayPoints[static_cast<std::size_t>(c.row)][2]);
        EXPECT_EQ(r.tiltAtMinClearance, r.axialPlayPoints[static_cast<std::size_t>(c.row)][3]);
    }
}

TEST(AxialPlay, GeometryWithoutPlayIsRefusedAndLeavesTheResults) {
    AxialPlayResults r = Compute(Worked());
    const float scale = r.graphScaleY;
    BearingRecord none;  // no bearing decoded
    EXPECT_TRUE(ComputeAxialPlay(none, 1, r));
    BearingRecord tight = Worked();
    tight.grooveRadiusIn = 0.125f;  // half the ball: the grooves hold the ball without play
    EXPECT_TRUE(ComputeAxialPlay(tight, 1, r));
    BearingRecord shallow = Worked();
    shallow.grooveRadiusIn = 0.1255f;  // A2 = 0.002: the grooves cannot take 0.006 of clearance
    EXPECT_TRUE(ComputeAxialPlay(shallow, 1, r));
    EXPECT_EQ(r.graphScaleY, scale);
    EXPECT_EQ(r.axialPlayPointCount, 61);
}

}  // namespace
}  // namespace tmm::testing
