/*
 * Tests the ball contact kernel that sums contact forces and moment and fills a 3x3 Jacobian. Each
 * fixture case first solves a bearing so that geometry and the load-deflection constant are set.
 * Pass then writes deflections into the solver output, clears the sums and runs
 * SumBallContactForces. CheckJacobian compares the kernel's Jacobian with central differences of
 * those sums. Other tests cover an unloaded second row, the six-character angle text and an
 * unstable geometry that rewrites the load case.
 */
#include <cmath>

#include "runtime/numbers.h"
#include "solver_fixture.h"

namespace tmm::testing {
namespace {

struct Sums {
    double axial, radial, moment;
    std::array<double, 9> jacobian;
};

class ContactKernel : public SolverTest {
protected:
    // A solved bearing, so that the kernel's geometry and constants are in place.
    void Solve(char letter, float clearance, float rowSpacing) {
        BearingCase b = MediumC();
        // Character 6 of the part number is set to the letter passed in; the tests pass 'X', 'B'
        // and 'F'.
        b.partNumber[6] = letter;
        b.angleDeg = 30;
        b.clearanceIn = clearance;
        b.rowSpacingIn = rowSpacing;
        ASSERT_TRUE(Combined(b, 700, 250, 300).solved());
    }
    Sums Pass(double axial, double radial, double tilt) {
        auto& o = state.solverOut;
        o.axialDeflectionIn = axial;
        o.radialDeflectionIn = radial;
        o.tiltRad = tilt;
        // Sums and accumulators are zeroed before every call, so a pass never carries over values
        // from the one before it.
        o.axialForceSumLbf = o.radialForceSumLbf = o.momentSumInLbf = 0;
        o.jacobianAccumulators.fill(0);
        SumBallContactForces(state, ui);
        return {o.axialForceSumLbf, o.radialForceSumLbf, o.momentSumInLbf, o.jacobianAccumulators};
    }
    // Compares the kernel's Jacobian rows with central differences of its own sums.
    void CheckJacobian(int rows, double momentArm) {
        const auto& o = state.solverOut;
        const double x[3] = {o.axialDeflectionIn, o.radialDeflectionIn, o.tiltRad};
        const double kn = state.contact.loadDeflectionConstantKn;
        // The state is re-evaluated at the base point so that the Jacobian compared here belongs
        // to x itself, not to a perturbed point.
        const Sums at = Pass(x[0], x[1], x[2]);
        for (int col = 0; col < 3; ++col) {
            const double h = 1e-9;
            double lo[3] = {x[0], x[1], x[2]}, hi[3] = {x[0], x[1], x[2]};
            lo[col] -= h;
            hi[col] += h;
            const Sums a = Pass(lo[0], lo[1], lo[2]);
            const Sums b = Pass(hi[0], hi[1], hi[2]);
            // The kernel's rows are normalized, so differences are divided by Kn, and the moment
            // row by Kn times half the arm. With an arm of 2 that divisor is exactly Kn.
            const double fd[3] = {(b.axial - a.axial) / (2 * h) / kn, (b.radial - a.radial) / (2 * h) / kn,
                                  (b.moment - a.moment) / (2 * h) / (kn * momentArm / 2)};
            for (int row = 0; row < rows; ++row) {
                const double j = at.jacobian[row * 3 + col];
                // The tolerance is relative above 1 and absolute below it: j = 200 allows about
                // 0.002, and j = 0 allows 1e-5.
                EXPECT_NEAR(j, fd[row], 1e-5 * (std::fabs(j) + 1)) << "J" << row + 1 << col + 1;
            }
        }
    }
};

TEST_F(ContactKernel, JacobianMatchesFiniteDifferences) {
    Solve('X', 0.0004f, 0);
    CheckJacobian(3, MediumC().pitchIn);
    Solve('X', -0.0002f, 0);
    CheckJacobian(3, MediumC().pitchIn);
    // The pairs' moment arms move with the geometry, which the moment row leaves out.
    Solve('B', -0.0003f, 0.2f);
    // With two rows only the axial and radial rows are read, so the moment difference, divided by
    // a zero arm, is never compared.
    CheckJacobian(2, 0);
    Solve('F', 0.0001f, 0.2f);
    CheckJacobian(2, 0);
}

TEST_F(ContactKernel, UnloadedSetShowsNotApplicableAndAddsNothing) {
    Solve('X', 0, 0);
    // A pure axial deflection at zero clearance loads row 1 evenly and leaves row 2 without
    // contact.
    const Sums s = Pass(0.0002, 0, 0);
    FormatContactAngleTexts(state);
    const auto& o = state.solverOut;
    for (int j = 1; j <= MediumC().balls; ++j) {
        EXPECT_EQ(o.ballContactAngleTexts(2, j), "  N/A ");
        EXPECT_EQ(o.ballLoadsLbf(2, j), 0);
        EXPECT_NE(o.ballContactAngleTexts(1, j), "  N/A ");
    }
    // All row-1 balls carry the same axial force, so the sum is the ball count times that of ball
    // 1.
    EXPECT_NEAR(s.axial, MediumC().balls * o.ballAxialForcesLbf(1, 1), 1e-9);
    EXPECT_NEAR(s.radial, 0, 1e-9);
    EXPECT_NEAR(s.moment, 0, 1e-9);
    EXPECT_EQ(o.momentArmDiameterRow1In, MediumC().pitchIn);
}

TEST(ContactAngleText, SixCharactersOfTheAngle) {
    struct Case {
        double degrees;
        const char* text;
    };
    for (const Case c :
         {Case{37.21, "37.210"}, Case{123.45678, "123.45"}, Case{5.5, "5.5000"}, Case{0, "0.0000"}})
        EXPECT_EQ(ContactAngleText(c.degrees), c.text) << c.degrees;
}

// A pass whose geometry has no sound contact (here: the groove centres coincide, so every
// distance is 0) reports an unstable configuration and makes the load case usable again.
TEST_F(ContactKernel, UnstableConfigurationRewritesTheLoadCase) {
    struct Case {
        const char* style;
        const char* title;
    };
    for (const Case c :
         {Case{"F", "Please try a Back-to-Back set"}, Case{"B", "Please try a Four-Point Contact"},
          Case{"X", "Please try a Back-to-Back set"}, Case{"C", "Please try a different bearing style"}}) {
        // The recorder is reset for each style, so each case must raise exactly one box.
        ui = RecordingSolverUi{};
        state.bearing.styleLetter = c.style;
        ApplyUnitSystem(state.units, "METRIC");
        state.loads.radialLoad = 100;
        state.loads.axialLoad = 0;
        state.loads.momentLoad = 0;
        state.solverOut.isSolverAborted = 0;
        state.solverIn.ballCountRow1 = 4;
        state.solverIn.isFourPointContact = -1;
        state.solverIn.isBackToBackPair = state.solverIn.isFaceToFacePair = 0;
        state.solverIn.freeContactAngleRad = 0.5f;
        state.solverIn.diametralClearanceIn = 0;
        PrepareSolverArrays(state, ui);
        // Cleared after PrepareSolverArrays, which runs first, so this zero is the distance the
        // pass sees.
        state.solverOut.grooveCentreDistanceIn = 0;
        state.solverOut.ballSpacingRad = 6.28318530718 / 4;
        Pass(0, 0, 0);

        ASSERT_EQ(ui.boxes.size(), 1u) << c.style;
        EXPECT_EQ(ui.boxes[0].prompt, "Unstable Bearing Configuration");
        EXPECT_EQ(ui.boxes[0].title, c.title);
        EXPECT_EQ(ui.boxes[0].buttons, msgbox::OkOnly);
        EXPECT_EQ(state.solverOut.isSolverAborted, -1);
        EXPECT_EQ(state.loads.radialLoad, 100);
        // The zero axial and moment loads become 1, and radial stays 100. The lbf fields are these
        // values times the unit factors, and boxes Text1 to Text3 are rewritten to match.
        EXPECT_EQ(state.loads.axialLoad, 1);
        EXPECT_EQ(state.loads.momentLoad, 1);
        EXPECT_EQ(state.loads.radialLoadLbf, 100 * state.units.factorForce);
        EXPECT_EQ(state.loads.axialLoadLbf, state.units.factorForce);
        EXPECT_EQ(state.loads.momentLoadInLbf, state.units.factorMoment);
        EXPECT_EQ(ui.loadInput["Text1"], "100");
        EXPECT_EQ(ui.loadInput["Text2"], "1");
        EXPECT_EQ(ui.loadInput["Text3"], "1");
    }
}

}  // namespace
}  // namespace tmm::testing
