// The solver's quicker paths against the plain ones they replaced (kept here as the reference):
// the vectorised trapezoid sums, the ball loops that take the balls' cosines once per run and
// skip the powers of a zero deformation, and the contact-angle texts formatted when first read.
// Over a sample of the catalogue's sizes and loads every stored ball value must carry the bits
// (every text the characters) the plain formulas give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "runtime/checked.h"
#include "solver/solver_constants.h"
#include "solver_fixture.h"

namespace tmm::testing {
namespace {
namespace reference {

// The trapezoid sums step by step.
std::pair<double, double> EllipticIntegrals(float m) {
    const double mm = m;
    double k = 0, e = 0, prevRoot = 1, prevInv = 1;
    for (int i = 1; i <= 1000; ++i) {
        const double s = std::sin(i * solver::kPi / 2000);
        const double root = std::sqrt(1 - mm * (s * s));
        const double inv = 1 / root;
        k = k + solver::kPi * (prevInv + inv) / 4000;
        e = e + solver::kPi * (prevRoot + root) / 4000;
        prevRoot = root;
        prevInv = inv;
    }
    return {k, e};
}

// The complete integrals by the arithmetic-geometric mean in extended precision.
std::pair<double, double> ExactEllipticIntegrals(float m) {
    long double a = 1, b = std::sqrt(1 - static_cast<long double>(m)), sum = static_cast<long double>(m) / 2,
                weight = 1;
    for (int n = 0; n < 20 && a != b; ++n) {
        const long double c = (a - b) / 2, mean = (a + b) / 2;
        b = std::sqrt(a * b);
        a = mean;
        sum += weight * c * c;
        weight *= 2;
    }
    const long double k = 3.14159265358979323846264338327950288L / (2 * a);
    return {static_cast<double>(k), static_cast<double>(k * (1 - sum))};
}

}  // namespace reference

TEST(SolverSpeedDifferential, TrapezoidSumsKeepTheirBits) {
    std::vector<float> parameters;
    for (int i = 0; i < 5000; ++i) parameters.push_back(static_cast<float>(i) / 5000);
    for (int i = 1; i <= 24; ++i) parameters.push_back(1.0f - std::ldexp(1.0f, -i));
    for (int i = 1; i <= 60; ++i) parameters.push_back(std::ldexp(1.0f, -i));
    for (float m : parameters) {
        const auto got = ComputeEllipticIntegrals(m);
        const auto want = reference::EllipticIntegrals(m);
        ASSERT_EQ(got.first, want.first) << m;
        ASSERT_EQ(got.second, want.second) << m;
    }
}

// The contact ellipse takes a trial's 32-bit values from the exact integrals where the sums'
// error cannot move them across a rounding boundary; it counts on the sums lying within
// (1e-15 / (1 - m) + 1e-12) of the exact values, relative, below m = 0.9999. Hold it to half that.
TEST(SolverSpeedDifferential, TrapezoidSumsLieWellWithinTheBoundTheEllipseAssumes) {
    for (int i = 0; i < 20000; ++i) {
        const float m = std::min(0.9999f * static_cast<float>(i) / 20000, 0.99989f);
        const auto [k, e] = ComputeEllipticIntegrals(m);
        const auto [kx, ex] = reference::ExactEllipticIntegrals(m);
        const double bound = 0.5 * (1e-15 / (1.0 - m) + 1e-12);
        ASSERT_LE(std::fabs(k - kx), bound * k) << m;
        ASSERT_LE(std::fabs(e - ex), bound * e) << m;
    }
}

// Bearings of the catalogue's dimension tables: every seventh row of each section.
std::vector<BearingCase> CatalogueSample(const std::string& family, char style) {
    std::vector<BearingCase> cases;
    const std::filesystem::path tables = std::filesystem::path(TMM_CONTENT_DIR) / "Data Tables";
    for (int section : {8, 13, 20}) {
        std::ifstream in(tables / (std::to_string(section) + "-" + family + ".csv"));
        std::string line;
        std::getline(in, line);
        std::getline(in, line);
        const float ball = section == 8 ? 0.15625f : section == 13 ? 0.25f : 0.375f;
        const float groove = section == 8 ? 0.0828125f : section == 13 ? 0.1325f : 0.19875f;
        for (int row = 0; std::getline(in, line); ++row) {
            if (row % 7 != 0) continue;
            std::vector<std::string> f;
            std::stringstream ss(line);
            for (std::string x; std::getline(ss, x, ',');) f.push_back(x);
            std::string part = f[0];
            part[6] = style;
            const float pitch = static_cast<float>((std::stof(f[2]) + std::stof(f[3])) / 2 / 25.4);
            const bool pair = style == 'B' || style == 'F';
            cases.push_back({part, pitch, ball, static_cast<std::int16_t>(std::stoi(f[9])), groove,
                             pair ? ball : 0, pair ? -0.0002f : 0.0005f, 30});
        }
    }
    return cases;
}

class SolverSpeedDifferentialRuns : public SolverTest {};

TEST_F(SolverSpeedDifferentialRuns, RadialBallValuesAreThePlainFormulas) {
    int runs = 0;
    for (const BearingCase& b : CatalogueSample("C", 'C')) {
        for (float fr : {50.0f, 400.0f, 3000.0f}) {
            if (!Radial(b, fr).solved()) continue;
            ++runs;
            const SolverResults& r = state.solverOut;
            const double kn = state.contact.loadDeflectionConstantKn;
            for (int j = 1; j <= b.balls; ++j) {
                const double c = std::cos((j - 1) * r.ballSpacingRad);
                const double d = r.ballDeformationsIn(1, j);
                const double q = rt::Finite(rt::Pow(d, 1.5) * kn);
                ASSERT_EQ(r.ballLoadsLbf(1, j), q) << b.partNumber << " ball " << j;
                ASSERT_EQ(r.ballLoadProjectionsLbf(1, j), c * q) << b.partNumber << " ball " << j;
                ASSERT_EQ(r.ballRadialStiffnesses(1, j), rt::Finite(1.5 * kn * (c * c) * rt::Pow(d, 0.5)))
                    << b.partNumber << " ball " << j;
            }
        }
    }
    EXPECT_GT(runs, 40);
}

TEST_F(SolverSpeedDifferentialRuns, CombinedBallValuesAreThePlainFormulas) {
    int runs = 0;
    std::vector<BearingCase> cases = CatalogueSample("X", 'X');
    for (const BearingCase& b : CatalogueSample("A", 'B')) cases.push_back(b);
    for (const BearingCase& b : cases) {
        for (const auto& [fr, fa, m] : {std::tuple{100.0f, 50.0f, 40.0f}, std::tuple{2000.0f, 0.0f, 0.0f},
                                        std::tuple{0.0f, 800.0f, 1500.0f}}) {
            if (!Combined(b, fr, fa, m).solved()) continue;
            ++runs;
            const SolverResults& r = state.solverOut;
            const double kn = state.contact.loadDeflectionConstantKn;
            for (int j = 1; j <= b.balls; ++j) {
                const double c = std::cos(static_cast<float>(j - 1) * r.ballSpacingRad);
                for (int k = 1; k <= 2; ++k) {
                    const double q = rt::Finite(rt::Pow(r.ballDeformationsIn(k, j), 1.5) * kn);
                    ASSERT_EQ(r.ballLoadsLbf(k, j), q) << b.partNumber << " ball " << j;
                    ASSERT_EQ(r.ballLoadProjectionsLbf(k, j), rt::Finite((c * q) * r.ballContactAngleCosines(k, j)))
                        << b.partNumber << " ball " << j;
                    // The angle texts, formatted on first read, are those the run used to write.
                    const double rk = r.ballRadialCentreDistancesIn(k, j);
                    const double zk = r.ballAxialCentreDistancesIn(k, j);
                    const std::string text =
                        r.ballCentreDistancesIn(k, j) - r.grooveCentreDistanceIn < 0 ? "  N/A "
                        : rk != 0 ? ContactAngleText(std::atan(zk / rk) * 180 / solver::kPi)
                                  : std::string();
                    ASSERT_EQ(r.ballContactAngleTexts(k, j), text) << b.partNumber << " ball " << j;
                }
            }
        }
    }
    EXPECT_GT(runs, 40);
}

}  // namespace
}  // namespace tmm::testing
