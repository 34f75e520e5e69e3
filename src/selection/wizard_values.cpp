#include "selection/wizard_values.h"

#include "runtime/numbers.h"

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
    // The double products of two floats are exact, so each rounds to the float product.
    const float radial = rt::CSngValue(static_cast<double>(state.units.factorForce) * l.radialLoad);
    const float axial = rt::CSngValue(static_cast<double>(state.units.factorForce) * l.axialLoad);
    const float moment = rt::CSngValue(static_cast<double>(state.units.factorMoment) * l.momentLoad);
    l.radialLoadLbf = radial;
    l.axialLoadLbf = axial;
    l.momentLoadInLbf = moment;
}

}  // namespace tmm::selection
