#include <array>
#include <cmath>
#include <tuple>

#include "runtime/checked.h"
#include "runtime/numbers.h"
#include "shared/state.h"
#include "solver/solver.h"
#include "solver/solver_constants.h"

namespace tmm {
namespace {

constexpr int kSteps = 1000;

// sin(phi)^2 at the fixed grid phi = i x pi / 2000, i = 1 to 1000: the same for every m, so
// worked out once instead of in each of the ~50 integrations of a run.
const std::array<double, kSteps + 1>& SineSquaredTable() {
    static const std::array<double, kSteps + 1> table = [] {
        std::array<double, kSteps + 1> t{};
        for (int i = 1; i <= kSteps; ++i) {
            const double phi = i * solver::kPi / 2000;
            const double s = std::sin(phi);
            t[i] = s * s;
        }
        return t;
    }();
    return table;
}

// Below this e squared the trapezoid sums agree with the exact integrals to far better than
// kSignMargin (the error of the rule grows only as e squared approaches 1).
constexpr float kCertainBelow = 0.9999f;
constexpr double kSignMargin = 1e-6;

// The sign of a trial's residual when the exact integrals settle it beyond doubt, else 0. Only
// the sign of a residual steers the bisection, so a settled trial needs no trapezoid sums.
int SettledResidualSign(float e2, float ksq, float r) {
    if (e2 >= kCertainBelow) return 0;
    const double modulus = std::sqrt(static_cast<double>(e2));
    const double k = std::comp_ellint_1(modulus), e = std::comp_ellint_2(modulus);
    const double g = (ksq * e - k) / (k - e);
    const double margin = kSignMargin * (std::fabs(static_cast<double>(r)) + 1);
    if (g > r + margin) return 1;
    if (g < r - margin) return -1;
    return 0;
}

}  // namespace

// Bisection on e squared until the ellipse's curvature ratio matches r. It ends at the latest two
// passes after the bounds become neighbouring 32-bit floats, when the trial value repeats.
ContactEllipse SolveContactEllipse(float r) {
    float low = 0, high = 1;
    float fLow = rt::CSngValue(1.0 - static_cast<double>(r));
    bool hasPrevious = false;
    float previous = 0;
    float e2 = 0, ksq = 0;
    double k = 0, e = 0;
    bool summed = false;  // k and e hold the trapezoid sums of this trial
    for (;;) {
        e2 = (low + high) / 2;
        const float q = 1 - e2;
        ksq = rt::CSngValue(rt::Div(1.0, q));
        float residual;
        if (const int sign = SettledResidualSign(e2, ksq, r); sign != 0) {
            residual = static_cast<float>(sign);
            summed = false;
        } else {
            std::tie(k, e) = ComputeEllipticIntegrals(e2);
            summed = true;
            const float g = rt::CSngValue(rt::Div(ksq * e - k, k - e));
            residual = rt::CSngValue(static_cast<double>(g) - r);
        }
        if (residual == 0) break;
        if (hasPrevious && e2 == previous) break;
        const float p = rt::CSngValue(static_cast<double>(fLow) * residual);
        if (p < 0) {
            high = e2;
        } else if (p > 0) {
            low = e2;
            fLow = residual;
        }
        previous = e2;
        hasPrevious = true;
    }
    if (!summed) std::tie(k, e) = ComputeEllipticIntegrals(e2);
    ContactEllipse out;
    out.ksq = ksq;
    out.k = rt::CSngValue(rt::Sqr(ksq));
    out.e = rt::CSngValue(e);
    out.K = rt::CSngValue(k);
    return out;
}

std::pair<double, double> ComputeEllipticIntegrals(float m) {
    // 1 - m s stays positive for 0 <= m < 1, so the plain operations cannot fault here.
    const auto& s = SineSquaredTable();
    const double mm = m;
    double k = 0, e = 0, prevRoot = 1, prevInv = 1;
    for (int i = 1; i <= kSteps; ++i) {
        const double root = std::sqrt(1 - mm * s[i]);
        const double inv = 1 / root;
        k = k + solver::kPi * (prevInv + inv) / 4000;
        e = e + solver::kPi * (prevRoot + root) / 4000;
        prevRoot = root;
        prevInv = inv;
    }
    return {k, e};
}

void ComputeHertzConstants(State& state, SolverUi& ui) {
    const SolverInputs& in = state.solverIn;
    ContactConstants& cc = state.contact;
    using rt::CSngValue;
    using rt::Div;
    using rt::Pow;

    const double bp = in.ballPoissonRatio, rp = in.racePoissonRatio;
    cc.elasticConstantPerPsi =
        CSngValue(Div(1 - bp * bp, in.ballModulusMpsi * 1e6) + Div(1 - rp * rp, in.raceModulusMpsi * 1e6));

    const double d = in.solverBallDiameterIn;
    const double dm = in.solverPitchDiameterIn;
    const double cosA = std::cos(static_cast<double>(in.freeContactAngleRad));
    const float rhoB1 = CSngValue(Div(2, d));
    const float rhoB2 = CSngValue(Div(2, d));
    const float rhoI1 = CSngValue(Div(2, Div(dm, cosA) - d));
    const float rhoI2 = CSngValue(Div(-1, in.innerConformityPct * d / 100));
    const float rhoO1 = CSngValue(Div(-2, Div(dm, cosA) + d));
    const float rhoO2 = CSngValue(Div(-1, in.outerConformityPct * d / 100));

    cc.innerCurvatureSumPerIn = CSngValue(static_cast<double>(rhoB2) + rhoB1 + rhoI1 + rhoI2);
    cc.outerCurvatureSumPerIn = CSngValue(static_cast<double>(rhoB2) + rhoB1 + rhoO1 + rhoO2);

    const float ri = CSngValue(
        Div((static_cast<double>(rhoI1) + rhoB1) * 0.5, (static_cast<double>(rhoI2) + rhoB2) * 0.5));
    const float ro = CSngValue(
        Div((static_cast<double>(rhoO1) + rhoB1) * 0.5, (static_cast<double>(rhoO2) + rhoB2) * 0.5));

    const ContactEllipse inner = SolveContactEllipse(ri);
    const ContactEllipse outer = SolveContactEllipse(ro);
    cc.innerEllipticityRatioSq = inner.ksq;
    cc.innerEllipticityRatio = inner.k;
    cc.innerEllipticE = inner.e;
    cc.outerEllipticityRatioSq = outer.ksq;
    cc.outerEllipticityRatio = outer.k;
    cc.outerEllipticE = outer.e;

    const auto deltaStar = [](const ContactEllipse& el) {
        return CSngValue((2 * static_cast<double>(el.K) / solver::kPi) *
                         Pow(Div(solver::kPi, 2 * static_cast<double>(el.ksq) * el.e), 1.0 / 3.0));
    };
    const auto contactConstant = [&](float curvatureSum, float delta) {
        return CSngValue(
            Div(Pow(2, 1.5), Pow(curvatureSum, 0.5) * 1.5 * cc.elasticConstantPerPsi * Pow(delta, 1.5)));
    };
    cc.innerContactConstant = contactConstant(cc.innerCurvatureSumPerIn, deltaStar(inner));
    cc.outerContactConstant = contactConstant(cc.outerCurvatureSumPerIn, deltaStar(outer));
    cc.loadDeflectionConstantKn = CSngValue(Pow(Div(1, Pow(Div(1, cc.outerContactConstant), 2.0 / 3.0) +
                                                           Pow(Div(1, cc.innerContactConstant), 2.0 / 3.0)),
                                                1.5));

    const auto checkTerm = [&](const ContactEllipse& el, float curvatureSum) {
        return Pow(Div(1, el.k), 2.0 / 3.0) * el.K * Pow(curvatureSum, 1.0 / 3.0) * Pow(el.e, -1.0 / 3.0) *
               Pow(d, 1.0 / 3.0);
    };
    const double checkSum =
        checkTerm(inner, cc.innerCurvatureSumPerIn) + checkTerm(outer, cc.outerCurvatureSumPerIn);

    ui.SetDataFormText(DataFormBox::Text60, rt::GeneralText(cc.loadDeflectionConstantKn));
    ui.SetDataFormText(DataFormBox::Text61, rt::GeneralText(checkSum));
}

}  // namespace tmm
