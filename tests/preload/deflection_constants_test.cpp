#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "catalogue_bearings.h"
#include "preload/deflection_constants.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"

namespace tmm::testing {
using namespace ::tmm::preload;
namespace {

class DeflectionTest : public ::testing::Test {
protected:
    static CatalogueBearings& Catalogue() {
        static CatalogueBearings catalogue;
        return catalogue;
    }
    static BearingRecord Bearing(const std::string& pn) { return Catalogue().Bearing(pn); }
    // The screen's default limits: a fifth of the dynamic ratings.
    static DeflectionRequest Request(const BearingRecord& b, double preloadIn) {
        auto limit = [](float rating) { return std::max(1.0f, static_cast<float>(rt::Int(0.2 * rating))); };
        return {preloadIn, limit(b.dynRadialRatingLbf), limit(b.dynAxialRatingLbf), limit(b.dynMomentRatingInLbf)};
    }
    DeflectionOutcome Run(const BearingRecord& b, const DeflectionRequest& r) {
        return CalculateDeflectionConstants(b, r, k, g);
    }
    DeflectionConstants k;
    GraphSeries g;
};

// The radial integral of the radial contact bearing is the load-zone integral of a bearing at the
// point of lift-off (half the balls loaded): Jr = 1/(2 pi) * integral over the circle of
// ((1 + cos psi) / 2)^1.5 cos psi = 4 / (5 pi).
TEST_F(DeflectionTest, RadialContactIntegralIsTheLoadZoneIntegralAtLiftOff) {
    const double jr = RadialContactIntegral() / (std::pow(2.0, 1.5) * 3.14159265359);
    EXPECT_NEAR(jr, 4 / (5 * 3.141592653589793), 1e-5);
    EXPECT_NEAR(jr, 0.2546, 5e-5);
}

void ExpectMonotone(const GraphSeries::CurveTable& c, const char* what) {
    for (int i = 1; i <= 50; ++i) {
        EXPECT_GT(c[i][0], c[i - 1][0]) << what << " row " << i;
        EXPECT_GT(c[i][1], c[i - 1][1]) << what << " row " << i;
    }
}

// Below its relief load a curve is the linear spring; at the relief load the spring's deflection
// times the rate is the relief load; just above, the curve goes on without a jump.
void ExpectContinuousAtRelief(const GraphSeries::CurveTable& c, double relief, double rate, const char* what) {
    SCOPED_TRACE(what);
    int at = -1;
    for (int i = 0; i <= 50; ++i)
        if (c[i][0] == relief || (c[i][0] > relief - 1 && c[i][0] <= relief && c[i][0] == rt::Int(relief))) at = i;
    ASSERT_GE(at, 1) << "no row at the relief load " << relief;
    EXPECT_NEAR(rate * c[at][1], c[at][0], 1e-9 * relief + 1e-9);
    // Above the relief load the law is concave: the first segment after the relief point is at
    // least as steep as the next one, and not far steeper, as a jump at the relief load would make it.
    if (at < 49) {
        auto slope = [&](int i) { return (c[i + 1][1] - c[i][1]) / (c[i + 1][0] - c[i][0]); };
        EXPECT_GE(slope(at), 0.999 * slope(at + 1));
        EXPECT_LE(slope(at), 3 * slope(at + 1)) << "a jump after the relief load";
    }
}

TEST_F(DeflectionTest, PreloadedCurvesAreMonotoneAndContinuousAtTheirReliefLoads) {
    for (const char* pn : {"K10013XP0", "K10013BP0L", "K10013FP0L", "K20020XP0"}) {
        SCOPED_TRACE(pn);
        const BearingRecord b = Bearing(pn);
        DeflectionRequest r = Request(b, 0.001);
        Run(b, r);
        EXPECT_GT(k.radialSpringRate, 0);
        EXPECT_GT(k.axialSpringRate, 0);
        EXPECT_GT(k.momentSpringRate, 0);
        ExpectMonotone(g.radialDeflectionCurve, "radial");
        ExpectMonotone(g.axialDeflectionCurve, "axial");
        ExpectMonotone(g.momentDeflectionCurve, "moment");
        // Limits well above the relief loads, so that each curve has both parts.
        r.radialLimitLbf = static_cast<float>(rt::Int(k.radialReliefLoadLbf * 5 + 50));
        r.axialLimitLbf = static_cast<float>(rt::Int(k.axialReliefLoadLbf * 5 + 50));
        r.momentLimitInLbf = static_cast<float>(rt::Int(k.momentReliefLoadInLbf * 5 + 50));
        Run(b, r);
        ExpectContinuousAtRelief(g.radialDeflectionCurve, k.radialReliefLoadLbf, k.radialSpringRate, "radial");
        ExpectContinuousAtRelief(g.axialDeflectionCurve, k.axialReliefLoadLbf, k.axialSpringRate, "axial");
        ExpectContinuousAtRelief(g.momentDeflectionCurve, k.momentReliefLoadInLbf, k.momentSpringRate, "moment");
        ExpectMonotone(g.radialDeflectionCurve, "radial");
        ExpectMonotone(g.axialDeflectionCurve, "axial");
        ExpectMonotone(g.momentDeflectionCurve, "moment");
    }
}

TEST_F(DeflectionTest, RadialContactBearingHasTheRadialCurveOnly) {
    const BearingRecord b = Bearing("K10013CP0");
    g.axialDeflectionCurve[50] = {7, 7};
    DeflectionRequest r = Request(b, 0.001);
    Run(b, r);
    EXPECT_EQ(k.hasRadialDeflection, "Y");
    EXPECT_EQ(k.hasAxialDeflection, "N");
    EXPECT_EQ(k.hasMomentDeflection, "N");
    EXPECT_GT(k.radialSpringRate, 0);
    EXPECT_GT(k.radialReliefLoadLbf, 0);
    EXPECT_EQ(k.axialSpringRate, 0);
    EXPECT_EQ(k.momentReliefLoadInLbf, 0);
    EXPECT_EQ(g.axialDeflectionCurve[50][0], 7);  // untouched
    r.radialLimitLbf = static_cast<float>(rt::Int(k.radialReliefLoadLbf * 4 + 10));
    Run(b, r);
    ExpectMonotone(g.radialDeflectionCurve, "radial");
    ExpectContinuousAtRelief(g.radialDeflectionCurve, k.radialReliefLoadLbf, k.radialSpringRate, "radial");
}

TEST_F(DeflectionTest, ZeroPreloadHasNoLinearPartAndNoRelief) {
    for (const char* pn : {"K10013XP0", "K10013CP0", "K10013BP0L"}) {
        SCOPED_TRACE(pn);
        const BearingRecord b = Bearing(pn);
        k.reliefDeflection = 5;
        Run(b, Request(b, 0));
        EXPECT_EQ(k.radialReliefLoadLbf, -1);
        EXPECT_EQ(k.axialReliefLoadLbf, -1);
        EXPECT_EQ(k.momentReliefLoadInLbf, -1);
        EXPECT_EQ(k.radialSpringRate, 0);
        EXPECT_EQ(k.reliefDeflection, 0);
        for (int i : {1, 25, 50}) {
            const double load = g.radialDeflectionCurve[i][0];
            EXPECT_NEAR(g.radialDeflectionCurve[i][1], k.radialDeflectionConst * std::cbrt(load * load),
                        1e-12);
        }
        ExpectMonotone(g.radialDeflectionCurve, "radial");
        if (std::string(pn) != "K10013CP0") {
            EXPECT_EQ(g.axialDataPointCount, 50);  // no relief row
            ExpectMonotone(g.axialDeflectionCurve, "axial");
        }
    }
}

TEST_F(DeflectionTest, PairPreloadIterationEndsWithinItsToleranceOfTheTarget) {
    for (const char* pn : {"K10013BP0L", "K10013FP0L", "K20020BP4L"}) {
        for (double preload : {0.0005, 0.001, 0.0035}) {
            SCOPED_TRACE(std::string(pn) + " " + std::to_string(preload));
            const BearingRecord b = Bearing(pn);
            const DeflectionOutcome out = Run(b, Request(b, preload));
            EXPECT_LE(std::abs(out.preloadIn - preload), 1e-5);
            // The face-to-face arm is shorter, so its moment stiffness is the smaller.
            EXPECT_GT(k.axialReliefLoadLbf, 0);
        }
    }
    const BearingRecord back = Bearing("K10013BP0L");
    BearingRecord face = back;
    face.styleLetter = "F";
    Run(back, Request(back, 0.001));
    const double backRate = k.momentSpringRate;
    Run(face, Request(face, 0.001));
    EXPECT_LT(k.momentSpringRate, backRate);
}

TEST_F(DeflectionTest, AxialTableAddsTheReliefRowBetweenGridLoads) {
    const BearingRecord b = Bearing("K10013XP0");
    DeflectionRequest r = Request(b, 0.001);
    Run(b, r);
    const double relief = k.axialReliefLoadLbf;
    ASSERT_GT(relief, 1);
    // A grid of whole steps around the relief load: limit 50 x 20 or larger as needed.
    const double step = 20 * std::ceil(relief / 200 + 0.01);
    r.axialLimitLbf = static_cast<float>(50 * step);
    Run(b, r);
    ASSERT_NE(std::fmod(relief, step), 0.0);
    EXPECT_EQ(g.axialDataPointCount, 51);
    const int at = static_cast<int>(relief / step) + 1;
    EXPECT_EQ(g.axialDataPoints[at][0], rt::Int(relief));
    EXPECT_EQ(g.axialDataPoints[at - 1][0], (at - 1) * step);
    EXPECT_EQ(g.axialDataPoints[at + 1][0], at * step);
    EXPECT_EQ(g.axialDataPoints[51][0], 50 * step);
    EXPECT_EQ(g.axialDataPoints[0][1], 30.0);
    for (int i = 1; i <= 51; ++i) {
        EXPECT_GT(g.axialDataPoints[i][1], 30.0);           // the loaded angle opens
        EXPECT_GT(g.axialDataPoints[i][2], g.axialDataPoints[i - 1][2]);
    }

    r.axialLimitLbf = static_cast<float>(50 * step + 25);  // a step that is not whole
    Run(b, r);
    EXPECT_EQ(g.axialDataPointCount, 50);
}

TEST_F(DeflectionTest, AReliefLoadOnAGridLoadTakesTheOffsetOfItsOwnCurve) {
    const BearingRecord b = Bearing("K10013XP0");
    DeflectionRequest r = Request(b, 0.001);
    Run(b, r);
    // A radial limit that puts grid row 10 exactly on the relief load.
    const float relief = k.radialReliefLoadLbf;
    r.radialLimitLbf = relief * 5;
    k.reliefDeflection = 0;
    Run(b, r);
    const auto clean = g.radialDeflectionCurve;
    k.reliefDeflection = 123;  // what an earlier curve might have left
    Run(b, r);
    EXPECT_EQ(g.radialDeflectionCurve, clean);
    ExpectContinuousAtRelief(g.radialDeflectionCurve, relief, k.radialSpringRate, "radial");
}

// The lightest axial limits (down to the smallest a single-precision limit holds) give their data
// points: at such loads the rings' share is nothing beside the contacts', so the deflection follows
// the Hertz law, as the load to the power 2/3: the last row (50 steps) is 50^(2/3) = 13.57 times
// the first, and the same at every limit once scaled to 1e-6 lb (each row is found to a thousandth
// of its load, two thirds of that in deflection).
TEST_F(DeflectionTest, TheLightestAxialLimitsGiveDataPointsOnTheHertzLaw) {
    for (const char* pn : {"K10013XP0", "K02008XP0", "K10013BP0L", "K02008FP0L"}) {
        const BearingRecord b = Bearing(pn);
        double atMicroPound = 0;
        for (const float limit : {1e-6f, 1e-12f, 1e-20f, 1.2e-38f}) {
            SCOPED_TRACE(std::string(pn) + " " + std::to_string(limit));
            DeflectionRequest r = Request(b, 0);
            r.axialLimitLbf = limit;
            ASSERT_NO_THROW(Run(b, r));
            ASSERT_GE(g.axialDataPointCount, 50);  // the range runs to the limit and a tenth of a pound
            const auto& rows = g.axialDataPoints;
            EXPECT_NEAR(rows[50][0], limit, 1e-5 * limit);  // a step of 2.4E-40 is held in fewer digits
            EXPECT_NEAR(rows[50][2] / rows[1][2] / std::pow(50.0, 2.0 / 3), 1, 0.003);
            for (int i = 2; i <= g.axialDataPointCount; ++i) EXPECT_GT(rows[i][2], rows[i - 1][2]) << "row " << i;
            const double scaled = rows[50][2] * std::pow(1e-6 / limit, 2.0 / 3);
            if (limit == 1e-6f) atMicroPound = scaled;
            EXPECT_NEAR(scaled / atMicroPound, 1, 0.005);
        }
    }
}

TEST_F(DeflectionTest, RefusedRequestsAndRunawayIterationsEndWithAnError) {
    const BearingRecord b = Bearing("K10013XP0");
    const DeflectionRequest good = Request(b, 0.001);
    DeflectionRequest r = good;
    r.preloadIn = -0.001;
    EXPECT_THROW(Run(b, r), rt::RuntimeError);
    for (float DeflectionRequest::*limit :
         {&DeflectionRequest::radialLimitLbf, &DeflectionRequest::axialLimitLbf, &DeflectionRequest::momentLimitInLbf}) {
        r = good;
        r.*limit = 0;
        EXPECT_THROW(Run(b, r), rt::RuntimeError);
    }
    BearingRecord t = b;
    t.styleLetter = "T";
    EXPECT_THROW(Run(t, good), rt::RuntimeError);
    BearingRecord broken = Bearing("K10013BP0L");
    broken.contactConstantCiCo = 0;
    EXPECT_THROW(Run(broken, Request(broken, 0.001)), rt::RuntimeError);
}

TEST_F(DeflectionTest, AxialDataLinesLineUpTheAngleColumn) {
    EXPECT_EQ(AxialDataLine(1234, 31.25, 0.0001234), "1,234   31.3     0.000123");
    EXPECT_EQ(AxialDataLine(5, 30.04, 0.00001), "5       30.0     0.000010");
    EXPECT_EQ(AxialDataLine(12345678, 45, 0.01).substr(0, 12), "12,345,67845");
}

}  // namespace
}  // namespace tmm::testing
