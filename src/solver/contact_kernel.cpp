/*
 * Runs the ball contact pass: from the axial and radial deflection and the tilt, it finds each
 * ball's two groove-centre distances, contact angles, deformations, loads and force components. It
 * adds them into axial force, radial force and moment sums and into nine Jacobian accumulators,
 * onto whatever those sums already hold. The pass is built twice, with and without fused
 * multiply-adds, and SumBallContactForcesQuietly picks one at run time and turns any
 * rt::RuntimeError into false. On failure, SumBallContactForces shows the unstable-configuration
 * message, marks the run aborted and rewrites the load inputs. Contact-angle texts are set
 * afterwards from the stored distances.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/checked.h"
#include "runtime/library_powers.h"
#include "runtime/numbers.h"
#include "shared/entered_values.h"
#include "shared/state.h"
#include "solver/run_common.h"
#include "solver/solver.h"
#include "solver/solver_constants.h"

namespace tmm {
namespace {

using rt::Div;
using rt::Finite;
using rt::Sqr;

}  // namespace

namespace {

constexpr const char* kUnstablePrompt = "Unstable Bearing Configuration";

// The report's title: the style to try instead.
std::string UnstableConfigurationTitle(const std::string& style) {
    if (style == "F" || style == "X") return "Please try a Back-to-Back set";
    if (style == "B") return "Please try a Four-Point Contact";
    return "Please try a different bearing style";
}

}  // namespace

// For style "B" this gives "Unstable Bearing Configuration. Please try a Four-Point Contact."
std::string solver::UnstableConfigurationReason(const State& state) {
    return std::string(kUnstablePrompt) + ". " + UnstableConfigurationTitle(state.bearing.styleLetter) + ".";
}

void solver::ReportUnstableConfiguration(State& state, SolverUi& ui) {
    ui.MsgBox(kUnstablePrompt, msgbox::OkOnly, UnstableConfigurationTitle(state.bearing.styleLetter));
    state.solverOut.isSolverAborted = -1;

    LoadCase& loads = state.loads;
    // A load entered as zero is stored as 1 and any other load is kept, so radial 0, axial 500 and
    // moment 0 become 1, 500 and 1.
    const auto resetLoad = [&loads](LoadInput which) {
        const double load = EnteredLoad(loads, which);
        return load == 0 ? 1.0 : load;
    };
    StoreLoads(loads, state.units, resetLoad(LoadInput::Radial), resetLoad(LoadInput::Axial),
               resetLoad(LoadInput::Moment));
    // The boxes are filled from loads after StoreLoads has run, not from the values passed to it.
    ui.SetLoadInputText(LoadInputBox::Radial, rt::GeneralText(loads.radialLoad));
    ui.SetLoadInputText(LoadInputBox::Axial, rt::GeneralText(loads.axialLoad));
    ui.SetLoadInputText(LoadInputBox::Moment, rt::GeneralText(loads.momentLoad));
}

namespace {

// The pass itself; kFused: compiled for processors with fused multiply-adds (the powers' exact
// products then take one instruction each). Both forms give the same bits.
template <bool kFused>
[[gnu::always_inline]] inline void SumBallContactForcesUnchecked(State& state) {
    const SolverInputs& in = state.solverIn;
    SolverResults& out = state.solverOut;

    const double a = out.grooveCentreDistanceIn;
    const int z = in.ballCountRow1;
    const double da = out.axialDeflectionIn;
    const double dr = out.radialDeflectionIn;
    const double theta = out.tiltRad;
    const double ri = out.innerGrooveCentreRadiusIn;
    const double dm = in.solverPitchDiameterIn;
    const double kn = state.contact.loadDeflectionConstantKn;

    // FindCombinedEquilibrium builds its model from the same SetUpPassGeometry values, so both see
    // the same ring positions.
    const solver::PassGeometry geometry = solver::SetUpPassGeometry(in, out);
    const double e = geometry.e, h = geometry.h, r0 = geometry.r0, z1 = geometry.z1, z2 = geometry.z2;

    auto& acc = out.jacobianAccumulators;
    auto& t = out.ballJacobianTerms;
    // The reference comes from a per-thread cache that BallPositionCosines rebuilds whenever the
    // ball count or spacing changes.
    const std::vector<double>& cosines = solver::BallPositionCosines(z, out.ballSpacingRad);
    for (int j = 1; j <= z; ++j) {
        const double c = cosines[static_cast<size_t>(j - 1)];
        out.ballPositionCosine = c;

        // Index 0 is unused, so k matches the 1-based (k, j) accessors. Tilt moves the first set's
        // radial position in and the second's out by theta·c·h, while dr·c moves both alike.
        const double rk[3] = {0, Finite((dr * c + r0) - theta * (c * h)),
                              Finite(theta * (c * h) + (dr * c + r0))};
        // Axial deflection lengthens the first set's axial distance and shortens the second's by
        // the same da.
        const double zk[3] = {0, Finite(ri * c * theta + (da + z1)), Finite((z2 - da) - ri * c * theta)};
        double sk[3] = {}, sinK[3] = {}, cosK[3] = {}, deltaK[3] = {}, qk[3] = {};
        for (int k = 1; k <= 2; ++k) {
            out.ballRadialCentreDistancesIn(k, j) = rk[k];
            out.ballAxialCentreDistancesIn(k, j) = zk[k];
        }
        for (int k = 1; k <= 2; ++k) {
            // sk is the length of the line joining the groove centres, and sinK and cosK give its
            // direction.
            sk[k] = Sqr(Finite(rk[k] * rk[k] + zk[k] * zk[k]));
            out.ballCentreDistancesIn(k, j) = sk[k];
            sinK[k] = Div(zk[k], sk[k]);
            out.ballContactAngleSines(k, j) = sinK[k];
            cosK[k] = Div(rk[k], sk[k]);
            out.ballContactAngleCosines(k, j) = cosK[k];
        }
        // The signed value is kept for the per-row field, which ends holding the last ball's
        // value. The per-ball array clamps at 0: sk 0.0499 against a 0.05 stores -0.0001 and 0.
        deltaK[1] = sk[1] - a;
        out.deformationRow1In = deltaK[1];
        out.ballDeformationsIn(1, j) = deltaK[1] > 0 ? deltaK[1] : 0;
        deltaK[2] = sk[2] - a;
        out.deformationRow2In = deltaK[2];
        out.ballDeformationsIn(2, j) = deltaK[2] > 0 ? deltaK[2] : 0;

        double fr[3] = {}, fa[3] = {}, rootK[3] = {};
        for (int k = 1; k <= 2; ++k) {
            // A ball out of contact: the powers of a zero deformation are 0. The square root serves
            // the stiffness terms below.
            const double deformation = out.ballDeformationsIn(k, j);
            rt::HalfPowers powers{0.0, 0.0};
            // For a deformation of 1e-4 the powers are 0.01 and 1e-6, so the ball load is kn·1e-6.
            if (deformation != 0) powers = rt::PowHalfAndThreeHalves<kFused>(deformation);
            rootK[k] = powers.half;
            qk[k] = Finite(powers.threeHalves * kn);
            out.ballLoadsLbf(k, j) = qk[k];
            // The radial projection carries the ball-position cosine c, but the axial force does
            // not.
            fr[k] = Finite((c * qk[k]) * cosK[k]);
            out.ballLoadProjectionsLbf(k, j) = fr[k];
            fa[k] = Finite(qk[k] * sinK[k]);
            out.ballAxialForcesLbf(k, j) = fa[k];
        }
        // The two sets push axially in opposite directions, so their axial forces subtract while
        // their radial projections add.
        out.axialForceSumLbf = Finite(out.axialForceSumLbf + (fa[1] - fa[2]));
        out.radialForceSumLbf = Finite(out.radialForceSumLbf + (fr[1] + fr[2]));

        // Div raises on a zero axial distance, which ends the pass through the catch in
        // SumBallContactForcesQuietly.
        out.momentArmDiameterRow1In = Finite(Div(e * rk[1], zk[1]) + dm);
        out.momentArmDiameterRow2In = Finite(Div(e * rk[2], zk[2]) + dm);
        out.momentSumInLbf =
            Finite(out.momentSumInLbf + (sinK[1] * qk[1] * c * out.momentArmDiameterRow1In / 2 -
                                         qk[2] * sinK[2] * c * out.momentArmDiameterRow2In / 2));

        // The angle is checked here; its text is written once the run leaves its passes
        // (FormatContactAngleTexts), from the same stored distances.
        for (int k = 1; k <= 2; ++k)
            if (deltaK[k] >= 0) Div(zk[k], rk[k]);

        for (int k = 1; k <= 2; ++k) {
            // Each set owns nine consecutive terms: the first set uses t[0..8] and the second uses
            // t[9..17].
            double* term = &t[(k - 1) * 9];
            // A set out of contact contributes zeros. At exactly zero deformation, g comes out 0,
            // so its terms are 0 as well.
            if (deltaK[k] < 0) {
                std::fill(term, term + 9, 0.0);
                continue;
            }
            const double sv = sk[k], r = rk[k], zc = zk[k], d = deltaK[k];
            out.solverWorkValue = zc;
            // d is the deformation of the first loop here (not negative), so its root is rootK.
            const double g = Finite(Div(d != 0 ? rootK[k] : 0.0, rt::PowCube<kFused>(sv)));
            out.jacobianBallFactor = g;
            const double m = sv / 2 + a;
            term[0] = Finite(((r * r + 1.5 * (zc * zc)) * sv - r * r * a) * g);
            term[1] = Finite(m * g * zc * r * c);
            if (k == 1) {
                term[2] = Finite(((ri * zc - r * h) * m * zc + d * (sv * sv) * ri) * g * c);
            } else {
                term[2] = Finite(((r * h - ri * zc) * m * zc - d * (sv * sv) * ri) * g * c);
            }
            term[3] = Finite(m * g * zc * r * c);
            term[4] = Finite((m * (r * r) + d * (sv * sv)) * (c * c) * g);
            if (k == 1) {
                term[5] = Finite(((ri * zc - r * h) * m * r - d * (sv * sv) * h) * (c * c) * g);
            } else {
                term[5] = Finite((d * (sv * sv) * h + (r * h - ri * zc) * m * r) * (c * c) * g);
            }
            // The last three terms repeat the first three, each weighted once more by c.
            term[6] = Finite(c * term[0]);
            term[7] = Finite(c * term[1]);
            term[8] = Finite(c * term[2]);
        }
        const double* t1 = &t[0];
        const double* u = &t[9];
        // Second-set terms are added at indices 0, 4, 5 and 6 and subtracted at the rest, matching
        // the sign flips of its opposite axial direction.
        acc[0] = Finite(acc[0] + (t1[0] + u[0]));
        acc[1] = Finite(acc[1] + (t1[1] - u[1]));
        acc[2] = Finite(acc[2] + (t1[2] - u[2]));
        acc[3] = Finite(acc[3] + (t1[3] - u[3]));
        acc[4] = Finite(acc[4] + (t1[4] + u[4]));
        acc[5] = Finite(acc[5] + (t1[5] + u[5]));
        acc[6] = Finite(acc[6] + (t1[6] + u[6]));
        acc[7] = Finite(acc[7] + (t1[7] - u[7]));
        acc[8] = Finite(acc[8] + (t1[8] - u[8]));
    }
}

// The always-inline template is compiled inside this fma-targeted wrapper.
// SumBallContactForcesQuietly calls it only when rt::HasFusedMultiplyAdd reports support.
[[gnu::target("fma")]] void SumBallContactForcesFused(State& state) { SumBallContactForcesUnchecked<true>(state); }
void SumBallContactForcesPlain(State& state) { SumBallContactForcesUnchecked<false>(state); }

}  // namespace

// The angle is formed in 32 bits, as the kernel has always taken it.
const std::vector<double>& solver::BallPositionCosines(int z, double spacing) {
    // The cached values are rebuilt whenever the count or the spacing differs from the last call
    // on this thread. A count of zero or less gives an empty vector.
    thread_local std::vector<double> cosines;
    thread_local double forSpacing = 0;
    const auto count = static_cast<size_t>(std::max(z, 0));
    if (cosines.size() != count || forSpacing != spacing) {
        cosines.resize(count);
        for (int j = 1; j <= z; ++j)
            cosines[static_cast<size_t>(j - 1)] = std::cos(static_cast<float>(j - 1) * spacing);
        forSpacing = spacing;
    }
    return cosines;
}

std::string ContactAngleText(double degrees) {
    // The text is cut to six characters: 12.34567 formats as "12.3457" and becomes "12.345", while
    // 5.25 stays "5.2500".
    return rt::Format(degrees, "##0.0000").substr(0, 6);
}

namespace {

// The text of an operating angle from its tangent (axial over radial centre distance).
std::string ContactAngleTextOfTangent(double tangent) {
    return ContactAngleText(std::atan(tangent) * 180 / solver::kPi);
}

}  // namespace

void FormatContactAngleTexts(State& state) {
    SolverResults& out = state.solverOut;
    const double a = out.grooveCentreDistanceIn;
    // The loop runs over perBallArraySize both sets, reading the distances stored by the last
    // pass.
    for (int j = 1; j <= out.perBallArraySize; ++j) {
        for (int k = 1; k <= 2; ++k) {
            const double r = out.ballRadialCentreDistancesIn(k, j);
            const double zc = out.ballAxialCentreDistancesIn(k, j);
            // A set with a gap shows "  N/A " and one just touching gets an angle. A zero radial
            // distance leaves the text as it was.
            if (out.ballCentreDistancesIn(k, j) - a < 0) {
                out.ballContactAngleTexts.SetText(k, j, "  N/A ");
            } else if (r != 0) {
                out.ballContactAngleTexts.SetPending(k, j, zc / r, ContactAngleTextOfTangent);
            }
        }
    }
}

bool solver::SumBallContactForcesQuietly(State& state) {
    // Values the pass wrote before a fault stay in state, since nothing here restores them.
    try {
        if (rt::HasFusedMultiplyAdd()) {
            SumBallContactForcesFused(state);
        } else {
            SumBallContactForcesPlain(state);
        }
        return true;
    } catch (const rt::RuntimeError&) {
        // Every arithmetic fault of a pass means the same thing here: the ring positions have no
        // sound ball geometry. The pass's partial sums are abandoned.
        return false;
    }
}

void SumBallContactForces(State& state, SolverUi& ui) {
    // Only a failed pass reaches the report, which changes any zero loads to 1 in state and on
    // screen.
    if (!solver::SumBallContactForcesQuietly(state)) solver::ReportUnstableConfiguration(state, ui);
}

}  // namespace tmm
