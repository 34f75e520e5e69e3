#include <algorithm>
#include <cfloat>
#include <cmath>

#include "runtime/checked.h"
#include "runtime/library_powers.h"
#include "runtime/numbers.h"
#include "shared/state.h"
#include "solver/solver.h"
#include "solver/solver_constants.h"

namespace tmm {
namespace {

using rt::CSngValue;
using rt::Div;
using rt::Pow;

constexpr double kThird = 1.0 / 3.0;
constexpr double kTenThirds = 10.0 / 3.0;
constexpr double kTenNinths = -10.0 / 9.0;

double RacewayLife(float capacity, float load) {
    return Pow(Div(capacity, load), 3);
}

double Bracket(float outerLife, float innerLife) {
    return Pow(Pow(outerLife, kTenNinths) + Pow(innerLife, kTenNinths), -0.9);
}

}  // namespace

void ComputeStressCapacityAndLife(State& state) {
    const SolverInputs& in = state.solverIn;
    const ContactConstants& cc = state.contact;
    SolverResults& out = state.solverOut;
    const int z = in.ballCountRow1;
    const int rows = out.contactRowCount;
    const double d = in.solverBallDiameterIn;
    const double dm = in.solverPitchDiameterIn;
    const double pi = solver::kPi;

    // 1. Semi-major axis per cube root of ball load.
    out.innerEllipseCoefficient = CSngValue(Pow(Div(3 * static_cast<double>(cc.elasticConstantPerPsi) *
                                                        cc.innerEllipticE * cc.innerEllipticityRatioSq,
                                                    cc.innerCurvatureSumPerIn * pi),
                                                kThird));
    out.outerEllipseCoefficient = CSngValue(Pow(Div(3 * static_cast<double>(cc.elasticConstantPerPsi) *
                                                        cc.outerEllipticE * cc.outerEllipticityRatioSq,
                                                    cc.outerCurvatureSumPerIn * pi),
                                                kThird));

    // 2. Ellipse and maximum stress of every loaded ball at both races.
    for (int r = 1; r <= rows; ++r) {
        for (int j = 1; j <= z; ++j) {
            const double q = out.ballLoadsLbf(r, j);
            if (q == 0) {
                out.innerMaxStressesPsi(r, j) = 0;
                out.outerMaxStressesPsi(r, j) = 0;
                continue;
            }
            // The cube root of the load is taken once for both races.
            const double loadCubeRoot = Pow(q, kThird);
            const auto ellipse = [&](float coefficient, float ratio, BallArray<float>& major,
                                     BallArray<float>& minor, BallArray<float>& stress) {
                major(r, j) = CSngValue(loadCubeRoot * coefficient);
                minor(r, j) = CSngValue(Div(major(r, j), ratio));
                stress(r, j) = CSngValue(Div(q * 1.5, major(r, j) * pi * minor(r, j)));
            };
            ellipse(out.innerEllipseCoefficient, cc.innerEllipticityRatio, out.innerSemiMajorAxesIn,
                    out.innerSemiMinorAxesIn, out.innerMaxStressesPsi);
            ellipse(out.outerEllipseCoefficient, cc.outerEllipticityRatio, out.outerSemiMajorAxesIn,
                    out.outerSemiMinorAxesIn, out.outerMaxStressesPsi);
        }
    }

    // 3. Cube-mean and 10/3-power mean loads, summed in 32-bit over both rows.
    float cube1 = 0, cube2 = 0, power1 = 0, power2 = 0;
    for (int j = 1; j <= z; ++j) {
        const double q1 = out.ballLoadsLbf(1, j);
        const double q2 = out.ballLoadsLbf(2, j);
        cube1 = CSngValue(cube1 + rt::PowCube(q1));
        cube2 = CSngValue(cube2 + rt::PowCube(q2));
        power1 = CSngValue(power1 + Pow(q1, kTenThirds));
        power2 = CSngValue(power2 + Pow(q2, kTenThirds));
    }
    // The sums are 32-bit; the mean over the balls and its root are one double-precision step.
    out.rmcLoadRow1Lbf = CSngValue(Pow(Div(cube1, z), kThird));
    out.rmcLoadRow1N = CSngValue(out.rmcLoadRow1Lbf * solver::kNewtonsPerPound);
    out.rmcLoadRow2Lbf = CSngValue(Pow(Div(cube2, z), kThird));
    out.rmcLoadRow2N = CSngValue(out.rmcLoadRow2Lbf * solver::kNewtonsPerPound);
    out.powerMeanLoadRow1Lbf = CSngValue(Pow(Div(power1, z), 0.3));
    out.powerMeanLoadRow2Lbf = CSngValue(Pow(Div(power2, z), 0.3));

    // 4-6. Dynamic capacity of each raceway.
    out.ballDiameterExponent = d <= 1.0 ? 1.8f : 1.4f;
    out.ballDiameterRatioGamma =
        CSngValue(Div(d, dm) * std::cos(static_cast<double>(in.freeContactAngleRad)));
    const double fi = in.innerConformityPct;
    out.conformityFactor = CSngValue(Pow(Div(2 * fi, 2 * fi - 100), 0.41));
    const double gamma = out.ballDiameterRatioGamma;
    out.innerRaceGammaFactor = CSngValue(Div(Pow(1 - gamma, 1.39), Pow(1 + gamma, kThird)));
    out.outerRaceGammaFactor = CSngValue(Div(Pow(1 + gamma, 1.39), Pow(1 - gamma, kThird)));
    const float capacity = CSngValue(static_cast<double>(in.capacityConstant) * out.conformityFactor);
    const double common =
        capacity * Pow(Div(d, dm), 0.3) * Pow(d, out.ballDiameterExponent) * Pow(z, -kThird);
    out.innerRaceCapacityLbf = CSngValue(common * out.innerRaceGammaFactor);
    out.outerRaceCapacityLbf = CSngValue(common * out.outerRaceGammaFactor);

    // 7. Raceway lives, millions of revolutions: the rotating raceway takes the cube mean.
    out.innerRaceLifeInnerRotRow1 = CSngValue(RacewayLife(out.innerRaceCapacityLbf, out.rmcLoadRow1Lbf));
    out.outerRaceLifeInnerRotRow1 =
        CSngValue(RacewayLife(out.outerRaceCapacityLbf, out.powerMeanLoadRow1Lbf));
    out.innerRaceLifeOuterRotRow1 =
        CSngValue(RacewayLife(out.innerRaceCapacityLbf, out.powerMeanLoadRow1Lbf));
    out.outerRaceLifeOuterRotRow1 = CSngValue(RacewayLife(out.outerRaceCapacityLbf, out.rmcLoadRow1Lbf));

    // 8. L10 lives in revolutions.
    // Row 2 is left out, as when it carries nothing, where its balls carry so little that its
    // lives lie beyond the range of a single-precision number (a pair under a light load, whose
    // second row barely touches): they would otherwise refuse the whole run.
    const auto representable = [](double life) { return life * 1e6 <= static_cast<double>(FLT_MAX); };
    const bool row2 = rows != 1 && out.rmcLoadRow2Lbf != 0 &&
                      representable(RacewayLife(out.innerRaceCapacityLbf, out.rmcLoadRow2Lbf)) &&
                      representable(RacewayLife(out.outerRaceCapacityLbf, out.rmcLoadRow2Lbf)) &&
                      representable(RacewayLife(out.innerRaceCapacityLbf, out.powerMeanLoadRow2Lbf)) &&
                      representable(RacewayLife(out.outerRaceCapacityLbf, out.powerMeanLoadRow2Lbf));
    out.formedRow2Lives = row2;
    out.l10InnerRotationRow1Revs =
        CSngValue(CSngValue(Bracket(out.outerRaceLifeInnerRotRow1, out.innerRaceLifeInnerRotRow1)) * 1e6);
    if (row2) {
        out.innerRaceLifeInnerRotRow2 = CSngValue(RacewayLife(out.innerRaceCapacityLbf, out.rmcLoadRow2Lbf));
        out.outerRaceLifeInnerRotRow2 =
            CSngValue(RacewayLife(out.outerRaceCapacityLbf, out.powerMeanLoadRow2Lbf));
        out.l10InnerRotationRow2Revs =
            CSngValue(CSngValue(Bracket(out.outerRaceLifeInnerRotRow2, out.innerRaceLifeInnerRotRow2)) * 1e6);
    }
    out.l10OuterRotationRow1Revs =
        CSngValue(Bracket(out.outerRaceLifeOuterRotRow1, out.innerRaceLifeOuterRotRow1) * 1e6);
    if (row2) {
        out.innerRaceLifeOuterRotRow2 =
            CSngValue(RacewayLife(out.innerRaceCapacityLbf, out.powerMeanLoadRow2Lbf));
        out.outerRaceLifeOuterRotRow2 = CSngValue(RacewayLife(out.outerRaceCapacityLbf, out.rmcLoadRow2Lbf));
        out.l10OuterRotationRow2Revs =
            CSngValue(Bracket(out.outerRaceLifeOuterRotRow2, out.innerRaceLifeOuterRotRow2) * 1e6);
    }
    // The bearing lasts as long as its shorter-lived row: a load that presses row 2 the harder
    // gives the life that the mirrored load, pressing row 1 as hard, gives.
    out.l10OuterRotationBearingRevs =
        row2 ? std::min(out.l10OuterRotationRow1Revs, out.l10OuterRotationRow2Revs)
             : out.l10OuterRotationRow1Revs;

    // 9. Static capacity: the ball load at which 1.5 Q / (pi a b) reaches the stress limit.
    out.stressLimitPsi = 609000;
    out.innerStaticCapacityLbf =
        CSngValue(Pow(Div(solver::kTwoPi * Pow(out.innerEllipseCoefficient, 2) * out.stressLimitPsi,
                          3.0 * cc.innerEllipticityRatio),
                      3));
    out.innerStaticCapacityN = CSngValue(out.innerStaticCapacityLbf * solver::kNewtonsPerPound);
    out.outerStaticCapacityLbf =
        CSngValue(Pow(Div(solver::kTwoPi * Pow(out.outerEllipseCoefficient, 2) * out.stressLimitPsi,
                          3.0 * cc.outerEllipticityRatio),
                      3));
    out.outerStaticCapacityN = CSngValue(out.outerStaticCapacityLbf * solver::kNewtonsPerPound);

    // 10. The heaviest ball; ties keep the first met.
    out.maxBallLoadLbf = 0;
    for (int r = 1; r <= rows; ++r) {
        for (int j = 1; j <= z; ++j) {
            const float q = CSngValue(out.ballLoadsLbf(r, j));
            if (q > out.maxBallLoadLbf) {
                out.maxBallLoadLbf = q;
                out.maxLoadRowIndex = static_cast<std::int16_t>(r);
                out.maxLoadBallIndex = static_cast<std::int16_t>(j);
            }
        }
    }

    // 11. Static safety factors.
    out.innerSafetyFactor = CSngValue(Div(out.innerStaticCapacityLbf, out.maxBallLoadLbf));
    out.outerSafetyFactor = CSngValue(Div(out.outerStaticCapacityLbf, out.maxBallLoadLbf));

    // 12. Values of the heaviest ball.
    const int rs = out.maxLoadRowIndex, js = out.maxLoadBallIndex;
    out.innerMeanStressPsi = CSngValue(out.innerMaxStressesPsi(rs, js) / 1.5);
    out.outerMeanStressPsi = CSngValue(out.outerMaxStressesPsi(rs, js) / 1.5);
    out.maxBallLoadN = CSngValue(out.ballLoadsLbf(rs, js) * solver::kNewtonsPerPound);
    out.innerMaxStressMpa = CSngValue(out.innerMaxStressesPsi(rs, js) * solver::kMpaPerPsi);
    out.outerMaxStressMpa = CSngValue(out.outerMaxStressesPsi(rs, js) * solver::kMpaPerPsi);
    out.innerMeanStressMpa = CSngValue(out.innerMaxStressMpa / 1.5);
    out.outerMeanStressMpa = CSngValue(out.outerMaxStressMpa / 1.5);
    out.innerMajorAxisMm =
        CSngValue(2 * static_cast<double>(out.innerSemiMajorAxesIn(rs, js)) * solver::kMmPerInch);
    out.outerMajorAxisMm =
        CSngValue(2 * static_cast<double>(out.outerSemiMajorAxesIn(rs, js)) * solver::kMmPerInch);
    out.innerMinorAxisMm =
        CSngValue(2 * static_cast<double>(out.innerSemiMinorAxesIn(rs, js)) * solver::kMmPerInch);
    out.outerMinorAxisMm =
        CSngValue(2 * static_cast<double>(out.outerSemiMinorAxesIn(rs, js)) * solver::kMmPerInch);
    out.innerMaxStressPsi = out.innerMaxStressesPsi(rs, js);
    out.outerMaxStressPsi = out.outerMaxStressesPsi(rs, js);
    out.innerMajorAxisIn = 2 * out.innerSemiMajorAxesIn(rs, js);
    out.outerMajorAxisIn = 2 * out.outerSemiMajorAxesIn(rs, js);
    out.innerMinorAxisIn = 2 * out.innerSemiMinorAxesIn(rs, js);
    out.outerMinorAxisIn = 2 * out.outerSemiMinorAxesIn(rs, js);
}

}  // namespace tmm
