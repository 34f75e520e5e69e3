/*
 * Shared steps of a solver run. These clear and fill the data screen's echo boxes, store the fixed
 * steel properties and the loads with their metric twins, turn a run's ball loads into a friction
 * torque, and put a run's outcome or life into words. RecordRun uses FailureReason to word a
 * failed run before handing it to RecordSolverRun. The State form of LifeRefusal starts from the
 * results-only check, then reads the inputs and the contact constant to decide whether the loads
 * themselves explain a life beyond a number.
 */
#include "solver/run_common.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "runtime/clock.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "solver/solver_constants.h"

namespace tmm::solver {

// Only Abandoned and Failed outcomes carry a failure text: Abandoned passes its reason as it is,
// Failed wraps FailureReason in a sentence, and every other outcome records an empty text.
SolverStatus RecordRun(State& state, SolverStatus status) {
    std::string failure;
    if (status.outcome == SolverOutcome::Abandoned)
        failure = status.reason;
    else if (status.outcome == SolverOutcome::Failed)
        failure = "The ball loads could not be solved (" + FailureReason(status) + ").";
    RecordSolverRun(state, status.solved(), std::move(failure), status.stoppedByUser);
    return status;
}

void BeginDataFormEcho(State& state, SolverUi& ui, const std::string& partNumber) {
    static constexpr DataFormBox kInputBoxes[] = {
        DataFormBox::Text1,  DataFormBox::Text2,  DataFormBox::Text3,  DataFormBox::Text4,
        DataFormBox::Text5,  DataFormBox::Text6,  DataFormBox::Text8,  DataFormBox::Text9,
        DataFormBox::Text11, DataFormBox::Text12, DataFormBox::Text14, DataFormBox::Text48,
        DataFormBox::Text49, DataFormBox::Text20, DataFormBox::Text50, DataFormBox::Text51};
    for (DataFormBox box : kInputBoxes) ui.SetDataFormText(box, "");
    // The part number and date boxes are not among those blanked; they are overwritten here.
    ui.SetDataFormText(DataFormBox::Text22, partNumber);
    ui.SetDataFormText(DataFormBox::Text24, rt::ShortDate(state.clock().Now()));
    for (DataFormControl frame :
         {DataFormControl::Frame4, DataFormControl::Frame5, DataFormControl::Frame6, DataFormControl::Frame7})
        ui.SetDataFormVisible(frame, false);
}

float FrictionTorque(const State& state, int rows) {
    const auto& out = state.solverOut;
    double sum = 0;
    // Balls and rows are counted from 1. Rows of zero or fewer leave the sum at zero, so the
    // torque is zero.
    for (int j = 1; j <= state.solverIn.ballCountRow1; ++j)
        for (int r = 1; r <= rows; ++r) sum += out.ballLoadsLbf(r, j);
    // The sum is held in double and narrowed once at the end. For example, loads summing to 100
    // lbf on a 2 in pitch diameter with a coefficient of 0.002 give 100 x 1 x 0.002 = 0.2.
    return rt::CSngValue(sum * state.bearing.pitchDiameterIn / 2 * state.life.frictionCoefficient);
}

void StoreMaterialsAndLoads(SolverInputs& in, SolverUi& ui, float radialLoadLbf, float axialLoadLbf,
                            float momentInLbf) {
    // Steel values are fixed here whatever the screen held. Each is stored before it is echoed, so
    // the box shows the stored value.
    in.raceModulusMpsi = 29;
    ui.SetDataFormText(DataFormBox::Text8, rt::GeneralText(in.raceModulusMpsi));
    in.racePoissonRatio = 0.25f;
    ui.SetDataFormText(DataFormBox::Text9, rt::GeneralText(in.racePoissonRatio));
    in.ballModulusMpsi = 29;
    ui.SetDataFormText(DataFormBox::Text11, rt::GeneralText(in.ballModulusMpsi));
    in.ballPoissonRatio = 0.25f;
    ui.SetDataFormText(DataFormBox::Text12, rt::GeneralText(in.ballPoissonRatio));
    in.appliedRadialLoadLbf = radialLoadLbf;
    ui.SetDataFormText(DataFormBox::Text14, rt::GeneralText(in.appliedRadialLoadLbf));
    in.appliedAxialLoadLbf = axialLoadLbf;
    ui.SetDataFormText(DataFormBox::Text48, rt::GeneralText(in.appliedAxialLoadLbf));
    in.appliedMomentInLbf = momentInLbf;
    ui.SetDataFormText(DataFormBox::Text49, rt::GeneralText(in.appliedMomentInLbf));
    // The metric twins of the loads of this run, so that the screen's load pairs agree and leaving
    // a metric box stores back the load the run used, not an earlier one.
    // (A twin beyond the single-precision range is held at its limit: the run goes on.)
    auto twin = [](float value, double factor) {
        return static_cast<float>(std::clamp(value * factor, -double{FLT_MAX}, double{FLT_MAX}));
    };
    in.appliedRadialLoadN = twin(in.appliedRadialLoadLbf, kNewtonsPerPound);
    ui.SetDataFormText(DataFormBox::Text20, rt::GeneralText(in.appliedRadialLoadN));
    in.appliedAxialLoadN = twin(in.appliedAxialLoadLbf, kNewtonsPerPound);
    ui.SetDataFormText(DataFormBox::Text50, rt::GeneralText(in.appliedAxialLoadN));
    in.appliedMomentNm = twin(in.appliedMomentInLbf, kNmPerInLbf);
    ui.SetDataFormText(DataFormBox::Text51, rt::GeneralText(in.appliedMomentNm));
}

bool SameReason(const char* a, const char* b) {
    // Two nulls are the same reason. Exactly one null never matches.
    return a == nullptr || b == nullptr ? a == b : std::strcmp(a, b) == 0;
}

const char* LifeRefusal(const SolverResults& out) {
    const double life = out.bearingLifeRevs;
    // NaN means the run formed no life, so there is no refusal.
    if (std::isnan(life)) return nullptr;
    // The negated test also catches +infinity. For example, a life of 5e38 refuses as too small.
    if (!(life <= static_cast<double>(FLT_MAX))) return kLoadsTooSmallReason;
    // This also takes zero and negative lives. For example, 0.5 revolutions refuses as too large.
    if (life < 1) return kLoadsTooLargeForLifeReason;
    return nullptr;
}

const char* LifeRefusal(const State& state) {
    const char* refused = LifeRefusal(state.solverOut);
    // A run whose balls balance the loads with a life under one revolution is said to be so,
    // however heavy the loads: the solver represented them.
    if (refused == nullptr || SameReason(refused, kLoadsTooLargeForLifeReason)) return refused;
    const SolverInputs& in = state.solverIn;
    // The moment divided by the pitch radius gives a force that can be compared with the loads.
    // For example, 100 in-lbf on a 2 in pitch diameter gives 100 lbf.
    const double moment = std::fabs(in.appliedMomentInLbf) / (in.solverPitchDiameterIn / 2.0);
    const double largest = std::max({std::fabs(static_cast<double>(in.appliedRadialLoadLbf)),
                                     std::fabs(static_cast<double>(in.appliedAxialLoadLbf)), moment});
    const double beyond = state.contact.loadDeflectionConstantKn * std::pow(in.solverBallDiameterIn, 1.5);
    // At this point the refusal can only be the too-small one. It turns into the beyond reason
    // only when the largest load exceeds the bound.
    return largest > beyond ? kLoadsBeyondReason : refused;
}

float StaticSafetyFactor(const SolverResults& out) {
    float factor = out.innerSafetyFactor;
    // A NaN outer factor fails the test, so the inner one is kept.
    if (out.outerSafetyFactor < factor) factor = out.outerSafetyFactor;
    return factor;
}

}  // namespace tmm::solver

namespace tmm {

std::string FailureReason(const SolverStatus& status) {
    if (!status.reason.empty()) return status.reason;
    if (status.errorNumber == 0) return solver::kNoBalanceReason;
    std::string name = rt::ErrorDescription(status.errorNumber);
    // The description is lowercased so it reads mid-sentence inside RecordRun's parentheses. For
    // example, "Overflow" becomes "overflow".
    if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return "an arithmetic failure in the solver, " + name + " (run-time error " + std::to_string(status.errorNumber) +
           ")";
}

}  // namespace tmm
