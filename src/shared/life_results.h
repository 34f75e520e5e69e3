#pragma once
#include <cstdint>
#include <string>

namespace tmm {

// Outcome of the last load-life calculation (also working storage of the catalogue search), and
// the friction coefficient the solvers multiply into their torque output.
struct LifeResults {
    float frictionCoefficient = 0;
    float l10LifeRevs = 0;
    float l10LifeHours = 0;
    float staticSafetyFactor = 0;
    float startingTorqueInLbf = 0;
    float startingTorqueDisplay = 0;
    std::string startingTorqueCaption;
    std::string speedLimitMessage;
    std::int16_t speedLimitMessageColor = 0;
};

}  // namespace tmm
