#pragma once
// The ball-load solver's shared inputs, contact constants and last results. Units: inches,
// pounds, inch-pounds, psi, Mpsi, radians (degrees where a name ends in Deg); the metric twins
// are what the solver data screen shows beside them. Widths are binding: a float field is read
// back at 32-bit precision by every later step.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/errors.h"

namespace tmm {

// A per-ball array: rows 0 to 2 by balls 1 to n, indexed (row, ball). Any other index raises
// run-time error 9, as does allocating fewer than one ball.
template <class T>
class BallArray {
public:
    void Allocate(std::int16_t balls) {
        if (balls < 1) rt::Raise(rt::err::SubscriptOutOfRange);
        balls_ = balls;
        data_.assign(3 * (static_cast<std::size_t>(balls) + 1), T{});
    }
    T& operator()(int row, int ball) { return data_[Index(row, ball)]; }
    const T& operator()(int row, int ball) const { return data_[Index(row, ball)]; }
    std::int16_t balls() const { return balls_; }

private:
    std::size_t Index(int row, int ball) const {
        if (row < 0 || row > 2 || ball < 1 || ball > balls_) rt::Raise(rt::err::SubscriptOutOfRange);
        return static_cast<std::size_t>(row) * (static_cast<std::size_t>(balls_) + 1) +
               static_cast<std::size_t>(ball);
    }
    std::int16_t balls_ = 0;
    std::vector<T> data_;
};

// Per-ball texts that are formatted when first read: a run leaves the number a text is made of
// and the function that makes it, and most runs are never shown. A text set outright, or already
// formatted, is kept as it stands.
class LazyBallTexts {
public:
    using Formatter = std::string (*)(double);

    void Allocate(std::int16_t balls) { entries_.Allocate(balls); }
    void SetText(int row, int ball, const char* text) {
        Entry& e = entries_(row, ball);
        e.text = text;
        e.format = nullptr;
    }
    void SetPending(int row, int ball, double value, Formatter format) {
        Entry& e = entries_(row, ball);
        e.value = value;
        e.format = format;
    }
    const std::string& operator()(int row, int ball) const { return Resolved(entries_(row, ball)); }
    std::string& operator()(int row, int ball) { return Resolved(entries_(row, ball)); }
    std::int16_t balls() const { return entries_.balls(); }

private:
    // Formatting on first read changes nothing a reader can see, so a const reader may do it.
    struct Entry {
        mutable std::string text;
        double value = 0;
        mutable Formatter format = nullptr;  // set while the text waits to be formatted from value
    };
    static std::string& Resolved(const Entry& e) {
        if (e.format) {
            e.text = e.format(e.value);
            e.format = nullptr;
        }
        return e.text;
    }
    BallArray<Entry> entries_;
};

// Newton matrices and vectors: indices 0 to 3, of which 1 to 3 are used (1 axial, 2 radial,
// 3 tilt).
using SolverMatrix = std::array<std::array<double, 4>, 4>;
using SolverVector = std::array<double, 4>;

struct SolverInputs {
    std::int16_t isFourPointContact = 0;
    std::int16_t isBackToBackPair = 0;
    std::int16_t isFaceToFacePair = 0;
    float appliedRadialLoadLbf = 0;
    float appliedRadialLoadN = 0;
    float appliedAxialLoadLbf = 0;
    float appliedAxialLoadN = 0;
    float appliedMomentInLbf = 0;
    float appliedMomentNm = 0;
    double solverBallDiameterIn = 0;
    float solverPitchDiameterIn = 0;
    std::int16_t ballCountRow1 = 0;
    double innerConformityPct = 0;
    double outerConformityPct = 0;
    float diametralClearanceIn = 0;
    float diametralClearanceMm = 0;
    float pairAxialClearanceIn = 0;
    float freeContactAngleDeg = 0;
    float freeContactAngleRad = 0;
    float rowSpacingIn = 0;
    float rowSpacingMm = 0;
    float ballModulusMpsi = 0;
    float ballModulusGpa = 0;
    float raceModulusMpsi = 0;
    float raceModulusGpa = 0;
    float ballPoissonRatio = 0;
    float racePoissonRatio = 0;
    float startingFrictionCoefficient = 0;
    float runningFrictionCoefficient = 0;
    float capacityConstant = 0;
    // Kept by the solver data screen's field handlers.
    std::string ballMaterialName;
    std::string raceMaterialName;
};

struct ContactConstants {
    float elasticConstantPerPsi = 0;
    float innerCurvatureSumPerIn = 0;
    float outerCurvatureSumPerIn = 0;
    float innerEllipticityRatio = 0;
    float outerEllipticityRatio = 0;
    float innerEllipticityRatioSq = 0;
    float outerEllipticityRatioSq = 0;
    float innerEllipticE = 0;
    float outerEllipticE = 0;
    float innerContactConstant = 0;
    float outerContactConstant = 0;
    float loadDeflectionConstantKn = 0;
};

struct SolverResults {
    std::int16_t isSolverAborted = 0;
    double radialDeflectionIn = 0;
    double axialDeflectionIn = 0;
    double tiltRad = 0;
    // Whether the last run formed the axial deflection and the tilt (the radial-contact driver
    // forms the radial deflection alone) and row 2's lives (a row 2 that carries no load, or
    // too little for its lives to be held, has none): a value not formed is an earlier run's.
    bool formedAxialDeflectionAndTilt = false;
    bool formedRow2Lives = false;
    bool formedRow1Lives = false;  // row 1's lives fit a 32-bit number (so can be shown)
    double radialForceSumLbf = 0;
    double axialForceSumLbf = 0;
    double momentSumInLbf = 0;
    double computedRadialForceLbf = 0;
    std::int16_t iterationCount = 0;
    std::int16_t contactRowCount = 0;
    std::int16_t perBallArraySize = 0;
    float maxBallLoadLbf = 0;
    float maxBallLoadN = 0;

    // Stress, capacity and life of the last run.
    float rmcLoadRow1Lbf = 0, rmcLoadRow2Lbf = 0;
    float rmcLoadRow1N = 0, rmcLoadRow2N = 0;
    float powerMeanLoadRow1Lbf = 0, powerMeanLoadRow2Lbf = 0;
    float innerEllipseCoefficient = 0, outerEllipseCoefficient = 0;
    float ballDiameterExponent = 0;
    float ballDiameterRatioGamma = 0;
    float conformityFactor = 0;
    float innerRaceGammaFactor = 0, outerRaceGammaFactor = 0;
    float innerRaceCapacityLbf = 0, outerRaceCapacityLbf = 0;
    float innerRaceLifeInnerRotRow1 = 0, outerRaceLifeInnerRotRow1 = 0;
    float innerRaceLifeInnerRotRow2 = 0, outerRaceLifeInnerRotRow2 = 0;
    float innerRaceLifeOuterRotRow1 = 0, outerRaceLifeOuterRotRow1 = 0;
    float innerRaceLifeOuterRotRow2 = 0, outerRaceLifeOuterRotRow2 = 0;
    float l10InnerRotationRow1Revs = 0, l10InnerRotationRow2Revs = 0;
    float l10OuterRotationRow1Revs = 0, l10OuterRotationRow2Revs = 0;
    // The bearing's life with the outer ring rotating: that of the row that fails first (row 1's
    // where row 2 carries nothing, or so little that its lives are beyond a number).
    float l10OuterRotationBearingRevs = 0;
    // The same in double precision, which may lie beyond a 32-bit number or below one revolution
    // (the drivers refuse both); NaN when the last run formed none.
    double bearingLifeRevs = 0;
    float stressLimitPsi = 0;
    float innerStaticCapacityLbf = 0, outerStaticCapacityLbf = 0;
    float innerStaticCapacityN = 0, outerStaticCapacityN = 0;
    std::int16_t maxLoadRowIndex = 0, maxLoadBallIndex = 0;
    float innerSafetyFactor = 0, outerSafetyFactor = 0;
    float innerMaxStressPsi = 0, outerMaxStressPsi = 0;
    float innerMaxStressMpa = 0, outerMaxStressMpa = 0;
    float innerMeanStressPsi = 0, outerMeanStressPsi = 0;
    float innerMeanStressMpa = 0, outerMeanStressMpa = 0;
    float innerMajorAxisIn = 0, outerMajorAxisIn = 0, innerMinorAxisIn = 0, outerMinorAxisIn = 0;
    float innerMajorAxisMm = 0, outerMajorAxisMm = 0, innerMinorAxisMm = 0, outerMinorAxisMm = 0;

    // The balls per row of the run these results are of: the count its per-ball arrays were
    // formed for. A window that shows the run reads this, never `ballCountRow1`, which the solver
    // data screen may have edited since (the next run's input).
    std::int16_t RunBallCount() const { return ballLoadsLbf.balls(); }

    // Per-ball arrays (row, ball), sized by PrepareSolverArrays.
    BallArray<double> ballLoadsLbf;
    BallArray<double> ballDeformationsIn;
    BallArray<double> ballLoadProjectionsLbf;
    BallArray<double> ballRadialStiffnesses;
    BallArray<double> ballAxialForcesLbf;
    BallArray<double> ballContactAngleCosines;
    BallArray<double> ballContactAngleSines;
    BallArray<double> ballAxialCentreDistancesIn;
    BallArray<double> ballRadialCentreDistancesIn;
    BallArray<double> ballCentreDistancesIn;
    LazyBallTexts ballContactAngleTexts;  // formatted when first read
    BallArray<float> innerSemiMajorAxesIn;
    BallArray<float> outerSemiMajorAxesIn;
    BallArray<float> innerSemiMinorAxesIn;
    BallArray<float> outerSemiMinorAxesIn;
    BallArray<float> innerMaxStressesPsi;
    BallArray<float> outerMaxStressesPsi;

    // Newton arrays of the combined-load solver.
    SolverMatrix jacobianMatrix{};
    SolverMatrix jacobianInverse{};
    SolverVector newtonResiduals{};
    SolverVector newtonStep{};

    // Working values shared by the drivers and the ball contact kernel.
    double ballSpacingRad = 0;
    double grooveCentreDistanceIn = 0;
    float innerGrooveCentreRadiusIn = 0;
    double freeGrooveCentreRadialIn = 0;
    double freeGrooveCentreAxialIn = 0;
    double rowAxialOffsetIn = 0;
    double ballPositionCosine = 0;
    double deformationRow1In = 0, deformationRow2In = 0;
    double momentArmDiameterRow1In = 0, momentArmDiameterRow2In = 0;
    double solverWorkValue = 0;
    double jacobianBallFactor = 0;
    std::array<double, 18> ballJacobianTerms{};
    // J11, J12, J13, J21, J22, J23, J31, J32, J33.
    std::array<double, 9> jacobianAccumulators{};
};

}  // namespace tmm
