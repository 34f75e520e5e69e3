#pragma once
#include <cstdint>
#include <string>

#include "shared/result_basis.h"
#include "shared/solver_records.h"

namespace tmm {

// Outcome of the last load-life calculation (also working storage of the catalogue search), and
// the friction coefficient the solvers multiply into their torque output.
struct LifeResults {
    float frictionCoefficient = 0;
    float l10LifeRevs = 0;
    float l10LifeHours = 0;
    // The same life in hours before the rounding to a tenth: the digits the printout and the saved
    // document write where they write hours in exponent form. Written with `l10LifeHours` by the
    // load-life calculation.
    float l10LifeHoursFigure = 0;
    float staticSafetyFactor = 0;
    float startingTorqueInLbf = 0;
    float startingTorqueDisplay = 0;
    std::string startingTorqueCaption;
    std::string speedLimitMessage;
    std::int16_t speedLimitMessageColor = 0;
    // Load level of the last load-life run in percent of the dynamic capacity (the speed check's
    // derating input; the printout's internal details show it), and that run's heaviest ball load
    // and speed.
    double loadLevelPercent = 0;
    float maxBallLoadLbf = 0;
    float maxBallLoadSpeedRpm = 0;
    // The last run: what it was computed from (the bearing and the load case; its results are held
    // in pounds, so a change of units converts them), whether it gave a result, and why not. Written
    // only through the functions below, which say which run stands.
    ResultBasis basis;
    // Set by the load-life screen's analysis buttons: its next activation recomputes nothing.
    std::int16_t isReturnFromAnalysis = 0;
};

struct State;

// What a load-life run is computed from.
inline constexpr unsigned kLoadLifeInputs = basis::kBearing | basis::kLoads;

// Which run stands as the last run, the one the life results and the solver's records (ball loads,
// stresses; `State::solverIn`, `solverOut`) answer to:
//  - every solver run records itself when it ends (RecordSolverRun), of no input in force: it
//    answers only to itself, for a driver that runs the solver straight (a test, a bench);
//  - a load-life run then records itself over it with its bearing and load case, however it ended
//    (RecordLoadLifeRun): also a refusal before the solver, whose records then hold an earlier
//    run's and are not shown, and a load-life screen with no bearing current. This is the run the
//    windows, printouts and saves show;
//  - the catalogue search's candidates never stand: the search keeps the last run and puts it
//    back whole, however it ends (KeepLastRun, PutBackLastRun).
// WhyNoRunResult and FailureKept read it.
void RecordSolverRun(State& state, bool solved, std::string failure, bool stopped);
void RecordLoadLifeRun(State& state, bool solved, std::string failure = {}, bool stopped = false);

struct KeptRun {
    SolverInputs solverIn;
    SolverResults solverOut;
    LifeResults life;
};
KeptRun KeepLastRun(const State& state);
void PutBackLastRun(State& state, const KeptRun& kept);

// How the windows name the last run in their messages.
inline const ResultName kLoadLifeRun{"load-life calculation", "please calculate its life first"};

// The one question every window, printout and save that shows the last run asks before it shows,
// prints or saves any of it: the load-life results screen's Print and Save, the solver data screen
// and its ball tables, the ball-load graph and its printout, the contact view and the film check.
// Empty when that run is of the bearing and load case in force and gave a result; otherwise the
// one message that says why there is nothing to show (a run that gave no result, with its reason).
std::string WhyNoRunResult(const State& state);

// Whether the last run was of the bearing and load case in force and gave no result for a reason
// those inputs must give again: the failure is kept and said again instead of running them again.
// A run the user stopped runs again.
bool FailureKept(const State& state);

}  // namespace tmm
