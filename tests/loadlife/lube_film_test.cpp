// The lubricant film check's calculation: the worked example, the viscosity forms, the life-factor
// table and its edges, the comments, and the contact ellipse against the exact elliptic integrals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "loadlife/lube_film.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"

namespace tmm::testing {
namespace {

using namespace ::tmm::loadlife;

LubeFilmInputs WorkedExample() {
    LubeFilmInputs in;
    in.pitchDiameterIn = 4.25;
    in.ballDiameterIn = 0.25;
    in.contactAngleRad = 0;
    in.maxBallLoadLbf = 50;
    in.innerSpeedRpm = 1000;
    in.specificGravity = 0.92f;
    in.viscosityStokes = KinematicViscosityStokes(100, true);
    return in;
}

TEST(LubeFilm, WorkedExample) {
    const LubeFilmInputs in = WorkedExample();
    EXPECT_NEAR(in.viscosityStokes, 0.2065, 1e-12);
    const LubeFilmResult r = ComputeLubeFilm(in);
    EXPECT_NEAR(r.sigmaIn, 13.38e-6, 0.01e-6);
    EXPECT_NEAR(r.gamma, 0.0588235, 1e-7);
    EXPECT_NEAR(r.rxIn, 0.1176471, 1e-7);
    EXPECT_NEAR(r.k, 6.66, 0.01);
    EXPECT_NEAR(r.filmIn, 6.81e-6, 0.01e-6);
    EXPECT_NEAR(r.lambda, 0.509, 0.001);
    EXPECT_FLOAT_EQ(r.lifeFactor, 0.16f);
    EXPECT_EQ(r.comment, "Surface smearing or deformation, accompanied by wear on the rolling surfaces");
    ASSERT_TRUE(r.minViscosityStokes.has_value());
    EXPECT_EQ(rt::Format(100 * *r.minViscosityStokes, "0.00"), "214.00");
}

TEST(LubeFilm, SpeedZeroHasNoFilmAndNoMinimumViscosity) {
    LubeFilmInputs in = WorkedExample();
    in.innerSpeedRpm = 0;
    const LubeFilmResult r = ComputeLubeFilm(in);
    EXPECT_EQ(r.filmIn, 0);
    EXPECT_EQ(rt::Format(r.lambda, "0.000"), "0.000");
    EXPECT_FLOAT_EQ(r.lifeFactor, 0.16f);
    EXPECT_FALSE(r.minViscosityStokes.has_value());
}

TEST(LubeFilm, ViscosityForms) {
    // 100 SSU and below: 0.226 - 0.0195; above: 0.2222 - 0.0133663.
    EXPECT_NEAR(KinematicViscosityStokes(100, true), 0.2065, 1e-12);
    EXPECT_NEAR(KinematicViscosityStokes(101, true), 0.2088337, 1e-7);
    EXPECT_NEAR(KinematicViscosityStokes(214, false), 2.14, 1e-6);
    EXPECT_LT(KinematicViscosityStokes(20, true), 0);  // the screen refuses such an entry
}

TEST(LubeFilm, LifeFactorTableAndItsEdges) {
    struct Case {
        double lambda;
        const char* shown;
    };
    for (const Case& c : std::vector<Case>{{0.3, "0.16"},
                                           {0.58788794f, "0.16"},
                                           {1, "0.52"},
                                           {2, "2.14"},
                                           {10, "3.00"},
                                           {25, "3.00"}}) {
        SCOPED_TRACE(c.lambda);
        float f = -1;
        LookUpLambdaLifeFactor(c.lambda, f);
        EXPECT_EQ(rt::Format(f, "0.00"), c.shown);
    }
    float f = 0;
    LookUpLambdaLifeFactor(0.58788794f, f);
    EXPECT_FLOAT_EQ(f, 0.1640103f);  // exactly on the first row: the row's own factor
    LookUpLambdaLifeFactor(0.5878879, f);
    EXPECT_FLOAT_EQ(f, 0.16f);  // just below it
    LookUpLambdaLifeFactor(1, f);
    EXPECT_FLOAT_EQ(f, 0.51936597f);
    LookUpLambdaLifeFactor(2, f);
    // 7.1 % of the way from the row at 1.98 (2.128) to the one at 2.20 (2.248).
    EXPECT_NEAR(f, 2.136503, 1e-6);
    // Every row gives its own factor, and the factor never falls as lambda rises.
    float previous = 0;
    for (const LambdaFactor& row : lubeLifeFactorTable) {
        LookUpLambdaLifeFactor(row.lambda, f);
        EXPECT_FLOAT_EQ(f, row.factor);
        EXPECT_GE(f, previous);
        previous = f;
    }
}

TEST(LubeFilm, CommentsTakeTheRangeAboveTheirBoundary) {
    EXPECT_EQ(LubeFilmComment(0.999).rfind("Surface smearing", 0), 0u);
    EXPECT_EQ(LubeFilmComment(1).rfind("Surface distress", 0), 0u);
    EXPECT_EQ(LubeFilmComment(1.5).rfind("Some surface glazing", 0), 0u);
    EXPECT_EQ(LubeFilmComment(3).rfind("Minimal wear", 0), 0u);
}

// k from the exact complete elliptic integrals: the modular angle x solves
// 1 - 2 cot^2 x (K - E) / E = F_rho with K, E of modulus sin x; then k = 1 / cos x.
double ExactK(double dm, double D, double alpha) {
    const double rho11 = 2 / D, rho21 = 2 / (dm / std::cos(alpha) - D), rho22 = -1 / (0.53 * D);
    const double sum = 2 * rho11 + rho21 + rho22;
    const double fRho = (rho21 - rho22) / sum;
    double lo = 0.001, hi = 1.5707;
    for (int i = 0; i < 200; ++i) {
        const double x = (lo + hi) / 2;
        const double K = std::comp_ellint_1(std::sin(x)), E = std::comp_ellint_2(std::sin(x));
        const double cot = 1 / std::tan(x);
        const double f = 1 - 2 * cot * cot * (K - E) / E;
        (f < fRho ? lo : hi) = x;
    }
    return 1 / std::cos((lo + hi) / 2);
}

TEST(LubeFilm, EllipseRatioAgreesWithTheExactIntegrals) {
    struct Case {
        double dm, D, alphaDeg;
    };
    for (const Case& c : std::vector<Case>{{4.25, 0.25, 0}, {2.5, 0.15625, 30}, {9.0, 0.375, 30}, {6.0, 0.25, 0}}) {
        SCOPED_TRACE(c.dm);
        const double alpha = c.alphaDeg * M_PI / 180;
        const double k = ComputeInnerContactEllipse(c.dm, c.D, alpha, 100);
        EXPECT_NEAR(k, ExactK(c.dm, c.D, alpha), 0.002 * k);
        // The ratio does not depend on the load.
        EXPECT_NEAR(ComputeInnerContactEllipse(c.dm, c.D, alpha, 5), k, 1e-12);
    }
}

TEST(LubeFilm, DegenerateGeometryEndsInAnErrorNotAHang) {
    // A pitch diameter no larger than the ball has no inner race to roll on.
    try {
        ComputeInnerContactEllipse(0.2, 0.25, 0, 50);
        FAIL() << "no error";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), 5);
    }
}

}  // namespace
}  // namespace tmm::testing
