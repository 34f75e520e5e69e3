#include <cmath>

#include "runtime/numbers.h"
#include "solver_fixture.h"

namespace tmm::testing {
namespace {

constexpr double kTwoPi = 6.28318530718;

// The radial force the ball loads carry along the load line, worked out from the loads alone.
double LoadLineForce(const State& s) {
    const int z = s.solverIn.ballCountRow1;
    double sum = 0;
    for (int j = 1; j <= z; ++j) sum += s.solverOut.ballLoadsLbf(1, j) * std::cos((j - 1) * kTwoPi / z);
    return sum;
}

using RadialSolver = SolverTest;

TEST_F(RadialSolver, BallLoadsBalanceTheRadialLoad) {
    for (const BearingCase& b : {SmallC(), MediumC(), LargeC()}) {
        for (float pd : {0.0f, b.clearanceIn, -0.0003f}) {
            for (float fr : {1.0f, 250.0f, 4000.0f}) {
                BearingCase c = b;
                c.clearanceIn = pd;
                ASSERT_TRUE(Radial(c, fr).solved()) << b.partNumber << " " << pd << " " << fr;
                EXPECT_NEAR(LoadLineForce(state), fr, 1e-6) << b.partNumber << " " << pd << " " << fr;
                EXPECT_EQ(state.solverOut.maxLoadBallIndex, 1);
            }
        }
    }
}

// Stribeck: with zero clearance and many balls the heaviest ball carries about 4.37 Fr / Z.
TEST_F(RadialSolver, HeaviestBallFollowsStribeck) {
    for (std::int16_t z : {40, 60, 90}) {
        BearingCase b = LargeC();
        b.balls = z;
        b.clearanceIn = 0;
        const float fr = 2000;
        ASSERT_TRUE(Radial(b, fr).solved());
        EXPECT_NEAR(state.solverOut.maxBallLoadLbf * z / fr, 4.37, 0.02) << z;
    }
}

TEST_F(RadialSolver, SingleBallCarriesTheWholeLoad) {
    BearingCase b = MediumC();
    b.balls = 1;
    ASSERT_TRUE(Radial(b, 123.5f).solved());
    EXPECT_NEAR(Load(1, 1), 123.5, 1e-6);
}

TEST_F(RadialSolver, OnlyBallsBeyondHalfTheClearanceCarryLoad) {
    BearingCase b = MediumC();
    b.clearanceIn = 0.002f;
    ASSERT_TRUE(Radial(b, 300).solved());
    const double deflection = state.solverOut.radialDeflectionIn;
    int loaded = 0;
    for (int j = 1; j <= b.balls; ++j) {
        const bool beyond = deflection * std::cos((j - 1) * kTwoPi / b.balls) > b.clearanceIn / 2;
        EXPECT_EQ(Load(1, j) > 0, beyond) << j;
        EXPECT_LE(Load(1, j), Load(1, 1));
        loaded += beyond;
    }
    EXPECT_GT(loaded, 1);
    EXPECT_LT(loaded, b.balls / 2);
}

TEST_F(RadialSolver, PreloadWithoutLoadLoadsEveryBallAlike) {
    BearingCase b = SmallC();
    b.clearanceIn = -0.0004f;
    ASSERT_TRUE(Radial(b, 0).solved());
    const double expected = std::pow(0.0002f, 1.5) * state.contact.loadDeflectionConstantKn;
    for (int j = 1; j <= b.balls; ++j) EXPECT_NEAR(Load(1, j), expected, expected * 1e-6) << j;
    EXPECT_EQ(state.solverOut.iterationCount, 0);
}

TEST_F(RadialSolver, RunWritesOutputsAndScreen) {
    state.life.frictionCoefficient = 0.002f;
    state.bearing.pitchDiameterIn = MediumC().pitchIn;
    ASSERT_TRUE(Radial(MediumC(), 500).solved());
    const auto& o = state.solverOut;
    EXPECT_EQ(out.life, o.l10OuterRotationRow1Revs);
    EXPECT_EQ(out.safety, std::min(o.innerSafetyFactor, o.outerSafetyFactor));
    double sum = 0;
    for (int j = 1; j <= MediumC().balls; ++j) sum += Load(1, j);
    EXPECT_FLOAT_EQ(out.torque, static_cast<float>(sum * 5.5 / 2 * 0.002f));
    EXPECT_EQ(o.contactRowCount, 1);
    for (int j = 1; j <= MediumC().balls; ++j) {
        EXPECT_EQ(Load(2, j), 0);
        EXPECT_EQ(Load(0, j), 0);
    }
    EXPECT_EQ(ui.dataForm["Text4"], "0");
    EXPECT_EQ(ui.dataForm["Text22"], "KC0500CP0");
    EXPECT_EQ(ui.dataForm["Text24"], "12/12/2026");
    EXPECT_EQ(ui.dataForm["Text57"], "500.000000");
    EXPECT_EQ(ui.dataForm["Text62"], "3");
    EXPECT_TRUE(ui.visibility["Frame7"]);
    EXPECT_EQ(ui.fillCount, 1);
}

// The search runs without a friction coefficient: the torque is then 0.
TEST_F(RadialSolver, NoFrictionCoefficientGivesNoTorque) {
    ASSERT_TRUE(Radial(SmallC(), 100).solved());
    EXPECT_EQ(out.torque, 0);
}

// Runs that cannot be solved end with a status, with its reason in words where the load explains
// it, and leave the caller's values and the result screen alone.
TEST_F(RadialSolver, UnsolvableRunsReportAndKeepOutputs) {
    struct Case {
        const char* name;
        float clearance;
        float fr;
        int error;
        const char* reason;  // as a message gives it
    };
    const char* unloaded = "no load is applied, so the rings are free within their clearance and no ball is loaded";
    const Case cases[] = {
        // No ball is loaded: the life divides by zero.
        {"no load, no preload", 0.0008f, 0, rt::err::DivisionByZero, unloaded},
        {"no load, no clearance", 0, 0, rt::err::DivisionByZero, unloaded},
        // The balls balance the load, but their life lies beyond a number (judged, not an overflow).
        {"a billionth of a pound", 0, 1e-9f, 0,
         "the loads are too small to give a life: the balls carry almost nothing"},
        {"negative load", 0.0008f, -100, rt::err::InvalidCall,
         "an arithmetic failure in the solver, invalid procedure call or argument (run-time error 5)"},
        // The balance lies beyond the bisection's 1 in: found, far beyond the contact model, with a
        // life under one revolution.
        {"beyond the model", 0, 1e13f, 0, "the loads are too large for the bearing: it would not last one revolution"},
    };
    for (const Case& c : cases) {
        ui = RecordingSolverUi{};
        out = Outputs{};
        BearingCase b = MediumC();
        b.clearanceIn = c.clearance;
        const SolverStatus st = Radial(b, c.fr);
        EXPECT_EQ(st.outcome, SolverOutcome::Failed) << c.name;
        EXPECT_EQ(st.errorNumber, c.error) << c.name;
        EXPECT_EQ(FailureReason(st), c.reason) << c.name;
        EXPECT_EQ(out.life, -1) << c.name;
        EXPECT_EQ(out.safety, -1) << c.name;
        EXPECT_EQ(out.torque, -1) << c.name;
        EXPECT_EQ(ui.fillCount, 0) << c.name;
        EXPECT_FALSE(ui.visibility["Frame7"]) << c.name;
    }
}

TEST_F(RadialSolver, NoBallsIsASubscriptError) {
    BearingCase b = MediumC();
    b.balls = 0;
    const SolverStatus st = Radial(b, 100);
    EXPECT_EQ(st.outcome, SolverOutcome::Failed);
    EXPECT_EQ(st.errorNumber, rt::err::SubscriptOutOfRange);
}

// A radial run leaves the combined run's axial deflection and tilt, and sizes the arrays afresh.
TEST_F(RadialSolver, KeepsWhatItDoesNotWrite) {
    BearingCase x = LargeC();
    x.partNumber = "KG0800XP0";
    x.angleDeg = 30;
    ASSERT_TRUE(Combined(x, 500, 300, 400).solved());
    const double axial = state.solverOut.axialDeflectionIn, tilt = state.solverOut.tiltRad;
    ASSERT_TRUE(Radial(SmallC(), 100).solved());
    EXPECT_EQ(state.solverOut.axialDeflectionIn, axial);
    EXPECT_EQ(state.solverOut.tiltRad, tilt);
    EXPECT_EQ(state.solverOut.perBallArraySize, SmallC().balls);
    EXPECT_THROW(Load(1, SmallC().balls + 1), rt::RuntimeError);
    EXPECT_THROW(Load(3, 1), rt::RuntimeError);
    EXPECT_THROW(Load(1, 0), rt::RuntimeError);
}

}  // namespace
}  // namespace tmm::testing
