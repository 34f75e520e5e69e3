/*
 * Resets the Newton work matrices and vectors, sizes every per-ball output array to the first
 * row's ball count, and blanks the data form's result boxes. The radial run calls it after storing
 * its inputs and before ComputeHertzConstants, which is why Text60 and Text61 are cleared here and
 * then refilled.
 */
#include "shared/state.h"
#include "solver/solver.h"

namespace tmm {

void PrepareSolverArrays(State& state, SolverUi& ui) {
    auto& out = state.solverOut;
    out.jacobianMatrix = {};
    out.jacobianInverse = {};
    out.newtonResiduals = {};
    out.newtonStep = {};

    // The count is stored before the arrays are sized, and n is its 16-bit copy.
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

    // Text43 to Text54 are skipped; Text43 holds the clearance that the radial run has already
    // echoed.
    static constexpr DataFormBox kResultBoxes[] = {
        DataFormBox::Text25, DataFormBox::Text26, DataFormBox::Text27, DataFormBox::Text28,
        DataFormBox::Text29, DataFormBox::Text30, DataFormBox::Text31, DataFormBox::Text32,
        DataFormBox::Text33, DataFormBox::Text34, DataFormBox::Text35, DataFormBox::Text36,
        DataFormBox::Text37, DataFormBox::Text38, DataFormBox::Text39, DataFormBox::Text40,
        DataFormBox::Text41, DataFormBox::Text42, DataFormBox::Text55, DataFormBox::Text56,
        DataFormBox::Text57, DataFormBox::Text58, DataFormBox::Text59, DataFormBox::Text60,
        DataFormBox::Text61, DataFormBox::Text62};
    for (DataFormBox box : kResultBoxes) ui.SetDataFormText(box, "");
}

}  // namespace tmm
