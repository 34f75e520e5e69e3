#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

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

// A value the routine stores in 32 bits, rounded as it is stored; one beyond the range of a
// single-precision number (or below its normal range) keeps its double value, so that a life can be
// formed where a single-precision step on the way could not hold it.
double Single(double v) {
    const double m = std::fabs(v);
    if (m <= static_cast<double>(FLT_MAX) && (m == 0 || m >= static_cast<double>(FLT_MIN))) return CSngValue(v);
    return v;
}

// A result field: the value, or an infinity of its sign beyond the single-precision range.
float Field(double v) {
    if (std::fabs(v) <= static_cast<double>(FLT_MAX)) return static_cast<float>(v);
    return v > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

bool Fits(double v) { return std::fabs(v) <= static_cast<double>(FLT_MAX); }

double RacewayLife(double capacity, double load) {
    return Single(Pow(Div(capacity, load), 3));
}

double Bracket(double outerLife, double innerLife) {
    return Pow(Pow(outerLife, kTenNinths) + Pow(innerLife, kTenNinths), -0.9);
}

// A mean of a row's ball loads from its 32-bit sum, or from the double sum where the 32-bit one
// cannot hold it (terms below or beyond the single-precision range).
double RowMean(float single, double full, int z, double exponent) {
    const bool holds = single == 0 ? full == 0 : std::isnormal(single);
    return Single(Pow(Div(holds ? static_cast<double>(single) : full, z), exponent));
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
    out.bearingLifeRevs = std::numeric_limits<double>::quiet_NaN();  // until this run forms it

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

    // 3. Cube-mean and 10/3-power mean loads, summed in 32-bit over both rows (and in 64-bit beside
    // them, for loads whose powers a 32-bit sum cannot hold).
    float cube1 = 0, cube2 = 0, power1 = 0, power2 = 0;
    double cube1Full = 0, cube2Full = 0, power1Full = 0, power2Full = 0;
    const auto add = [](float& single, double& full, double term) {
        full += term;
        single = Field(single + term);
    };
    for (int j = 1; j <= z; ++j) {
        const double q1 = out.ballLoadsLbf(1, j);
        const double q2 = out.ballLoadsLbf(2, j);
        add(cube1, cube1Full, rt::PowCube(q1));
        add(cube2, cube2Full, rt::PowCube(q2));
        add(power1, power1Full, Pow(q1, kTenThirds));
        add(power2, power2Full, Pow(q2, kTenThirds));
    }
    // The sums are 32-bit; the mean over the balls and its root are one double-precision step.
    const double rmc1 = RowMean(cube1, cube1Full, z, kThird);
    const double rmc2 = RowMean(cube2, cube2Full, z, kThird);
    const double powerMean1 = RowMean(power1, power1Full, z, 0.3);
    const double powerMean2 = RowMean(power2, power2Full, z, 0.3);
    out.rmcLoadRow1Lbf = Field(rmc1);
    out.rmcLoadRow1N = Field(out.rmcLoadRow1Lbf * solver::kNewtonsPerPound);
    out.rmcLoadRow2Lbf = Field(rmc2);
    out.rmcLoadRow2N = Field(out.rmcLoadRow2Lbf * solver::kNewtonsPerPound);
    out.powerMeanLoadRow1Lbf = Field(powerMean1);
    out.powerMeanLoadRow2Lbf = Field(powerMean2);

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

    // 7-8. Raceway lives in millions of revolutions (the rotating raceway takes the cube mean) and
    // the L10 lives in revolutions, in double precision with each value rounded to 32 bits where a
    // 32-bit number holds it. A row without load has no life of its own: it never fails first.
    const double innerCapacity = out.innerRaceCapacityLbf, outerCapacity = out.outerRaceCapacityLbf;
    const bool row1 = rmc1 != 0;
    const bool row2 = rows != 1 && rmc2 != 0;
    if (!row1 && !row2) rt::Raise(rt::err::DivisionByZero);  // no ball carries load: no life
    // A loaded row's raceway lives, stored in its four fields, and its L10 lives in revolutions for
    // inner-race and outer-race rotation.
    struct RowLives {
        double innerRotation = std::numeric_limits<double>::infinity(), outerRotation = innerRotation;
    };
    const auto loadedRowLives = [&](double rmc, double powerMean, float& innerInnerField, float& outerInnerField,
                                    float& innerOuterField, float& outerOuterField) {
        const double innerInner = RacewayLife(innerCapacity, rmc), outerInner = RacewayLife(outerCapacity, powerMean);
        const double innerOuter = RacewayLife(innerCapacity, powerMean), outerOuter = RacewayLife(outerCapacity, rmc);
        innerInnerField = Field(innerInner);
        outerInnerField = Field(outerInner);
        innerOuterField = Field(innerOuter);
        outerOuterField = Field(outerOuter);
        return RowLives{Single(Single(Bracket(outerInner, innerInner)) * 1e6),
                        Single(Bracket(outerOuter, innerOuter) * 1e6)};
    };
    const RowLives lives1 = row1 ? loadedRowLives(rmc1, powerMean1, out.innerRaceLifeInnerRotRow1,
                                                  out.outerRaceLifeInnerRotRow1, out.innerRaceLifeOuterRotRow1,
                                                  out.outerRaceLifeOuterRotRow1)
                                 : RowLives{};
    const RowLives lives2 = row2 ? loadedRowLives(rmc2, powerMean2, out.innerRaceLifeInnerRotRow2,
                                                  out.outerRaceLifeInnerRotRow2, out.innerRaceLifeOuterRotRow2,
                                                  out.outerRaceLifeOuterRotRow2)
                                 : RowLives{};
    const double row1InnerRotation = lives1.innerRotation, row1Life = lives1.outerRotation;
    const double row2InnerRotation = lives2.innerRotation, row2Life = lives2.outerRotation;
    // A row's lives are shown where a 32-bit number holds them; a row whose balls carry so little
    // that they lie beyond it has none to show (those of an earlier run stay unshown).
    out.formedRow1Lives = row1 && Fits(row1InnerRotation) && Fits(row1Life);
    if (row1) {
        out.l10InnerRotationRow1Revs = Field(row1InnerRotation);
        out.l10OuterRotationRow1Revs = Field(row1Life);
    }
    out.formedRow2Lives = row2 && Fits(row2InnerRotation) && Fits(row2Life);
    if (out.formedRow2Lives) {
        out.l10InnerRotationRow2Revs = Field(row2InnerRotation);
        out.l10OuterRotationRow2Revs = Field(row2Life);
    }
    // The bearing lasts as long as its shorter-lived row: a load that presses row 2 the harder
    // gives the life that the mirrored load, pressing row 1 as hard, gives. Judged in double
    // precision: the drivers refuse a life a 32-bit number cannot hold, or one under a revolution.
    out.bearingLifeRevs = std::min(row1Life, row2Life);
    out.l10OuterRotationBearingRevs = Field(out.bearingLifeRevs);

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
