#pragma once
// Steps every driver run shares.
#include <string>

#include "shared/state.h"
#include "solver/solver.h"

namespace tmm::solver {

// Blanks the input echo boxes of the data screen, shows the part number and today's date, and
// hides the result frames.
void BeginDataFormEcho(State& state, SolverUi& ui, const std::string& partNumber);

// Stores the ring and ball materials (steel) and the applied loads in the inputs and echoes each
// on the data screen.
void StoreMaterialsAndLoads(SolverInputs& in, SolverUi& ui, float radialLoadLbf, float axialLoadLbf,
                            float momentInLbf);

// Friction torque: the sum of the given rows' ball loads x pitch diameter / 2 x coefficient.
float FrictionTorque(const State& state, int rows);

// The smaller of the two race safety factors (the inner one on a tie).
float StaticSafetyFactor(const SolverResults& out);

}  // namespace tmm::solver
