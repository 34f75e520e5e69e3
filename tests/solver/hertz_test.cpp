#include <cmath>
#include <numbers>
#include <tuple>
#include <vector>

#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "shared/arccos.h"
#include "solver_fixture.h"

namespace tmm::testing {
namespace {

constexpr double kSolverPi = 3.14159265359;

TEST(ComputeArcCos, KnownAngles) {
    struct Case {
        double x;
        double expected;
    };
    for (const Case c : {Case{1.0, 0.0}, Case{0.5, std::numbers::pi / 3}, Case{-0.5, std::numbers::pi / 3},
                         Case{std::sqrt(0.5), std::numbers::pi / 4}, Case{0.1, std::acos(0.1)}}) {
        double x = c.x;
        EXPECT_NEAR(ComputeArcCos(x), c.expected, 4e-16) << c.x;
        EXPECT_EQ(x, c.x);
    }
}

TEST(ComputeArcCos, OutsideItsDomainRaises) {
    struct Case {
        double x;
        int error;
    };
    for (const Case c : {Case{0.0, rt::err::DivisionByZero}, Case{1.5, rt::err::InvalidCall},
                         Case{-2.0, rt::err::InvalidCall}}) {
        double x = c.x;
        try {
            ComputeArcCos(x);
            ADD_FAILURE() << c.x;
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), c.error) << c.x;
        }
    }
}

TEST(ComputeEllipticIntegrals, ZeroParameterGivesHalfPi) {
    const auto [k, e] = ComputeEllipticIntegrals(0.0f);
    EXPECT_NEAR(k, kSolverPi / 2, 1e-12);
    EXPECT_NEAR(e, kSolverPi / 2, 1e-12);
}

TEST(ComputeEllipticIntegrals, AgreesWithExactIntegrals) {
    for (float m : {0.1f, 0.5f, 0.8f, 0.9f, 0.95f, 0.99f}) {
        const auto [k, e] = ComputeEllipticIntegrals(m);
        const double modulus = std::sqrt(static_cast<double>(m));
        EXPECT_NEAR(k / std::comp_ellint_1(modulus), 1.0, 1e-9) << m;
        EXPECT_NEAR(e / std::comp_ellint_2(modulus), 1.0, 1e-9) << m;
    }
}

// The contact ellipse and load-deflection constant worked out from the textbook Hertz relations
// with exact elliptic integrals, in double precision throughout.
struct ExactContact {
    double curvatureSum, ksq, k, e, contactConstant;
};

ExactContact ExactHertz(double d, double dm, double conformityPct, double alpha, bool inner, double elastic) {
    const double rho1 = inner ? 2 / (dm / std::cos(alpha) - d) : -2 / (dm / std::cos(alpha) + d);
    const double rho2 = -1 / (conformityPct * d / 100);
    const double sum = 4 / d + rho1 + rho2;
    const double ratio = (rho1 + 2 / d) / (rho2 + 2 / d);
    double lo = 0, hi = 1 - 1e-15;
    for (int i = 0; i < 200; ++i) {
        const double m = (lo + hi) / 2;
        const double kk = std::comp_ellint_1(std::sqrt(m)), ee = std::comp_ellint_2(std::sqrt(m));
        const double g = (ee / (1 - m) - kk) / (kk - ee);
        (g < ratio ? lo : hi) = m;
    }
    const double m = (lo + hi) / 2;
    const double kk = std::comp_ellint_1(std::sqrt(m)), ee = std::comp_ellint_2(std::sqrt(m));
    const double ksq = 1 / (1 - m);
    const double pi = std::numbers::pi;
    const double deltaStar = (2 * kk / pi) * std::cbrt(pi / (2 * ksq * ee));
    const double c = std::pow(2.0, 1.5) / (std::sqrt(sum) * 1.5 * elastic * std::pow(deltaStar, 1.5));
    return {sum, ksq, std::sqrt(ksq), ee, c};
}

class HertzTest : public SolverTest {
protected:
    void SetBearing(double d, float dm, double conformity, float alphaRad) {
        auto& in = state.solverIn;
        in.solverBallDiameterIn = d;
        in.solverPitchDiameterIn = dm;
        in.innerConformityPct = conformity;
        in.outerConformityPct = conformity;
        in.freeContactAngleRad = alphaRad;
        in.ballModulusMpsi = in.raceModulusMpsi = 29;
        in.ballPoissonRatio = in.racePoissonRatio = 0.25f;
    }
};

TEST_F(HertzTest, ConstantsAgreeWithExactEllipticIntegrals) {
    struct Case {
        double d;
        float dm;
        double conformity;
        float alpha;
        const char* text60;
    };
    for (const Case c :
         {Case{0.15625, 2.3125f, 52, 0, "5599562"}, Case{0.25, 5.5f, 52, 0, "7084123"},
          Case{0.375, 8.75f, 53, 0.5235988f, "7565696"}, Case{0.25, 3.0f, 51.5, 0.6f, "7832955"}}) {
        SetBearing(c.d, c.dm, c.conformity, c.alpha);
        ComputeHertzConstants(state, ui);
        const auto& cc = state.contact;
        const double elastic = 2 * (1 - 0.0625) / 29e6;
        const auto inner = ExactHertz(c.d, c.dm, c.conformity, c.alpha, true, elastic);
        const auto outer = ExactHertz(c.d, c.dm, c.conformity, c.alpha, false, elastic);
        EXPECT_NEAR(cc.innerEllipticityRatio / inner.k, 1, 1e-3) << c.d;
        EXPECT_NEAR(cc.outerEllipticityRatio / outer.k, 1, 1e-3) << c.d;
        EXPECT_NEAR(cc.innerEllipticE / inner.e, 1, 1e-3) << c.d;
        EXPECT_NEAR(cc.outerEllipticE / outer.e, 1, 1e-3) << c.d;
        EXPECT_NEAR(cc.innerContactConstant / inner.contactConstant, 1, 1e-3) << c.d;
        EXPECT_NEAR(cc.outerContactConstant / outer.contactConstant, 1, 1e-3) << c.d;
        const double kn = std::pow(
            std::pow(1 / outer.contactConstant, 2.0 / 3) + std::pow(1 / inner.contactConstant, 2.0 / 3),
            -1.5);
        EXPECT_NEAR(cc.loadDeflectionConstantKn / kn, 1, 1e-3) << c.d;
        // The inner race's tighter rolling curvature gives the more elongated ellipse.
        EXPECT_GT(cc.innerEllipticityRatio, cc.outerEllipticityRatio);
        EXPECT_EQ(ui.dataForm["Text60"], c.text60);  // the constant as the data screen shows it
        EXPECT_FALSE(ui.dataForm["Text61"].empty());
    }
}

TEST_F(HertzTest, HalfConformityIsADivisionByZero) {
    SetBearing(0.25, 5.5f, 50, 0);
    try {
        ComputeHertzConstants(state, ui);
        ADD_FAILURE();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::err::DivisionByZero);
    }
}

}  // namespace
}  // namespace tmm::testing

namespace tmm::testing {
namespace {

// The bisection with trapezoid sums at every trial, as the contact ellipse is defined.
ContactEllipse PlainBisection(float r) {
    float low = 0, high = 1, fLow = static_cast<float>(1.0 - r), previous = 0, e2 = 0, ksq = 0;
    bool hasPrevious = false;
    double k = 0, e = 0;
    for (;;) {
        e2 = (low + high) / 2;
        ksq = static_cast<float>(1.0 / static_cast<float>(1 - e2));
        std::tie(k, e) = ComputeEllipticIntegrals(e2);
        const float g = static_cast<float>((ksq * e - k) / (k - e));
        const float residual = static_cast<float>(static_cast<double>(g) - r);
        if (residual == 0 || (hasPrevious && e2 == previous)) break;
        const float p = static_cast<float>(static_cast<double>(fLow) * residual);
        if (p < 0) high = e2;
        if (p > 0) {
            low = e2;
            fLow = residual;
        }
        previous = e2;
        hasPrevious = true;
    }
    return {ksq, static_cast<float>(std::sqrt(ksq)), static_cast<float>(e), static_cast<float>(k)};
}

// Trials whose residual sign the exact integrals settle skip the trapezoid sums; the ellipse
// must come out bit for bit as the plain bisection gives it.
TEST(SolveContactEllipse, SameBitsAsThePlainBisection) {
    std::vector<float> ratios;
    for (int i = 0; i <= 3000; ++i) ratios.push_back(1.0001f + 0.01f * static_cast<float>(i) * (1 + i / 300));
    for (float r : {1.5f, 2.0f, 7.123457f, 13.33333f, 25.0f, 99.99f, 5000.0f, 1e5f}) ratios.push_back(r);
    for (float r : ratios) {
        const ContactEllipse fast = SolveContactEllipse(r);
        const ContactEllipse plain = PlainBisection(r);
        ASSERT_EQ(fast.ksq, plain.ksq) << r;
        ASSERT_EQ(fast.k, plain.k) << r;
        ASSERT_EQ(fast.e, plain.e) << r;
        ASSERT_EQ(fast.K, plain.K) << r;
    }
}

// The settled signs rest on the trapezoid sums agreeing with the exact integrals to far better
// than 1e-6 of the curvature ratio below e squared = 0.9999.
TEST(ComputeEllipticIntegrals, CurvatureRatioAgreesWithExactBelowTheSettledLimit) {
    double worst = 0;
    for (int i = 1; i < 20000; ++i) {
        const float m = std::min(0.9999f * static_cast<float>(i) / 20000 + 0.00005f, 0.99989f);
        const float ksq = static_cast<float>(1.0 / static_cast<float>(1 - m));
        const auto [k, e] = ComputeEllipticIntegrals(m);
        const double kx = std::comp_ellint_1(std::sqrt(static_cast<double>(m)));
        const double ex = std::comp_ellint_2(std::sqrt(static_cast<double>(m)));
        const double g = (ksq * e - k) / (k - e), gx = (ksq * ex - kx) / (kx - ex);
        worst = std::max(worst, std::fabs(g - gx) / (std::fabs(gx) + 1));
    }
    EXPECT_LT(worst, 1e-9) << worst;
}

}  // namespace
}  // namespace tmm::testing

namespace tmm::testing {
namespace {

// Every constant against the textbook relations in double precision (ExactHertz above), over
// sizes, conformities and contact angles across the range: the single-precision steps keep the
// elastic constant and the curvature sums to float rounding and the ellipse to a few parts in a
// million, so a changed step or constant shows here, not only as a shifted golden report.
TEST_F(HertzTest, EveryConstantAgreesWithTextbookHertzToSinglePrecision) {
    struct Case {
        double d;
        float dm;
        double conformity;
        float alpha;
    };
    for (const Case c : {Case{0.15625, 2.3125f, 52.000001907348633, 0}, Case{0.25, 5.5f, 52, 0},
                         Case{0.375, 8.75f, 53, 0.5235988f}, Case{0.25, 3.0f, 51.5, 0.6f},
                         Case{0.1875, 4.0625f, 52.5, 0.2617994f}, Case{0.5, 12.25f, 54, 0.7853982f}}) {
        SCOPED_TRACE(c.d);
        SetBearing(c.d, c.dm, c.conformity, c.alpha);
        ComputeHertzConstants(state, ui);
        const ContactConstants& got = state.contact;
        // The rounding of single-precision steps; the ellipse's shape as far as a bisection in
        // single precision settles it (measured within 5e-6).
        constexpr double kFloatTolerance = 2e-7, kEllipseTolerance = 1e-5;
        // 29 Mpsi and Poisson 0.25 for ball and races alike.
        const double elastic = 2 * (1 - 0.25 * 0.25) / 29e6;
        const auto inner = ExactHertz(c.d, c.dm, c.conformity, c.alpha, true, elastic);
        const auto outer = ExactHertz(c.d, c.dm, c.conformity, c.alpha, false, elastic);
        const double kn = std::pow(
            std::pow(1 / outer.contactConstant, 2.0 / 3) + std::pow(1 / inner.contactConstant, 2.0 / 3),
            -1.5);
        const auto near = [](double value, double exact, double tolerance) {
            return std::fabs(value / exact - 1) <= tolerance;
        };
        EXPECT_PRED3(near, got.elasticConstantPerPsi, elastic, kFloatTolerance);
        EXPECT_PRED3(near, got.innerCurvatureSumPerIn, inner.curvatureSum, kFloatTolerance);
        EXPECT_PRED3(near, got.outerCurvatureSumPerIn, outer.curvatureSum, kFloatTolerance);
        EXPECT_PRED3(near, got.innerEllipticityRatioSq, inner.ksq, kEllipseTolerance);
        EXPECT_PRED3(near, got.innerEllipticityRatio, inner.k, kEllipseTolerance);
        EXPECT_PRED3(near, got.outerEllipticityRatioSq, outer.ksq, kEllipseTolerance);
        EXPECT_PRED3(near, got.outerEllipticityRatio, outer.k, kEllipseTolerance);
        EXPECT_PRED3(near, got.innerEllipticE, inner.e, kFloatTolerance);
        EXPECT_PRED3(near, got.outerEllipticE, outer.e, kFloatTolerance);
        EXPECT_PRED3(near, got.innerContactConstant, inner.contactConstant, kEllipseTolerance);
        EXPECT_PRED3(near, got.outerContactConstant, outer.contactConstant, kEllipseTolerance);
        EXPECT_PRED3(near, got.loadDeflectionConstantKn, kn, kEllipseTolerance);
    }
}

}  // namespace
}  // namespace tmm::testing
