// The thermal fit-up calculation without its window: the fit basis by fit-up code, the sizes of the
// worked examples, a second material pair against a hand computation of the parts' growth
// (size x alpha x dT), the bearing kept free at both temperatures, the entry checks and the graph.
#include <gtest/gtest.h>

#include <cmath>

#include "clearance/thermal_fit.h"

namespace tmm::testing {
using namespace ::tmm::clearance;
namespace {

constexpr double d = 1.9681f, D = 2.4803f, C = 0.0008f, ar = 7.0e-6f;

// Interference of each fit at temperature T (positive: the part grips the ring).
double ShaftInterference(const ThermalFitResult& r, double as, double T) {
    const double ds = static_cast<float>(r.ds);
    return (ds + ds * as * (T - 68)) - (d + d * ar * (T - 68));
}
double HousingInterference(const ThermalFitResult& r, double ah, double T) {
    const double Dh = static_cast<float>(r.Dh);
    return (D + D * ar * (T - 68)) - (Dh + Dh * ah * (T - 68));
}

TEST(ThermalFit, BasisFollowsTheFitupCode) {
    BearingRecord b;
    b.boreIn = 1.9690f;
    b.boreToleranceIn = -0.0009f;
    b.outerDiameterIn = 2.4803f;
    b.stdClearanceMinIn = 0.0008f;
    b.fitupLowIn = 0.0012f;
    b.preloadFitBoreIn = 1.9680f;
    b.preloadFitOdIn = 2.4810f;
    const double bore = static_cast<double>(1.9690f) + -0.0009f;
    struct Case {
        const char* code;
        double D, d, C;
    } cases[] = {{" ", 2.4803f, bore, 0.0008f},
                 {"", 2.4803f, bore, 0.0008f},
                 {"A", 2.4803f, bore, 0.0012f},
                 {"J", 2.4803f, bore, 0.0012f},
                 {"K", 2.4810f, static_cast<double>(1.9680f) + -0.0009f, 0},
                 {"Y", 2.4810f, static_cast<double>(1.9680f) + -0.0009f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto basis = SelectThermalFitBasis(c.code, b);
        ASSERT_TRUE(basis);
        EXPECT_EQ(basis->D, c.D);
        EXPECT_EQ(basis->d, c.d);
        EXPECT_EQ(basis->C, c.C);
    }
    EXPECT_FALSE(SelectThermalFitBasis("Z", b));
}

TEST(ThermalFit, WorkedExamples) {
    struct Case {
        const char* what;
        double Th, Tl, as, ah;
        double ds, Dh, g;
        Governing shaftAt, housingAt;
    } cases[] = {
        {"52100 both, 68 and 68", 68, 68, 7e-6f, 7e-6f, 1.9689, 2.4803, -0.0008, Governing::Low, Governing::High},
        {"6061 both, 200 and -40", 200, -40, 1.3e-5f, 1.3e-5f, 1.96734, 2.48111, 0.00203, Governing::High,
         Governing::Low},
        {"52100 shaft, Ti6Al4V housing", 200, -40, 7e-6f, 5.3e-6f, 1.96890, 2.48086, -0.00080, Governing::Low,
         Governing::High},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ThermalFitResult r = ComputeThermalFit(c.Th, c.Tl, c.as, c.ah, ar, D, d, C);
        EXPECT_NEAR(r.ds, c.ds, 5e-6);
        EXPECT_NEAR(r.Dh, c.Dh, 5e-6);
        EXPECT_NEAR(r.g, c.g, 5e-6);
        EXPECT_EQ(r.shaftAt, c.shaftAt);
        EXPECT_EQ(r.housingAt, c.housingAt);
        EXPECT_FALSE(r.housingMoved);
    }
    // The 6061 pair: the shaft is loose at -40, so the housing keeps the whole clearance there.
    EXPECT_EQ(ComputeThermalFit(200, -40, 1.3e-5f, 1.3e-5f, ar, D, d, C).bL, C);
    // The titanium housing: the shaft takes a hair more than C at 200, which the housing gives back.
    const ThermalFitResult ti = ComputeThermalFit(200, -40, 7e-6f, 5.3e-6f, ar, D, d, C);
    EXPECT_NEAR(ti.bH, -0.0000013, 2e-7);
}

// 7075 aluminium shaft, 440C housing, 140 and -4 deg F (60 and -20 deg C). By hand, with each
// part's size at T its size at 68 plus size x alpha x (T - 68):
//   shaft at 140: ds + ds 1.31E-5 72 = d + d 7E-6 72 + C  ->  ds = 1.9680356
//   at -4 the shaft is loose by (d - d 7E-6 72) - (ds - ds 1.31E-5 72) = 0.0009287, so C is left
//   for the housing at -4 and none at 140:
//   housing at 140: Dh + Dh 5.6E-6 72 = D + D 7E-6 72  ->  Dh = 2.4805499
TEST(ThermalFit, SecondPairAgainstTheGrowthOfEachPart) {
    const ThermalFitResult r = ComputeThermalFit(140, -4, 1.31e-5f, 5.6e-6f, ar, D, d, C);
    EXPECT_NEAR(r.ds, 1.9680356, 1e-7);
    EXPECT_NEAR(r.Dh, 2.4805499, 1e-7);
    EXPECT_NEAR(r.g, 0.0009287, 1e-7);
    EXPECT_EQ(r.bL, C);
    EXPECT_EQ(r.bH, 0);
    // Metric entries reach the same inputs: 60 and -20 deg C, coefficients per deg C over 1.8.
    const ThermalFitResult m = ComputeThermalFit(static_cast<float>(60 * 1.8 + 32), static_cast<float>(-20 * 1.8 + 32),
                                                 static_cast<float>(2.358e-5 / 1.8),
                                                 static_cast<float>(1.008e-5 / 1.8), ar, D, d, C);
    EXPECT_NEAR(m.ds, r.ds, 1e-7);
    EXPECT_NEAR(m.Dh, r.Dh, 1e-7);
}

// The two fits together never take more than the clearance at either temperature. A shaft that
// expands less than the ring takes the whole clearance when cold; a housing of the ring's steel
// then may take nothing when cold either, so it is sized at the low temperature, not the high.
TEST(ThermalFit, BearingStaysFreeAtBothTemperatures) {
    struct Case {
        const char* what;
        double as, ah;
        double Dh;
        bool moved;
    } cases[] = {
        {"440C shaft, 52100 housing", 5.6e-6f, 7e-6f, 2.4803, true},
        {"Ti6Al4V shaft, 52100 housing", 5.3e-6f, 7e-6f, 2.4803, true},
        {"6061 shaft, 6061 housing", 1.3e-5f, 1.3e-5f, 2.48111, false},
        {"52100 shaft, Ti6Al4V housing", 7e-6f, 5.3e-6f, 2.48086, false},
        {"7075 shaft, 440C housing", 1.31e-5f, 5.6e-6f, 2.48076, false},
        {"440C shaft, 7075 housing", 5.6e-6f, 1.31e-5f, 2.48194, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ThermalFitResult r = ComputeThermalFit(200, -40, c.as, c.ah, ar, D, d, C);
        EXPECT_EQ(r.housingMoved, c.moved);
        EXPECT_NEAR(r.Dh, c.Dh, 1e-5);
        for (const double T : {-40.0, 200.0}) {
            SCOPED_TRACE(T);
            const double shaft = std::max(0.0, ShaftInterference(r, c.as, T));
            EXPECT_LE(shaft + HousingInterference(r, c.ah, T), C + 2e-6);
        }
    }
    // Before the mend the 440C shaft left 0.0015 in of interference against 0.0008 when cold.
    const ThermalFitResult r = ComputeThermalFit(200, -40, 5.6e-6f, 7e-6f, ar, D, d, C);
    EXPECT_NEAR(ShaftInterference(r, 5.6e-6f, -40), C, 1e-6);
    EXPECT_NEAR(HousingInterference(r, 7e-6f, -40), 0, 1e-6);
}

TEST(ThermalFit, EntriesThatLeaveAPartWithoutSizeAreRefused) {
    EXPECT_FALSE(CheckThermalFitEntries(200, -40, 1.3e-5, 5.3e-6, 7e-6, d, D, false));
    EXPECT_TRUE(CheckThermalFitEntries(68, -32, 0.01, 7e-6, 7e-6, d, D, false));  // 1 + 0.01 (-100) = 0
    EXPECT_TRUE(CheckThermalFitEntries(68, -200, 7e-6, 0.01, 7e-6, d, D, false));
    EXPECT_TRUE(CheckThermalFitEntries(1e9, 68, 7e-6, -1e-5, 7e-6, d, D, false));
}

// The fits are differences of sizes at temperature, judged to a billionth of an inch: a part that
// would grow beyond about a million inches (1e-9 / (4 x 2^-52) = 1.13E+06) cannot be computed.
// Steel (7E-06 per deg F) on the 1.9681 in bore reaches it at about 8.2E+10 deg F.
TEST(ThermalFit, EntriesThatMakeAPartTooLargeToComputeAreRefusedInWords) {
    EXPECT_NEAR(LargestSizeAtTemperatureIn(), 1.126e6, 1e3);
    struct Case {
        double Th;
        bool metric;
        const char* says;  // nullptr: taken
    };
    for (const Case& c : {
             Case{1e10, false, nullptr},
             Case{1.8e10 + 32, true, nullptr},  // 1E+10 deg C
             Case{1e11, false,
                  "With these temperatures and coefficients the shaft would measure 1.4E+06 inches at "
                  "1E+11 \u00B0F, too large for its fit to be computed."},
             Case{1.8e30 + 32, true,
                  "With these temperatures and coefficients the shaft would measure 6.3E+26 mm at 1E+30 \u00B0C, "
                  "too large for its fit to be computed."},
         }) {
        SCOPED_TRACE(c.Th);
        const auto why = CheckThermalFitEntries(c.Th, 68, 7e-6, 7e-6, 7e-6, d, D, c.metric);
        if (c.says == nullptr)
            EXPECT_FALSE(why) << *why;
        else
            EXPECT_EQ(why.value_or(""), c.says);
    }
}

TEST(ThermalFit, GraphRangeAndLines) {
    // The defaults: 68 to 102 deg F; the seven lines in order and colours.
    ThermalFitGraph g = DrawThermalFitGraph(68, 68, 7e-6, 7e-6, 7e-6, D, d, 1.9689, 2.4803, 2.4803);
    EXPECT_EQ(g.xmin, 68);
    EXPECT_EQ(g.xmax, 102);
    EXPECT_FALSE(g.widened);
    EXPECT_NEAR(g.ymax, 2.25 * 2.4803 * 1.3e-5 * 34, 1e-12);
    ASSERT_EQ(g.lines.size(), 7u);
    const std::uint32_t colours[] = {0xFF0000, 0x0000FF, 0x00FF00, 0, kTooltipBackground, 0xFF00FF, 0xFFFF00};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(g.lines[i].colour, colours[i]) << i;
    // The shaft line lies above the bore line by the interference: C at 68 for equal coefficients.
    EXPECT_NEAR(g.lines[5].y1 - (0.4 * g.ymax), 0.0008, 1e-7);
    // 200 and -40: the plain range, -100 to 240.
    g = DrawThermalFitGraph(200, -40, 1.3e-5, 1.3e-5, 7e-6, D, d, 1.96734, 2.48111, 2.4803);
    EXPECT_EQ(g.xmin, -100);
    EXPECT_EQ(g.xmax, 240);
    EXPECT_FALSE(g.widened);
    // Ranges that cannot show the temperatures are widened, never to no width.
    struct Case {
        double Th, Tl, xmin, xmax;
    } cases[] = {{0, 0, -17, 17}, {-20, -60, -70, -10}, {-20, -25, -26.25, -18.75}, {-20, -20, -37, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Th);
        g = DrawThermalFitGraph(c.Th, c.Tl, 7e-6, 7e-6, 7e-6, D, d, 1.9689, 2.4803, 2.4803);
        EXPECT_TRUE(g.widened);
        EXPECT_EQ(g.xmin, c.xmin);
        EXPECT_EQ(g.xmax, c.xmax);
        EXPECT_GT(g.ymax, 0);
    }
}

TEST(ThermalFit, CoefficientTextsAndCaptions) {
    EXPECT_EQ(MaterialCoefficientText(0, false), "7.00E-06");
    EXPECT_EQ(MaterialCoefficientText(0, true), "1.26E-05");
    EXPECT_EQ(MaterialCoefficientText(1, true), "1.01E-05");
    EXPECT_EQ(MaterialCoefficientText(4, false), "5.30E-06");
    EXPECT_EQ(MaterialCoefficientText(5, false), "");
    EXPECT_EQ(ShaftSizeCaption(1.9689f, 1), "Shaft size 1.9689000 + 0.0000, 0.0000");
    EXPECT_EQ(HousingSizeCaption(2.4803f, -0.0006f, 1), "Housing size 2.4803000 +0.0006 -0.0000");
    EXPECT_EQ(ShaftSizeCaption(1.9689f, 25.4f), "Shaft size 50.0100600 + 0.0000, 0.0000");
    EXPECT_EQ(HousingSizeCaption(2.4803f, -0.0006f, 25.4f), "Housing size 62.9996200 +0.0152 -0.0000");
}

}  // namespace
}  // namespace tmm::testing
