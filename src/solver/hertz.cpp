#include <array>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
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

// Below this e squared the trapezoid sums agree with the exact integrals but for rounding: the
// integrands are periodic and smooth, so the rule's own error is far below a double's last digit.
constexpr float kCertainBelow = 0.9999f;

// The complete elliptic integrals of parameter m by the arithmetic-geometric mean.
std::pair<double, double> AgmEllipticIntegrals(double m) {
    double a = 1.0, b = std::sqrt(1.0 - m);
    double sum = m / 2.0, weight = 1.0;
    for (int n = 0; n < 12 && a - b > 1e-16 * a; ++n) {
        const double c = (a - b) / 2.0;
        const double mean = (a + b) / 2.0;
        b = std::sqrt(a * b);
        a = mean;
        sum += weight * c * c;
        weight *= 2.0;
    }
    const double k = std::numbers::pi / (2.0 * a);
    return {k, k * (1.0 - sum)};
}

// How far the trapezoid sums of parameter m may lie from the exact integrals, relative: 1 - m s
// loses digits as m approaches 1 (the rounding of m s over what is left), and the 1000 additions
// and the rule's pi add a little more.
double SumsRelativeError(double m) {
    return 1e-15 / (1.0 - m) + 1e-12;
}

// The 32-bit value that x, known to within err, rounds to; none when x lies so close to a
// rounding boundary (or outside the float range) that the error could move it across.
std::optional<float> SettledFloat(double x, double err) {
    constexpr double kLargest = FLT_MAX;
    if (!(std::fabs(x) + err <= kLargest)) return std::nullopt;
    const float low = static_cast<float>(x - err), high = static_cast<float>(x + err);
    if (low != high) return std::nullopt;
    return low;
}

// The exact elliptic integrals tell the 32-bit values that the trapezoid sums give wherever the
// sums' error cannot cross a rounding boundary; only such values are used. Near e squared of 1
// the sums are always taken.
struct Settled {
    std::optional<std::pair<double, double>> exact;  // k and e by the arithmetic-geometric mean
    double error = 0;                                // relative error bound of the sums
};

Settled SettleTrial(float e2) {
    if (e2 >= kCertainBelow) return {};
    return {AgmEllipticIntegrals(e2), SumsRelativeError(e2)};
}

// The trial's 32-bit g = (ksq e - k) / (k - e) as the trapezoid sums give it, when settled.
std::optional<float> SettledRatio(const Settled& t, float ksq) {
    if (!t.exact) return std::nullopt;
    const auto [k, e] = *t.exact;
    if (!(k - e > 0)) return std::nullopt;
    const double g = (ksq * e - k) / (k - e);
    // First-order error of the quotient with k and e each off by up to `error` of themselves,
    // with room to spare, and the quotient's own rounding.
    const double err =
        2.0 * t.error * (ksq * e + k + std::fabs(g) * (k + e)) / (k - e) + 4e-16 * std::fabs(g);
    return SettledFloat(g, err);
}

}  // namespace

// Bisection on e squared until the ellipse's curvature ratio matches r. It ends at the latest two
// passes after the bounds become neighbouring 32-bit floats, when the trial value repeats. Each
// trial's g is the trapezoid sums' value rounded to 32 bits; where the exact integrals already
// tell that value, the sums are not taken.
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
        float g;
        if (const auto settled = SettledRatio(SettleTrial(e2), ksq)) {
            g = *settled;
            summed = false;
        } else {
            std::tie(k, e) = ComputeEllipticIntegrals(e2);
            summed = true;
            g = rt::CSngValue(rt::Div(ksq * e - k, k - e));
        }
        const float residual = rt::CSngValue(static_cast<double>(g) - r);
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
    ContactEllipse out;
    out.ksq = ksq;
    out.k = rt::CSngValue(rt::Sqr(ksq));
    std::optional<float> settledE, settledK;
    if (!summed) {
        const Settled t = SettleTrial(e2);
        if (t.exact) {
            settledK = SettledFloat(t.exact->first, 2.0 * t.error * t.exact->first);
            settledE = SettledFloat(t.exact->second, 2.0 * t.error * t.exact->second);
        }
        if (!settledK || !settledE) std::tie(k, e) = ComputeEllipticIntegrals(e2);
    }
    out.e = settledE && settledK ? *settledE : rt::CSngValue(e);
    out.K = settledE && settledK ? *settledK : rt::CSngValue(k);
    return out;
}

std::pair<double, double> ComputeEllipticIntegrals(float m) {
    // 1 - m s stays positive for 0 <= m < 1, so the plain operations cannot fault here. The
    // integrand and panel terms first (independent, so they vectorise), then the sums in order:
    // the same arithmetic as summing step by step.
    const auto& s = SineSquaredTable();
    const double mm = m;
    std::array<double, kSteps + 1> root, inv;
    root[0] = 1;
    inv[0] = 1;
    for (int i = 1; i <= kSteps; ++i) root[i] = std::sqrt(1 - mm * s[i]);
    for (int i = 1; i <= kSteps; ++i) inv[i] = 1 / root[i];
    std::array<double, kSteps + 1> termK, termE;
    for (int i = 1; i <= kSteps; ++i) termK[i] = solver::kPi * (inv[i - 1] + inv[i]) / 4000;
    for (int i = 1; i <= kSteps; ++i) termE[i] = solver::kPi * (root[i - 1] + root[i]) / 4000;
    double k = 0, e = 0;
    for (int i = 1; i <= kSteps; ++i) {
        k = k + termK[i];
        e = e + termE[i];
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
