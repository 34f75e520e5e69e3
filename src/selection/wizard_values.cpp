#include "selection/wizard_values.h"

namespace tmm::selection {

void ComputeInchEnvelope(State& state) {
    SizeEnvelope& e = state.sizes;
    const float f = state.units.factorLength;
    e.sizeMinBoreIn = e.sizeMinBore / f;
    e.sizeMaxOdIn = e.sizeMaxOd / f;
    e.sizeMinHeightIn = e.sizeMinHeight / f;
    e.sizeMaxHeightIn = e.sizeMaxHeight / f;
}

void ComputeInternalLoads(State& state) {
    LoadCase& l = state.loads;
    l.radialLoadLbf = state.units.factorForce * l.radialLoad;
    l.axialLoadLbf = state.units.factorForce * l.axialLoad;
    l.momentLoadInLbf = state.units.factorMoment * l.momentLoad;
}

}  // namespace tmm::selection
