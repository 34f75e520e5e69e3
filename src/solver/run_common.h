#pragma once
// Steps every driver run shares.
#include <cmath>
#include <string>
#include <vector>

#include "runtime/checked.h"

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

// Where the two contact sets of a ball sit before the rings move: the offset e of the pair's rows
// (0 for a four-point bearing), the tilt lever h, and the radial and axial groove-centre distances
// r0, z1, z2. Writes the free groove-centre distances and the row offset into the results, as every
// ball pass does.
struct PassGeometry {
    double e, h, r0, z1, z2;
};
inline PassGeometry SetUpPassGeometry(const SolverInputs& in, SolverResults& out) {
    const double alpha0 = in.freeContactAngleRad;
    const double a = out.grooveCentreDistanceIn;
    const double pa = in.pairAxialClearanceIn;
    const double s = in.rowSpacingIn;
    const double pd = in.diametralClearanceIn;
    const bool pair = in.isBackToBackPair != 0 || in.isFaceToFacePair != 0;
    out.freeGrooveCentreRadialIn = std::cos(alpha0) * a;
    out.freeGrooveCentreAxialIn = std::sin(alpha0) * a;
    double e = 0;
    if (in.isBackToBackPair != 0) {
        e = pa / 2 + s;
    } else if (in.isFaceToFacePair != 0) {
        e = pa / 2 - s;
    }
    out.rowAxialOffsetIn = e;
    const double h = out.freeGrooveCentreAxialIn / 2 - e / 2;
    double r0 = out.freeGrooveCentreRadialIn - pd / 2;
    if (pair) r0 = out.freeGrooveCentreRadialIn;
    double z1 = pd > 0 ? rt::Sqr(a * a - r0 * r0) : out.freeGrooveCentreAxialIn;
    double z2 = 2 * out.freeGrooveCentreAxialIn - z1;
    if (pair) z1 = z2 = out.freeGrooveCentreAxialIn - pa / 2;
    return {e, h, r0, z1, z2};
}

// One ball pass (SumBallContactForces) that reports nothing: false when the ring positions give
// no sound ball geometry (an arithmetic fault), with the pass's sums incomplete.
bool SumBallContactForcesQuietly(State& state);

// Why a run has no answer, in words, where the loads explain it.
inline constexpr const char* kNoLoadReason =
    "no load is applied, so the rings are free within their clearance and no ball is loaded";
inline constexpr const char* kLoadsTooSmallReason =
    "the loads are too small to give a life: the balls carry almost nothing";
inline constexpr const char* kLoadsBeyondReason =
    "the loads are too large: they are beyond what the solver can represent";
inline constexpr const char* kLoadsTooLargeForLifeReason =
    "the loads are too large for the bearing: it would not last one revolution";
inline constexpr const char* kNoBalanceReason = "no position of the rings balances the loads";

// Whether two reasons are the same words (either may be null, for no reason). Reasons are compared
// by their text: the same words written in two source files need not lie at one address.
bool SameReason(const char* a, const char* b);

// Why the life of a run whose balls balance the loads cannot be given: beyond what a 32-bit number
// holds (the loads are too small), or under one revolution (too large); null when it can, or when
// the run formed no life.
const char* LifeRefusal(const SolverResults& out);

// The same for the run's loads: a life beyond a number under loads beyond what the contact model
// can represent (one that alone would press one ball into its race by more than its own diameter)
// is said to be the loads' doing. A life under one revolution is said to be so.
const char* LifeRefusal(const State& state);

// The unstable-configuration report: message, abort flag, and a load case without zero loads.
void ReportUnstableConfiguration(State& state, SolverUi& ui);
// What that report says, as one reason: "Unstable Bearing Configuration. Please try a Back-to-Back
// set." (the style to try instead is the report's title).
std::string UnstableConfigurationReason(const State& state);

// Why a run the user stopped at "Do you want to keep trying?" has no answer.
inline constexpr const char* kStoppedReason =
    "Solving this load case was stopped before the ball loads balanced.";

// Records the run that just ended as the last run (RecordSolverRun, shared/life_results.h): whether
// it gave a result, why not in words, and whether the user stopped it. Returns `status`.
SolverStatus RecordRun(State& state, SolverStatus status);

// cos((j - 1) x spacing) of the balls j = 1 to z, worked out once for the passes of a run.
const std::vector<double>& BallPositionCosines(int z, double spacing);

}  // namespace tmm::solver
