#pragma once
// The equilibrium of the combined-load solver, checked and, where the plain Newton pass stops short
// of it, found by a safeguarded Newton iteration.
#include "shared/state.h"

namespace tmm::solver {

// True when the force and moment sums of the last ball pass balance the applied loads: each
// residual is within a millionth of the load scale (the largest of the applied forces, the moment
// over half the pitch diameter and the largest ball load; for the moment, times that half), with
// no absolute floor. The safeguarded iteration takes its points by the same test.
bool SumsBalanceTheLoads(const State& state);

// The rings' axial and radial deflection and tilt at which the balls of the arrangement in
// solverIn carry the applied loads, by Newton's method on the exact Jacobian with the moment
// residual taken over half the pitch diameter, a backtracking line search and, where the Newton
// step is no descent, a Levenberg-Marquardt step. Starts from the deflections in solverOut and
// leaves the root there. Returns the passes it took, or 0 when it found no root within its cap
// (solverOut then holds its last point). A point where it stalls or reaches its cap is a root when
// it balances the loads. Writes no per-ball array: a ball pass at the root does.
int FindCombinedEquilibrium(State& state);

}  // namespace tmm::solver
