#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/checked.h"
#include "runtime/library_powers.h"
#include "runtime/numbers.h"
#include "solver/run_common.h"
#include "solver/solver_constants.h"

namespace tmm {
namespace {

using rt::CSngValue;
using rt::Div;
using rt::Pow;

// Thrown inside the run when the bisection interval can no longer shrink.
struct NoConvergence {};

void StoreRadialInputs(State& state, SolverUi& ui, float pitch, float ball, std::int16_t count, float groove,
                       float clearance, float radialLoad) {
    SolverInputs& in = state.solverIn;
    SolverResults& out = state.solverOut;
    in.solverBallDiameterIn = ball;
    ui.SetDataFormText(DataFormBox::Text1, rt::GeneralText(in.solverBallDiameterIn));
    in.solverPitchDiameterIn = pitch;
    ui.SetDataFormText(DataFormBox::Text2, rt::GeneralText(in.solverPitchDiameterIn));
    in.ballCountRow1 = count;
    ui.SetDataFormText(DataFormBox::Text3, rt::GeneralText(in.ballCountRow1));
    in.diametralClearanceIn = clearance;
    ui.SetDataFormText(DataFormBox::Text43, rt::GeneralText(in.diametralClearanceIn));
    in.capacityConstant = 7080;
    in.freeContactAngleDeg = 0;
    in.freeContactAngleRad = 0;
    ui.SetDataFormText(DataFormBox::Text4, rt::GeneralText(in.freeContactAngleDeg));
    out.axialForceSumLbf = 0;
    out.radialForceSumLbf = 0;
    out.momentSumInLbf = 0;
    out.contactRowCount = 1;
    out.formedAxialDeflectionAndTilt = false;  // the radial deflection alone is iterated

    // Formed in 32-bit precision, kept as a 64-bit value; shown to the precision it was formed in
    // ("53", not the 64-bit digits of the nearest float, "52.999996185...").
    const float groove100 = CSngValue(static_cast<double>(groove) * 100);
    in.innerConformityPct = CSngValue(Div(groove100, ball));
    ui.SetDataFormText(DataFormBox::Text5, rt::GeneralText(static_cast<float>(in.innerConformityPct)));
    in.outerConformityPct = CSngValue(Div(groove100, ball));
    ui.SetDataFormText(DataFormBox::Text6, rt::GeneralText(static_cast<float>(in.outerConformityPct)));

    solver::StoreMaterialsAndLoads(in, ui, radialLoad, 0, 0);
}

// Newton's method on the radial force balance, switching once to bisection between the lower
// bound and 1.0 in when the force turns negative or after 26 counted Newton steps.
void IterateRadialDeflection(State& state) {
    const SolverInputs& in = state.solverIn;
    SolverResults& out = state.solverOut;
    const int z = in.ballCountRow1;
    const double kn = state.contact.loadDeflectionConstantKn;
    const float fr = in.appliedRadialLoadLbf;
    const float pd = in.diametralClearanceIn;
    const float halfPd = pd / 2;

    // Z x Kn and 5 x Fr as 32-bit products; the power in 64-bit.
    const float zKn = CSngValue(static_cast<double>(static_cast<float>(z)) * kn);
    const float fiveFr = CSngValue(5.0 * fr);
    const double a = Pow(CSngValue(Div(fiveFr, zKn)), 2.0 / 3.0);
    double deflection, lower;
    if (pd > 0) {
        deflection = a + halfPd;
        lower = halfPd;
    } else {
        deflection = a / 2;
        lower = 0;
    }
    double upper = 1.0;
    double previous = deflection + 0.00001;
    bool bisecting = false;
    float passes = 0;
    if (fr == 0) deflection = 0;

    // The balls' angular positions are the same in every pass.
    std::vector<double> cosines(static_cast<size_t>(std::max(z, 0)));
    for (int j = 1; j <= z; ++j) cosines[static_cast<size_t>(j - 1)] = std::cos((j - 1) * out.ballSpacingRad);

    // A balance: within the iteration's own bound of a millionth of a pound and, for a load lighter
    // than a pound, within a millionth of the load scale (the load and the largest ball load).
    const auto balances = [&](double residual, double largest) {
        return std::fabs(residual) < 0.000001 &&
               std::fabs(residual) <= 1e-6 * std::max(std::fabs(static_cast<double>(fr)), largest);
    };
    double computed = 0, largest = 0;
    for (;;) {
        computed = 0;
        largest = 0;
        double stiffness = 0;
        for (int j = 1; j <= z; ++j) {
            const double c = cosines[static_cast<size_t>(j - 1)];
            double deformation = rt::Finite(deflection * c - halfPd);
            if (deformation < 0) deformation = 0;
            out.ballDeformationsIn(1, j) = deformation;
            // A ball out of contact: both powers of a zero deformation are 0.
            rt::HalfPowers powers{0.0, 0.0};
            if (deformation != 0) powers = rt::PowHalfAndThreeHalves(deformation);
            const double q = rt::Finite(powers.threeHalves * kn);
            out.ballLoadsLbf(1, j) = q;
            largest = std::max(largest, q);
            out.ballLoadProjectionsLbf(1, j) = c * q;
            out.ballRadialStiffnesses(1, j) = rt::Finite(1.5 * kn * (c * c) * powers.half);
            computed = rt::Finite(computed + c * q);
            stiffness = rt::Finite(stiffness + out.ballRadialStiffnesses(1, j));
        }
        if (balances(computed - fr, largest)) break;

        if (bisecting) {
            const double residual = computed - fr;
            if (residual * -static_cast<double>(fr) > 0) {
                lower = deflection;
            } else {
                upper = deflection;
            }
            previous = deflection;
            deflection = (upper + lower) / 2;
            // An interval that no longer shrinks cannot reach the balance: the load needs a
            // deflection above 1.0 in, or the force cannot come within the tolerance.
            if (deflection == lower || deflection == upper) throw NoConvergence{};
            passes = passes + 1;
        } else if (computed < 0 || passes > 25) {
            bisecting = true;
            deflection = previous + 0.000001;
        } else {
            previous = deflection;
            deflection = rt::Finite(deflection - Div(computed - fr, stiffness));
            if (deflection == previous) break;
            passes = passes + 1;
        }
    }
    // A deflection that no longer changes is a balance only where the force agrees with the load:
    // within a millionth of the load scale (the load and the largest ball load).
    const double bound = 1e-6 * std::max(std::fabs(static_cast<double>(fr)), largest);
    if (!(std::fabs(computed - fr) <= bound)) throw NoConvergence{};
    out.radialDeflectionIn = deflection;
    out.computedRadialForceLbf = computed;
    out.iterationCount = rt::CInt(passes);
}

// The balance of a radial load the iteration above cannot reach: a load so light that its
// deflection is lost beside the clearance in the deflection's digits, or so heavy that its
// deflection lies beyond 1.0 in or its first estimate beyond a 32-bit number. Every positive load
// has one: the balls' force grows without bound with the deflection. Works on the approach u of the
// rings beyond the clearance, so that ball j's deformation u cos(psi_j) - Pd / 2 (1 - cos(psi_j))
// keeps every digit of u, and finds it by Newton's method within a bracket. False when it finds no
// balance within the load scale's millionth.
bool FindRadialBalance(State& state) {
    const SolverInputs& in = state.solverIn;
    SolverResults& out = state.solverOut;
    const int z = in.ballCountRow1;
    const double kn = state.contact.loadDeflectionConstantKn;
    const double fr = in.appliedRadialLoadLbf;
    const double halfPd = static_cast<double>(in.diametralClearanceIn / 2);
    if (!(fr > 0) || !(kn > 0) || z < 1) return false;
    std::vector<double> c(static_cast<size_t>(z)), gap(static_cast<size_t>(z));
    for (int j = 1; j <= z; ++j) {
        const double psi = (j - 1) * out.ballSpacingRad;
        const double s = std::sin(psi / 2);
        c[static_cast<size_t>(j - 1)] = std::cos(psi);
        // Pd / 2 (1 - cos psi), from the half angle: no digits lost near psi = 0.
        gap[static_cast<size_t>(j - 1)] = halfPd > 0 ? halfPd * 2 * s * s : -halfPd;
    }
    const auto deformation = [&](double u, int j) {
        const size_t k = static_cast<size_t>(j - 1);
        return halfPd > 0 ? u * c[k] - gap[k] : u * c[k] + gap[k];
    };
    double largest = 0, stiffness = 0;
    const auto force = [&](double u) {
        double sum = 0;
        largest = 0;
        stiffness = 0;
        for (int j = 1; j <= z; ++j) {
            const double d = deformation(u, j);
            if (!(d > 0)) continue;
            const double root = std::sqrt(d), q = kn * d * root, cj = c[static_cast<size_t>(j - 1)];
            largest = std::max(largest, q);
            sum += cj * q;
            stiffness += 1.5 * kn * cj * cj * root;
        }
        return sum;
    };
    const auto balances = [&](double f) { return std::fabs(f - fr) <= 1e-6 * std::max(fr, largest); };

    // A bracket: the force is below the load at lo and not below it at hi.
    double lo = 0, hi = std::pow(5 * fr / (z * kn), 2.0 / 3.0);
    if (!(hi > 0) || !std::isfinite(hi)) return false;
    int passes = 0;
    double f = force(hi);
    while (f < fr && passes < 400) {
        lo = hi;
        hi *= 4;
        f = force(hi);
        ++passes;
    }
    if (!(f >= fr) || !std::isfinite(f)) return false;
    double u = hi;
    bool found = balances(f);
    while (!found && passes < 2000) {
        ++passes;
        // Newton from the current point; bisection (geometric over a wide bracket) where it leaves
        // the bracket.
        double next = stiffness > 0 ? u - (f - fr) / stiffness : hi;
        if (!(next > lo && next < hi)) next = lo > 0 && hi > 4 * lo ? std::sqrt(lo * hi) : lo + (hi - lo) / 2;
        if (!(next > lo && next < hi)) break;  // the bracket is two neighbouring numbers
        u = next;
        f = force(u);
        if (!std::isfinite(f)) return false;
        if (f < fr) {
            lo = u;
        } else {
            hi = u;
        }
        found = balances(f);
    }
    if (!found) return false;

    double computed = 0;
    for (int j = 1; j <= z; ++j) {
        const double cj = c[static_cast<size_t>(j - 1)];
        double d = deformation(u, j);
        if (!(d > 0)) d = 0;
        const double root = std::sqrt(d), q = kn * d * root;
        out.ballDeformationsIn(1, j) = d;
        out.ballLoadsLbf(1, j) = q;
        out.ballLoadProjectionsLbf(1, j) = cj * q;
        out.ballRadialStiffnesses(1, j) = 1.5 * kn * (cj * cj) * root;
        computed += cj * q;
    }
    out.radialDeflectionIn = halfPd > 0 ? u + halfPd : u;
    out.computedRadialForceLbf = computed;
    out.iterationCount = static_cast<std::int16_t>(std::min(passes, 32767));
    return true;
}

}  // namespace

namespace {

// The run itself; the driver records how it ended.
SolverStatus RunRadialDriver(State& state, SolverUi& ui, std::string& partNumber, float& pitchDiameterIn,
                             float& ballDiameterIn, std::int16_t& ballCount, float& grooveRadiusIn,
                             float& /*rowSpacingIn*/, float& clearanceIn, float& radialLoadLbf,
                             float& /*axialLoadLbf*/, float& /*momentInLbf*/, float& staticSafetyFactor,
                             float& l10LifeRevs, float& frictionTorqueInLbf) {
    bool balanced = false;  // the ball loads balance the load; what fails after it is the life
    try {
        solver::BeginDataFormEcho(state, ui, partNumber);
        StoreRadialInputs(state, ui, pitchDiameterIn, ballDiameterIn, ballCount, grooveRadiusIn, clearanceIn,
                          radialLoadLbf);
        PrepareSolverArrays(state, ui);
        ComputeHertzConstants(state, ui);
        SolverResults& out = state.solverOut;
        out.ballSpacingRad = Div(solver::kTwoPi, state.solverIn.ballCountRow1);
        try {
            IterateRadialDeflection(state);
        } catch (...) {
            // An arithmetic failure or no convergence of the plain iteration: the balance it could
            // not resolve, if the load has one.
            if (!FindRadialBalance(state)) throw;
        }
        balanced = true;

        ComputeStressCapacityAndLife(state);
        if (const char* refused = solver::LifeRefusal(state)) return {SolverOutcome::Failed, 0, refused};
        // Outputs first, so that a failure above leaves the caller's values and the screen alone.
        const float torque = solver::FrictionTorque(state, 1);
        ui.FillSolverResultBoxes();
        ui.SetDataFormVisible(DataFormControl::Frame7, true);
        ui.SetDataFormVisible(DataFormControl::Text62, true);
        ui.SetDataFormText(DataFormBox::Text62, rt::GeneralText(out.iterationCount));
        ui.SetDataFormVisible(DataFormControl::Label79, true);
        ui.SetDataFormVisible(DataFormControl::Label80, true);
        ui.SetDataFormText(DataFormBox::Text57, rt::FormatZeroUnsigned(out.computedRadialForceLbf, "#.000000"));

        l10LifeRevs = out.l10OuterRotationBearingRevs;
        staticSafetyFactor = solver::StaticSafetyFactor(out);
        frictionTorqueInLbf = torque;
        return {SolverOutcome::Solved, 0};
    } catch (const rt::RuntimeError& e) {
        SolverStatus refused{SolverOutcome::Failed, e.number()};
        // At a balance the life is what fails: with no ball loaded (no load and no preload) it
        // divides by zero, and under a load that its balls barely feel it lies beyond a number. A
        // load that would press one ball in by more than its diameter is beyond the contact model.
        if (balanced) {
            const SolverInputs& in = state.solverIn;
            bool loaded = false;
            for (int j = 1; j <= in.ballCountRow1; ++j) loaded = loaded || state.solverOut.ballLoadsLbf(1, j) > 0;
            const double beyond = state.contact.loadDeflectionConstantKn * std::pow(in.solverBallDiameterIn, 1.5);
            const char* life = solver::LifeRefusal(state);
            refused.reason = !loaded                                      ? solver::kNoLoadReason
                             : life != nullptr                            ? life
                             : std::fabs(in.appliedRadialLoadLbf) > beyond ? solver::kLoadsBeyondReason
                                                                           : solver::kLoadsTooSmallReason;
        }
        return refused;
    } catch (const NoConvergence&) {
        return {SolverOutcome::Failed, 0};
    }
}

}  // namespace

SolverStatus SolveRadialBallLoads(State& state, SolverUi& ui, std::string& partNumber, float& pitchDiameterIn,
                                  float& ballDiameterIn, std::int16_t& ballCount, float& grooveRadiusIn,
                                  float& rowSpacingIn, float& clearanceIn, float& radialLoadLbf,
                                  float& axialLoadLbf, float& momentInLbf, float& staticSafetyFactor,
                                  float& l10LifeRevs, float& frictionTorqueInLbf) {
    return solver::RecordRun(
        state, RunRadialDriver(state, ui, partNumber, pitchDiameterIn, ballDiameterIn, ballCount,
                               grooveRadiusIn, rowSpacingIn, clearanceIn, radialLoadLbf, axialLoadLbf,
                               momentInLbf, staticSafetyFactor, l10LifeRevs, frictionTorqueInLbf));
}

}  // namespace tmm
