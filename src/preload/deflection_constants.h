#pragma once
// The deflection constants of a preloaded bearing or bearing set: the linear stage (spring rates
// and relief loads by style), the non-linear stage (deflection constants and the axial data
// points) and the three load-deflection curves of 51 points. Inches, pounds, inch-pounds and
// radians throughout.
#include <string>

#include "shared/bearing_record.h"
#include "shared/deflection_records.h"
#include "runtime/errors.h"
#include "shared/graph_records.h"
#include "shared/unit_settings.h"

namespace tmm::preload {

// What the screen hands to the calculation, already in inches, pounds and inch-pounds.
struct DeflectionRequest {
    double preloadIn = 0;
    float radialLimitLbf = 0;
    float axialLimitLbf = 0;
    float momentLimitInLbf = 0;
};

// Values of the calculation that are shown but not kept in DeflectionConstants.
struct DeflectionOutcome {
    bool hasInitialTilt = false;  // style X
    double initialTiltRad = 0;
    double initialAngleDeg = 0;
    // The preload working cells as the calculation leaves them: the entered preload, or for a pair
    // the preload of the iteration's last trial; the deflection of the last axial data point.
    double preloadIn = 0;
    float preloadTargetIn = 0;
};

// Runs the three stages for `bearing` (style C, X, B or F) and writes `k`, the axial data points
// and the curves of `series` (the axial and moment ones only for styles other than C). Each curve
// takes its offset from its own relief load. Raises run-time error 5 when an iteration reaches its
// step limit, when the preload is negative or a graph limit is not above 0, or when a result is
// not a finite number; `k` and `series` may then hold part of the results.
DeflectionOutcome CalculateDeflectionConstants(const BearingRecord& bearing, const DeflectionRequest& request,
                                               DeflectionConstants& k, GraphSeries& series);

// Whether the linear stage at `preloadIn` (above 0) gives sound results for `bearing`: the spring
// rates and relief loads its style shows are finite, above 0, and higher at twice the preload.
// A radial-contact bearing's closed form passes down to where its numbers underflow; the
// iterations of the other styles need a floor of their own besides (they pass at some levels
// they cannot resolve).
bool PreloadGivesSoundConstants(const BearingRecord& bearing, double preloadIn);

// --- Parts exposed for checking ---

// The trapezoidal load-zone integral over 0 to 180 degrees, 181 points one degree apart.
template <class F>
double LoadZoneIntegral(F f);
// J of the radial contact bearing: the load-zone integral of (1 + cos psi)^1.5 cos psi.
double RadialContactIntegral();

// The root x of x R + A x^(2/3) = T by Newton's method from 1.
double SolveRingAndContactLoad(double r, double a, double t);

// The loaded contact angle (radians) and the contact load at which one bearing of free contact
// angle `alpha0` carries the axial load `load`, for the summed ring compliance `r`.
struct ContactAngleForLoad {
    double alpha = 0;
    double x = 0;
    // tan(alpha) cos(alpha0) - sin(alpha0): the axial approach of the bearing at alpha over B D.
    double approach = 0;
};
// An axial load the bearing cannot carry (its contact angle would reach 90 degrees) raises
// LoadBeyondNinetyDegrees: run-time error 5, with the load in pounds in its description. A
// tolerance finer than a hundred times the contact-load iteration's (1e-7 lb) is searched for over
// the angle's excess over the free angle, with the contact load solved to the last digit, so that
// the lightest loads are found too.
ContactAngleForLoad FindContactAngleForLoad(const BearingRecord& bearing, double load, double r, double tol);

class LoadBeyondNinetyDegrees : public rt::RuntimeError {
public:
    explicit LoadBeyondNinetyDegrees(double loadLbf);
    double loadLbf() const { return loadLbf_; }
    // The description with the load in the unit system in force ("1.23E+05 N" or "lbs.").
    std::string Describe(const UnitSettings& units) const;

private:
    double loadLbf_;
};

// One line of the axial data list: the load ("#,###", padded to 8 characters), the contact angle
// ("##.0"), five blanks and the deflection ("0.000000"). A load that shows as nothing in whole
// pounds (under 0.5) shows to three decimals ("0.03"), or as "0.0E+00" below a thousandth.
std::string AxialDataLine(double load, double angleDeg, double deflection);

}  // namespace tmm::preload

#include "preload/deflection_constants_inl.h"
