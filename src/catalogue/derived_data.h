#pragma once
// Stage J of the processor: recommended fits by fit-up letter, the preload of preload codes, the
// speed derating factor and the derated limiting speeds.
#include <vector>

#include "catalogue/processor_ui.h"
#include "shared/state.h"

namespace tmm::catalogue {

// Ball load Q solving (ci + co) Q + g Q^(2/3) = h by Newton's method from Q = 1; styles C and X.
struct RadialPreload {
    double ci = 0, co = 0, g = 0, q = 0;
    int steps = 0;
};
RadialPreload SolveRadialPreload(const BearingRecord& b, double contactAngle);

// The duplex-pair search (styles B and F): loaded contact angle, ball load and free angle.
struct PairPreload {
    std::vector<double> trialLoads;      // every T the load search tried, the last one final
    double contactAngle = 0;             // a at its end, rad
    double q = 0;                        // ball load
    double freeAngle = 0;                // ap, rad
    double ci2 = 0, co2 = 0, delta = 0;  // ring compliances and contact deformation at Q
};
PairPreload SolvePairPreload(BearingRecord& b);  // writes preloadTargetIn and preloadIn

float SpeedFactorForPreload(float preloadPercent);

// Recommended fits, preload, speed factor and limiting speeds; no screen is touched.
void ComputeDerivedData(State& state);

}  // namespace tmm::catalogue
