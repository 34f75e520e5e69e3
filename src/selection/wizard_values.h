#pragma once
// The wizard's derived values: the size envelope in inches and the loads in pounds and
// inch-pounds, from the display values and the unit factors in force.
#include "shared/state.h"

namespace tmm::selection {

// Stores the display sizes as they stand (shared/entered_values.h): sizeMinBoreIn ...
// sizeMaxHeightIn := each display size / factorLength (32-bit quotients).
void ComputeInchEnvelope(State& state);

// Stores the display loads as they stand (shared/entered_values.h): radialLoadLbf, axialLoadLbf
// := factorForce x the display load; momentLoadInLbf := factorMoment x momentLoad (32-bit
// products; the signs stay). A product beyond the 32-bit range raises run-time error 6 and stores
// none of the three.
void ComputeInternalLoads(State& state);

}  // namespace tmm::selection
