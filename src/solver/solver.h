#pragma once
// The ball-load solver: Hertz contact constants, the radial-contact and combined-load drivers,
// the ball contact kernel, the 3 x 3 Newton routines, and contact stress, capacity and life.
// Everything works on the solver records of the program-wide state (state.solverIn,
// state.contact, state.solverOut) and reports to the screens through a SolverUi.
#include <cstdint>
#include <string>
#include <utility>

#include "shared/solver_records.h"
#include "solver/solver_ui.h"

namespace tmm {

struct State;

// How a driver run ended. Outputs are written only when it is Solved.
enum class SolverOutcome {
    Solved,
    Abandoned,  // isSolverAborted set: unstable configuration, or No at the question
    Failed,     // arithmetic failure (errorNumber) or no convergence (errorNumber 0)
};

struct SolverStatus {
    SolverStatus() = default;
    SolverStatus(SolverOutcome how, int number, std::string why = {})
        : outcome(how), errorNumber(number), reason(std::move(why)) {}

    SolverOutcome outcome = SolverOutcome::Solved;
    int errorNumber = 0;  // the run-time error that ended a failed run; 0 = no convergence
    std::string reason;   // why a failed run has no answer, where the solver can say it in words;
                          // an abandoned run's in the words it was abandoned with
    bool stoppedByUser = false;  // Abandoned: the user answered No to "Do you want to keep trying?"
    bool solved() const { return outcome == SolverOutcome::Solved; }
};

// Why a failed run has no answer, in words for a message: its own reason, "no position of the
// rings balances the loads" for a run that did not converge, else the arithmetic failure by name
// and number.
std::string FailureReason(const SolverStatus& status);

// Sizes and zeroes the per-ball and Newton arrays for ballCountRow1 balls and empties the
// result boxes of the data screen.
void PrepareSolverArrays(State& state, SolverUi& ui);

// Complete elliptic integrals K(m) and E(m) by a 1000-step trapezoid rule (0 <= m < 1).
std::pair<double, double> ComputeEllipticIntegrals(float m);

// The contact ellipse whose principal curvature ratio is r, by bisection on e squared with the
// trapezoid integrals: k squared, k = a / b, E and K of the last trial.
struct ContactEllipse {
    float ksq = 0;
    float k = 0;
    float e = 0;
    float K = 0;
};
ContactEllipse SolveContactEllipse(float r);

// Contact constants of state.solverIn into state.contact; shows Kn and the check sum.
void ComputeHertzConstants(State& state, SolverUi& ui);

// Radial-contact bearing under a radial load.
[[nodiscard]] SolverStatus SolveRadialBallLoads(State& state, SolverUi& ui, std::string& partNumber,
                                                float& pitchDiameterIn, float& ballDiameterIn,
                                                std::int16_t& ballCount, float& grooveRadiusIn,
                                                float& rowSpacingIn, float& clearanceIn, float& radialLoadLbf,
                                                float& axialLoadLbf, float& momentInLbf,
                                                float& staticSafetyFactor, float& l10LifeRevs,
                                                float& frictionTorqueInLbf);

// Four-point-contact bearing ("X") or duplex pair ("B", "F"), by the part number's seventh
// character, under radial, axial and moment load.
[[nodiscard]] SolverStatus SolveCombinedBallLoads(
    State& state, SolverUi& ui, std::string& partNumber, float& pitchDiameterIn, float& ballDiameterIn,
    std::int16_t& ballCount, float& grooveRadiusIn, float& rowSpacingIn, float& clearanceIn,
    float& freeContactAngleDeg, float& radialLoadLbf, float& axialLoadLbf, float& momentInLbf,
    float& staticSafetyFactor, float& l10LifeRevs, float& frictionTorqueInLbf);

// The plain passes after which the combined-load solver asks "Do you want to keep trying?" (10000;
// a Yes starts the count again). A test lowers it to reach the question with loads that settle;
// returns the limit it replaces.
std::int16_t SetPassesBeforeQuestion(std::int16_t passes);

// One pass of the combined solver over every ball of the arrangement flagged in solverIn: adds
// to the force and moment sums and the Jacobian accumulators. Any arithmetic fault is reported
// as an unstable configuration and sets isSolverAborted.
void SumBallContactForces(State& state, SolverUi& ui);

// The operating contact-angle texts of every ball and contact set from the distances the last
// kernel pass left; the combined-load solver writes them when it leaves its passes. Each text is
// formatted when first read (SolverResults::ballContactAngleTexts).
void FormatContactAngleTexts(State& state);

// An operating contact angle as the ball tables show it: the first six characters of the angle
// in "##0.0000" ("37.210", "123.45", "5.5000").
std::string ContactAngleText(double degrees);

// Ellipses, stresses, equivalent loads, capacities, lives and safety factors of the last run.
void ComputeStressCapacityAndLife(State& state);

// 3 x 3 routines on indices 1 to 3 (row and column 0 are never read). InvertMatrix uses an LU
// factorisation without pivoting: a zero pivot raises run-time error 11 (6 for 0/0).
void MultiplyMatrices(const SolverMatrix& a, const SolverMatrix& b, SolverMatrix& c);
void MultiplyMatrixVector(const SolverMatrix& a, const SolverVector& x, SolverVector& y);
void InvertMatrix(const SolverMatrix& a, SolverMatrix& aInv);

}  // namespace tmm
