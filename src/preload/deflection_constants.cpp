#include "preload/deflection_constants.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace tmm::preload {

namespace {

constexpr double kPi = 3.14159265359;
constexpr double kConformity = 106.0 / 100 - 1;      // B
constexpr float kHertz = 7.810637e-6f;               // c
constexpr float kHertzMoment = 1.5621274e-5f;        // c2 = 2c
constexpr float kLoadFactor = 4.37f;                 // q
constexpr double kModulus = 29000000.0;              // E
constexpr double kFirstAngleStep = 0.017452;
constexpr double kFirstLoadStep = 949;
constexpr double kNewtonTolerance = 1e-7;
constexpr double kPreloadTolerance = 1e-5;
// The contact-load tolerance of the axial data points, in pounds.
constexpr double kLoadTolerance = 0.1;
// Catalogue bearings need a few dozen steps at most; anything running past this has gone astray.
constexpr int kStepLimit = 10000;
// A contact-load tolerance below a hundred times the Newton tolerance (the axial data points of
// limits under half a pound) is searched for by the fine search.
constexpr double kFineSearchTolerance = 100 * kNewtonTolerance;

[[noreturn]] void RaiseNotConverged(const char* what) {
    rt::Raise(rt::err::InvalidCall, std::string("The ") + what + " did not converge");
}

void CheckFinite(double v, const char* what) {
    if (!std::isfinite(v))
        rt::Raise(rt::err::InvalidCall, std::string("The ") + what + " cannot be computed for this bearing");
}

double P23(double v) {
    return std::cbrt(v * v);  // v^(2/3), the real root for a negative v as well
}

// The quantities every stage shares.
struct Bearing {
    double d, z, dp, c, a0, wi, wo, hi, ho, dmi, dmo, k15;
    std::string style;
};

Bearing Prepare(const BearingRecord& b) {
    Bearing m;
    m.d = b.ballDiameterIn;
    m.z = b.ballCount;
    m.dp = b.pitchDiameterIn;
    m.c = b.contactConstantCiCo;
    m.a0 = b.nominalContactAngleRad;
    m.wi = b.innerRingWidthIn;
    m.wo = b.outerRingWidthIn;
    m.hi = b.innerRingSectionIn;
    m.ho = b.outerRingSectionIn;
    m.dmi = double(b.innerRingSectionIn) + b.boreIn;
    m.dmo = double(b.outerDiameterIn) - b.outerRingSectionIn;
    m.k15 = std::pow(kConformity / (m.c * kHertz), 1.5);
    m.style = b.styleLetter;
    return m;
}

void LinearFourPoint(const Bearing& m, double p, DeflectionConstants& k) {
    const double s = std::sin(m.a0), co = std::cos(m.a0), ta = std::tan(m.a0);
    const double q = kLoadFactor, q2 = kLoadFactor / 2.0, e = kModulus;
    const double z23 = P23(m.z), d13 = std::cbrt(m.d);
    const double rings2 = m.dmi * m.dmi / (m.wi * m.hi) + m.dmo * m.dmo / (m.wo * m.ho);

    const double a1 = P23(q) * kHertz * m.c / (P23(m.dp * s) * d13 * z23);
    const double g1 = q2 * co / (m.dp * m.dp * kPi * e * ta);
    const double mr = static_cast<float>(SolveRingAndContactLoad(g1 * rings2, a1, p * co));
    k.momentReliefLoadInLbf = static_cast<float>(mr);
    const double thetaH = P23(q) * kHertzMoment * m.c * P23(mr) / (std::pow(m.dp * s, 5.0 / 3) * d13 * z23);
    const double thetaR = q2 * mr / (m.dp * m.dp * m.dp * e * ta * ta * kPi) * rings2;
    const double theta0 = p / (m.dp * ta);
    k.momentSpringRate = mr / (thetaH + thetaR - theta0);

    const double a2 = m.c * kHertzMoment / (d13 * co);
    const double g2 = m.z * co / (m.dp * e * kPi);
    const double q0 = SolveRingAndContactLoad(g2 * rings2, a2, p);
    const double f0 = 2 * m.z * q0 * co / q;
    const double kr = P23(q2) * kHertz * m.c;
    const double co53 = std::pow(co, 5.0 / 3);
    const double delta0 = kr * P23(f0) / (co53 * d13 * z23);
    const double fp = std::pow(co53 * z23 * d13 * p / kr, 1.5);
    k.radialReliefLoadLbf = static_cast<float>(fp - f0);
    k.radialSpringRate = (fp - f0) / (p - delta0);

    const double a3 = m.c * kHertz / (P23(s) * d13 * z23);
    const double g3 = co / (2 * e * kPi * ta);
    const double r3 = g3 * m.dmi / (m.wi * m.hi) + g3 * m.dmo / (m.wo * m.ho);
    const double fa = static_cast<float>(SolveRingAndContactLoad(r3, a3, p * co));
    k.axialReliefLoadLbf = static_cast<float>(fa);
    const double deltaH = m.c * kHertz * P23(fa) / (std::pow(s, 5.0 / 3) * d13 * z23);
    const double deltaR =
        fa * (m.dmi / (ta * ta * m.wi * m.hi * 4 * e * kPi) + m.dmo / (ta * ta * m.wo * m.ho * 4 * e * kPi));
    const double deltaP = p / (2 * ta);
    k.axialSpringRate = fa / (deltaH + deltaR - deltaP);
}

void LinearRadial(const Bearing& m, double p, DeflectionConstants& k) {
    const double e = static_cast<float>(p) / (2 * kConformity * m.d);
    const double u = static_cast<float>(e * kConformity * m.d);
    const double j = RadialContactIntegral();
    k.radialReliefLoadLbf = static_cast<float>(m.z * j * m.k15 * m.d * m.d * std::pow(e, 1.5) / kPi);
    k.radialSpringRate = k.radialReliefLoadLbf / u;
}

void LinearPair(const BearingRecord& b, const Bearing& m, DeflectionOutcome& out, DeflectionConstants& k) {
    const double e = kModulus;
    const float ri = static_cast<float>(m.dmi * m.dmi / (2 * m.dp * e * m.hi * m.wi * kPi));
    const float ro = static_cast<float>(m.dmo * m.dmo / (2 * m.dp * e * m.ho * m.wo * kPi));
    const double r = ri + ro;
    float target = static_cast<float>(out.preloadIn);
    double fh = 0, alphaH = 0, fa = 0;
    target = target / 2;
    for (int pass = 1; pass <= 2; ++pass) {
        double step = kFirstLoadStep, load = 0;
        ContactAngleForLoad found;
        for (int n = 0;; ++n) {
            if (n >= kStepLimit) RaiseNotConverged("preload iteration");
            load += step;
            found = FindContactAngleForLoad(b, load, r, 1);
            const double x = static_cast<float>(found.x);
            const double preload = kConformity * m.d * found.approach - r * x / 2;
            out.preloadIn = preload;
            if (std::abs(preload - target) <= kPreloadTolerance) break;
            const float reached = static_cast<float>(preload);
            if (reached > target) {
                load -= step;
                step /= 10;
            } else if (reached == target) {
                break;
            }
        }
        if (pass == 1) {
            fh = load;
            alphaH = found.alpha;
            target = target + target;
        } else {
            fa = load;
        }
    }
    out.preloadTargetIn = target;
    k.axialReliefLoadLbf = static_cast<float>(fa);
    k.axialSpringRate = 2 * fa / target;
    const double arm = m.style == "B" ? m.dp + m.wi / std::tan(alphaH) : std::abs(m.dp - m.wi / std::tan(alphaH));
    k.momentReliefLoadInLbf = static_cast<float>(fa * arm / 2);
    k.momentSpringRate = fa * arm * m.dp / (2 * target);

    const double sh = std::sin(alphaH), ch = std::cos(alphaH);
    const double deltaH = m.c * kHertz * P23(fh) / (std::pow(sh, 5.0 / 3) * std::cbrt(m.d) * P23(m.z));
    const double v = deltaH / (kConformity * m.d);
    const double ecc = ch - std::sqrt(1 - (v + sh) * (v + sh));
    const double j = LoadZoneIntegral([&](double psi) {
        const double rho = std::sqrt((v + sh) * (v + sh) + (ch + ecc * std::cos(psi)) * (ch + ecc * std::cos(psi)));
        // A ball whose approach comes out short of contact carries nothing (the root of the small
        // rounding below 1 and of a true gap alike).
        const double gap = rho - 1 < 0 ? 0.0 : rho - 1;
        return std::pow(gap, 1.5) * (ch + ecc * std::cos(psi)) * std::cos(psi) / rho;
    });
    const double fr = 2 * m.z * m.k15 * m.d * m.d * j / kPi;
    k.radialReliefLoadLbf = static_cast<float>(fr);
    k.radialSpringRate = fr / (ecc * kConformity * m.d);
}

// The linear stage at the preload `out.preloadIn`, by style.
void LinearStage(const BearingRecord& b, const Bearing& m, DeflectionOutcome& out, DeflectionConstants& k) {
    if (m.style == "X")
        LinearFourPoint(m, out.preloadIn, k);
    else if (m.style == "C")
        LinearRadial(m, out.preloadIn, k);
    else if (m.style == "B" || m.style == "F")
        LinearPair(b, m, out, k);
    else
        rt::Raise(rt::err::InvalidCall, "Deflection constants are computed for styles C, X, B and F only");
}

void AxialDataPoints(const BearingRecord& b, const Bearing& m, DeflectionConstants& k, GraphSeries& g,
                     DeflectionOutcome& out) {
    const double e2 = 2 * kModulus;
    const float ri = static_cast<float>(m.dmi / (e2 * m.hi * m.wi * kPi));
    const float ro = static_cast<float>(m.dmo / (e2 * m.ho * m.wo * kPi));
    const double r = ri + ro;
    g.axialDataPointCount = 0;
    g.axialDataPoints[0] = {0, 30.0, 0};
    const double step = static_cast<float>(k.axialGraphLimitLbf / 50.0);
    const double end = k.axialGraphLimitLbf + 0.1;
    const double relief = k.axialReliefLoadLbf;
    bool added = false;
    for (double f = step; f <= end; f += step) {
        if (g.axialDataPointCount + 1 >= GraphSeries::kCurveRows) break;  // never with a 50-step grid
        const int row = ++g.axialDataPointCount;
        double load = f;
        if (f > relief && f - step < relief && !added) {
            load = rt::Int(relief);
            f -= rt::Int(step);
            added = true;
        }
        // A tenth of a pound, where it is finer than the grid's step; on a finer grid (a limit of 5
        // pounds or less) a thousandth of the load, so that the loads stay apart and the
        // deflections rise with them.
        const double tolerance = step > kLoadTolerance ? kLoadTolerance : 0.001 * load;
        const ContactAngleForLoad found = FindContactAngleForLoad(b, load, r, tolerance);
        const float deflection = static_cast<float>(kConformity * m.d * found.approach - r * load / 2);
        CheckFinite(deflection, "axial deflection");
        out.preloadTargetIn = deflection;
        g.axialDataPoints[static_cast<size_t>(row)] = {load, found.alpha * 180 / kPi, double(deflection)};
    }
}

void NonLinear(const BearingRecord& b, const Bearing& m, DeflectionConstants& k, GraphSeries& g,
               DeflectionOutcome& out) {
    const double d13 = std::cbrt(m.d), z23 = P23(m.z);
    if (m.style == "C")
        k.radialDeflectionConst = P23(5) * m.c * kHertz / (d13 * z23);
    else
        k.radialDeflectionConst = P23(5) * m.c * kHertz / (P23(2) * std::pow(std::cos(m.a0), 5.0 / 3) * d13 * z23);
    if (k.hasAxialDeflection == "Y") AxialDataPoints(b, m, k, g, out);

    const double s = std::sin(m.a0), co = std::cos(m.a0), ta = std::tan(m.a0);
    const double q = kLoadFactor, q2 = kLoadFactor / 2.0, e = kModulus;
    if (m.style == "X") {
        k.momentDeflectionConst1 = P23(q) * kHertzMoment * m.c / (std::pow(m.dp * s, 5.0 / 3) * d13 * z23);
        const double dp3 = m.dp * m.dp * m.dp;
        k.momentDeflectionConst2 = q2 * m.dmi * m.dmi / (ta * ta * dp3 * m.hi * kPi * m.wi * e) +
                                   q2 * m.dmo * m.dmo / (ta * ta * dp3 * m.ho * kPi * m.wo * e);
        out.hasInitialTilt = true;
        out.initialTiltRad = m.d * kConformity * (s - std::sin(k.momentConstAngleDeg * kPi / 180)) / m.dp;
        out.initialAngleDeg = m.a0 * 180 / kPi;
    } else if (m.style == "B" || m.style == "F") {
        const double dm = b.momentArmDiameterIn;
        k.momentDeflectionConst1 =
            P23(q) * kHertzMoment * m.c / ((z23 * d13 * m.dp) * (P23(dm) * std::pow(s, 5.0 / 3)));
        k.momentDeflectionConst2 =
            q2 * m.dmi * m.dmi / (m.hi * kPi * m.wi * e * m.dp * dm * ta * ta * (m.dp - m.d * co)) +
            q2 * m.dmo * m.dmo / (m.ho * kPi * m.wo * e * m.dp * dm * ta * ta * (m.dp + m.d * co));
    }
}

// A curve with a law above its relief load: rows (L, L / spring) up to the relief load, then
// (L, law(L) - offset). The first grid point above the relief load is replaced by it. The offset
// is the law's value at this curve's own relief load less the linear deflection there.
template <class Law>
void LawCurve(GraphSeries::CurveTable& curve, double limit, double relief, double spring, bool preloaded,
              Law law, DeflectionConstants& k) {
    if (preloaded) k.reliefDeflection = static_cast<float>(law(relief) - relief / spring);
    const double offset = preloaded ? double(k.reliefDeflection) : 0.0;
    for (int i = 0; i <= 50; ++i) {
        double load = i * limit / 50;
        if (preloaded && load > relief && load - limit / 50 < relief) load = relief;
        const double deflection = load <= relief ? load / spring : law(load) - offset;
        CheckFinite(deflection, "deflection curve");
        curve[static_cast<size_t>(i)] = {load, deflection};
    }
}

void Curves(const Bearing& m, DeflectionConstants& k, GraphSeries& g, bool preloaded) {
    const double kr = k.radialDeflectionConst;
    LawCurve(g.radialDeflectionCurve, k.radialGraphLimitLbf, k.radialReliefLoadLbf, k.radialSpringRate, preloaded,
             [kr](double l) { return kr * P23(l); }, k);
    if (m.style == "C") return;

    // The axial law is the table of data points; its offset comes from the table's relief row, or,
    // when the relief load fell on a grid load and no row was added, from the row at the relief load.
    // Without such a row the relief load lies beyond the table and no row uses the offset.
    const double fa = k.axialReliefLoadLbf, ka = k.axialSpringRate;
    double axialOffset = 0;
    if (preloaded) {
        for (int i = 0; i <= 50; ++i) {
            const auto& row = g.axialDataPoints[static_cast<size_t>(i)];
            if (row[0] == rt::Int(fa) || row[0] == fa) {
                k.reliefDeflection = static_cast<float>(row[2] - fa / ka);
                axialOffset = k.reliefDeflection;
                break;
            }
        }
    }
    for (int i = 0; i <= 50; ++i) {
        const auto& row = g.axialDataPoints[static_cast<size_t>(i)];
        const double load = row[0];
        const double deflection = load <= fa ? load / ka : row[2] - axialOffset;
        CheckFinite(deflection, "deflection curve");
        g.axialDeflectionCurve[static_cast<size_t>(i)] = {load, deflection};
    }

    const double m1 = k.momentDeflectionConst1, m2 = k.momentDeflectionConst2;
    LawCurve(g.momentDeflectionCurve, k.momentGraphLimitInLbf, k.momentReliefLoadInLbf, k.momentSpringRate,
             preloaded, [m1, m2](double l) { return m1 * P23(l) + l * m2; }, k);
}

// The contact load x >= 0 with x + h x^(2/3) = g (g > 0), for when Newton's method from 1 has
// settled on the equation's negative root, which it does for the small loads of a small angle
// step (g far below h), or does not settle at all (the huge loads near 90 degrees). In u = x^(1/3) it is the cubic u^3 + h u^2 = g, convex for u > 0, whose
// Newton iteration from u = g^(1/3) (above the root) falls to its one positive root.
double PositiveContactLoad(double h, double g) {
    double u = std::cbrt(g);
    for (int i = 0; i < kStepLimit; ++i) {
        const double next = u - (u * u * u + h * u * u - g) / (3 * u * u + 2 * h * u);
        if (!(next > 0) || !std::isfinite(next) || next >= u) break;
        u = next;
    }
    return u * u * u;
}

// The contact load x >= 0 with x + h x^(2/3) = g (g > 0), to the last digit whatever its size. In
// u = x^(1/3) it is the cubic u^3 + h u^2 = g, convex for u > 0; Newton's method from the smaller
// of g^(1/3) and (g / h)^(1/2), both above the root, falls to it.
double FineContactLoad(double h, double g) {
    double u = std::min(std::cbrt(g), std::sqrt(g / h));
    for (int i = 0; i < kStepLimit; ++i) {
        const double next = u - (u * u * u + h * u * u - g) / (3 * u * u + 2 * h * u);
        if (!(next > 0) || !std::isfinite(next) || next >= u) break;
        u = next;
    }
    return u * u * u;
}

// The search of FindContactAngleForLoad for a load too light for it: the Newton iteration there
// settles a contact load only to about its tolerance (1e-7 lb), and the angle's excess over the
// free angle, a few hundred-millionths of a radian at such loads, loses its digits to the free
// angle. Here the search steps the excess itself, forms the approach without taking two nearly
// equal numbers apart, and solves the contact load to the last digit.
ContactAngleForLoad FineContactAngleForLoad(const Bearing& m, double load, double r, double tol) {
    const double head = std::pow(m.z * m.k15 * m.d * m.d, 2.0 / 3);
    double excess = 0, step = kFirstAngleStep;
    for (int n = 0;; ++n) {
        if (n >= kStepLimit) RaiseNotConverged("contact angle search");
        excess += step;
        const double alpha = m.a0 + excess;
        if (alpha >= kPi / 2) throw LoadBeyondNinetyDegrees(load);
        const double h = 2 * kConformity * m.d * std::cbrt(std::sin(alpha)) / (r * head);
        // cos(a0) / cos(a) - 1, as (cos a0 - cos a) / cos a with the difference as a product.
        const double opening = 2 * std::sin(m.a0 + excess / 2) * std::sin(excess / 2) / std::cos(alpha);
        const double g = 2 * kConformity * m.d * std::sin(alpha) * opening / r;
        const double x = FineContactLoad(h, g);
        if (x < load) continue;
        if (std::abs(x - load) > tol) {
            excess -= step;
            step /= 10;
            continue;
        }
        // tan(a) cos(a0) - sin(a0) = sin(a - a0) / cos(a).
        return {alpha, x, std::sin(excess) / std::cos(alpha)};
    }
}

}  // namespace

double RadialContactIntegral() {
    return LoadZoneIntegral([](double psi) { return std::pow(1 + std::cos(psi), 1.5) * std::cos(psi); });
}

double SolveRingAndContactLoad(double r, double a, double t) {
    double x = 1;
    for (int n = 0;; ++n) {
        if (n >= kStepLimit) RaiseNotConverged("ring and contact load iteration");
        const double next = x - (x * r + a * P23(x) - t) / (r + (2.0 / 3) * a * std::pow(std::abs(x), -1.0 / 3) *
                                                                    (x < 0 ? -1 : 1));
        if (!std::isfinite(next)) RaiseNotConverged("ring and contact load iteration");
        if (std::abs(x - next) < kNewtonTolerance) return x;
        x = next;
    }
}

ContactAngleForLoad FindContactAngleForLoad(const BearingRecord& b, double load, double r, double tol) {
    const Bearing m = Prepare(b);
    if (tol < kFineSearchTolerance) return FineContactAngleForLoad(m, load, r, tol);
    const double head = std::pow(m.z * m.k15 * m.d * m.d, 2.0 / 3);
    double alpha = m.a0, step = kFirstAngleStep;
    for (int n = 0;; ++n) {
        if (n >= kStepLimit) RaiseNotConverged("contact angle search");
        alpha += step;
        if (alpha >= kPi / 2) throw LoadBeyondNinetyDegrees(load);
        const double h = 2 * kConformity * m.d * std::cbrt(std::sin(alpha)) / (r * head);
        const double g = 2 * kConformity * m.d * std::sin(alpha) * (std::cos(m.a0) / std::cos(alpha) - 1) / r;
        double x = 1;
        for (int i = 0;; ++i) {
            const double slope = 1 + (2.0 / 3) * h * (x < 0 ? -1 : 1) * std::pow(std::abs(x), -1.0 / 3);
            const double next = x - (x + h * P23(x) - g) / slope;
            if (i >= kStepLimit || !std::isfinite(next)) {
                if (!(g > 0)) RaiseNotConverged("contact load iteration");
                x = -1;  // solved below
                break;
            }
            if (std::abs(x - next) < kNewtonTolerance) break;
            x = next;
        }
        if (x < 0 && g > 0) x = PositiveContactLoad(h, g);
        if (x < load) continue;
        if (std::abs(x - load) > tol) {
            alpha -= step;
            step /= 10;
            continue;
        }
        return {alpha, x, std::tan(alpha) * std::cos(m.a0) - std::sin(m.a0)};
    }
}

bool PreloadGivesSoundConstants(const BearingRecord& b, double preloadIn) {
    if (!(preloadIn > 0) || !std::isfinite(preloadIn)) return false;
    const Bearing m = Prepare(b);
    // The spring rates and relief loads the style shows (a radial-contact bearing has only its
    // radial pair), each at the preload and at twice the preload.
    auto values = [&](double p) {
        DeflectionConstants k;
        DeflectionOutcome out;
        out.preloadIn = p;
        out.preloadTargetIn = static_cast<float>(p);
        LinearStage(b, m, out, k);
        std::vector<double> v{k.radialSpringRate, k.radialReliefLoadLbf};
        if (m.style != "C")
            v.insert(v.end(), {k.axialSpringRate, double(k.axialReliefLoadLbf), k.momentSpringRate,
                               double(k.momentReliefLoadInLbf)});
        return v;
    };
    try {
        const std::vector<double> at = values(preloadIn), twice = values(2 * preloadIn);
        for (std::size_t i = 0; i < at.size(); ++i)
            if (!(at[i] > 0) || !std::isfinite(at[i]) || !(twice[i] > at[i]) || !std::isfinite(twice[i])) return false;
    } catch (const rt::RuntimeError&) {
        return false;  // an iteration that does not settle gives no sound result either
    }
    return true;
}

namespace {

std::string NinetyDegreeText(const std::string& load) {
    return "An axial load of " + load + " is more than the bearing can carry: its contact angle would reach 90 degrees";
}

}  // namespace

LoadBeyondNinetyDegrees::LoadBeyondNinetyDegrees(double loadLbf)
    : rt::RuntimeError(rt::err::InvalidCall, NinetyDegreeText(rt::Format(loadLbf, "0.00E+00") + " lbs.")),
      loadLbf_(loadLbf) {}

std::string LoadBeyondNinetyDegrees::Describe(const UnitSettings& units) const {
    if (units.factorForce == 1.0f) return description();
    return NinetyDegreeText(rt::Format(loadLbf_ / units.factorForce, "0.00E+00") + " " + units.unitLabelForceShort);
}

std::string AxialDataLine(double load, double angleDeg, double deflection) {
    std::string l = rt::Trim(rt::Format(load, "#,###"));
    if (l.empty() && load > 0) {
        l = rt::Format(load, load >= 0.001 ? "0.###" : "0.0E+00");
        l += std::string(8 - l.size(), ' ');
    } else if (l.size() >= 1 && l.size() <= 6) {
        l += std::string(8 - l.size(), ' ');
    }
    return l + rt::Format(angleDeg, "##.0") + "     " + rt::Format(deflection, "0.000000");
}

DeflectionOutcome CalculateDeflectionConstants(const BearingRecord& b, const DeflectionRequest& request,
                                               DeflectionConstants& k, GraphSeries& g) {
    if (!(request.preloadIn >= 0) || !std::isfinite(request.preloadIn))
        rt::Raise(rt::err::InvalidCall, "The preload must be a number of 0 or more");
    for (float limit : {request.radialLimitLbf, request.axialLimitLbf, request.momentLimitInLbf})
        if (!(limit > 0) || !std::isfinite(limit))
            rt::Raise(rt::err::InvalidCall, "Every graphing limit must be a number above 0");
    const Bearing m = Prepare(b);
    DeflectionOutcome out;
    out.preloadIn = request.preloadIn;
    out.preloadTargetIn = static_cast<float>(request.preloadIn);

    k.radialGraphLimitLbf = request.radialLimitLbf;
    k.axialGraphLimitLbf = request.axialLimitLbf;
    k.momentGraphLimitInLbf = request.momentLimitInLbf;
    k.radialSpringRate = k.radialDeflectionConst = k.axialSpringRate = k.momentSpringRate = 0;
    k.radialReliefLoadLbf = k.axialReliefLoadLbf = k.momentReliefLoadInLbf = 0;
    k.momentDeflectionConst1 = k.momentDeflectionConst2 = 0;
    k.momentConstAngleDeg = 30.0f;
    k.hasRadialDeflection = "Y";
    k.hasAxialDeflection = k.hasMomentDeflection = m.style == "C" ? "N" : "Y";

    const bool preloaded = request.preloadIn != 0;
    if (!preloaded) {
        k.reliefDeflection = 0;
        k.radialReliefLoadLbf = k.axialReliefLoadLbf = k.momentReliefLoadInLbf = -1;
    } else {
        LinearStage(b, m, out, k);
    }
    for (double v : {k.radialSpringRate, k.axialSpringRate, k.momentSpringRate, double(k.radialReliefLoadLbf),
                     double(k.axialReliefLoadLbf), double(k.momentReliefLoadInLbf)})
        CheckFinite(v, "spring rate");
    NonLinear(b, m, k, g, out);
    Curves(m, k, g, preloaded);
    return out;
}

}  // namespace tmm::preload
