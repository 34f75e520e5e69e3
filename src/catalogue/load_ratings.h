#pragma once
// The dynamic load-rating calculator: Hertz contact of a ball on the inner and outer raceway,
// the dynamic ratings of one row for 1,000,000 revolutions and the contact constant Ci + Co.
#include <cstdint>
#include <string>

namespace tmm::catalogue {

inline constexpr double kPi = 3.14159265359;
// A search or iteration that has not converged after this many steps fails with a run-time
// error instead of running on: catalogue geometry needs a few dozen at most.
inline constexpr int kIterationLimit = 10000;
[[noreturn]] void RaiseNoConvergence();

// Complete elliptic integrals of the first (K) and second (E) kind for modulus sin(theta), by the
// trapezoidal rule over 1000 panels of width pi/2000.
struct EllipticIntegrals {
    double K = 0;
    double E = 0;
};
EllipticIntegrals TrapezoidalEllipticIntegrals(double theta);

// The modular angle theta of a contact ellipse whose curvature difference is fRho, with the
// integrals of the last trial and the number of trials taken.
struct EllipticitySearch {
    double theta = 0;
    double K = 0;
    double E = 0;
    int trials = 0;
};
EllipticitySearch SearchEllipticity(double fRho);

// Family "C": Cr written, Ca and Cm set to 0. "A": Cr and Ca written, Cm untouched. "X": all
// written. Ci + Co always. `dynamicRatingFactor` is the record's shared factor, set to 1.0.
void ComputeDynamicLoadRatings(const float& pitchDiameter, const float& momentArmDiameter,
                               const float& ballDiameter, const std::int16_t& ballCount,
                               const double& contactAngle, const float& grooveRadius,
                               const std::string& family, float& dynRadial, float& dynAxial, float& dynMoment,
                               float& contactConstantCiCo, float& dynamicRatingFactor);

}  // namespace tmm::catalogue
