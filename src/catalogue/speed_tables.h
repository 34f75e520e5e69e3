#pragma once
// Stage I of the processor: the speed-table column offset and the limiting-speed texts, from the
// speed table of the style family or, for full-complement and spacer separators, a fixed speed
// from the pitch diameter. A separator its table holds no record of refuses the bearing, naming the
// table.
#include <string>

#include "shared/state.h"

namespace tmm::catalogue {

// 600 (full complement) or 6000 (spacers) / (pi x pitch diameter), formatted "##,##0".
std::string FixedSpeedText(double numerator, float pitchDiameterIn);

void ReadSpeedTables(State& state);

}  // namespace tmm::catalogue
