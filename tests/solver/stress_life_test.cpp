/*
 * Tests the stress, capacity and life step, ComputeStressCapacityAndLife, on a bearing built by
 * hand rather than by a solver run. Each test first calls SetBearing, which fills the solver
 * inputs and row count and then runs PrepareSolverArrays and ComputeHertzConstants on the
 * fixture's `state`. It then writes ball loads row by row with SetLoads, runs the step, and reads
 * the results back from `state.solverOut`.
 */
#include <cmath>

#include "solver_fixture.h"

namespace tmm::testing {
namespace {

// The stress, capacity and life step on loads set by hand.
class StressAndLife : public SolverTest {
protected:
    // The pitch diameter is fixed at 24 ball diameters, so d / dm is always 1/24 (0.25 in gives 6
    // in). With a zero free contact angle the cosine in the capacity's gamma is 1, and both
    // conformities are 52 %.
    void SetBearing(double d, std::int16_t balls, std::int16_t rows, float capacityConstant = 7080) {
        auto& in = state.solverIn;
        in.solverBallDiameterIn = d;
        in.solverPitchDiameterIn = static_cast<float>(d * 24);
        in.innerConformityPct = in.outerConformityPct = 52;
        in.freeContactAngleRad = 0;
        in.ballModulusMpsi = in.raceModulusMpsi = 29;
        in.ballPoissonRatio = in.racePoissonRatio = 0.25f;
        in.ballCountRow1 = balls;
        in.capacityConstant = capacityConstant;
        // The row count is stored before the two preparation calls below run.
        state.solverOut.contactRowCount = rows;
        PrepareSolverArrays(state, ui);
        ComputeHertzConstants(state, ui);
    }
    // Writes the listed loads to balls 1, 2, … of `row` in order. Balls past the end of the list
    // keep whatever load they already held.
    void SetLoads(int row, std::initializer_list<double> loads) {
        int j = 1;
        for (double q : loads) state.solverOut.ballLoadsLbf(row, j++) = q;
    }
};

// The exponent is 1.8 up to and including 1.0 in and 1.4 above it, so 1.0001 sits just past the
// switch.
TEST_F(StressAndLife, BallDiameterExponentSwitchesAboveOneInch) {
    struct Case {
        double d;
        float exponent;
    };
    for (const Case c : {Case{0.25, 1.8f}, Case{1.0, 1.8f}, Case{1.0001, 1.4f}}) {
        SetBearing(c.d, 3, 1);
        SetLoads(1, {100, 50, 10});
        ComputeStressCapacityAndLife(state);
        EXPECT_EQ(state.solverOut.ballDiameterExponent, c.exponent) << c.d;
    }
}

TEST_F(StressAndLife, RowLifeCombinesTheRacewayLives) {
    SetBearing(0.25, 4, 2, 6700);
    SetLoads(1, {120, 60, 0, 30});
    SetLoads(2, {10, 20, 0, 0});
    ComputeStressCapacityAndLife(state);
    const auto& o = state.solverOut;
    // The row's L10 in revolutions: (Lo^-10/9 + Li^-10/9)^-0.9 × 1e6.
    const auto combine = [](double lo, double li) {
        return std::pow(std::pow(lo, -10.0 / 9) + std::pow(li, -10.0 / 9), -0.9) * 1e6;
    };
    EXPECT_NEAR(
        o.l10OuterRotationRow1Revs / combine(o.outerRaceLifeOuterRotRow1, o.innerRaceLifeOuterRotRow1), 1,
        1e-6);
    EXPECT_NEAR(
        o.l10InnerRotationRow1Revs / combine(o.outerRaceLifeInnerRotRow1, o.innerRaceLifeInnerRotRow1), 1,
        1e-6);
    EXPECT_NEAR(
        o.l10OuterRotationRow2Revs / combine(o.outerRaceLifeOuterRotRow2, o.innerRaceLifeOuterRotRow2), 1,
        1e-6);
    // The rotating raceway takes the cube mean, the stationary one the 10/3-power mean.
    EXPECT_NEAR(o.rmcLoadRow1Lbf, std::cbrt((120.0 * 120 * 120 + 60.0 * 60 * 60 + 30.0 * 30 * 30) / 4), 1e-4);
    // With the outer ring rotating, the outer raceway's life is its capacity over the cube-mean
    // load, cubed.
    EXPECT_NEAR(o.outerRaceLifeOuterRotRow1, std::pow(o.outerRaceCapacityLbf / o.rmcLoadRow1Lbf, 3), 1e-3);
    // With the inner ring rotating, the outer raceway is stationary, so its life uses the
    // 10/3-power mean instead.
    EXPECT_NEAR(o.outerRaceLifeInnerRotRow1, std::pow(o.outerRaceCapacityLbf / o.powerMeanLoadRow1Lbf, 3),
                1e-3);
    // The loads are uneven, so the two means differ and the two rotations give different lives.
    EXPECT_NE(o.l10InnerRotationRow1Revs, o.l10OuterRotationRow1Revs);
}

// The equivalent loads round their 32-bit sums only: the mean over the balls and its root are
// formed in double precision and stored once, so no extra 32-bit rounding of the mean shows.
TEST_F(StressAndLife, EquivalentLoadsRoundOnlyWhenStored) {
    // Each set goes onto all three balls of both rows, so row 2 must match row 1 exactly.
    const std::initializer_list<double> loadSets[] = {
        {1.37, 7, 7.5}, {1.37, 14, 7.5}, {1.37, 21, 7.5}, {4.37, 42, 7.5}, {5.37, 28, 7.5}};
    for (const auto& loads : loadSets) {
        SetBearing(0.25, 3, 2);
        SetLoads(1, loads);
        SetLoads(2, loads);
        ComputeStressCapacityAndLife(state);
        float cube = 0, power = 0;
        for (double q : loads) {
            // The running sums are rounded to 32 bits after every ball, as the step's own sums
            // are; only the mean and root stay in double.
            cube = static_cast<float>(cube + std::pow(q, 3));
            power = static_cast<float>(power + std::pow(q, 10.0 / 3.0));
        }
        const auto& o = state.solverOut;
        const auto first = *loads.begin();
        EXPECT_EQ(o.rmcLoadRow1Lbf, static_cast<float>(std::pow(cube / 3.0, 1.0 / 3.0))) << first;
        EXPECT_EQ(o.rmcLoadRow2Lbf, o.rmcLoadRow1Lbf) << first;
        // An exponent of 0.3 takes the 10/3 root of the mean.
        EXPECT_EQ(o.powerMeanLoadRow1Lbf, static_cast<float>(std::pow(power / 3.0, 0.3))) << first;
        EXPECT_EQ(o.powerMeanLoadRow2Lbf, o.powerMeanLoadRow1Lbf) << first;
    }
}

// Lives and capacities worked out step by step as defined: double-precision arithmetic, each
// named value stored as a 32-bit float and read back so.
TEST_F(StressAndLife, SameBitsAsTheStepsAsDefined) {
    // `row2` is empty for single-row cases and is then never written.
    struct Case {
        double d;
        std::int16_t rows;
        float capacityConstant;
        std::initializer_list<double> row1, row2;
    };
    const Case cases[] = {
        {0.25, 1, 7080, {153.7, 88.25, 12.5, 0}, {}},
        {0.375, 2, 6700, {310.1, 120.9, 7.77, 0.5}, {41.3, 9.01, 0, 0}},
        {1.25, 2, 7080, {1000.3, 999.9, 500.01, 3.14}, {17, 0, 0, 200.5}},
    };
    for (const Case& c : cases) {
        SetBearing(c.d, 4, c.rows, c.capacityConstant);
        SetLoads(1, c.row1);
        if (c.rows == 2) SetLoads(2, c.row2);
        ComputeStressCapacityAndLife(state);
        const auto& in = state.solverIn;
        const auto& cc = state.contact;
        const auto& o = state.solverOut;
        // This is the pi the steps use, to eleven digits; a fuller constant could shift the last
        // bit.
        const double pi = 3.14159265359;
        const float coefficient =
            static_cast<float>(std::pow(3.0 * cc.elasticConstantPerPsi * cc.innerEllipticE *
                                            cc.innerEllipticityRatioSq / (cc.innerCurvatureSumPerIn * pi),
                                        1.0 / 3.0));
        EXPECT_EQ(o.innerEllipseCoefficient, coefficient) << c.d;
        const double q = *c.row1.begin();
        const float a = static_cast<float>(std::pow(q, 1.0 / 3.0) * coefficient);
        const float b = static_cast<float>(a / static_cast<double>(cc.innerEllipticityRatio));
        EXPECT_EQ(o.innerSemiMajorAxesIn(1, 1), a) << c.d;
        EXPECT_EQ(o.innerMaxStressesPsi(1, 1), static_cast<float>(q * 1.5 / (a * pi * b))) << c.d;

        const double dm = in.solverPitchDiameterIn;
        // Gamma is rounded to a float and then held in double; with cos 0 = 1 it is d / dm = 1/24.
        const double gamma = static_cast<float>(c.d / dm * std::cos(0.0));
        // The conformity factor (2f / (2f − 100))^0.41 with f = 52 gives 104 / 4 = 26, raised to
        // 0.41.
        const float conformity = static_cast<float>(std::pow(2.0 * 52 / (2.0 * 52 - 100), 0.41));
        const float innerGamma =
            static_cast<float>(std::pow(1 - gamma, 1.39) / std::pow(1 + gamma, 1.0 / 3.0));
        const float outerGamma =
            static_cast<float>(std::pow(1 + gamma, 1.39) / std::pow(1 - gamma, 1.0 / 3.0));
        const float capacity = static_cast<float>(static_cast<double>(c.capacityConstant) * conformity);
        // The exponent literals are floats widened to double, matching a stored 32-bit exponent.
        const double exponent = c.d <= 1.0 ? 1.8f : 1.4f;
        // The factor 4^(-1/3) comes from the four balls each case sets.
        const double common =
            capacity * std::pow(c.d / dm, 0.3) * std::pow(c.d, exponent) * std::pow(4, -1.0 / 3.0);
        const float innerCapacity = static_cast<float>(common * innerGamma);
        const float outerCapacity = static_cast<float>(common * outerGamma);
        EXPECT_EQ(o.innerRaceCapacityLbf, innerCapacity) << c.d;
        EXPECT_EQ(o.outerRaceCapacityLbf, outerCapacity) << c.d;
        const auto life = [](float cap, float load) {
            return static_cast<float>(std::pow(cap / static_cast<double>(load), 3));
        };
        const auto bracket = [](float lo, float li) {
            return std::pow(std::pow(lo, -10.0 / 9.0) + std::pow(li, -10.0 / 9.0), -0.9);
        };
        const float li = life(innerCapacity, o.powerMeanLoadRow1Lbf),
                    lo = life(outerCapacity, o.rmcLoadRow1Lbf);
        EXPECT_EQ(o.l10OuterRotationRow1Revs, static_cast<float>(bracket(lo, li) * 1e6)) << c.d;
        const float lii = life(innerCapacity, o.rmcLoadRow1Lbf),
                    loi = life(outerCapacity, o.powerMeanLoadRow1Lbf);
        // For inner rotation the bracket is rounded to a float before the 1e6 scaling; the
        // outer-rotation line does not round it there.
        EXPECT_EQ(o.l10InnerRotationRow1Revs,
                  static_cast<float>(static_cast<double>(static_cast<float>(bracket(loi, lii))) * 1e6))
            << c.d;
        // From σ = 1.5 Q / (π a b) with a = c·Q^(1/3) and b = a / k, setting σ = 609000 gives
        // Q^(1/3) = 2π c²·609000 / (3k). Cubing that gives this capacity.
        const float staticCapacity = static_cast<float>(std::pow(
            6.28318530718 * std::pow(coefficient, 2) * 609000 / (3.0 * cc.innerEllipticityRatio), 3));
        EXPECT_EQ(o.innerStaticCapacityLbf, staticCapacity) << c.d;
        EXPECT_EQ(o.innerSafetyFactor,
                  static_cast<float>(staticCapacity / static_cast<double>(o.maxBallLoadLbf)))
            << c.d;
    }
}

// Five equal loads of 80 make the cube mean and the 10/3-power mean both 80, so both rotations
// give one life.
TEST_F(StressAndLife, EqualLoadsGiveEqualRowOneLives) {
    SetBearing(0.25, 5, 1);
    SetLoads(1, {80, 80, 80, 80, 80});
    ComputeStressCapacityAndLife(state);
    EXPECT_NEAR(state.solverOut.l10InnerRotationRow1Revs / state.solverOut.l10OuterRotationRow1Revs, 1, 1e-5);
}

// Row 2 gets no loads here. The preset lives 123 and 456 show whether the step writes row 2's
// lives.
TEST_F(StressAndLife, UnloadedRowTwoLeavesItsLivesAlone) {
    SetBearing(0.25, 3, 2);
    state.solverOut.l10InnerRotationRow2Revs = 123;
    state.solverOut.l10OuterRotationRow2Revs = 456;
    SetLoads(1, {100, 20, 0});
    ComputeStressCapacityAndLife(state);
    EXPECT_EQ(state.solverOut.rmcLoadRow2Lbf, 0);
    EXPECT_EQ(state.solverOut.rmcLoadRow2N, 0);
    EXPECT_EQ(state.solverOut.l10InnerRotationRow2Revs, 123);
    EXPECT_EQ(state.solverOut.l10OuterRotationRow2Revs, 456);
}

TEST_F(StressAndLife, HeaviestBallAndItsContact) {
    SetBearing(0.25, 4, 2);
    SetLoads(1, {50, 90, 0, 90});
    // A load of 1e-30 is tiny but not zero, so this ball must still get an ellipse and a stress.
    SetLoads(2, {90, 1e-30, 0, 0});
    ComputeStressCapacityAndLife(state);
    const auto& o = state.solverOut;
    // Ties keep the first ball met: row 1 before row 2, the lower ball first.
    EXPECT_EQ(o.maxLoadRowIndex, 1);
    EXPECT_EQ(o.maxLoadBallIndex, 2);
    EXPECT_EQ(o.maxBallLoadLbf, 90);
    // An unloaded ball has no ellipse and no stress; the smallest load has both.
    EXPECT_EQ(o.innerMaxStressesPsi(1, 3), 0);
    EXPECT_EQ(o.innerSemiMajorAxesIn(1, 3), 0);
    EXPECT_GT(o.innerSemiMajorAxesIn(2, 2), 0);
    EXPECT_GT(o.innerMaxStressesPsi(2, 2), 0);
    // Hertz: the maximum stress is 1.5 Q / (pi a b).
    const double a = o.innerSemiMajorAxesIn(1, 2), b = o.innerSemiMinorAxesIn(1, 2);
    // innerMaxStressPsi is the stress of the heaviest ball, here 90 lbf.
    EXPECT_NEAR(o.innerMaxStressPsi / (1.5 * 90 / (3.14159265359 * a * b)), 1, 1e-6);
    EXPECT_NEAR(a / b, state.contact.innerEllipticityRatio, 1e-5);
    EXPECT_FLOAT_EQ(o.innerMajorAxisIn, static_cast<float>(2 * a));
    EXPECT_FLOAT_EQ(o.innerMajorAxisMm, static_cast<float>(2 * a * 25.4));
    EXPECT_FLOAT_EQ(o.innerSafetyFactor, o.innerStaticCapacityLbf / 90);
}

// At the static capacity the heaviest ball just reaches the 609000 psi limit.
TEST_F(StressAndLife, StaticCapacityReachesTheStressLimit) {
    // The static capacity is first read off a light load, then placed on ball 1 for the second
    // run.
    SetBearing(0.375, 2, 1);
    SetLoads(1, {1, 1});
    ComputeStressCapacityAndLife(state);
    const double capacity = state.solverOut.outerStaticCapacityLbf;
    SetLoads(1, {capacity, 1});
    ComputeStressCapacityAndLife(state);
    EXPECT_NEAR(state.solverOut.outerMaxStressPsi / 609000, 1, 1e-5);
    EXPECT_NEAR(state.solverOut.outerSafetyFactor, 1, 1e-5);
}

// All loads are left at zero here; the step must raise DivisionByZero rather than store an
// infinite life. ADD_FAILURE marks a run that returns without raising.
TEST_F(StressAndLife, NoLoadAtAllRaisesInsteadOfInfinity) {
    SetBearing(0.25, 3, 1);
    try {
        ComputeStressCapacityAndLife(state);
        ADD_FAILURE();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::err::DivisionByZero);
    }
}

}  // namespace
}  // namespace tmm::testing
