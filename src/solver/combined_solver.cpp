#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "runtime/checked.h"
#include "runtime/numbers.h"
#include "solver/equilibrium.h"
#include "solver/run_common.h"
#include "solver/solver_constants.h"

namespace tmm {
namespace {

using rt::CSngValue;
using rt::Div;
using rt::Finite;
using rt::Pow;
using rt::Sqr;

std::int16_t passesBeforeQuestion = 10000;
constexpr std::int16_t kSafeguardAfter = 500;
constexpr double kLightLoadLbf = 0.01;

// Flags, angle, clearances and capacity constant of the arrangement named by the part number's
// seventh character. Any other character is refused before anything of the arrangement is set.
void StoreArrangement(State& state, SolverUi& ui, const std::string& partNumber, float rowSpacing,
                      float clearance, float contactAngleDeg) {
    SolverInputs& in = state.solverIn;
    const std::string letter = partNumber.size() >= 7 ? partNumber.substr(6, 1) : std::string();
    if (letter != "X" && letter != "B" && letter != "F") rt::Raise(rt::err::InvalidCall);

    const auto setAngle = [&] {
        in.freeContactAngleDeg = contactAngleDeg;
        in.freeContactAngleRad = CSngValue(static_cast<double>(in.freeContactAngleDeg) * solver::kPi / 180);
    };
    if (letter == "X") {
        in.isFourPointContact = -1;
        in.isBackToBackPair = 0;
        in.isFaceToFacePair = 0;
        setAngle();
        in.capacityConstant = 7080;
        in.diametralClearanceIn = clearance;
        ui.SetDataFormText(DataFormBox::Text43, rt::PrintText(in.diametralClearanceIn));
    } else {
        in.isFourPointContact = 0;
        in.isBackToBackPair = letter == "B" ? -1 : 0;
        in.isFaceToFacePair = letter == "F" ? -1 : 0;
        setAngle();
        in.pairAxialClearanceIn = clearance;
        ui.SetDataFormText(DataFormBox::Text43, rt::PrintText(clearance));
        if (in.freeContactAngleDeg > 0) {
            const double d = in.solverBallDiameterIn;
            in.diametralClearanceIn =
                CSngValue((in.outerConformityPct + in.innerConformityPct - 100) * 2 * d *
                          (1 - std::cos(static_cast<double>(in.freeContactAngleRad))) / 100);
        }
        in.capacityConstant = 6700;
        in.rowSpacingIn = rowSpacing;
    }
    state.solverOut.contactRowCount = 2;
    for (DataFormControl control :
         {DataFormControl::Label14, DataFormControl::Label62, DataFormControl::Text13,
          DataFormControl::Label82, DataFormControl::Text66, DataFormControl::Label28,
          DataFormControl::Label83})
        ui.SetDataFormVisible(control, false);
}

// Starting values of the three solution variables from the unloaded geometry.
void StartingValues(State& state) {
    const SolverInputs& in = state.solverIn;
    SolverResults& out = state.solverOut;
    const double a = out.grooveCentreDistanceIn;
    const double alpha0 = in.freeContactAngleRad;
    const double pd = in.diametralClearanceIn;
    const double c = Div(2 * a - pd, 2 * a);
    const double zKn = CSngValue(static_cast<double>(static_cast<float>(in.ballCountRow1)) *
                                 state.contact.loadDeflectionConstantKn);

    const double deltaN = Pow(Div(in.appliedAxialLoadLbf, zKn * std::sin(alpha0)), 2.0 / 3.0);
    const double aCos = a * std::cos(alpha0);
    out.axialDeflectionIn = Sqr(Finite((a + deltaN) * (a + deltaN) - aCos * aCos)) - a * std::sin(alpha0);
    if ((in.isBackToBackPair != 0 || in.isFaceToFacePair != 0) && in.pairAxialClearanceIn > 0)
        out.axialDeflectionIn += in.pairAxialClearanceIn;

    const float fiveFr = CSngValue(5.0 * std::fabs(in.appliedRadialLoadLbf));
    double radial = Pow(Div(fiveFr, zKn * (c * c)), 2.0 / 3.0) / out.contactRowCount;
    if (in.appliedRadialLoadLbf < 0) radial = -radial;
    if (pd > 0) radial += pd / 2;
    if (radial == 0) radial = 0.0001;
    out.radialDeflectionIn = radial;
    out.tiltRad = 0;
    out.formedAxialDeflectionAndTilt = true;
    out.iterationCount = 1;
}

// Loads lighter than a hundredth of a pound (the moment over half the pitch diameter): the plain
// passes' bound of 1e-8 is looser than a millionth of them.
bool LightLoads(const SolverInputs& in) {
    const double moment = std::fabs(in.appliedMomentInLbf) / (in.solverPitchDiameterIn / 2.0);
    return std::max({std::fabs(static_cast<double>(in.appliedAxialLoadLbf)),
                     std::fabs(static_cast<double>(in.appliedRadialLoadLbf)), moment}) < kLightLoadLbf;
}

// The safeguarded iteration under the run's loads scaled up until it finds a root from the
// starting values, then under loads brought back down step by step, each from the last root:
// the equilibrium moves continuously with the loads. Under a light load on a pair or a four-point
// bearing with clearance the iteration from the starting values may settle where the balls of one
// side alone touch, a minimum of the residuals that is no root; under heavier loads the balls press
// well in and the iteration finds the root, which then leads it to the light load's. A step that
// finds no root is shortened. Returns the passes it took in all, or 0 (the loads are put back
// either way; solverOut then holds the last root found).
int SolveByContinuation(State& state) {
    SolverInputs& in = state.solverIn;
    SolverResults& out = state.solverOut;
    const float fr = in.appliedRadialLoadLbf, fa = in.appliedAxialLoadLbf, m = in.appliedMomentInLbf;
    const auto scaleLoads = [&](double factor) {
        in.appliedRadialLoadLbf = factor == 1 ? fr : static_cast<float>(fr * factor);
        in.appliedAxialLoadLbf = factor == 1 ? fa : static_cast<float>(fa * factor);
        in.appliedMomentInLbf = factor == 1 ? m : static_cast<float>(m * factor);
    };
    // Scaled no further than a single-precision load can hold.
    const double largestLoad = std::max({std::fabs(fr), std::fabs(fa), std::fabs(m)});
    // Up at once to ten pounds or more (from the starting values an ordinary load finds its root in
    // a few passes, a light one creeps), then in long strides; down in short ones, each from the last
    // root.
    // The climb goes on past the largest factor while the scaled loads are lighter than the
    // heaviest a hundredth of a pound reaches by it: the lightest loads reach ten pounds by that
    // factor alone, and where no root is found there they must go higher, as lighter loads do.
    constexpr double kLargestFactor = 1e9, kUpStep = 1000, kLongestStep = 10, kOrdinaryLoadLbf = 10;
    constexpr double kHeaviestClimbLbf = kLightLoadLbf * kLargestFactor;
    int total = 0, passes = 0;
    double factor = 1;
    double up = std::min(kLargestFactor, std::max(kLongestStep, kOrdinaryLoadLbf / largestLoad));
    try {
        while (passes == 0 && (factor < kLargestFactor || largestLoad * factor < kHeaviestClimbLbf) &&
               largestLoad * factor * up < FLT_MAX) {
            factor *= up;
            up = kUpStep;
            scaleLoads(factor);
            StartingValues(state);
            passes = solver::FindCombinedEquilibrium(state);
            total += passes;
        }
    } catch (const rt::RuntimeError&) {
        // Loads scaled beyond what the starting values can represent: no heavier root to follow.
        passes = 0;
    }
    double step = kLongestStep;
    while (passes > 0 && factor > 1) {
        const double next = std::max(1.0, factor / step);
        const double axial = out.axialDeflectionIn, radial = out.radialDeflectionIn, tilt = out.tiltRad;
        scaleLoads(next);
        passes = solver::FindCombinedEquilibrium(state);
        if (passes > 0) {
            total += passes;
            factor = next;
            step = std::min(kLongestStep, step * step);
            continue;
        }
        // No root from the last one: a shorter step, from there again.
        out.axialDeflectionIn = axial;
        out.radialDeflectionIn = radial;
        out.tiltRad = tilt;
        step = std::sqrt(step);
        if (step > 1.01) passes = 1;
    }
    scaleLoads(1);
    return passes > 0 && factor == 1 ? std::max(total, 1) : 0;
}

// The safeguarded iteration from the starting values, then one ball pass at its root to fill the
// per-ball arrays and the sums. True when that pass balances the loads; the iteration count then
// adds its passes to the plain ones. A pair with axial clearance whose iteration finds no root
// from there (the starting values put the rings at one end of the clearance, and under a light
// load the iteration may crawl along the positions where one row alone carries it) tries once
// more from the middle of the clearance, and any run whose starts find no root follows its root
// from heavier loads down to its own. Where it fails, the plain passes' values and count are put
// back.
bool SolveFromTheStart(State& state) {
    const SolverInputs& in = state.solverIn;
    SolverResults& out = state.solverOut;
    const double axial = out.axialDeflectionIn, radial = out.radialDeflectionIn, tilt = out.tiltRad;
    const std::int16_t plainPasses = out.iterationCount;
    const bool clearance = (in.isBackToBackPair != 0 || in.isFaceToFacePair != 0) && in.pairAxialClearanceIn > 0;
    // Under light loads the iteration from the starting values creeps: the root is followed down
    // from heavier loads at once.
    const int starts = LightLoads(in) ? 0 : clearance ? 2 : 1;
    for (int start = 0; start <= starts; ++start) {
        int passes = 0;
        if (start < starts) {
            StartingValues(state);
            if (start == 1) out.axialDeflectionIn -= in.pairAxialClearanceIn;
            passes = solver::FindCombinedEquilibrium(state);
        } else {
            passes = SolveByContinuation(state);
        }
        if (passes == 0) continue;
        out.axialForceSumLbf = 0;
        out.radialForceSumLbf = 0;
        out.momentSumInLbf = 0;
        out.jacobianAccumulators.fill(0);
        if (solver::SumBallContactForcesQuietly(state) && solver::SumsBalanceTheLoads(state)) {
            out.iterationCount = static_cast<std::int16_t>(std::min(plainPasses + passes, 32767));
            return true;
        }
    }
    out.axialDeflectionIn = axial;
    out.radialDeflectionIn = radial;
    out.tiltRad = tilt;
    out.iterationCount = plainPasses;
    return false;
}

// Whether loads lighter than a pound whose balance the run could not resolve are too light to give
// a life: the balance of the same loads scaled up to a pound is found, and its life scaled back. Under
// such loads the balls barely touch, their contact angles are those of the free rings, and every
// ball load grows in proportion to the loads, so the life falls as the cube of the scale. Puts the
// run's loads back.
bool LifeBeyondANumberAtLighterLoads(State& state, double largestLoad) {
    SolverInputs& in = state.solverIn;
    const float fr = in.appliedRadialLoadLbf, fa = in.appliedAxialLoadLbf, m = in.appliedMomentInLbf;
    const double scale = 1 / largestLoad;
    if (!(scale > 1) || !std::isfinite(scale)) return false;
    in.appliedRadialLoadLbf = static_cast<float>(fr * scale);
    in.appliedAxialLoadLbf = static_cast<float>(fa * scale);
    in.appliedMomentInLbf = static_cast<float>(m * scale);
    bool beyond = false;
    try {
        if (SolveFromTheStart(state)) {
            ComputeStressCapacityAndLife(state);
            const double life = state.solverOut.bearingLifeRevs;
            beyond = life > 0 && std::log10(life) + 3 * std::log10(scale) > std::log10(static_cast<double>(FLT_MAX));
        }
    } catch (const rt::RuntimeError&) {
        beyond = !(state.solverOut.bearingLifeRevs <= static_cast<double>(FLT_MAX));
    }
    in.appliedRadialLoadLbf = fr;
    in.appliedAxialLoadLbf = fa;
    in.appliedMomentInLbf = m;
    return beyond;
}

// A run that has no answer, with its reason in words where the loads explain it. `balanced`: the
// run reached a point where its sums balance the loads, and failed in the life calculation after it.
// `iterated`: the run's passes ended without a balance (not its set-up). Every load case but no load has a balance: where the run found none, the loads are beyond what
// the solver can represent, or so light that their life would lie beyond a number.
SolverStatus Refusal(State& state, int errorNumber, bool balanced, bool iterated) {
    const SolverInputs& in = state.solverIn;
    SolverStatus refused{SolverOutcome::Failed, errorNumber};
    const double fr = std::fabs(in.appliedRadialLoadLbf), fa = std::fabs(in.appliedAxialLoadLbf);
    // (In double: a moment of a few smallest single-precision numbers over half the pitch diameter
    // is no moment in single precision.)
    const double moment = std::fabs(in.appliedMomentInLbf) / (in.solverPitchDiameterIn / 2.0);
    const double largest = std::max({fr, fa, moment});
    // A load that alone would press one ball into its race by more than its own diameter lies
    // beyond what the contact model, and the numbers of its sums, can represent.
    const double beyond = state.contact.loadDeflectionConstantKn * std::pow(in.solverBallDiameterIn, 1.5);
    const char* life = balanced ? solver::LifeRefusal(state.solverOut) : nullptr;
    if (largest == 0) {
        // Without a load the rings rest anywhere within their clearance: no equilibrium, and no
        // ball load to give a life from.
        refused.reason = solver::kNoLoadReason;
    } else if (solver::SameReason(life, solver::kLoadsTooLargeForLifeReason)) {
        // The balls balance the loads and their life is under a revolution: the loads were represented.
        // (A run that failed after its life was formed: the heaviest ball load of a small bearing
        // under the heaviest moments lies beyond a single-precision number of newtons.)
        refused.reason = life;
    } else if (largest > beyond) {
        refused.reason = solver::kLoadsBeyondReason;
    } else if (balanced) {
        refused.reason = life != nullptr ? life : solver::kLoadsTooSmallReason;
    } else if (iterated && largest < 1 && LifeBeyondANumberAtLighterLoads(state, largest)) {
        refused.reason = solver::kLoadsTooSmallReason;
    }
    return refused;
}

void ShowSums(SolverUi& ui, const SolverResults& out, bool converged) {
    const auto text = [&](double v) { return converged ? rt::FormatZeroUnsigned(v, "#.000000") : rt::GeneralText(v); };
    ui.SetDataFormText(DataFormBox::Text57, text(out.radialForceSumLbf));
    ui.SetDataFormText(DataFormBox::Text58, text(out.axialForceSumLbf));
    ui.SetDataFormText(DataFormBox::Text59, text(out.momentSumInLbf));
}

}  // namespace

std::int16_t SetPassesBeforeQuestion(std::int16_t passes) {
    return std::exchange(passesBeforeQuestion, passes);
}

namespace {

// The run itself; the driver records how it ended.
SolverStatus RunCombinedDriver(State& state, SolverUi& ui, std::string& partNumber, float& pitchDiameterIn,
                               float& ballDiameterIn, std::int16_t& ballCount, float& grooveRadiusIn,
                               float& rowSpacingIn, float& clearanceIn, float& freeContactAngleDeg,
                               float& radialLoadLbf, float& axialLoadLbf, float& momentInLbf,
                               float& staticSafetyFactor, float& l10LifeRevs, float& frictionTorqueInLbf) {
    SolverInputs& in = state.solverIn;
    SolverResults& out = state.solverOut;
    bool passed = false;    // a kernel pass has written the per-ball arrays
    bool balanced = false;  // the run has reached a point where its sums balance the loads
    try {
        solver::BeginDataFormEcho(state, ui, partNumber);
        in.solverBallDiameterIn = ballDiameterIn;
        ui.SetDataFormText(DataFormBox::Text1, rt::PrintText(in.solverBallDiameterIn));
        in.solverPitchDiameterIn = pitchDiameterIn;
        ui.SetDataFormText(DataFormBox::Text2, rt::PrintText(in.solverPitchDiameterIn));
        in.ballCountRow1 = ballCount;
        ui.SetDataFormText(DataFormBox::Text3, rt::PrintText(in.ballCountRow1));
        // Formed in 32-bit precision, kept as a 64-bit value.
        const float groove100 = CSngValue(static_cast<double>(grooveRadiusIn) * 100);
        in.innerConformityPct = CSngValue(Div(groove100, ballDiameterIn));
        in.outerConformityPct = in.innerConformityPct;

        StoreArrangement(state, ui, partNumber, rowSpacingIn, clearanceIn, freeContactAngleDeg);

        ui.SetDataFormText(DataFormBox::Text4, rt::PrintText(in.freeContactAngleDeg));
        // Shown to the 32-bit precision they were formed in.
        ui.SetDataFormText(DataFormBox::Text5, rt::PrintText(static_cast<float>(in.innerConformityPct)));
        ui.SetDataFormText(DataFormBox::Text6, rt::GeneralText(static_cast<float>(in.outerConformityPct)));
        solver::StoreMaterialsAndLoads(in, ui, radialLoadLbf, axialLoadLbf, momentInLbf);

        PrepareSolverArrays(state, ui);
        ComputeHertzConstants(state, ui);

        const double d = in.solverBallDiameterIn;
        const double dm = in.solverPitchDiameterIn;
        const double alpha0 = in.freeContactAngleRad;
        out.ballSpacingRad = Div(solver::kTwoPi, in.ballCountRow1);
        out.grooveCentreDistanceIn = (in.outerConformityPct + in.innerConformityPct - 100) * d / 100;
        const double a = out.grooveCentreDistanceIn;
        out.innerGrooveCentreRadiusIn =
            CSngValue((in.innerConformityPct - 50) / 100 * d * std::cos(alpha0) + dm / 2);
        out.freeGrooveCentreRadialIn = a * std::cos(alpha0);
        out.freeGrooveCentreAxialIn = a * std::sin(alpha0);

        StartingValues(state);

        const double kn = state.contact.loadDeflectionConstantKn;
        const double fa = in.appliedAxialLoadLbf;
        const double fr = in.appliedRadialLoadLbf;
        const double moment = in.appliedMomentInLbf;
        // How the plain Newton passes ended, when they did not reach a balance.
        enum class Shortfall { None, Unbalanced, UnsoundGeometry, ArithmeticFault } shortfall = Shortfall::None;
        int faultNumber = 0;
        // Under light loads the passes cannot settle at a balance, only creep towards one: the
        // safeguarded iteration takes over after the first.
        const bool light = LightLoads(in);
        try {
            for (;;) {
                out.axialForceSumLbf = 0;
                out.radialForceSumLbf = 0;
                out.momentSumInLbf = 0;
                out.jacobianAccumulators.fill(0);
                bool sound = true;
                if (in.isFourPointContact != 0) sound = solver::SumBallContactForcesQuietly(state) && sound;
                if (in.isBackToBackPair != 0) sound = solver::SumBallContactForcesQuietly(state) && sound;
                if (in.isFaceToFacePair != 0) sound = solver::SumBallContactForcesQuietly(state) && sound;
                passed = true;
                if (!sound) {
                    shortfall = Shortfall::UnsoundGeometry;
                    break;
                }
                if (out.isSolverAborted == -1) {
                    // A pass reported the configuration unstable.
                    FormatContactAngleTexts(state);
                    return {SolverOutcome::Abandoned, 0, solver::UnstableConfigurationReason(state)};
                }

                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j)
                        out.jacobianMatrix[i + 1][j + 1] = out.jacobianAccumulators[i * 3 + j];
                InvertMatrix(out.jacobianMatrix, out.jacobianInverse);
                out.newtonResiduals[1] = Div(out.axialForceSumLbf - fa, kn);
                out.newtonResiduals[2] = Div(out.radialForceSumLbf - fr, kn);
                out.newtonResiduals[3] = Div(out.momentSumInLbf - moment, kn * out.momentArmDiameterRow1In / 2);
                MultiplyMatrixVector(out.jacobianInverse, out.newtonResiduals, out.newtonStep);

                const double nextAxial = Finite(out.axialDeflectionIn - out.newtonStep[1]);
                const double nextRadial = Finite(out.radialDeflectionIn - out.newtonStep[2]);
                const double nextTilt = Finite(out.tiltRad - out.newtonStep[3]);
                int settled = 0;
                if (std::fabs(out.axialForceSumLbf - fa) < 1e-8 || nextAxial == out.axialDeflectionIn) ++settled;
                if (std::fabs(out.radialForceSumLbf - fr) < 1e-8 || nextRadial == out.radialDeflectionIn)
                    ++settled;
                if (std::fabs(out.momentSumInLbf - moment) < 1e-8 || nextTilt == out.tiltRad) ++settled;
                if (settled == 3) {
                    // A step too small to change a value is no balance by itself: the moment step,
                    // taken over the moment arm of the last ball, underflows where that arm is huge
                    // (a ball near a contact angle of 0 in a face-to-face pair with a long spacer).
                    if (!solver::SumsBalanceTheLoads(state)) shortfall = Shortfall::Unbalanced;
                    break;
                }
                if (light) {
                    shortfall = Shortfall::Unbalanced;
                    break;
                }

                out.axialDeflectionIn = nextAxial;
                out.radialDeflectionIn = nextRadial;
                out.tiltRad = nextTilt;
                out.iterationCount = static_cast<std::int16_t>(out.iterationCount + 1);
                // Plain passes that settle do so within a hundred; past that the safeguarded
                // iteration tries once from the start before the passes go on to the question.
                if (out.iterationCount == kSafeguardAfter && SolveFromTheStart(state)) break;
                if (out.iterationCount == passesBeforeQuestion) {
                    FormatContactAngleTexts(state);
                    ShowSums(ui, out, false);
                    ui.SetDataFormText(DataFormBox::Text62, rt::GeneralText(out.iterationCount));
                    const int answer = ui.MsgBox("Do you want to keep trying?", msgbox::YesNo + msgbox::Question,
                                                 "Difficulty in solving this load case");
                    if (answer != msgbox::Yes) {
                        out.isSolverAborted = -1;
                        SolverStatus stopped{SolverOutcome::Abandoned, 0, solver::kStoppedReason};
                        stopped.stoppedByUser = true;
                        return stopped;
                    }
                    out.iterationCount = 0;
                }
            }
        } catch (const rt::RuntimeError& e) {
            shortfall = Shortfall::ArithmeticFault;
            faultNumber = e.number();
        }

        // Where the plain passes stop short of a balance, the safeguarded iteration finds it.
        if (shortfall != Shortfall::None && !SolveFromTheStart(state)) {
            if (passed) FormatContactAngleTexts(state);
            switch (shortfall) {
            case Shortfall::UnsoundGeometry:
                solver::ReportUnstableConfiguration(state, ui);
                return {SolverOutcome::Abandoned, 0, solver::UnstableConfigurationReason(state)};
            case Shortfall::ArithmeticFault: {
                // A pass that failed in its arithmetic, and no balance found from the start either:
                // the reason is that no balance was found, unless the loads explain it.
                SolverStatus refused = Refusal(state, faultNumber, false, true);
                if (refused.reason.empty()) refused.reason = solver::kNoBalanceReason;
                return refused;
            }
            default:
                return Refusal(state, 0, false, true);
            }
        }

        FormatContactAngleTexts(state);
        ShowSums(ui, out, true);
        ui.SetDataFormVisible(DataFormControl::Frame7, true);
        ui.SetDataFormText(DataFormBox::Text62, rt::GeneralText(out.iterationCount));
        balanced = true;
        ComputeStressCapacityAndLife(state);
        if (const char* refused = solver::LifeRefusal(state)) return {SolverOutcome::Failed, 0, refused};
        const float torque = solver::FrictionTorque(state, 2);
        l10LifeRevs = out.l10OuterRotationBearingRevs;
        staticSafetyFactor = solver::StaticSafetyFactor(out);
        frictionTorqueInLbf = torque;
        ui.FillSolverResultBoxes();
        return {SolverOutcome::Solved, 0};
    } catch (const rt::RuntimeError& e) {
        if (passed) FormatContactAngleTexts(state);
        return Refusal(state, e.number(), balanced, false);
    }
}

}  // namespace

SolverStatus SolveCombinedBallLoads(State& state, SolverUi& ui, std::string& partNumber,
                                    float& pitchDiameterIn, float& ballDiameterIn, std::int16_t& ballCount,
                                    float& grooveRadiusIn, float& rowSpacingIn, float& clearanceIn,
                                    float& freeContactAngleDeg, float& radialLoadLbf, float& axialLoadLbf,
                                    float& momentInLbf, float& staticSafetyFactor, float& l10LifeRevs,
                                    float& frictionTorqueInLbf) {
    return solver::RecordRun(
        state,
        RunCombinedDriver(state, ui, partNumber, pitchDiameterIn, ballDiameterIn, ballCount, grooveRadiusIn,
                          rowSpacingIn, clearanceIn, freeContactAngleDeg, radialLoadLbf, axialLoadLbf,
                          momentInLbf, staticSafetyFactor, l10LifeRevs, frictionTorqueInLbf));
}

}  // namespace tmm
