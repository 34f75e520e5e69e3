#include "shared/state.h"
#include "solver/solver.h"

namespace tmm {

void PrepareSolverArrays(State& state, SolverUi& ui) {
    auto& out = state.solverOut;
    out.jacobianMatrix = {};
    out.jacobianInverse = {};
    out.newtonResiduals = {};
    out.newtonStep = {};

    out.perBallArraySize = state.solverIn.ballCountRow1;
    const std::int16_t n = out.perBallArraySize;
    out.innerSemiMajorAxesIn.Allocate(n);
    out.outerSemiMajorAxesIn.Allocate(n);
    out.innerSemiMinorAxesIn.Allocate(n);
    out.outerSemiMinorAxesIn.Allocate(n);
    out.ballContactAngleTexts.Allocate(n);
    out.ballDeformationsIn.Allocate(n);
    out.ballLoadsLbf.Allocate(n);
    out.ballLoadProjectionsLbf.Allocate(n);
    out.ballAxialForcesLbf.Allocate(n);
    out.ballRadialStiffnesses.Allocate(n);
    out.innerMaxStressesPsi.Allocate(n);
    out.outerMaxStressesPsi.Allocate(n);
    out.ballRadialCentreDistancesIn.Allocate(n);
    out.ballAxialCentreDistancesIn.Allocate(n);
    out.ballCentreDistancesIn.Allocate(n);
    out.ballContactAngleSines.Allocate(n);
    out.ballContactAngleCosines.Allocate(n);

    static constexpr const char* kResultBoxes[] = {
        "Text25", "Text26", "Text27", "Text28", "Text29", "Text30", "Text31", "Text32", "Text33",
        "Text34", "Text35", "Text36", "Text37", "Text38", "Text39", "Text40", "Text41", "Text42",
        "Text55", "Text56", "Text57", "Text58", "Text59", "Text60", "Text61", "Text62"};
    for (const char* box : kResultBoxes) ui.SetDataFormText(box, "");
}

}  // namespace tmm
