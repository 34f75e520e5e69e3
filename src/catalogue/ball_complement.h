#pragma once
// Stage H of the processor: drawing scale, width and weight of two-row sets, ball complement,
// contact angle, static ratings and dynamic ratings.
#include <cstdint>
#include <string>

#include "shared/state.h"

namespace tmm::catalogue {

// The number of balls the separator allows (the table count for separators without a rule).
std::int16_t BallCountForSeparator(const std::string& separatorCode, const std::string& family,
                                   float pitchDiameterIn, float ballDiameterIn, std::int16_t tableCount);

// Fills the stage's fields of state.bearing; returns the data sheet's ball-complement line.
std::string ComputeBallComplementAndRatings(State& state);

}  // namespace tmm::catalogue
