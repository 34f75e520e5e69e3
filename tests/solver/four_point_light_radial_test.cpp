// Four-point bearings under the lightest radial loads alone, on the part-number road: the life the
// load-life calculation gives against one worked out here from the ball model by a solution of its
// own (long double, the contact constant from exact elliptic integrals, the radial deflection by
// bisection, and the life formula written out again), which shares no step with the solver. Under
// such loads a balance taken too loosely, or one that leaves a sum out, still ends in a life, only
// a wrong one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "catalogue/part_number_processor.h"
#include "loadlife/load_life.h"
#include "shared/unit_settings.h"
#include "solver_fixture.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;
using Real = long double;

constexpr Real kPi = 3.141592653589793238462643383279502884L;

// A four-point bearing as its catalogue record gives it (inches), its diametral clearance and free
// contact angle.
struct FourPoint {
    Real ball, pitch, groove, clearance, angle;
    int balls;
};

// The load-deflection constant of one contact (Q = C x deformation^1.5): Hertz point contact of the
// ball with a race of rolling-plane curvature `race` and groove radius `grooveRadius`, steel on
// steel. The ellipse's eccentricity solves (k^2 E - K) / (K - E) = the ratio of the curvature sums
// of the two planes, by bisection on e^2 with exact integrals.
Real ContactConstant(const FourPoint& b, Real race) {
    const Real rolling = 2 / b.ball + race, transverse = 2 / b.ball - 1 / b.groove;
    const Real sum = rolling + transverse, ratio = rolling / transverse;
    Real lo = 0, hi = 1, k = 0, e = 0, ksq = 1;
    for (int i = 0; i < 200; ++i) {
        const Real m = (lo + hi) / 2;
        k = std::comp_ellint_1(std::sqrt(m));
        e = std::comp_ellint_2(std::sqrt(m));
        ksq = 1 / (1 - m);
        ((ksq * e - k) / (k - e) < ratio ? lo : hi) = m;
    }
    const Real deformation = 2 * k / kPi * std::cbrt(kPi / (2 * ksq * e));
    const Real elastic = 2 * (1 - 0.25L * 0.25L) / 29e6L;
    return std::pow(2.0L, 1.5L) / (std::sqrt(sum) * 1.5L * elastic * std::pow(deformation, 1.5L));
}

// Of one ball between both races.
Real BallConstant(const FourPoint& b) {
    const Real inner = ContactConstant(b, 2 / (b.pitch / std::cos(b.angle) - b.ball));
    const Real outer = ContactConstant(b, -2 / (b.pitch / std::cos(b.angle) + b.ball));
    return std::pow(std::pow(inner, -2.0L / 3) + std::pow(outer, -2.0L / 3), -1.5L);
}

// The loads of one contact set when the inner ring has moved by `radial` towards ball 1. Under a
// radial load alone the two sets of each ball are mirror images (the axial forces and the moment
// cancel), so each set's groove centres keep the axial distance A sin(free angle) and the radial
// one closes by radial x cos(position) less half the clearance. Returns the balls' radial force.
Real RadialForce(const FourPoint& b, Real kn, Real radial, std::vector<Real>& loads) {
    const Real a = 2 * b.groove - b.ball;  // groove centres' distance
    const Real aCos = a * std::cos(b.angle), aSin = a * std::sin(b.angle);
    Real force = 0;
    for (int j = 0; j < b.balls; ++j) {
        const Real c = std::cos(2 * kPi * j / b.balls);
        const Real closing = radial * c - b.clearance / 2, r = aCos + closing;
        const Real s = std::sqrt(r * r + aSin * aSin);
        const Real deformation = closing * (r + aCos) / (s + a);  // s - a without cancellation
        loads[j] = deformation > 0 ? kn * std::pow(deformation, 1.5L) : 0;
        force += 2 * loads[j] * r / s * c;  // both sets
    }
    return force;
}

// The bearing's L10 life in revolutions, outer race rotating, from one set's ball loads (the other
// set's are the same): Lundberg-Palmgren raceway capacities, the rotating raceway against the cube
// mean, the stationary one against the 10/3-power mean.
Real Life(const FourPoint& b, const std::vector<Real>& loads) {
    Real cubes = 0, powers = 0;
    for (Real q : loads) {
        cubes += q * q * q;
        powers += std::pow(q, 10.0L / 3);
    }
    const Real cubeMean = std::cbrt(cubes / b.balls), powerMean = std::pow(powers / b.balls, 0.3L);
    const Real gamma = b.ball / b.pitch * std::cos(b.angle), f = b.groove / b.ball;
    const Real common = 7080 * std::pow(2 * f / (2 * f - 1), 0.41L) * std::pow(b.ball / b.pitch, 0.3L) *
                        std::pow(b.ball, 1.8L) * std::pow(static_cast<Real>(b.balls), -1.0L / 3);
    const Real inner = common * std::pow(1 - gamma, 1.39L) / std::cbrt(1 + gamma);
    const Real outer = common * std::pow(1 + gamma, 1.39L) / std::cbrt(1 - gamma);
    const Real innerLife = std::pow(inner / powerMean, 3), outerLife = std::pow(outer / cubeMean, 3);
    return std::pow(std::pow(outerLife, -10.0L / 9) + std::pow(innerLife, -10.0L / 9), -0.9L) * 1e6L;
}

// The life of the bearing under the radial load `fr` alone: the ring's radial deflection by
// bisection between no load and a bracket found by doubling.
Real ReferenceLife(const FourPoint& b, Real fr) {
    const Real kn = BallConstant(b);
    std::vector<Real> loads(b.balls);
    Real lo = std::max(b.clearance, 0.0L) / 2, step = 1e-15L;
    while (RadialForce(b, kn, lo + step, loads) < fr) step *= 2;
    Real hi = lo + step;
    for (int i = 0; i < 400; ++i) {
        const Real mid = (lo + hi) / 2;
        if (mid == lo || mid == hi) break;
        (RadialForce(b, kn, mid, loads) < fr ? lo : hi) = mid;
    }
    RadialForce(b, kn, (lo + hi) / 2, loads);
    return Life(b, loads);
}

class FourPointLightRadialLoads : public ::testing::Test {
protected:
    // The shipped catalogue in an installation folder of the suite's own: the processor writes
    // its data sheet there.
    static void SetUpTestSuite() {
        install_ =
            fs::temp_directory_path() / ("tmm_four_point_light_" + std::to_string(std::random_device{}()));
        for (const char* folder : {"Data Tables", "overlays"}) {
            fs::create_directories(install_ / folder);
            fs::copy(fs::path(TMM_CONTENT_DIR) / folder, install_ / folder, fs::copy_options::recursive);
        }
    }
    static void TearDownTestSuite() { fs::remove_all(install_); }

    FourPointLightRadialLoads() : state(rt::InstallFolder(install_), &clock) {
        ApplyUnitSystem(state.units, "US");
    }

    static inline fs::path install_;
    rt::FixedClock clock{rt::DateTime{2026, 12, 12, 13, 5, 9, 0}};
    State state;
};

// With a clearance (fit-up J, the standard clearance) the load rests on ball 1 alone; without one
// (Z) half the balls share it. The balance is taken within a millionth of the load, so the lives
// agree within a few millionths: a thousandth leaves a wide margin, and a balance that allows an
// absolute 1e-8 lbf, or ignores the radial sum, gives lives a third lower or orders of magnitude off.
TEST_F(FourPointLightRadialLoads, GiveTheLifeOfTheBallsThatCarryTheLoad) {
    struct Case {
        const char* partNumber;
        float fr;  // lbf
    };
    for (const Case c : {Case{"K06508XP0J", 1e-8f}, Case{"K10013XP0", 1e-3f}, Case{"K03508XP0Z", 1e-3f}}) {
        SCOPED_TRACE(::testing::Message() << c.partNumber << " " << c.fr << " lb");
        std::string pn = c.partNumber;
        QuietProcessorUi pui;
        state.bearing = BearingRecord{};
        state.bearing.partNumber = pn;
        catalogue::ProcessPartNumber(state, pui, pn);
        ASSERT_EQ(pui.boxes, 0);
        const BearingRecord b = state.bearing;
        state.loads = LoadCase{};
        state.loads.radialLoadLbf = c.fr;
        RecordingSolverUi sui;
        ASSERT_EQ(loadlife::RunLoadLifeCalculation(state, sui), loadlife::LoadLifeOutcome::Solved)
            << (sui.boxes.empty() ? "" : sui.boxes[0].prompt);

        // The clearance the part number names: the middle of its fit-up letter's band, none for Z,
        // else the middle of the standard clearance.
        const std::string fitup = b.fitupCode == " " ? "" : b.fitupCode;
        const Real clearance = fitup == "Z"    ? 0.0L
                               : fitup.empty() ? (Real(b.stdClearanceMinIn) + b.stdClearanceMaxIn) / 2
                                               : (Real(b.fitupLowIn) + b.fitupHighIn) / 2;
        const FourPoint bearing{.ball = b.ballDiameterIn,
                                .pitch = b.pitchDiameterIn,
                                .groove = b.grooveRadiusIn,
                                .clearance = clearance,
                                .angle = kPi / 6,
                                .balls = b.ballCount};
        const double want = static_cast<double>(ReferenceLife(bearing, c.fr));
        EXPECT_NEAR(state.life.l10LifeRevs, want, 1e-3 * want);
    }
}

}  // namespace
}  // namespace tmm::testing
