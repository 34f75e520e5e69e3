#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalogue_bearings.h"
#include "preload/torque_curve.h"
#include "runtime/errors.h"

namespace tmm::testing {
using namespace ::tmm::preload;
namespace {

constexpr double kThirtyDegrees = 94.2477796077 / 180;

class TorqueCurveTest : public ::testing::Test {
protected:
    static CatalogueBearings& Catalogue() {
        static CatalogueBearings catalogue;
        return catalogue;
    }
    static BearingRecord Bearing(const std::string& pn) { return Catalogue().Bearing(pn); }
};

TEST_F(TorqueCurveTest, EveryStyleGivesFiftyRisingPointsFromTheFirstStepToFiveThousandths) {
    for (const char* pn : {"K10013XP0", "K10013CP0", "K10013BP0L", "K11013FJ2C", "K20020XP0", "K20020BP4L"}) {
        SCOPED_TRACE(pn);
        const BearingRecord b = Bearing(pn);
        const TorqueCurve c = ComputeTorqueCurve(b);
        ASSERT_TRUE(c.computed);
        EXPECT_EQ(c.points[0][0], 0.0f);
        EXPECT_EQ(c.points[0][1], 0.0f);
        EXPECT_EQ(c.points[51][0], 0.0f);
        EXPECT_EQ(c.points[51][1], 0.0f);
        EXPECT_EQ(c.points[1][0], 0.0001f);
        EXPECT_EQ(c.points[50][0], 0.005f);  // the 32-bit float nearest 0.005
        EXPECT_GT(c.points[1][1], 0.0f);
        for (int i = 2; i <= kTorquePoints; ++i) {
            EXPECT_EQ(c.points[i][0], static_cast<float>(i / 10000.0));
            EXPECT_GT(c.points[i][1], c.points[i - 1][1]) << "point " << i;
        }
    }
}

// Ball load against preload lies between a rigid ring (Hertz contact alone: load grows as
// preload^1.5) and a contact much stiffer than the rings (load proportional to preload), so the
// torque's growth rate in logarithmic terms stays between 1 and 1.5 for the single-row styles.
TEST_F(TorqueCurveTest, SingleRowTorqueGrowsBetweenLinearAndHertzian) {
    for (const char* pn : {"K10013XP0", "K10013CP0", "K20020XP0"}) {
        SCOPED_TRACE(pn);
        const TorqueCurve c = ComputeTorqueCurve(Bearing(pn));
        for (int i = 2; i <= kTorquePoints; ++i) {
            const double slope = std::log(double(c.points[i][1]) / c.points[i - 1][1]) /
                                 std::log(double(c.points[i][0]) / c.points[i - 1][0]);
            EXPECT_GT(slope, 0.999) << "point " << i;
            EXPECT_LT(slope, 1.501) << "point " << i;
        }
    }
}

TEST_F(TorqueCurveTest, PairContactAngleIsTheFirstCrossingWithinItsToleranceAndGrowsWithPreload) {
    const BearingRecord b = Bearing("K10013BP0L");
    const TorqueCurve c = ComputeTorqueCurve(b);
    const PairContactModel model = MakePairContactModel(b);
    double previous = kThirtyDegrees;
    for (int i = 1; i <= kTorquePoints; ++i) {
        SCOPED_TRACE(i);
        const double beta = c.contactAngleRad[i];
        const float halfPreload = static_cast<float>(i / 10000.0 / 2);
        const PairResidual r = PairContactResidual(model, beta, halfPreload);
        EXPECT_GE(r.f, 0);
        EXPECT_GE(r.residual, 0);
        EXPECT_LE(r.residual, 0.01);
        EXPECT_GT(beta, kThirtyDegrees);
        EXPECT_LT(beta, 3.14159265359 / 2);
        EXPECT_GE(beta, previous);
        previous = beta;
        // A little below the angle found the equation is not yet satisfied.
        const PairResidual below = PairContactResidual(model, beta - 1e-6, halfPreload);
        EXPECT_TRUE(below.f < 0 || below.residual < 0.01);
    }
}

TEST_F(TorqueCurveTest, SeparatorDoublesThePairsTorqueOnlyForMFAndW) {
    BearingRecord pair = Bearing("K10013BP0L");
    pair.separatorCode = "P";
    const TorqueCurve plain = ComputeTorqueCurve(pair);
    for (const char* sep : {"M", "F", "W"}) {
        SCOPED_TRACE(sep);
        pair.separatorCode = sep;
        const TorqueCurve doubled = ComputeTorqueCurve(pair);
        for (int i = 1; i <= kTorquePoints; ++i)
            EXPECT_NEAR(doubled.points[i][1], 2 * plain.points[i][1], 1e-6 * plain.points[i][1]);
    }
    pair.styleLetter = "F";
    pair.separatorCode = "R";
    EXPECT_EQ(ComputeTorqueCurve(pair).points, plain.points);  // F and B alike for one bearing

    for (const char* pn : {"K10013XP0", "K10013CP0"}) {
        BearingRecord single = Bearing(pn);
        const TorqueCurve before = ComputeTorqueCurve(single);
        single.separatorCode = "M";
        EXPECT_EQ(ComputeTorqueCurve(single).points, before.points) << pn;
    }
}

TEST_F(TorqueCurveTest, FourPointAndRadialDifferOnlyByTheirStyleTerms) {
    BearingRecord b = Bearing("K10013XP0");
    const TorqueCurve x = ComputeTorqueCurve(b);
    b.styleLetter = "C";
    const TorqueCurve c = ComputeTorqueCurve(b);
    for (int i = 1; i <= kTorquePoints; ++i) {
        EXPECT_EQ(x.contactAngleRad[i], kThirtyDegrees);
        EXPECT_EQ(c.contactAngleRad[i], 0.0);
        // Three times the torque factor, twice the ring compliance, and no halving: the four-point
        // bearing's torque is well above three times the radial one's.
        EXPECT_GT(x.points[i][1], 3 * c.points[i][1]);
    }
}

TEST_F(TorqueCurveTest, TheScreensComputationFillsTheGraphStateAndLeavesTheWorkingCells) {
    State s{rt::InstallFolder{}};
    s.life.startingTorqueDisplay = 12.5f;
    s.search.resultRowCount = 7;
    s.bearing = Bearing("K10013XP0");
    ComputePreloadTorqueCurve(s);
    EXPECT_EQ(s.search.resultRowCount, 7);  // the search list's counter is not the curve's
    EXPECT_EQ(s.bearing.preloadIn, 0.005);
    EXPECT_EQ(s.graphSeries.torqueCurve, ComputeTorqueCurve(s.bearing).points);
    // The load-life screen's starting torque is its own.
    EXPECT_EQ(s.life.startingTorqueDisplay, 12.5f);
    const auto first = s.graphSeries.torqueCurve;
    ComputePreloadTorqueCurve(s);
    EXPECT_EQ(s.graphSeries.torqueCurve, first);  // the same curve every activation

    s.bearing = Bearing("K10013BP0L");
    s.bearing.preloadIn = 0.25;
    ComputePreloadTorqueCurve(s);
    EXPECT_EQ(s.bearing.preloadTargetIn, double(0.0025f));
    EXPECT_EQ(s.bearing.preloadIn, 0.25);
    EXPECT_EQ(s.graphSeries.torqueCurve[50][0], 0.005f);  // the full preload, not its half

    const auto pairCurve = s.graphSeries.torqueCurve;
    s.bearing.styleLetter = "T";
    ComputePreloadTorqueCurve(s);
    EXPECT_EQ(s.graphSeries.torqueCurve, pairCurve);
}

TEST_F(TorqueCurveTest, ABearingWithoutUsableGeometryFailsInsteadOfHangingAndChangesNothing) {
    State s{rt::InstallFolder{}};
    s.bearing = Bearing("K10013CP0");
    ComputePreloadTorqueCurve(s);
    const auto good = s.graphSeries.torqueCurve;
    for (const char* style : {"C", "X", "B"}) {
        SCOPED_TRACE(style);
        BearingRecord empty;
        empty.styleLetter = style;
        s.bearing = empty;
        try {
            ComputePreloadTorqueCurve(s);
            FAIL() << "no failure";
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), rt::err::InvalidCall);
        }
        EXPECT_EQ(s.graphSeries.torqueCurve, good);
    }
}

TEST_F(TorqueCurveTest, AContactAngleSearchThatCannotSucceedEndsWithAnError) {
    const PairContactModel model = MakePairContactModel(Bearing("K10013BP0L"));
    // A preload far beyond what the pair can take: the angle would have to pass 90 degrees.
    EXPECT_THROW(SolvePairContactAngle(model, 1000.0), rt::RuntimeError);
}

}  // namespace
}  // namespace tmm::testing
