#pragma once
// The load-life calculation of the current bearing: the clearance and free contact angle by the
// fit-up, the friction coefficient by style and separator, one run of the ball-load solver with
// the loads of the load case, and what follows from it (rounding, hours, torque in display units,
// the speed check). Writes bearing.solverClearanceIn / solverContactAngleDeg /
// momentArmDiameterIn / speedFactor and the fields of state.life.
#include <cstdint>
#include <string>

#include "shared/bearing_record.h"
#include "shared/life_results.h"
#include "solver/solver.h"
#include "solver/solver_ui.h"

namespace tmm {
struct State;
}

namespace tmm::loadlife {

// Clearance and free contact angle handed to the solver, by the fit-up letter and its kind: no
// letter takes the mean of the standard clearance, "Preload" keeps the processor's values,
// "Clearance" the mean of the fit-up range, "Z" zero clearance; both of the latter and no letter
// use 30 degrees.
void ChooseSolverClearance(BearingRecord& bearing);

// The free contact angle, in degrees, a load-life run of this bearing solves with: 0 for radial
// contact (its solver has none), 30 for four-point contact, the fit-up's angle (as above) for the
// others. The record is not changed.
float RunContactAngleDeg(const BearingRecord& bearing);

// The friction coefficient the solver multiplies into the starting torque: 0.006 for four-point
// contact, 0.004 for a pair with separator "F", "M" or "W", 0.002 otherwise.
float FrictionCoefficient(const std::string& styleLetter, const std::string& separatorCode);

// L10 life in hours at `speedRpm` (above zero), rounded to 0.1 with halves going up. A life that
// this rounding would make 0 hours keeps its own figure: a life of some revolutions is never 0 hours.
float LifeHours(float l10LifeRevs, float speedRpm);
// The same life in hours unrounded, its 32-bit figure formed in double (the revolutions per hour may
// lie beyond a 32-bit number where the hours do not).
float LifeHoursFigure(float l10LifeRevs, float speedRpm);
// False when that life in hours lies beyond the range of a number (a speed far too slow for it).
bool LifeHoursCanBeFormed(float l10LifeRevs, float speedRpm);

// Load level in percent of the dynamic capacity from the life in revolutions:
// 100 / (life / 10^6)^(1/3). 0 when the life is not above zero (no level is defined).
double LoadLevelPercent(float l10LifeRevs);

// The speed derating factor of a load level: 1.0 up to 20 %, 1.1 - 0.006 p up to 150 %, 0.2 above;
// a life of zero revolutions or below has the lowest factor, 0.2.
float SpeedFactor(float l10LifeRevs);

struct SpeedCheck {
    float speedFactor = 0;
    float maxSpeedRpm = 0;       // rounded down
    std::string message;
    std::int16_t color = 0;      // palette index: 4 over the limit, 2 otherwise
    bool isOverLimit = false;
};
SpeedCheck CheckSpeed(float l10LifeRevs, float limitSpeedGreaseRpm, float speedRpm);

// A torque in display units: "#,###.0" from 1.0 up, "0.00" below.
std::string TorqueText(float torqueDisplay);

enum class LoadLifeOutcome {
    Solved,
    NoRun,      // a style letter other than C, X, B, F: nothing is solved
    Refused,    // a load the bearing cannot take with its sign, or a speed too slow to give the life
                // in hours (the message named it)
    Abandoned,  // the combined solver was abandoned: the set-up is unstable, or the user answered No
                // to "Do you want to keep trying?"
    Failed,     // the solver's arithmetic failed or did not converge (a message said so)
};

// One load-life run for the current bearing and load case. Clears the solver's abort flag first,
// so only this run decides. On Solved the life results hold the rounded life, hours (speed above
// zero), safety factor, torque, load level, heaviest ball load and the speed check (speed not
// zero; a full-complement bearing is run without a speed, shared/entered_values.h); on any other
// outcome they are as they were. Either way `life.basis` records this bearing and load case and
// whether the run was solved; one that was not keeps why, in the words of the refusal or failure
// that ended it (`failure`), and whether the user stopped it (`stopped`: asked again, it runs again).
LoadLifeOutcome RunLoadLifeCalculation(State& state, SolverUi& ui);

// What a load-life run is computed from (shared/life_results.h: its results are held in pounds).
using tmm::kLoadLifeInputs;

// Whether a run of a bearing of this style states the axial and moment loads beside its results: a
// radial contact bearing is solved for its radial load alone, so its screen, printout and saved
// document state no other load (the load case itself keeps what the user entered).
inline bool StatesAxialAndMomentLoads(const std::string& styleLetter) { return styleLetter != "C"; }

// Title of the calculation's own messages.
inline constexpr const char* kLoadLifeTitle = "Load-Life Calculation";

}  // namespace tmm::loadlife
