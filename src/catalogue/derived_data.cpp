/*
 * Works out the recommended shaft and housing fits for the bearing's fit-up letter and, for a
 * preload letter, the ball load the fit-up takes up, then the preload percent, the speed factor
 * and the derated limiting speeds. ComputeDerivedData picks the path by style: C and X go through
 * one Newton solve in SolveRadialPreload, while B and F go through SolvePairPreload. That search
 * nests SearchLoadedAngle's contact-angle stepping, with a Newton solve at each step, inside a
 * search over trial loads. Every loop raises the no-convergence error once it passes
 * kIterationLimit.
 */
#include "catalogue/derived_data.h"

#include <cmath>

#include "shared/arccos.h"
#include "catalogue/load_ratings.h"
#include "runtime/checked.h"
#include "runtime/numbers.h"

namespace tmm::catalogue {

namespace {

// 94.2477796077 is 30 × 3.14159265359, so this is 30 degrees in radians, about 0.5236.
constexpr double kThirtyDegrees = 94.2477796077 / 180;
constexpr float kModulus = 29000000.0f;
constexpr float kContactDeformation = 7.8106368E-06f;

// x^(2/3), for a negative iterate (x^2)^(1/3).
double TwoThirds(double x) {
    // The result is |x|^(2/3) on both sides of zero, so a Newton iterate that crosses zero still
    // gets a positive term: x = -8 gives 4.
    return x < 0 ? rt::Pow(x * x, 1.0 / 3.0) : rt::Pow(x, 2.0 / 3.0);
}
// The slope of x^(2/3) without its factor 2/3: x^(-1/3), for a negative iterate -|x|^(-1/3).
double MinusThird(double x) {
    // An odd function (-8 gives -0.5), so (2/3) MinusThird stays the slope of TwoThirds on both
    // sides of zero.
    return x < 0 ? -rt::Pow(-x, -1.0 / 3.0) : rt::Pow(x, -1.0 / 3.0);
}

struct RingData {
    double dmi, dmo, hi, ho, bi, bo;
};

// Mean ring diameters: bore plus the inner section, and outer diameter minus the outer section.
RingData Rings(const BearingRecord& b) {
    return {static_cast<double>(b.boreIn) + b.innerRingSectionIn,
            static_cast<double>(b.outerDiameterIn) - b.outerRingSectionIn,
            b.innerRingSectionIn,
            b.outerRingSectionIn,
            b.innerRingWidthIn,
            b.outerRingWidthIn};
}

// The constant of contact deformation times the bearing's Ci + Co, in single precision.
double ContactTerm(const BearingRecord& b) {
    return static_cast<double>(kContactDeformation * b.contactConstantCiCo);
}

struct AngleSearch {
    double a = 0;
    double load = 0;
};

// The loaded contact angle at which the pair carries the trial load T.
AngleSearch SearchLoadedAngle(double trial, double a0, double bGeom, double kGeom, double dw, double z,
                              double compliance) {
    // A step of about one degree. The angle climbs by d while the load falls short; on an
    // overshoot of more than 1 it backs off one step and goes on with a tenth of the step. It
    // returns once the load is within 1 of the trial.
    double d = 0.017452;
    double a = a0 + d;
    for (int step = 0;; ++step) {
        if (step > kIterationLimit) RaiseNoConvergence();
        double c1 = rt::Div(2 * bGeom * dw * std::cbrt(std::sin(a)),
                            rt::Pow(z * kGeom * dw * dw, 2.0 / 3.0) * compliance);
        double c2 =
            rt::Div(2 * bGeom * dw * std::sin(a) * (rt::Div(std::cos(a0), std::cos(a)) - 1), compliance);
        double x = 1.0;
        float load = 0;
        for (int n = 0;; ++n) {
            if (n > kIterationLimit) RaiseNoConvergence();
            // Newton's method on x + c1 x^(2/3) = c2 from x = 1. The load is the last iterate,
            // rounded to single precision, once a step falls below 1e-8.
            double f = x + c1 * TwoThirds(x) - c2;
            double slope = 1 + (2 * c1 / 3) * MinusThird(x);
            double next = x - rt::Div(f, slope);
            if (std::fabs(x - next) < 1E-08) {
                load = rt::CSngValue(x);
                break;
            }
            x = next;
        }
        if (load < trial) {
            a += d;
        } else if (std::fabs(trial - load) > 1) {
            a -= d;
            d /= 10;
            a += d;
        } else {
            return {a, load};
        }
    }
}

}  // namespace

RadialPreload SolveRadialPreload(const BearingRecord& b, double a) {
    RadialPreload r;
    const RingData ring = Rings(b);
    const double z = b.ballCount;
    const double dpw = b.pitchDiameterIn;
    const double e = kModulus;
    if (b.styleLetter == "C") {
        // Style C has no cos a factor and twice the denominator of the other styles.
        r.ci = rt::Div(z * ring.dmi * ring.dmi, 2 * ring.hi * ring.bi * e * dpw * kPi);
        r.co = rt::Div(z * ring.dmo * ring.dmo, 2 * ring.ho * ring.bo * e * dpw * kPi);
    } else {
        r.ci = rt::Div(z * std::cos(a) * ring.dmi * ring.dmi, ring.hi * ring.bi * e * dpw * kPi);
        r.co = rt::Div(z * std::cos(a) * ring.dmo * ring.dmo, ring.ho * ring.bo * e * dpw * kPi);
    }
    r.g = rt::Div(2 * ContactTerm(b), std::cbrt(static_cast<double>(b.ballDiameterIn)) * std::cos(a));
    const double h = b.fitupHighIn;
    double q = 1.0;
    for (;;) {
        if (++r.steps > kIterationLimit) RaiseNoConvergence();
        // Solves (ci + co) q + g q^(2/3) = fitupHighIn. The count in steps includes the converging
        // iteration.
        double f = (r.ci + r.co) * q + r.g * TwoThirds(q) - h;
        double slope = (r.ci + r.co) + (2 * r.g / 3) * MinusThird(q);
        double next = q - rt::Div(f, slope);
        if (std::fabs(q - next) < 1E-07) {
            r.q = next;
            return r;
        }
        q = next;
    }
}

PairPreload SolvePairPreload(BearingRecord& b) {
    PairPreload p;
    const RingData ring = Rings(b);
    const double z = b.ballCount;
    const double dw = b.ballDiameterIn;
    const double r = b.grooveRadiusIn;
    const double h = b.fitupHighIn;
    const double kc = ContactTerm(b);
    // 58000000 is twice kModulus.
    const double ci = rt::Div(ring.dmi, 58000000.0 * ring.hi * ring.bi * kPi);
    const double co = rt::Div(ring.dmo, 58000000.0 * ring.ho * ring.bo * kPi);
    const double bGeom = 2 * rt::Div(r, dw) - 1;
    const double kGeom = rt::Pow(rt::Div(bGeom, kc), 1.5);
    b.nominalContactAngleRad = kThirtyDegrees;
    const double a0 = b.nominalContactAngleRad;
    // Each bearing of the pair takes up half of the fit-up.
    b.preloadTargetIn = h / 2;

    // Trial loads start at 10000 and rise by step while the preload falls short. An overshoot
    // backs off and divides the step by ten: if 20000 overshoots, the next trial is 11000. The
    // search ends when the preload is within 1e-5 of the target or equals it in single precision.
    double step = 10000.0;
    double trial = step;
    AngleSearch found;
    for (int n = 0;; ++n) {
        if (n > kIterationLimit) RaiseNoConvergence();
        p.trialLoads.push_back(trial);
        found = SearchLoadedAngle(trial, a0, bGeom, kGeom, dw, z, ci + co);
        b.preloadIn =
            bGeom * dw * (std::tan(found.a) * std::cos(a0) - std::sin(a0)) - (ci + co) * found.load / 2;
        if (std::fabs(b.preloadIn - b.preloadTargetIn) <= 1E-05) break;
        float reached = rt::CSngValue(b.preloadIn);
        if (reached > b.preloadTargetIn) {
            trial -= step;
            step /= 10;
            trial += step;
        } else if (reached < b.preloadTargetIn) {
            trial += step;
        } else {
            break;
        }
    }
    p.contactAngle = found.a;

    const double a = found.a;
    const double g2 = rt::Div(kc, std::cbrt(dw) * std::cos(a));
    p.ci2 = rt::Div(z * std::cos(a) * ring.dmi, 182212373.90822 * ring.hi * ring.bi);
    p.co2 = rt::Div(z * std::cos(a) * ring.dmo, 182212373.90822 * ring.ho * ring.bo);
    const double dR = std::fabs(h * std::tan(a));
    double q = 1.0;
    for (int n = 0;; ++n) {
        if (n > kIterationLimit) RaiseNoConvergence();
        // 2 g2 (q²)^(1/3) counts both contacts' deformation, and its slope is 4 g2 / 3 times
        // MinusThird.
        double f = (p.ci2 + p.co2) * q + 2 * g2 * rt::Pow(q * q, 1.0 / 3.0) - dR;
        double slope = (p.ci2 + p.co2) + (4 * g2 / 3) * MinusThird(q);
        double next = q - rt::Div(f, slope);
        if (std::fabs(q - next) < 1E-07) break;
        q = next;
    }
    p.q = q;

    p.delta = kc * TwoThirds(q) / std::cbrt(dw);
    const double cosA = std::cos(a);
    double w = 4 * r * (1 - cosA) + 2 * (dw - p.delta) * (cosA - 1) - 2 * p.delta;
    double x = 1 + rt::Div(w, 2 * dw - 4 * r);
    // The free contact angle comes from the cosine of the unloaded groove geometry, with the
    // contact deformation at Q taken off.
    p.freeAngle = ComputeArcCos(x);
    return p;
}

float SpeedFactorForPreload(float preloadPercent) {
    // The factor is 1 up to 20%, then falls linearly as 1.1 − 0.006 p: 100% gives 0.5 and 150%
    // gives 0.2. Above 150% it stays at 0.2.
    if (preloadPercent <= 20) return 1.0f;
    if (preloadPercent <= 150) return rt::CSngValue(1.1 - (0.3 / 50) * preloadPercent);
    return 0.2f;
}

void ComputeDerivedData(State& state) {
    BearingRecord& b = state.bearing;
    const float bore = b.boreIn;
    const float od = b.outerDiameterIn;
    const float bt = b.boreToleranceIn;
    const float ot = b.odToleranceIn;
    // A fit-up code of more than one byte becomes 0 and matches neither branch. The fits set in
    // inches then stay as they are.
    const int code = b.fitupCode.size() == 1 ? static_cast<unsigned char>(b.fitupCode[0]) : 0;
    auto zeroColumnTwo = [&] { b.shaftFit2AIn = b.shaftFit2BIn = b.housingFit2AIn = b.housingFit2BIn = 0; };

    // Clearance letters: column one moves up to bore + bt .. bore + 2 bt on the shaft and od .. od
    // − ot in the housing, and column two is cleared.
    if ((code >= 'A' && code <= 'J') || code == 'Z') {
        b.shaftFit1AIn = bore + bt;
        b.shaftFit1BIn = bore + 2 * bt;
        b.housingFit1AIn = od;
        b.housingFit1BIn = od - ot;
        zeroColumnTwo();
    } else if (code >= 'K' && code <= 'Y') {
        const std::string& t = b.styleLetter;
        const double z = b.ballCount;
        double q = 0;
        double qRef = 0;
        if (t == "C" || t == "X") {
            const double a = t == "C" ? 0.0 : kThirtyDegrees;
            // The reference ball load is 4.37 Cr / z for style C and 2 Ca / z for style X.
            qRef = t == "C" ? rt::Div(static_cast<double>(b.dynRadialRatingLbf) * 4.37f, z)
                            : rt::Div(rt::Div(b.dynAxialRatingLbf, z), 0.5);
            RadialPreload r = SolveRadialPreload(b, a);
            q = r.q;
            b.preloadFitBoreIn = rt::CSngValue(bore - r.ci * q);
            b.preloadFitOdIn = rt::CSngValue(od + r.co * q);
            b.solverClearanceIn = rt::CSngValue(-r.g * TwoThirds(q));
            b.solverContactAngleDeg = 30;
        } else if (t == "B" || t == "F") {
            qRef = rt::Div(rt::Div(b.dynAxialRatingLbf, z), 0.5);
            PairPreload p = SolvePairPreload(b);
            q = p.q;
            b.preloadFitBoreIn = rt::CSngValue(bore - p.ci2 * q);
            b.preloadFitOdIn = rt::CSngValue(od + p.co2 * q);
            const double a = p.contactAngle;
            const double grooveGap = 2.0 * b.grooveRadiusIn - b.ballDiameterIn;
            b.solverClearanceIn =
                rt::CSngValue(2 * (grooveGap * std::sin(p.freeAngle) - (grooveGap + p.delta) * std::sin(a)));
            b.solverContactAngleDeg = rt::CSngValue(p.freeAngle * 180 / kPi);
        }
        // Any other style with a preload letter leaves the fits, the preload percent and the speed
        // factor untouched.
        if (t == "C" || t == "X" || t == "B" || t == "F") {
            b.shaftFit1AIn = b.preloadFitBoreIn + bt;
            b.shaftFit1BIn = b.preloadFitBoreIn + 2 * bt;
            b.housingFit1AIn = b.preloadFitOdIn;
            b.housingFit1BIn = b.preloadFitOdIn - ot;
            zeroColumnTwo();
            // For example, q = 50 and qRef = 200 give 25%, and a speed factor of 1.1 − 0.15 =
            // 0.95.
            b.preloadPercent = rt::CSngValue(rt::Div(100 * q, qRef));
            b.speedFactor = SpeedFactorForPreload(b.preloadPercent);
        }
    }

    // Style X derates its own speed texts.
    const bool fourPoint = b.styleLetter == "X";
    auto derate = [&](const std::string& text) {
        float product = rt::CSng(text) * b.speedFactor;
        // Formatting with "0" rounds to whole rpm before the value is read back: 12000 × 0.95
        // gives 11400.
        return rt::CSng(rt::Format(product, "0"));
    };
    b.limitSpeedGreaseRpm = derate(fourPoint ? b.speedTextXGrease : b.speedTextGrease);
    b.limitSpeedOilRpm = derate(fourPoint ? b.speedTextXOil : b.speedTextOil);
    b.limitSpeedMistRpm = derate(fourPoint ? b.speedTextXMist : b.speedTextMist);
}

}  // namespace tmm::catalogue
