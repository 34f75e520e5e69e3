#include <cmath>

#include "runtime/numbers.h"
#include "solver_fixture.h"

namespace tmm::testing {
namespace {

constexpr double kTwoPi = 6.28318530718;

BearingCase AsArrangement(BearingCase b, char letter, float clearance, float rowSpacing = 0) {
    b.partNumber[6] = letter;
    b.angleDeg = 30;
    b.clearanceIn = clearance;
    b.rowSpacingIn = rowSpacing;
    return b;
}

struct Balance {
    double radial = 0, axial = 0, moment = 0;
};

// The loads the solved balls carry, worked out from each ball's load, contact angle and place
// (four-point contact: both contact sets act at the pitch diameter).
Balance CarriedLoads(const State& s) {
    const auto& o = s.solverOut;
    const int z = s.solverIn.ballCountRow1;
    Balance b;
    for (int j = 1; j <= z; ++j) {
        const double c = std::cos((j - 1) * kTwoPi / z);
        const double a1 = o.ballLoadsLbf(1, j) * o.ballContactAngleSines(1, j);
        const double a2 = o.ballLoadsLbf(2, j) * o.ballContactAngleSines(2, j);
        b.axial += a1 - a2;
        b.radial += c * (o.ballLoadsLbf(1, j) * o.ballContactAngleCosines(1, j) +
                         o.ballLoadsLbf(2, j) * o.ballContactAngleCosines(2, j));
        b.moment += c * (a1 - a2) * s.solverIn.solverPitchDiameterIn / 2;
    }
    return b;
}

using CombinedSolver = SolverTest;

TEST_F(CombinedSolver, FourPointBallLoadsBalanceTheAppliedLoads) {
    struct Load {
        float fr, fa, m;
    };
    for (const BearingCase& base : {SmallC(), MediumC(), LargeC()}) {
        for (float pd : {0.0f, 0.0006f, -0.0003f}) {
            for (const Load l :
                 {Load{500, 300, 200}, Load{0, 800, 0}, Load{1500, 0, -600}, Load{-200, 50, 1000}}) {
                const BearingCase b = AsArrangement(base, 'X', pd);
                ASSERT_TRUE(Combined(b, l.fr, l.fa, l.m).solved()) << b.partNumber << pd << " " << l.fr;
                const Balance carried = CarriedLoads(state);
                EXPECT_NEAR(carried.radial, l.fr, 1e-6) << b.partNumber << " " << pd << " " << l.fr;
                EXPECT_NEAR(carried.axial, l.fa, 1e-6) << b.partNumber << " " << pd << " " << l.fr;
                EXPECT_NEAR(carried.moment, l.m, 1e-5) << b.partNumber << " " << pd << " " << l.fr;
            }
        }
    }
}

TEST_F(CombinedSolver, DuplexPairsBalanceRadialAndAxialLoads) {
    for (char letter : {'B', 'F'}) {
        for (float pa : {-0.0004f, 0.0f, 0.0003f}) {
            const BearingCase b = AsArrangement(MediumC(), letter, pa, 0.2f);
            ASSERT_TRUE(Combined(b, 600, 400, 300).solved()) << letter << pa;
            const Balance carried = CarriedLoads(state);
            EXPECT_NEAR(carried.radial, 600, 1e-6) << letter << pa;
            EXPECT_NEAR(carried.axial, 400, 1e-6) << letter << pa;
            EXPECT_NEAR(state.solverOut.momentSumInLbf, 300, 1e-6) << letter << pa;
        }
    }
}

TEST_F(CombinedSolver, ArrangementByTheSeventhCharacter) {
    struct Case {
        char letter;
        std::int16_t x, b, f;
        float capacity;
    };
    for (const Case c : {Case{'X', -1, 0, 0, 7080}, Case{'B', 0, -1, 0, 6700}, Case{'F', 0, 0, -1, 6700}}) {
        BearingCase bc = AsArrangement(MediumC(), c.letter, -0.0002f, 0.2f);
        bc.grooveIn = 0.1325f;  // 53 % of the ball
        ASSERT_TRUE(Combined(bc, 400, 300, 100).solved()) << c.letter;
        const auto& in = state.solverIn;
        EXPECT_EQ(in.isFourPointContact, c.x);
        EXPECT_EQ(in.isBackToBackPair, c.b);
        EXPECT_EQ(in.isFaceToFacePair, c.f);
        EXPECT_EQ(in.capacityConstant, c.capacity);
        EXPECT_EQ(state.solverOut.contactRowCount, 2);
        EXPECT_EQ(ui.dataForm["Text43"], "-.0002") << c.letter;
        if (c.letter == 'X') {
            EXPECT_EQ(in.diametralClearanceIn, -0.0002f);
        } else {
            EXPECT_EQ(in.pairAxialClearanceIn, -0.0002f);
            // The diametral clearance of the free contact angle: 0.06 x 2D x (1 - cos 30).
            EXPECT_NEAR(in.diametralClearanceIn, 0.0040192, 5e-8) << c.letter;
            EXPECT_EQ(in.rowSpacingIn, 0.2f);
        }
    }
}

TEST_F(CombinedSolver, PureAxialLoadSharesEquallyOverOneContactSet) {
    const BearingCase b = AsArrangement(MediumC(), 'X', 0);
    ASSERT_TRUE(Combined(b, 0, 800, 0).solved());
    for (int j = 1; j <= b.balls; ++j) {
        EXPECT_NEAR(Load(1, j), Load(1, 1), 1e-9) << j;
        EXPECT_EQ(Load(2, j), 0) << j;
        EXPECT_EQ(state.solverOut.ballContactAngleTexts(2, j), "  N/A ");
    }
    EXPECT_NEAR(Load(1, 1) * state.solverOut.ballContactAngleSines(1, 1) * b.balls, 800, 1e-6);
}

TEST_F(CombinedSolver, ConvergedRunWritesOutputsAndChecks) {
    state.life.frictionCoefficient = 0.006f;
    state.bearing.pitchDiameterIn = 8.75f;
    const BearingCase b = AsArrangement(LargeC(), 'X', 0.0004f);
    ASSERT_TRUE(Combined(b, 900, 200, 500).solved());
    const auto& o = state.solverOut;
    double sum = 0;
    for (int j = 1; j <= b.balls; ++j) sum += Load(1, j) + Load(2, j);
    EXPECT_FLOAT_EQ(out.torque, static_cast<float>(sum * 8.75f / 2 * 0.006f));
    EXPECT_EQ(out.life, o.l10OuterRotationRow1Revs);
    EXPECT_EQ(out.safety, std::min(o.innerSafetyFactor, o.outerSafetyFactor));
    EXPECT_EQ(ui.dataForm["Text57"], "900.000000");
    EXPECT_EQ(ui.dataForm["Text58"], "200.000000");
    EXPECT_EQ(ui.dataForm["Text62"], "11");
    EXPECT_GE(o.iterationCount, 1);
    EXPECT_TRUE(ui.visibility["Frame7"]);
    EXPECT_FALSE(ui.visibility["Label14"]);
    EXPECT_EQ(ui.dataForm["Text1"], " .375");
    EXPECT_EQ(ui.dataForm["Text3"], " 58");
    EXPECT_EQ(ui.fillCount, 1);
    EXPECT_TRUE(ui.boxes.empty());
}

// A pair with axial clearance and almost no load keeps changing its values.
BearingCase Restless() {
    return AsArrangement(MediumC(), 'B', 0.002f, 0.2f);
}

TEST_F(CombinedSolver, AsksAfter9999PassesAndNoAbandons) {
    const SolverStatus st = Combined(Restless(), 1, 0, 0);
    EXPECT_EQ(st.outcome, SolverOutcome::Abandoned);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt, "Do you want to keep trying?");
    EXPECT_EQ(ui.boxes[0].title, "Difficulty in solving this load case");
    EXPECT_EQ(ui.boxes[0].buttons, 36);
    EXPECT_EQ(state.solverOut.iterationCount, 10000);
    EXPECT_EQ(ui.dataForm["Text62"], "10000");
    EXPECT_EQ(ui.dataForm["Text57"], "1.02375271430206");
    EXPECT_EQ(state.solverOut.isSolverAborted, -1);
    EXPECT_EQ(out.life, -1);
    EXPECT_EQ(out.safety, -1);
    EXPECT_EQ(out.torque, -1);
    EXPECT_FALSE(ui.visibility["Frame7"]);
    EXPECT_EQ(ui.fillCount, 0);
}

TEST_F(CombinedSolver, YesKeepsTryingForAnother10000Passes) {
    ui.answers = {msgbox::Yes, msgbox::No};
    const SolverStatus st = Combined(Restless(), 1, 0, 0);
    EXPECT_EQ(st.outcome, SolverOutcome::Abandoned);
    EXPECT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(state.solverOut.iterationCount, 10000);
}

// The flag is never cleared by a run: a run that starts with it set stops after its first pass.
TEST_F(CombinedSolver, SetAbortFlagStopsTheNextRun) {
    state.solverOut.isSolverAborted = -1;
    const SolverStatus st = Combined(AsArrangement(MediumC(), 'X', 0), 500, 300, 200);
    EXPECT_EQ(st.outcome, SolverOutcome::Abandoned);
    EXPECT_EQ(state.solverOut.iterationCount, 1);
    EXPECT_EQ(out.life, -1);
    EXPECT_FALSE(ui.visibility["Frame7"]);
    EXPECT_TRUE(ui.boxes.empty());
}

// A run that starts with the abort flag set stops after its first pass, before it moves the
// solution variables: they still hold the starting values worked out from the free geometry.
TEST_F(CombinedSolver, StartingValuesFromTheFreeGeometry) {
    struct Case {
        const char* name;
        char letter;
        float clearance, fr, fa;
    };
    const Case cases[] = {
        {"no load, no clearance", 'X', 0, 0, 300},
        {"no load, preload", 'X', -0.0003f, 0, 300},
        {"negative load, clearance", 'X', 0.0006f, -200, 300},
        {"negative load, preload", 'X', -0.0003f, -200, 0},
        {"pair with clearance", 'B', 0.0003f, 400, 300},
        {"pair with preload", 'F', -0.0004f, 400, 300},
    };
    for (const Case& c : cases) {
        state.solverOut.isSolverAborted = -1;
        const BearingCase b = AsArrangement(MediumC(), c.letter, c.clearance, 0.2f);
        ASSERT_EQ(Combined(b, c.fr, c.fa, 0).outcome, SolverOutcome::Abandoned) << c.name;
        const auto& in = state.solverIn;
        const auto& o = state.solverOut;
        const double a = o.grooveCentreDistanceIn, alpha = in.freeContactAngleRad;
        const double pd = in.diametralClearanceIn;
        const double zKn = static_cast<double>(b.balls) * state.contact.loadDeflectionConstantKn;
        const double deltaN = std::pow(c.fa / (zKn * std::sin(alpha)), 2.0 / 3.0);
        double axial =
            std::sqrt(std::pow(a + deltaN, 2) - std::pow(a * std::cos(alpha), 2)) - a * std::sin(alpha);
        if (c.letter != 'X' && c.clearance > 0) axial += c.clearance;
        const double cc = (2 * a - pd) / (2 * a);
        double radial = std::pow(5 * std::fabs(c.fr) / (zKn * cc * cc), 2.0 / 3.0) / 2;
        if (c.fr < 0) radial = -radial;
        if (pd > 0) radial += pd / 2;
        if (radial == 0) radial = 0.0001;
        EXPECT_NEAR(o.axialDeflectionIn, axial, 1e-6 * std::fabs(axial) + 1e-15) << c.name;
        EXPECT_NEAR(o.radialDeflectionIn, radial, 1e-6 * std::fabs(radial)) << c.name;
        // Without axial load the axial start is zero up to the last digits.
        if (c.fa == 0) {
            EXPECT_NEAR(o.axialDeflectionIn, 0, 1e-12) << c.name;
        }
        EXPECT_EQ(o.tiltRad, 0) << c.name;
        EXPECT_EQ(o.iterationCount, 1) << c.name;
    }
}

TEST_F(CombinedSolver, UnsolvableRunsReportAndKeepOutputs) {
    struct Case {
        const char* name;
        BearingCase b;
        float fr, fa;
        int error;
    };
    BearingCase noAngle = AsArrangement(MediumC(), 'X', 0);
    noAngle.angleDeg = 0;
    BearingCase lowerCase = AsArrangement(MediumC(), 'x', 0);
    BearingCase shortNumber = AsArrangement(MediumC(), 'X', 0);
    shortNumber.partNumber = "KC05";
    const Case cases[] = {
        {"negative axial load", AsArrangement(MediumC(), 'X', 0), 100, -50, rt::err::InvalidCall},
        {"no contact angle", noAngle, 100, 50, rt::err::DivisionByZero},
        {"lower-case letter", lowerCase, 100, 50, rt::err::InvalidCall},
        {"short part number", shortNumber, 100, 50, rt::err::InvalidCall},
    };
    for (const Case& c : cases) {
        out = Outputs{};
        const SolverStatus st = Combined(c.b, c.fr, c.fa, 0);
        EXPECT_EQ(st.outcome, SolverOutcome::Failed) << c.name;
        EXPECT_EQ(st.errorNumber, c.error) << c.name;
        EXPECT_EQ(out.life, -1) << c.name;
        EXPECT_EQ(state.solverOut.isSolverAborted, 0) << c.name;
    }
}

}  // namespace
}  // namespace tmm::testing
