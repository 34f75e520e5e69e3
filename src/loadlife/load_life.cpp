#include "loadlife/load_life.h"

#include <cmath>
#include <optional>

#include "runtime/numbers.h"
#include "runtime/text.h"
#include "shared/entered_values.h"
#include "shared/message_port.h"
#include "shared/state.h"
#include "solver/run_common.h"

namespace tmm::loadlife {

void ChooseSolverClearance(BearingRecord& b) {
    // A nine-character part number has no fit-up letter (held as a blank, or empty).
    if (b.fitupCode == " " || b.fitupCode.empty()) {
        b.solverClearanceIn = (b.stdClearanceMaxIn + b.stdClearanceMinIn) / 2;
        b.solverContactAngleDeg = 30;
    } else if (b.fitupKind == "Preload") {
        // The part-number processor found the clearance and angle from the preload.
    } else if (b.fitupKind == "Clearance") {
        b.solverClearanceIn = (b.fitupLowIn + b.fitupHighIn) / 2;
        b.solverContactAngleDeg = 30;
    } else if (b.fitupCode == "Z") {
        b.solverClearanceIn = 0;
        b.solverContactAngleDeg = 30;
    }
}

float RunContactAngleDeg(const BearingRecord& bearing) {
    if (bearing.styleLetter == "C") return 0;
    if (bearing.styleLetter == "X") return 30;
    BearingRecord b = bearing;
    ChooseSolverClearance(b);
    return b.solverContactAngleDeg;
}

float FrictionCoefficient(const std::string& style, const std::string& separator) {
    if (style == "X") return 0.006f;
    if ((style == "B" || style == "F") && (separator == "F" || separator == "M" || separator == "W"))
        return 0.004f;
    return 0.002f;
}

float LifeHours(float l10LifeRevs, float speedRpm) {
    const float hours = l10LifeRevs / (speedRpm * 60);
    const auto rounded = static_cast<float>(rt::Int(static_cast<double>(hours) * 10 + 0.5) / 10);
    if (rounded != 0 || !(l10LifeRevs > 0)) return rounded;
    // A life of less than a twentieth of an hour, or at a speed whose revolutions per hour lie
    // beyond a 32-bit number: the hours themselves (a life of one revolution at the fastest speed a
    // number holds is still above the smallest 32-bit number).
    return LifeHoursFigure(l10LifeRevs, speedRpm);
}

float LifeHoursFigure(float l10LifeRevs, float speedRpm) {
    return static_cast<float>(static_cast<double>(l10LifeRevs) / (static_cast<double>(speedRpm) * 60));
}

bool LifeHoursCanBeFormed(float l10LifeRevs, float speedRpm) {
    return std::isfinite(l10LifeRevs / (speedRpm * 60)) && std::isfinite(LifeHours(l10LifeRevs, speedRpm));
}

double LoadLevelPercent(float l10LifeRevs) {
    if (!(l10LifeRevs > 0)) return 0;
    return 100 / std::cbrt(static_cast<double>(l10LifeRevs) / 1000000);
}

float SpeedFactor(float l10LifeRevs) {
    if (!(l10LifeRevs > 0)) return 0.2f;
    const double p = LoadLevelPercent(l10LifeRevs);
    if (p <= 20) return 1.0f;
    if (p <= 150) return static_cast<float>(1.1 - 0.006 * p);
    return 0.2f;
}

SpeedCheck CheckSpeed(float l10LifeRevs, float limitSpeedGreaseRpm, float speedRpm) {
    SpeedCheck c;
    c.speedFactor = SpeedFactor(l10LifeRevs);
    c.maxSpeedRpm = static_cast<float>(rt::Int(limitSpeedGreaseRpm * c.speedFactor));
    c.isOverLimit = speedRpm > c.maxSpeedRpm;
    if (c.isOverLimit) {
        c.message = "WARNING !!!, the speed of " + rt::PrintText(speedRpm) +
                    " RPM exceeds the maximum recommended limit of " + rt::PrintText(c.maxSpeedRpm) + " RPM!";
        c.color = 4;
    } else {
        c.message = "The speed of " + rt::PrintText(speedRpm) + " RPM is below the recommended limit of " +
                    rt::PrintText(c.maxSpeedRpm) + " RPM.";
        c.color = 2;
    }
    return c;
}

std::string TorqueText(float torqueDisplay) {
    return torqueDisplay >= 1.0f ? rt::Format(torqueDisplay, "#,###.0") : rt::Format(torqueDisplay, "0.00");
}

namespace {

// How a run ended, and why it gave no result in the words that said so.
struct RunEnd {
    LoadLifeOutcome outcome = LoadLifeOutcome::Solved;
    std::string why;
    bool stopped = false;  // the user answered No to "Do you want to keep trying?"
};

// A run refused in a message: the message says why, and the run keeps it as said.
RunEnd Refuse(MessagePort& ui, LoadLifeOutcome outcome, const std::string& why, const std::string& title) {
    ui.MsgBox(why, msgbox::OkOnly + msgbox::Exclamation, title);
    return {outcome, why};
}

// A load the solver must not see with its sign: the radial load of a radial-contact bearing and
// the axial load of a four-point-contact or duplex bearing are magnitudes.
std::optional<RunEnd> RefuseNegativeLoad(const State& s, MessagePort& ui) {
    const std::string& style = s.bearing.styleLetter;
    if (style == "C" && s.loads.radialLoadLbf < 0)
        return Refuse(ui, LoadLifeOutcome::Refused,
                      "The radial load is negative. A radial contact bearing takes a radial load of zero or "
                      "more: please enter the radial load without a minus sign.",
                      "Negative Radial Load");
    if ((style == "X" || style == "B" || style == "F") && s.loads.axialLoadLbf < 0)
        return Refuse(ui, LoadLifeOutcome::Refused,
                      "The axial load is negative. This bearing takes an axial load of zero or more: please "
                      "enter the axial load without a minus sign.",
                      "Negative Axial Load");
    return std::nullopt;
}

// A load typed but so small that its pound or inch-pound value is 0 in single precision, where the
// solver would then see no load at all: the radial load of a radial-contact bearing, or every load
// of another style (a load that reaches the solver carries the run). The catalogue search refuses
// the same loads.
bool TypedLoadVanishes(const State& s) {
    const LoadCase& l = s.loads;
    const auto vanishes = [&l](LoadInput which, float factor) {
        return rt::SingleHoldsAsZero(EnteredLoad(l, which), factor);
    };
    const bool radial = vanishes(LoadInput::Radial, s.units.factorForce);
    if (s.bearing.styleLetter == "C") return radial;
    const bool none = l.radialLoadLbf == 0 && l.axialLoadLbf == 0 && l.momentLoadInLbf == 0;
    return none && (radial || vanishes(LoadInput::Axial, s.units.factorForce) ||
                    vanishes(LoadInput::Moment, s.units.factorMoment));
}

// A run the user stopped says how to run it again.
constexpr const char* kAskAgain =
    " To solve it again, calculate its life again (Static + Dynamic Life, or Next on the load input).";

RunEnd SolveLoadLife(State& s, SolverUi& ui);

}  // namespace

LoadLifeOutcome RunLoadLifeCalculation(State& s, SolverUi& ui) {
    const RunEnd end = SolveLoadLife(s, ui);
    // Whatever the outcome, the life results and the solver's records now answer to this bearing
    // and load case only if it was solved; a run that was not keeps why, in the words of the
    // refusal or failure that ended it, to say it again.
    RecordLoadLifeRun(s, end.outcome == LoadLifeOutcome::Solved, end.why, end.stopped);
    return end.outcome;
}

namespace {

RunEnd SolveLoadLife(State& s, SolverUi& ui) {
    BearingRecord& b = s.bearing;
    LoadCase& loads = s.loads;
    LifeResults& life = s.life;
    const std::string style = b.styleLetter;
    if (style != "C" && style != "X" && style != "B" && style != "F")
        return {LoadLifeOutcome::NoRun, "The load case was not solved."};

    ChooseSolverClearance(b);
    if (auto refused = RefuseNegativeLoad(s, ui)) return *refused;
    const auto unsolved = [&ui](const SolverStatus& status) {
        return Refuse(ui, LoadLifeOutcome::Failed,
                      "The ball loads of this bearing could not be solved for this load case (" +
                          FailureReason(status) + "). Please check the loads and try again.",
                      kLoadLifeTitle);
    };
    if (TypedLoadVanishes(s)) return unsolved({SolverOutcome::Failed, 0, solver::kLoadsTooSmallReason});

    // Outputs land here first; the shared results change only when the run is solved.
    float safety = 0, revs = 0, torque = 0;
    // Copies of the loads: the solver takes them by reference, the load case keeps what was entered.
    float radial = loads.radialLoadLbf, axial = loads.axialLoadLbf, moment = loads.momentLoadInLbf;
    std::string partNumber = b.partNumber;
    s.solverOut.isSolverAborted = 0;
    SolverStatus status;
    life.frictionCoefficient = FrictionCoefficient(style, b.separatorCode);
    if (style == "C") {
        float unused = 0;
        status = SolveRadialBallLoads(s, ui, partNumber, b.pitchDiameterIn, b.ballDiameterIn, b.ballCount,
                                      b.grooveRadiusIn, unused, b.solverClearanceIn, radial, axial, moment, safety,
                                      revs, torque);
    } else {
        float rowOffset = 0;
        if (style == "X") {
            b.momentArmDiameterIn = b.pitchDiameterIn;
            b.solverContactAngleDeg = 30;
        } else {
            rowOffset = b.widthIn / 2;  // widthIn is the whole pair's
        }
        status = SolveCombinedBallLoads(s, ui, partNumber, b.pitchDiameterIn, b.ballDiameterIn, b.ballCount,
                                        b.grooveRadiusIn, rowOffset, b.solverClearanceIn, b.solverContactAngleDeg,
                                        radial, axial, moment, safety, revs, torque);
    }
    if (status.stoppedByUser) return {LoadLifeOutcome::Abandoned, status.reason + kAskAgain, true};
    // An unstable set-up: its report said why.
    if (status.outcome == SolverOutcome::Abandoned) return {LoadLifeOutcome::Abandoned, status.reason};
    if (status.outcome == SolverOutcome::Failed) return unsolved(status);

    // A full-complement bearing is run without a speed (the load case keeps the user's). A speed
    // typed above 0 that single precision holds as 0 is too low, as one just above it is.
    const float speed = RunSpeedRpm(loads, b.partNumber);
    const double entered = EnteredRunSpeed(loads, b.partNumber);
    if ((speed > 0 && !LifeHoursCanBeFormed(revs, speed)) || rt::SingleHoldsAsZero(entered))
        return Refuse(ui, LoadLifeOutcome::Refused,
                      "At a speed of " + rt::Trim(speed > 0 ? rt::PrintText(speed) : rt::PrintText(entered)) +
                          " RPM the L10 life of this bearing cannot be given in hours: the speed is too low. "
                          "Please enter a higher speed.",
                      "Please correct Speed");
    life.staticSafetyFactor = safety;
    life.l10LifeRevs = revs;
    life.startingTorqueInLbf = torque;
    if (speed > 0) {
        life.l10LifeHours = LifeHours(life.l10LifeRevs, speed);
        life.l10LifeHoursFigure = LifeHoursFigure(life.l10LifeRevs, speed);
    }
    life.l10LifeRevs = static_cast<float>(rt::Int(life.l10LifeRevs));
    life.staticSafetyFactor = static_cast<float>(rt::Int(static_cast<double>(life.staticSafetyFactor) * 10 + 0.5) / 10);
    life.startingTorqueDisplay = life.startingTorqueInLbf / s.units.factorMoment;
    life.startingTorqueCaption = "Estimated Starting Torque = ";
    life.loadLevelPercent = LoadLevelPercent(life.l10LifeRevs);
    life.maxBallLoadLbf = s.solverOut.maxBallLoadLbf;
    life.maxBallLoadSpeedRpm = speed;
    if (speed != 0) {
        const SpeedCheck check = CheckSpeed(life.l10LifeRevs, b.limitSpeedGreaseRpm, speed);
        b.speedFactor = check.speedFactor;
        life.speedLimitMessage = check.message;
        life.speedLimitMessageColor = check.color;
    }
    return {};
}

}  // namespace

}  // namespace tmm::loadlife
