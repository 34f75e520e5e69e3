#include "catalogue/load_ratings.h"

#include <array>
#include <cmath>
#include <numbers>

#include "runtime/checked.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"

namespace tmm::catalogue {

void RaiseNoConvergence() {
    rt::Raise(rt::err::InvalidCall, "Calculation did not converge");
}

namespace {

constexpr int kPanels = 1000;
constexpr double kPanelWidth = 0.001570796326795;  // pi / 2000

// sin(n d) for the panel ends n = 0 .. 1000; the same for every trial angle.
const std::array<double, kPanels + 1>& PanelSines() {
    static const std::array<double, kPanels + 1> sines = [] {
        std::array<double, kPanels + 1> s{};
        for (int n = 0; n <= kPanels; ++n) s[n] = std::sin(n * kPanelWidth);
        return s;
    }();
    return sines;
}

// 1 - 2 (K - E) / tan^2 theta / E: the curvature difference of an ellipse of modular angle theta.
double CurvatureDifference(double theta, const EllipticIntegrals& ei) {
    double cotangent = rt::Div(1.0, std::tan(theta));
    return 1.0 - rt::Div(2.0 * (ei.K - ei.E) * (cotangent * cotangent), ei.E);
}

double CubeRoot(double x) {
    return rt::Pow(x, 1.0 / 3.0);
}

}  // namespace

EllipticIntegrals TrapezoidalEllipticIntegrals(double theta) {
    const auto& sines = PanelSines();
    double sinTheta = std::sin(theta);
    double k2 = sinTheta * sinTheta;
    // The integrands and the panel terms of a block of panels first (independent, so they
    // vectorise), then the block's panel sums in order: the same arithmetic as summing panel by
    // panel. Block by block, the processor works out the next block's terms while it is still
    // adding up the one before.
    std::array<double, kPanels + 1> g;
    std::array<double, kPanels + 1> inverse;
    std::array<double, kPanels> termK;
    std::array<double, kPanels> termE;
    g[0] = std::sqrt(1.0 - k2 * sines[0] * sines[0]);
    inverse[0] = 1.0 / g[0];
    EllipticIntegrals ei;
    constexpr int kBlock = 40;
    static_assert(kPanels % kBlock == 0);
    for (int first = 0; first < kPanels; first += kBlock) {
        const int last = first + kBlock;
        for (int n = first + 1; n <= last; ++n) g[n] = std::sqrt(1.0 - k2 * sines[n] * sines[n]);
        for (int n = first + 1; n <= last; ++n) inverse[n] = 1.0 / g[n];
        for (int n = first; n < last; ++n) termK[n] = (inverse[n] + inverse[n + 1]) / 2.0 * kPanelWidth;
        for (int n = first; n < last; ++n) termE[n] = (g[n] + g[n + 1]) / 2.0 * kPanelWidth;
        for (int n = first; n < last; ++n) {
            ei.K += termK[n];
            ei.E += termE[n];
        }
    }
    // A modulus of 1 makes the first kind infinite.
    if (!std::isfinite(ei.K)) rt::Raise(rt::err::DivisionByZero);
    return ei;
}

namespace {

// Below this k squared the trapezoid sums above are the exact integrals but for rounding: the
// integrands are periodic and smooth, and their rule error is far below a double's last digit.
constexpr double kAgmBelow = 0.9999;

// The complete elliptic integrals of modulus squared k2 by the arithmetic-geometric mean.
EllipticIntegrals AgmEllipticIntegrals(double k2) {
    double a = 1.0, b = std::sqrt(1.0 - k2);
    double sum = k2 / 2.0, weight = 1.0;
    for (int n = 0; n < 12 && a - b > 1e-16 * a; ++n) {
        const double c = (a - b) / 2.0;
        const double mean = (a + b) / 2.0;
        b = std::sqrt(a * b);
        a = mean;
        sum += weight * c * c;
        weight *= 2.0;
    }
    EllipticIntegrals ei;
    ei.K = std::numbers::pi / (2.0 * a);
    ei.E = ei.K * (1.0 - sum);
    return ei;
}

enum class Step { Up, Halve, Unsettled };

// The step a trial takes when the exact integrals decide it beyond any rounding of the trapezoid
// sums; Unsettled when only the sums can tell (close to a threshold, or a modulus close to 1).
Step SettledStep(double theta, double fRho) {
    const double sinTheta = std::sin(theta);
    const double k2 = sinTheta * sinTheta;
    if (!(k2 < kAgmBelow)) return Step::Unsettled;
    const EllipticIntegrals ei = AgmEllipticIntegrals(k2);
    const double cotangent = rt::Div(1.0, std::tan(theta));
    const double fTheta = CurvatureDifference(theta, ei);
    // The sums round in each of their 1000 additions; K - E is divided by E and multiplied by
    // the cotangent squared, which is large for a small angle.
    const double roundingKE = 1e-12 * (ei.K + ei.E);
    const double margin =
        2.0 * cotangent * cotangent * roundingKE * (1.0 + ei.K / ei.E) / ei.E + 1e-12;
    if (fTheta < fRho - margin) return Step::Up;
    if (fTheta - fRho > 0.00001 + margin) return Step::Halve;
    return Step::Unsettled;
}

}  // namespace

EllipticitySearch SearchEllipticity(double fRho) {
    EllipticitySearch r;
    double theta = 0.001;
    double step = 1.570796326795;
    for (;;) {
        if (++r.trials > kIterationLimit) RaiseNoConvergence();
        const Step settled = SettledStep(theta, fRho);
        if (settled == Step::Up) {
            theta += step;
            continue;
        }
        if (settled == Step::Halve) {
            theta -= step / 2.0;
            step /= 2.0;
            continue;
        }
        EllipticIntegrals ei = TrapezoidalEllipticIntegrals(theta);
        double fTheta = CurvatureDifference(theta, ei);
        if (fTheta < fRho) {
            theta += step;
        } else if (fTheta - fRho > 0.00001) {
            theta -= step / 2.0;
            step /= 2.0;
        } else {
            r.theta = theta;
            r.K = ei.K;
            r.E = ei.E;
            return r;
        }
    }
}

void ComputeDynamicLoadRatings(const float& pitchDiameter, const float& /*momentArmDiameter*/,
                               const float& ballDiameter, const std::int16_t& ballCount,
                               const double& contactAngle, const float& grooveRadius,
                               const std::string& family, float& dynRadial, float& dynAxial, float& dynMoment,
                               float& contactConstantCiCo, float& dynamicRatingFactor) {
    const double dpw = pitchDiameter;
    const double dw = ballDiameter;
    const double z = ballCount;
    const double a = contactAngle;
    const double rg = grooveRadius;
    const double sigma = 262500.0;
    const double cycles = 1e8;
    const double divisor = 5.2599 + 0.02674 * dpw;
    const double cosA = std::cos(a);
    const double gamma = rt::Div(dw * cosA, dpw);
    const double conformity = rt::Div(rg, dw);
    const double passes = (z / 2.0) * (1.0 - gamma);
    dynamicRatingFactor = 1.0f;

    // Inner contact.
    double rho11 = rt::Div(1.0, dw / 2.0);
    double rho12 = rho11;
    double ri = (rt::Div(dpw, cosA) - dw) / 2.0;
    double rho21 = rt::Div(1.0, ri);
    double rho22 = rt::Div(1.0, -rg);
    double sumInner = rho11 + rho12 + rho21 + rho22;
    double fRhoInner = rt::Div((rho11 - rho12) + (rho21 - rho22), sumInner);
    EllipticitySearch inner = SearchEllipticity(fRhoInner);
    double cosTi = std::cos(inner.theta);
    double ci = inner.K * rt::Pow(cosTi, 2.0 / 3.0) / CubeRoot(inner.E) *
                CubeRoot(4.0 - 1.0 / conformity + rt::Div(2.0 * gamma, 1.0 - gamma));

    // Outer contact.
    double ro = -(rt::Div(dpw, cosA) + dw) / 2.0;
    rho21 = rt::Div(1.0, ro);
    double sumOuter = rho11 + rho12 + rho21 + rho22;
    double fRhoOuter = rt::Div((rho11 - rho12) + (rho21 - rho22), sumOuter);
    EllipticitySearch outer = SearchEllipticity(fRhoOuter);
    double cosTo = std::cos(outer.theta);
    double bStar = CubeRoot(2.0 * outer.E * cosTo / kPi);
    double aStar = rt::Div(bStar, cosTo);
    double co = outer.K * rt::Pow(cosTo, 2.0 / 3.0) / CubeRoot(outer.E) *
                CubeRoot(4.0 - 1.0 / conformity - 2.0 * gamma / (1.0 + gamma));

    contactConstantCiCo = rt::CSngValue(ci + co);

    // Reference load of the outer raceway: mean contact pressure sigma.
    const double y = 4.0 * (1.0 - 0.25 * 0.25) / 29000000.0 + 4.0 * (1.0 - 0.25 * 0.25) / 29000000.0;
    double qc = rt::Pow(rt::Div(sigma * kPi * aStar * bStar * rt::Pow(3.0 * y, 2.0 / 3.0),
                                rt::Pow(8.0 * sumOuter, 2.0 / 3.0)),
                        3.0);
    double lifeFactor = CubeRoot(rt::Div(cycles, 1e6 * passes));
    double rowRating = qc * z / divisor * lifeFactor;

    const double pairFactor = std::pow(2.0, 0.7);
    if (family == "C") {
        dynRadial = rt::CSngValue(rowRating);
        dynAxial = 0;
        dynMoment = 0;
    } else if (family == "A" || family == "X") {
        double axial =
            0.5 * 15325.0 * static_cast<double>(dynamicRatingFactor) * rt::Pow(z, 2.0 / 3.0) * dw * dw;
        dynAxial = rt::CSngValue(axial);
        if (family == "A") {
            dynRadial = rt::CSngValue(cosA * rowRating);
        } else {
            dynMoment = rt::CSngValue(rowRating * std::sin(a) * dpw);
            dynRadial = rt::CSngValue((0.9 / 0.95) * pairFactor * cosA * rowRating);
        }
    }
}

}  // namespace tmm::catalogue
