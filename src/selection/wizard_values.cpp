/*
 * Reads the exact entered values back and stores them through the shared store functions, so the
 * display, exact and inch or pound fields change together.
 */
#include "selection/wizard_values.h"

#include "shared/entered_values.h"

namespace tmm::selection {

void ComputeInchEnvelope(State& state) {
    StoreSizes(state.sizes, state.units, EnteredSizes(state.sizes));
}

void ComputeInternalLoads(State& state) {
    const LoadCase& l = state.loads;
    StoreLoads(state.loads, state.units, EnteredLoad(l, LoadInput::Radial), EnteredLoad(l, LoadInput::Axial),
               EnteredLoad(l, LoadInput::Moment));
}

}  // namespace tmm::selection
