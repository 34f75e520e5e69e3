#include <algorithm>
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

// The loads the solved balls carry, worked out from each ball's load, contact angle and place:
// the axial parts act at the pitch diameter, and the radial parts of a pair's rows a distance e
// apart (the clearance's half plus the row spacing back to back, less it face to face; 0 for
// four-point contact).
Balance CarriedLoads(const State& s, double e = 0) {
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
        const double r1 = o.ballLoadsLbf(1, j) * o.ballContactAngleCosines(1, j);
        const double r2 = o.ballLoadsLbf(2, j) * o.ballContactAngleCosines(2, j);
        b.moment += c * ((a1 - a2) * s.solverIn.solverPitchDiameterIn / 2 + (r1 - r2) * e / 2);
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

// Face-to-face sets with long spacers, as the catalogue search hands them over. The lives, largest
// ball loads and tilts were found by an independent solution of the same ball model (two
// formulations, many starting points): each pair has exactly one equilibrium, a stable one. The
// plain Newton pass used to stop far from it, where one row's balls carried 441 lbf.
TEST_F(CombinedSolver, FaceToFaceSetsWithLongSpacersReachTheirOneEquilibrium) {
    struct Case {
        const char* name;
        float pitchIn;
        std::int16_t balls;
        float spacingIn;
        float load;  // radial and axial, lbf
        double life, largestBallLoad, tilt;
    };
    const Case cases[] = {
        {"K10008FR0A", 4.2519684f, 79, 1.2598394f, 90, 4.206e9, 5.05, -2.20e-4},
        {"K10008FR0A", 4.2519684f, 79, 1.22f, 90, 4.244e9, 0, -2.15e-4},
        {"K11008FR0A", 4.645669f, 86, 1.2598425f, 89.92356f, 4.725e9, 4.54, -1.86e-4},
    };
    for (const Case& c : cases) {
        const BearingCase b{c.name, c.pitchIn, 0.15625f, c.balls, 0.0828125f, c.spacingIn, 0.00025f, 30};
        const std::string name = std::string(c.name) + " s=" + std::to_string(c.spacingIn);
        out = Outputs{};
        ASSERT_TRUE(Combined(b, c.load, c.load, 0).solved()) << name;
        EXPECT_NEAR(out.life, c.life, 0.01 * c.life) << name;
        EXPECT_NEAR(state.solverOut.tiltRad, c.tilt, 0.01 * std::fabs(c.tilt)) << name;
        if (c.largestBallLoad > 0) {
            EXPECT_NEAR(state.solverOut.maxBallLoadLbf, c.largestBallLoad, 0.01 * c.largestBallLoad) << name;
        }
        const Balance carried = CarriedLoads(state, 0.00025 / 2 - c.spacingIn);
        EXPECT_NEAR(carried.radial, c.load, 1e-6 * c.load) << name;
        EXPECT_NEAR(carried.axial, c.load, 1e-6 * c.load) << name;
        EXPECT_NEAR(carried.moment, 0, 1e-6 * c.load * c.pitchIn / 2) << name;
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

// Pairs with axial clearance and almost no load: the plain Newton passes keep changing their
// values without end. The safeguarded iteration finds the balance, and no question is asked. The last two were refused as having no balance:
// the iteration stopped at its cap, or stalled, beneath the rounding floor of its root test.
TEST_F(CombinedSolver, PassesThatNeverSettleGiveWayToTheSafeguardedIteration) {
    struct Case {
        const char* name;
        char letter;
        float clearance, spacing, fr;
    };
    const Case cases[] = {
        {"back to back, 1 lb", 'B', 0.002f, 0.2f, 1},
        {"back to back, long spacer, a thousandth of a pound", 'B', 0.00025f, 4.0f, 0.001f},
        {"face to face, wide clearance, long spacer, 1 lb", 'F', 0.01f, 2.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui = RecordingSolverUi{};
        out = Outputs{};
        const BearingCase b = AsArrangement(MediumC(), c.letter, c.clearance, c.spacing);
        ASSERT_TRUE(Combined(b, c.fr, 0, 0).solved());
        EXPECT_TRUE(ui.boxes.empty());
        const double e = c.clearance / 2.0 + (c.letter == 'B' ? 1 : -1) * static_cast<double>(c.spacing);
        const Balance carried = CarriedLoads(state, e);
        const double bound = 1e-6 * std::max<double>(c.fr, state.solverOut.maxBallLoadLbf);
        EXPECT_NEAR(carried.radial, c.fr, bound);
        EXPECT_NEAR(carried.axial, 0, bound);
        EXPECT_NEAR(carried.moment, 0, bound * 5.5 / 2);
        EXPECT_EQ(ui.dataForm["Text62"], std::to_string(state.solverOut.iterationCount));
        EXPECT_TRUE(ui.visibility["Frame7"]);
        EXPECT_GT(out.life, 0);
    }
}

// A face-to-face pair with a wide clearance and a long spacer under a pure moment of a thousandth
// of an inch-pound: its balls barely touch, and from the starting values neither the plain passes
// nor the safeguarded iteration settle (the iteration stops where the balls of one side alone
// touch). Its equilibrium, followed down from heavier moments, is found and balanced, and the
// question never comes; it used to, at pass 10000, and answering Yes only went on.
TEST_F(CombinedSolver, APureMomentOnALongSetWithClearanceIsSolvedWithoutTheQuestion) {
    ui.answers = {msgbox::Yes, msgbox::No};
    const BearingCase b = AsArrangement(MediumC(), 'F', 0.01f, 4.0f);
    for (const float moment : {0.001f, -0.001f}) {
        SCOPED_TRACE(moment);
        ASSERT_TRUE(Combined(b, 0, 0, moment).solved());
        EXPECT_TRUE(ui.boxes.empty());
        const Balance carried = CarriedLoads(state, 0.01 / 2 - 4.0);
        const double lever = static_cast<double>(b.pitchIn) / 2;
        const double scale = std::max<double>(std::fabs(moment) / lever, state.solverOut.maxBallLoadLbf);
        const double bound = 1e-6 * scale;
        EXPECT_NEAR(carried.radial, 0, bound);
        EXPECT_NEAR(carried.axial, 0, bound);
        EXPECT_NEAR(carried.moment, moment, bound * lever);
        EXPECT_LT(state.solverOut.iterationCount, 10000);
        EXPECT_EQ(state.solverOut.isSolverAborted, 0);
        EXPECT_GT(out.life, 0);
        EXPECT_TRUE(ui.visibility["Frame7"]);
    }
}

// The question after the pass limit, met by an ordinary run with the limit lowered to 4 (the run
// settles in 11 passes). Yes starts the count again where the passes stand, and the run ends with
// the answer it has without the question; No abandons it: no outputs, no result frames, the abort
// flag set, and the checks showing the sums and count of the last pass.
using PassLimit = SolverTest;

TEST_F(PassLimit, YesGoesOnToTheAnswerAndNoAbandonsTheRun) {
    const BearingCase b = AsArrangement(LargeC(), 'X', 0.0004f);
    ASSERT_TRUE(Combined(b, 900, 200, 500).solved());
    ASSERT_TRUE(ui.boxes.empty());
    const Outputs answer = out;
    const LoweredPassLimit limit(4);

    ui = RecordingSolverUi{};
    ui.answerWhenUnscripted = msgbox::Yes;
    out = Outputs{};
    ASSERT_TRUE(Combined(b, 900, 200, 500).solved());
    EXPECT_GE(ui.boxes.size(), 2u);
    for (const RecordedMsgBox& box : ui.boxes) {
        EXPECT_EQ(box.prompt, "Do you want to keep trying?");
        EXPECT_EQ(box.title, "Difficulty in solving this load case");
        EXPECT_EQ(box.buttons, msgbox::YesNo + msgbox::Question);
    }
    EXPECT_EQ(out.life, answer.life);
    EXPECT_EQ(out.safety, answer.safety);
    EXPECT_EQ(out.torque, answer.torque);
    EXPECT_EQ(state.solverOut.isSolverAborted, 0);
    EXPECT_EQ(ui.dataForm["Text57"], "900.000000");
    EXPECT_TRUE(ui.visibility["Frame7"]);
    EXPECT_EQ(ui.fillCount, 1);

    ui = RecordingSolverUi{};  // answers No
    out = Outputs{};
    const SolverStatus st = Combined(b, 900, 200, 500);
    EXPECT_EQ(st.outcome, SolverOutcome::Abandoned);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt, "Do you want to keep trying?");
    EXPECT_EQ(state.solverOut.isSolverAborted, -1);
    EXPECT_EQ(out.life, -1);
    EXPECT_EQ(out.safety, -1);
    EXPECT_EQ(out.torque, -1);
    EXPECT_EQ(ui.dataForm["Text62"], "4");
    EXPECT_EQ(ui.dataForm["Text57"], rt::GeneralText(state.solverOut.radialForceSumLbf));
    EXPECT_NE(ui.dataForm["Text57"], "900.000000");
    EXPECT_FALSE(ui.visibility["Frame7"]);
    EXPECT_EQ(ui.fillCount, 0);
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
        const char* reason;  // as a message gives it
        float m = 0;
    };
    BearingCase noAngle = AsArrangement(MediumC(), 'X', 0);
    noAngle.angleDeg = 0;
    BearingCase lowerCase = AsArrangement(MediumC(), 'x', 0);
    BearingCase shortNumber = AsArrangement(MediumC(), 'X', 0);
    shortNumber.partNumber = "KC05";
    const BearingCase tiny{"KT0003XP0", 0.3f, 0.03125f, 8, Groove(0.03125f), 0, 0.0005f, 30};
    const char* invalid = "an arithmetic failure in the solver, invalid procedure call or argument (run-time error 5)";
    const char* unloaded = "no load is applied, so the rings are free within their clearance and no ball is loaded";
    const char* noRevolution = "the loads are too large for the bearing: it would not last one revolution";
    const Case cases[] = {
        {"negative axial load", AsArrangement(MediumC(), 'X', 0), 100, -50, rt::err::InvalidCall, invalid},
        {"no contact angle", noAngle, 100, 50, rt::err::DivisionByZero,
         "an arithmetic failure in the solver, division by zero (run-time error 11)"},
        {"lower-case letter", lowerCase, 100, 50, rt::err::InvalidCall, invalid},
        {"short part number", shortNumber, 100, 50, rt::err::InvalidCall, invalid},
        // Without a load the rings are free within the clearance: no equilibrium, no ball load.
        {"no load, face to face", AsArrangement(MediumC(), 'F', 0.01f, 2.0f), 0, 0, rt::err::DivisionByZero, unloaded},
        {"no load, four-point", AsArrangement(MediumC(), 'X', 0.001f), 0, 0, 0, unloaded},
        // Loads that would press a ball by more than its diameter: balanced, and judged by their life,
        // which is under one revolution.
        {"1E+15 lb radial", AsArrangement(MediumC(), 'X', 0.001f), 1e15f, 0, 0, noRevolution},
        {"1E+15 lb axial", AsArrangement(MediumC(), 'B', 0.0003f, 0.2f), 0, 1e15f, 0, noRevolution},
        // A pure moment is a load: its refusals give their own reasons, never that none is applied.
        {"1E+15 in-lb moment", AsArrangement(MediumC(), 'X', 0.001f), 0, 0, 0, noRevolution, 1e15f},
        // Balanced with a life under a revolution, and failing after it: the heaviest ball load of a
        // small bearing under 1E+38 in-lb is beyond a single-precision number of newtons.
        {"1E+38 in-lb moment, 0.3 in pitch", tiny, 0, 0, rt::err::Overflow, noRevolution, 1e38f},
        {"1E-9 in-lb moment", AsArrangement(MediumC(), 'F', 0.0003f, 0.2f), 0, 0, 0,
         "the loads are too small to give a life: the balls carry almost nothing", 1e-9f},
    };
    for (const Case& c : cases) {
        out = Outputs{};
        const SolverStatus st = Combined(c.b, c.fr, c.fa, c.m);
        EXPECT_EQ(st.outcome, SolverOutcome::Failed) << c.name;
        EXPECT_EQ(st.errorNumber, c.error) << c.name;
        EXPECT_EQ(FailureReason(st), c.reason) << c.name;
        EXPECT_EQ(out.life, -1) << c.name;
        EXPECT_EQ(state.solverOut.isSolverAborted, 0) << c.name;
        // The refusal names the loads the run was given, not those of a heavier run tried on the way.
        EXPECT_EQ(state.solverIn.appliedRadialLoadLbf, c.fr) << c.name;
        EXPECT_EQ(state.solverIn.appliedAxialLoadLbf, c.fa) << c.name;
        EXPECT_EQ(state.solverIn.appliedMomentInLbf, c.m) << c.name;
    }
}

}  // namespace
}  // namespace tmm::testing
