#pragma once
#include <cstdint>
#include <string>

#include "shared/result_basis.h"

namespace tmm {

// Outcome of the last load-life calculation (also working storage of the catalogue search), and
// the friction coefficient the solvers multiply into their torque output.
struct LifeResults {
    float frictionCoefficient = 0;
    float l10LifeRevs = 0;
    float l10LifeHours = 0;
    // The same life in hours before the rounding to a tenth: the digits the printout and the saved
    // document write where they write hours in exponent form. Written with `l10LifeHours` by the
    // load-life calculation.
    float l10LifeHoursFigure = 0;
    float staticSafetyFactor = 0;
    float startingTorqueInLbf = 0;
    float startingTorqueDisplay = 0;
    std::string startingTorqueCaption;
    std::string speedLimitMessage;
    std::int16_t speedLimitMessageColor = 0;
    // Load level of the last load-life run in percent of the dynamic capacity (the speed check's
    // derating input; the printout's internal details show it), and that run's heaviest ball load
    // and speed.
    double loadLevelPercent = 0;
    float maxBallLoadLbf = 0;
    float maxBallLoadSpeedRpm = 0;
    // What the last load-life run was computed from (the bearing and the load case; its results
    // are held in pounds, so a change of units converts them) and whether it was solved. The
    // solver's records of that run (ball loads, stresses) belong to it too.
    ResultBasis basis;
    // Set by the load-life screen's analysis buttons: its next activation recomputes nothing.
    std::int16_t isReturnFromAnalysis = 0;
};

}  // namespace tmm
