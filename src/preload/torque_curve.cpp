/*
 * Computes the unmounted starting torque at 50 preload steps for the current bearing.
 * ComputeTorqueCurve picks a model by style letter. Single-row styles solve one ball-load equation
 * per point at a fixed angle. Duplex styles first search each point's contact angle against a
 * PairContactModel built once, then solve the ball load at that angle. Every loop is bounded and
 * raises through rt::Raise rather than running on. ComputePreloadTorqueCurve computes into a local
 * curve, so an error leaves the state as it was.
 */
#include "preload/torque_curve.h"

#include <cmath>
#include <string>

#include "runtime/errors.h"

namespace tmm::preload {

namespace {

constexpr double kPi = 3.14159265359;
constexpr float kElasticModulus = 29000000.0f;    // psi
constexpr float kTwiceElasticModulus = 58000000.0f;
constexpr double kPiTimesModulus = 91106186.95411;
constexpr float kHertzFactor = 7.810636816429906e-6f;      // c
constexpr float kTwiceHertzFactor = 1.562127363285981e-5f;  // 2c, as the single styles use it
constexpr double kConformity = 0.02 * 53 - 1;              // B, groove radius 53 % of the ball
constexpr double kThirtyDegrees = 94.2477796077 / 180;
constexpr double kTenthDegree = 0.314159265359 / 180;
constexpr double kBallLoadTolerance = 1e-7;
constexpr double kAngleTolerance = 0.01;
// Catalogue bearings need a few dozen steps; a search that runs past this has gone astray.
constexpr int kStepLimit = 10000;

[[noreturn]] void RaiseNotConverged(const char* what) {
    rt::Raise(rt::err::InvalidCall, std::string("The ") + what + " did not converge");
}

// The real cube root of q squared, defined for a negative q as well (a Newton step may pass zero).
double TwoThirdsPower(double q) {
    // Squaring before the cube root keeps the result real and non-negative: q = -8 gives cbrt(64)
    // = 4.
    return std::cbrt(q * q);
}

// Solves q Cr + H (q^2)^(1/3) = target by Newton's method from q = 1; the result is the value
// whose step fell below the tolerance.
double SolveBallLoad(double cr, double h, double target) {
    double q = 1;
    for (int step = 0;; ++step) {
        if (step >= kStepLimit) RaiseNotConverged("ball load iteration");
        const double f = q * cr + h * TwoThirdsPower(q) - target;
        // The derivative of H (q^2)^(1/3) is (2H/3) |q|^(-1/3) with the sign of q, hence the split
        // on q below.
        const double slope = (2 * h / 3) * std::pow(std::abs(q), -1.0 / 3.0);
        const double fp = q > 0 ? cr + slope : cr - slope;
        const double next = q - f / fp;
        // A zero derivative or an overflowing step makes next infinite or NaN, and this stops the
        // iteration there.
        if (!std::isfinite(next)) RaiseNotConverged("ball load iteration");
        if (std::abs(q - next) < kBallLoadTolerance) return q;
        q = next;
    }
}

void CheckPoint(float torque) {
    // NaN also fails torque > 0, so NaN, infinite, zero and negative torques all raise.
    if (!std::isfinite(torque) || !(torque > 0))
        rt::Raise(rt::err::InvalidCall, "The torque curve cannot be computed for this bearing");
}

void SingleRowCurve(const BearingRecord& b, bool fourPoint, TorqueCurve& out) {
    // X uses a 30-degree angle, friction 0.006 and width factor 1. C uses angle 0, friction 0.002
    // and width factor 2, and its torque is halved below.
    const double a0 = fourPoint ? kThirtyDegrees : 0.0;
    const double mu = fourPoint ? 0.006 : 0.002;
    const float di = b.boreIn + b.innerRingSectionIn;
    const float dOut = b.outerDiameterIn - b.outerRingSectionIn;
    const double z = b.ballCount;
    const double e = kElasticModulus;
    const double widthFactor = fourPoint ? 1.0 : 2.0;
    const float ri = static_cast<float>(double(di) * di * z * std::cos(a0) /
                                        (widthFactor * b.innerRingWidthIn * b.innerRingSectionIn * e *
                                         b.pitchDiameterIn * kPi));
    const float ro = static_cast<float>(double(dOut) * dOut * z * std::cos(a0) /
                                        (widthFactor * b.outerRingWidthIn * b.outerRingSectionIn * e *
                                         b.pitchDiameterIn * kPi));
    // The ring terms sum to cr, the linear coefficient; h is the Hertz coefficient. Both stay the
    // same for all 50 points.
    const float cr = ri + ro;
    const double h = double(b.contactConstantCiCo) * kTwiceHertzFactor / (std::cbrt(double(b.ballDiameterIn)) * std::cos(a0));
    for (int i = 1; i <= kTorquePoints; ++i) {
        // Point i has preload i / 10000 inches, so point 50 leaves lastPreloadIn at 0.005.
        const double p = i / 10000.0;
        out.lastPreloadIn = p;
        const float q = static_cast<float>(SolveBallLoad(cr, h, p));
        double t = mu * z * b.pitchDiameterIn * q;
        if (!fourPoint) t /= 2;
        const float torque = static_cast<float>(t);
        CheckPoint(torque);
        out.points[i] = {static_cast<float>(p), torque};
        out.contactAngleRad[i] = a0;
    }
}

void PairCurve(const BearingRecord& b, TorqueCurve& out) {
    const std::string& sep = b.separatorCode;
    // Separator codes M, F and W use friction 0.004; every other code uses 0.002.
    const double mu = (sep == "M" || sep == "F" || sep == "W") ? 0.004 : 0.002;
    const PairContactModel model = MakePairContactModel(b);
    const float di = b.boreIn + b.innerRingSectionIn;
    const float dOut = b.outerDiameterIn - b.outerRingSectionIn;
    const double z = b.ballCount;
    for (int i = 1; i <= kTorquePoints; ++i) {
        const double p = i / 10000.0;
        // Each bearing of the pair carries half the preload, held as a float; point 50 gives
        // 0.0025.
        const float pt = static_cast<float>(p / 2);
        out.lastHalfPreloadIn = pt;
        const double beta = SolvePairContactAngle(model, pt);
        // Here cr and h depend on the searched angle, so they are rebuilt at each point; each ring
        // term is halved.
        const double cr = (double(di) * di * z * std::cos(beta) /
                           (b.pitchDiameterIn * kPiTimesModulus * b.innerRingSectionIn * b.innerRingWidthIn)) /
                              2 +
                          (double(dOut) * dOut * z * std::cos(beta) /
                           (b.pitchDiameterIn * kPiTimesModulus * b.outerRingSectionIn * b.outerRingWidthIn)) /
                              2;
        const double h = 2.0 * b.contactConstantCiCo * kHertzFactor / (std::cbrt(double(b.ballDiameterIn)) * std::cos(beta));
        // The ball-load target is 2 pt tan(beta). The torque takes the magnitude of q, so a
        // negative root does not give a negative torque.
        const double q = SolveBallLoad(cr, h, 2.0 * pt * std::tan(beta));
        const float torque = static_cast<float>(z * mu * b.pitchDiameterIn * std::abs(q));
        CheckPoint(torque);
        out.points[i] = {static_cast<float>(p), torque};
        out.contactAngleRad[i] = beta;
    }
}

}  // namespace

// Depends only on the bearing, so PairCurve builds it once, outside its loop. The ball count and
// angle enter later, through the residual.
PairContactModel MakePairContactModel(const BearingRecord& b) {
    const float di = b.boreIn + b.innerRingSectionIn;
    const float dOut = b.outerDiameterIn - b.outerRingSectionIn;
    const double e2 = kTwiceElasticModulus;
    const float ri = static_cast<float>(di / (e2 * b.innerRingSectionIn * b.innerRingWidthIn * kPi));
    const float ro = static_cast<float>(dOut / (e2 * b.outerRingSectionIn * b.outerRingWidthIn * kPi));
    PairContactModel m;
    m.ballDiameterIn = b.ballDiameterIn;
    m.ballCount = b.ballCount;
    m.ringCompliance = ri + ro;
    m.hertzTerm = static_cast<float>(std::pow(kConformity / (double(b.contactConstantCiCo) * kHertzFactor), 1.5));
    return m;
}

PairResidual PairContactResidual(const PairContactModel& m, double beta, double halfPreloadIn) {
    const double dw = m.ballDiameterIn;
    const double rs = m.ringCompliance;
    const double a0 = kThirtyDegrees;
    const double a = 2 * kConformity * dw * std::cbrt(std::sin(beta)) /
                     (std::pow(m.ballCount * m.hertzTerm * dw * dw, 2.0 / 3.0) * rs);
    // At beta = 30 degrees, tan(beta) cos(30) - sin(30) is zero, so f starts at minus twice the
    // half preload over rs and grows as beta does. TwoThirdsPower keeps the residual real while f
    // is negative.
    const double g = 2 * kConformity * dw * std::sin(beta) * (std::cos(a0) / std::cos(beta) - 1) / rs;
    const double f = 2 * (kConformity * dw * (std::tan(beta) * std::cos(a0) - std::sin(a0)) - halfPreloadIn) / rs;
    return {f + a * TwoThirdsPower(f) - g, f};
}

double SolvePairContactAngle(const PairContactModel& model, double halfPreloadIn) {
    double beta = kThirtyDegrees;
    double step = kTenthDegree;
    // The angle is advanced before it is first evaluated, so 30 degrees itself is never returned.
    // An overshoot at 30.5 degrees steps back to 30.4 and goes on in steps of 0.01 degree.
    for (int n = 0;; ++n) {
        if (n >= kStepLimit) RaiseNotConverged("contact angle search");
        beta += step;
        const PairResidual r = PairContactResidual(model, beta, halfPreloadIn);
        if (!std::isfinite(r.residual)) RaiseNotConverged("contact angle search");
        if (r.f < 0 || r.residual < 0) continue;
        if (std::abs(r.residual) > kAngleTolerance) {
            beta -= step;
            step /= 10;
            continue;
        }
        return beta;
    }
}

TorqueCurve ComputeTorqueCurve(const BearingRecord& bearing) {
    TorqueCurve out;
    const std::string& style = bearing.styleLetter;
    // X runs the single-row model with four-point contact and C without it, while B and F share
    // the pair model. Any other letter returns with computed false and zero points.
    if (style == "X" || style == "C") {
        SingleRowCurve(bearing, style == "X", out);
    } else if (style == "B" || style == "F") {
        PairCurve(bearing, out);
    } else {
        return out;
    }
    out.computed = true;
    return out;
}

void ComputePreloadTorqueCurve(State& s) {
    const TorqueCurve curve = ComputeTorqueCurve(s.bearing);
    if (!curve.computed) return;
    // The whole array replaces the graph series, including the zero rows 0 and 51.
    s.graphSeries.torqueCurve = curve.points;
    if (s.bearing.styleLetter == "X" || s.bearing.styleLetter == "C")
        s.bearing.preloadIn = curve.lastPreloadIn;
    else
        s.bearing.preloadTargetIn = curve.lastHalfPreloadIn;
}

}  // namespace tmm::preload
