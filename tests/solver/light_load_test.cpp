// The solvers on catalogue bearings under light loads, on the two roads that run them: the
// load-life calculation of a part number and the catalogue search's sets with spacers. Each
// answer is checked against the loads its balls carry, worked out here from each ball's load,
// contact angle and place, and against lives found by an independent solution of the ball model.
// And the combined-load solver's question after its pass limit on the part-number road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>

#include "catalogue/part_number_processor.h"
#include "loadlife/load_life.h"
#include "shared/unit_settings.h"
#include "solver/equilibrium.h"
#include "solver/solver.h"
#include "solver/run_common.h"
#include "solver_fixture.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;

constexpr double kTwoPi = 6.28318530718;

enum class Road { LoadLife, Search };

struct Case {
    const char* name;
    Road road;
    const char* partNumber;
    float spacerIn;  // search: the spacers' length, added to one bearing's width
    float fr, fa, m;
    double life;  // L10 revolutions by the independent solution; 0: none given
    // Found only by following the equilibrium down from heavier loads: from the starting values the
    // safeguarded iteration stops where the balls of one side alone touch.
    bool followed = false;
};

// Light loads that used to end in "no equilibrium", a run-time error or the question, and a
// face-to-face set with long spacers under a moment, which only the safeguarded iteration solves.
const Case kCases[] = {
    {"K40020FR0A, 10 in high, 1 lb axial", Road::Search, "K40020FR0A", 10 - 2 * 20 / 25.4f, 0, 1, 0, 1.83e18},
    {"K40020FR0A, 10 in high, 10 lb axial", Road::Search, "K40020FR0A", 10 - 2 * 20 / 25.4f, 0, 10, 0, 0},
    // These three crept towards their root from the starting values for hundreds of passes: the
    // iteration now gives up on a creep and follows the root down from heavier loads, far sooner.
    {"K08008BR0J, 0.1 lb radial", Road::LoadLife, "K08008BR0J", 0, 0.1f, 0, 0, 1.60e17, true},
    {"K11008BR0J, 0.1 lb radial", Road::LoadLife, "K11008BR0J", 0, 0.1f, 0, 0, 2.76e17, true},
    {"K02008BR0A, 0.001 lb radial", Road::LoadLife, "K02008BR0A", 0, 0.001f, 0, 0, 0},
    // Its second row barely touches: its lives lay beyond a single-precision number.
    {"K02008BR0Z, 0.001 lb axial", Road::LoadLife, "K02008BR0Z", 0, 0, 0.001f, 0, 0},
    {"K02008BR0A, 1.5 in spacers, 0.001 lb axial", Road::Search, "K02008BR0A", 1.5f, 0, 0.001f, 0, 0, true},
    {"K10008FR0A, 1.26 in spacers, 90 lb, 10 in-lb", Road::Search, "K10008FR0A", 1.26f, 90, 90, 10, 0},
    // Pure moments of a thousandth of a pound times half the pitch diameter, and light combined
    // loads, that used to be refused: sets 10 and 40 in high, four-point bearings with clearance
    // fit-ups, a back-to-back fit-up with clearance.
    {"K02008BR0A, 40 in high, -0.000551 in-lb", Road::Search, "K02008BR0A", 40 - 2 * 8 / 25.4f, 0, 0, -0.000551f, 0,
     true},
    {"K02008FR0A, 40 in high, -0.005512 in-lb", Road::Search, "K02008FR0A", 40 - 2 * 8 / 25.4f, 0, 0, -0.005512f, 0,
     true},
    {"K09008BR0A, 40 in high, -0.019291 in-lb", Road::Search, "K09008BR0A", 40 - 2 * 8 / 25.4f, 0, 0, -0.019291f, 0,
     true},
    {"K04008BR0A, 10 in high, -0.000945 in-lb", Road::Search, "K04008BR0A", 10 - 2 * 8 / 25.4f, 0, 0, -0.000945f, 0,
     true},
    {"K03008XP0G, -0.000748 in-lb", Road::LoadLife, "K03008XP0G", 0, 0, 0, -0.000748f, 0, true},
    {"K05008BR0D, 0.001 lb, 0.001 lb, 0.001142 in-lb", Road::LoadLife, "K05008BR0D", 0, 0.001f, 0.001f, 0.001142f,
     0, true},
    // A millionth of a pound: the balance used to be taken within 1e-8 lbf, a hundredth of the
    // load, at points far from the root (the load-life screen showed 2.391983E+31 revs).
    {"K06508BR0A, 0.000001 lb axial", Road::LoadLife, "K06508BR0A", 0, 0, 1e-6f, 0, 6.02e33, true},
    {"K02008BR0A, no spacers, 0.000001 lb axial", Road::Search, "K02008BR0A", 0, 0, 1e-6f, 0, 0, true},
    // A pure moment of 1e-8 lb times half the pitch diameter: refused as a division by zero.
    {"K04008XP0, 9.44882E-09 in-lb", Road::LoadLife, "K04008XP0", 0, 0, 0, 9.44882e-9f, 0, true},
};

class LightLoads : public ::testing::Test {
protected:
    // The shipped catalogue in an installation folder of the suite's own: the processor writes
    // its data sheet there.
    static void SetUpTestSuite() {
        install_ = fs::temp_directory_path() / ("tmm_light_loads_" + std::to_string(std::random_device{}()));
        for (const char* folder : {"Data Tables", "overlays"}) {
            fs::create_directories(install_ / folder);
            fs::copy(fs::path(TMM_CONTENT_DIR) / folder, install_ / folder, fs::copy_options::recursive);
        }
    }
    static void TearDownTestSuite() { fs::remove_all(install_); }

    LightLoads() : state(rt::InstallFolder(install_), &clock) { ApplyUnitSystem(state.units, "US"); }

    // The catalogue bearing of the case, and the solver's arguments as its road hands them over.
    BearingCase Arguments(const Case& c) {
        std::string pn = c.partNumber;
        QuietProcessorUi pui;
        state.bearing = BearingRecord{};
        state.bearing.partNumber = pn;
        catalogue::ProcessPartNumber(state, pui, pn);
        EXPECT_EQ(pui.boxes, 0);
        BearingRecord& b = state.bearing;
        BearingCase a{pn, b.pitchDiameterIn, b.ballDiameterIn, b.ballCount, b.grooveRadiusIn, 0, 0.00025f, 30};
        const float width = b.widthIn / 2;  // widthIn is the pair's
        if (c.road == Road::LoadLife) {
            loadlife::ChooseSolverClearance(b);
            a.rowSpacingIn = width;
            a.clearanceIn = b.solverClearanceIn;
            a.angleDeg = b.solverContactAngleDeg;
        } else {
            a.rowSpacingIn = width + c.spacerIn;
        }
        return a;
    }

    // The distance of the rows' load lines: the clearance's half plus the row spacing back to
    // back, less it face to face.
    static double RowOffset(const BearingCase& a) {
        if (a.partNumber[6] == 'X') return 0;  // a four-point bearing's contact sets share its pitch circle
        return a.clearanceIn / 2.0 + (a.partNumber[6] == 'B' ? 1 : -1) * static_cast<double>(a.rowSpacingIn);
    }

    // Whether the solved balls carry the case's loads: each force within a millionth of the load
    // scale (the loads, the moment over half the pitch diameter, the largest ball load), the moment
    // within that times half the pitch diameter, however light the loads.
    ::testing::AssertionResult Carries(const Case& c, const BearingCase& a) {
        const auto& o = state.solverOut;
        const int z = state.solverIn.ballCountRow1;
        const double lever = state.solverIn.solverPitchDiameterIn / 2, e = RowOffset(a);
        double radial = 0, axial = 0, moment = 0, largest = 0;
        for (int j = 1; j <= z; ++j) {
            const double cj = std::cos((j - 1) * kTwoPi / z);
            double ax[2], r[2];
            for (int k = 0; k < 2; ++k) {
                ax[k] = o.ballLoadsLbf(k + 1, j) * o.ballContactAngleSines(k + 1, j);
                r[k] = o.ballLoadsLbf(k + 1, j) * o.ballContactAngleCosines(k + 1, j);
                largest = std::max(largest, o.ballLoadsLbf(k + 1, j));
            }
            axial += ax[0] - ax[1];
            radial += cj * (r[0] + r[1]);
            moment += cj * ((ax[0] - ax[1]) * lever + (r[0] - r[1]) * e / 2);
        }
        const double scale = std::max({double(c.fr), double(c.fa), std::fabs(c.m) / lever, largest});
        const double force = 1e-6 * scale, torque = 1e-6 * scale * lever;
        if (std::fabs(radial - c.fr) <= force && std::fabs(axial - c.fa) <= force && std::fabs(moment - c.m) <= torque &&
            largest > 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "carries radial " << radial << ", axial " << axial << ", moment "
                                             << moment << " (largest ball load " << largest << ")";
    }

    // The safeguarded iteration alone, from the starting values of the case: a run that starts
    // with the abort flag set stops after its first pass, at the starting values, with the
    // geometry and contact constants of the arrangement in place. Then the balls' forces are summed
    // at the point it stands at. Returns the iteration's pass count (0: no root reported).
    int IterateFromTheStartingValues(const Case& c, const BearingCase& a) {
        RecordingSolverUi sui;
        Outputs out;
        state.solverOut.isSolverAborted = -1;
        EXPECT_EQ(SolveCombined(state, sui, a, c.fr, c.fa, c.m, out).outcome, SolverOutcome::Abandoned);
        state.solverOut.isSolverAborted = 0;
        const int passes = solver::FindCombinedEquilibrium(state);
        auto& o = state.solverOut;
        o.axialForceSumLbf = o.radialForceSumLbf = o.momentSumInLbf = 0;
        o.jacobianAccumulators.fill(0);
        EXPECT_TRUE(solver::SumBallContactForcesQuietly(state));
        return passes;
    }

    // The load-life calculation of the part number under the loads, as the results screen runs it.
    loadlife::LoadLifeOutcome RunLoadLife(const std::string& partNumber, float fr, float fa, float m,
                                          RecordingSolverUi& sui) {
        std::string pn = partNumber;
        QuietProcessorUi pui;
        state.bearing = BearingRecord{};
        state.bearing.partNumber = pn;
        catalogue::ProcessPartNumber(state, pui, pn);
        EXPECT_EQ(pui.boxes, 0);
        state.loads = LoadCase{};
        state.loads.radialLoadLbf = fr;
        state.loads.axialLoadLbf = fa;
        state.loads.momentLoadInLbf = m;
        return loadlife::RunLoadLifeCalculation(state, sui);
    }

    static inline fs::path install_;
    rt::FixedClock clock{rt::DateTime{2026, 12, 12, 13, 5, 9, 0}};
    State state;
};

TEST_F(LightLoads, EachIsSolvedBalancedAndGivesTheLifeOfItsEquilibrium) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const BearingCase a = Arguments(c);
        double life = 0;
        if (c.road == Road::LoadLife) {
            state.loads = LoadCase{};
            state.loads.radialLoadLbf = c.fr;
            state.loads.axialLoadLbf = c.fa;
            state.loads.momentLoadInLbf = c.m;
            RecordingSolverUi sui;
            const bool solved = loadlife::RunLoadLifeCalculation(state, sui) == loadlife::LoadLifeOutcome::Solved;
            EXPECT_TRUE(solved) << (sui.boxes.empty() ? "" : sui.boxes[0].prompt);
            if (!solved) continue;
            life = state.life.l10LifeRevs;
        } else {
            RecordingSolverUi sui;
            Outputs out;
            state.solverOut.isSolverAborted = 0;
            const SolverStatus st = SolveCombined(state, sui, a, c.fr, c.fa, c.m, out);
            EXPECT_TRUE(st.solved()) << FailureReason(st);
            if (!st.solved()) continue;
            EXPECT_TRUE(sui.boxes.empty());
            life = out.life;
        }
        EXPECT_TRUE(Carries(c, a));
        EXPECT_GT(life, 0);
        if (c.life > 0) {
            EXPECT_NEAR(life, c.life, 0.01 * c.life);
        }
    }
}

// The safeguarded iteration from the starting values: it never reports no root while the point
// it stands at balances the loads, and for each of these cases but those followed down from
// heavier loads it finds one.
TEST_F(LightLoads, TheSafeguardedIterationNeverLeavesABalancedPointUnreported) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const BearingCase a = Arguments(c);
        const int passes = IterateFromTheStartingValues(c, a);
        const bool balanced = Carries(c, a);
        EXPECT_FALSE(passes == 0 && balanced) << "no root reported at a balanced point";
        if (c.followed) continue;
        EXPECT_GT(passes, 0);
        EXPECT_TRUE(balanced);
    }
}

// Newton's method on the exact Jacobian reaches the root of a well-loaded case in a few passes; a
// wrong derivative in any row (the moment row's row-spacing term, for a set whose 1.26 in spacers
// carry most of the moment as a couple of the rows' radial loads) makes it crawl.
TEST_F(LightLoads, TheIterationReachesAMomentLoadedSetsRootAtNewtonsRate) {
    const Case c{"K10008FR0A, 1.26 in spacers, 90 lb, 10 in-lb", Road::Search, "K10008FR0A", 1.26f, 90, 90, 10, 0};
    const BearingCase a = Arguments(c);
    const int passes = IterateFromTheStartingValues(c, a);
    EXPECT_GT(passes, 0);
    EXPECT_LE(passes, 20);
    EXPECT_TRUE(Carries(c, a));
}

// Radial-contact bearings under the lightest loads, on the part-number road. The balls carry the
// load within a millionth of it: K02008CP0 under 1e-7 lb was shown with its one loaded ball
// carrying 26 % of the load, the balance taken within 1e-6 lbf. Where the life lies beyond a
// number, the run is refused with that reason in words, not as an overflow.
TEST_F(LightLoads, RadialContactCarriesTheLightestLoadsOrSaysTheyAreTooSmall) {
    struct RadialCase {
        const char* partNumber;
        float fr;
        bool solved;
    };
    for (const RadialCase c : {RadialCase{"K02008CP0", 1e-7f, true}, RadialCase{"K02008CP0", 1e-6f, true},
                               RadialCase{"K16020CP0", 1e-6f, true}, RadialCase{"K02008CP0Z", 1e-8f, false}}) {
        SCOPED_TRACE(::testing::Message() << c.partNumber << " " << c.fr << " lb");
        RecordingSolverUi sui;
        const auto outcome = RunLoadLife(c.partNumber, c.fr, 0, 0, sui);
        if (!c.solved) {
            EXPECT_EQ(outcome, loadlife::LoadLifeOutcome::Failed);
            ASSERT_EQ(sui.boxes.size(), 1u);
            EXPECT_EQ(sui.boxes[0].prompt,
                      "The ball loads of this bearing could not be solved for this load case (the loads are too "
                      "small to give a life: the balls carry almost nothing). Please check the loads and try "
                      "again.");
            continue;
        }
        ASSERT_EQ(outcome, loadlife::LoadLifeOutcome::Solved) << (sui.boxes.empty() ? "" : sui.boxes[0].prompt);
        const auto& o = state.solverOut;
        const int z = state.solverIn.ballCountRow1;
        double radial = 0, largest = 0;
        for (int j = 1; j <= z; ++j) {
            radial += std::cos((j - 1) * kTwoPi / z) * o.ballLoadsLbf(1, j);
            largest = std::max(largest, o.ballLoadsLbf(1, j));
        }
        EXPECT_NEAR(radial, c.fr, 1e-6 * std::max<double>(c.fr, largest));
        EXPECT_GT(state.life.l10LifeRevs, 0);
    }
}

// The combined-load solver's question on the part-number road, with the pass limit lowered to 4 (an
// ordinary load settles in more passes). Yes gives the life the run has without the question; No
// abandons the run: no message of its own, the life results as they were and not current.
using PartNumberRoad = LightLoads;

TEST_F(PartNumberRoad, YesAtTheQuestionGivesTheLifeAndNoLeavesNoResult) {
    for (const char* partNumber : {"K06508BR0A", "K06508XP0"}) {
        SCOPED_TRACE(partNumber);
        RecordingSolverUi plain;
        ASSERT_EQ(RunLoadLife(partNumber, 50, 20, 30, plain), loadlife::LoadLifeOutcome::Solved);
        ASSERT_TRUE(plain.boxes.empty());
        const LifeResults answer = state.life;

        const LoweredPassLimit limit(4);
        RecordingSolverUi yes;
        yes.answerWhenUnscripted = msgbox::Yes;
        state.life = LifeResults{};
        EXPECT_EQ(RunLoadLife(partNumber, 50, 20, 30, yes), loadlife::LoadLifeOutcome::Solved);
        EXPECT_FALSE(yes.boxes.empty());
        for (const RecordedMsgBox& box : yes.boxes) EXPECT_EQ(box.prompt, "Do you want to keep trying?");
        EXPECT_EQ(state.life.l10LifeRevs, answer.l10LifeRevs);
        EXPECT_EQ(state.life.staticSafetyFactor, answer.staticSafetyFactor);
        EXPECT_TRUE(IsCurrent(state.life.basis, state));

        RecordingSolverUi no;  // answers No
        EXPECT_EQ(RunLoadLife(partNumber, 50, 20, 30, no), loadlife::LoadLifeOutcome::Abandoned);
        ASSERT_EQ(no.boxes.size(), 1u);
        EXPECT_EQ(no.boxes[0].prompt, "Do you want to keep trying?");
        EXPECT_EQ(state.solverOut.isSolverAborted, -1);
        EXPECT_FALSE(IsCurrent(state.life.basis, state));
        EXPECT_EQ(state.life.l10LifeRevs, answer.l10LifeRevs);  // the earlier result, kept as it was
    }
}

}  // namespace
}  // namespace tmm::testing
