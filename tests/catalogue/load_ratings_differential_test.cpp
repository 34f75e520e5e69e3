// The load-rating search that settles its trials by exact elliptic integrals and sums the
// trapezoid terms vectorised, against the search it replaced (kept here, unchanged, as the
// reference): the trapezoid sums, every search and every rating of the catalogue's bearings must
// come out bit for bit the same.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/load_ratings.h"
#include "catalogue/test_support.h"
#include "runtime/checked.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"

namespace tmm::testing {
using namespace ::tmm::catalogue;
namespace {
namespace reference {

// The reference integrates with 1000 trapezoid panels of width kPanelWidth, sampled at n *
// kPanelWidth for n = 0 to kPanels.
constexpr int kPanels = 1000;
constexpr double kPanelWidth = 0.001570796326795;

// The sines are computed once, on first use, and shared by every later Trapezoid call.
const std::array<double, kPanels + 1>& PanelSines() {
    static const std::array<double, kPanels + 1> sines = [] {
        std::array<double, kPanels + 1> s{};
        for (int n = 0; n <= kPanels; ++n) s[n] = std::sin(n * kPanelWidth);
        return s;
    }();
    return sines;
}

// Trapezoid rule with modulus k = sin(theta) and g = sqrt(1 - k² sin²). K sums the panels of 1/g
// and E sums the panels of g. Floating-point sums depend on their order, so the panel-by-panel
// order here is the one the vectorised code must reproduce bit for bit.
EllipticIntegrals Trapezoid(double theta) {
    const auto& sines = PanelSines();
    double sinTheta = std::sin(theta);
    double k2 = sinTheta * sinTheta;
    std::array<double, kPanels + 1> g;
    std::array<double, kPanels + 1> inverse;
    for (int n = 0; n <= kPanels; ++n) g[n] = std::sqrt(1.0 - k2 * sines[n] * sines[n]);
    for (int n = 0; n <= kPanels; ++n) inverse[n] = 1.0 / g[n];
    EllipticIntegrals ei;
    for (int n = 0; n < kPanels; ++n) {
        ei.K += (inverse[n] + inverse[n + 1]) / 2.0 * kPanelWidth;
        ei.E += (g[n] + g[n + 1]) / 2.0 * kPanelWidth;
    }
    // When g reaches zero its inverse is infinite, so K is not finite and DivisionByZero is raised
    // instead of returning it.
    if (!std::isfinite(ei.K)) rt::Raise(rt::err::DivisionByZero);
    return ei;
}

// f(theta) = 1 - 2 (K - E) cot²(theta) / E. rt::Div raises on a zero divisor instead of producing
// infinity.
double CurvatureDifference(double theta, const EllipticIntegrals& ei) {
    double cotangent = rt::Div(1.0, std::tan(theta));
    return 1.0 - rt::Div(2.0 * (ei.K - ei.E) * (cotangent * cotangent), ei.E);
}

// Steps theta upward while f is below the target. On an overshoot of more than 0.00001 it steps
// back half a step and halves the step. It accepts when 0 <= f - fRho <= 0.00001. Each trial
// counts, and passing kIterationLimit raises "Calculation did not converge".
EllipticitySearch Search(double fRho) {
    EllipticitySearch r;
    double theta = 0.001;
    double step = 1.570796326795;
    for (;;) {
        if (++r.trials > kIterationLimit) rt::Raise(rt::err::InvalidCall, "Calculation did not converge");
        EllipticIntegrals ei = Trapezoid(theta);
        double fTheta = CurvatureDifference(theta, ei);
        if (fTheta < fRho) {
            theta += step;
        } else if (fTheta - fRho > 0.00001) {
            theta -= step / 2.0;
            step /= 2.0;
        } else {
            r.theta = theta;
            r.K = ei.K;
            r.E = ei.E;
            return r;
        }
    }
}

// The cube root goes through rt::Pow, so results follow that function's rounding, not std::cbrt's.
double CubeRoot(double x) {
    return rt::Pow(x, 1.0 / 3.0);
}

// Derives the inner and outer contact ellipses from the geometry, then the row rating, then the
// per-family outputs, which are written through the reference parameters.
void Ratings(float pitchDiameter, float ballDiameter, std::int16_t ballCount, double contactAngle,
             float grooveRadius, const std::string& family, float& dynRadial, float& dynAxial, float& dynMoment,
             float& contactConstantCiCo, float& dynamicRatingFactor) {
    const double dpw = pitchDiameter, dw = ballDiameter, z = ballCount, a = contactAngle, rg = grooveRadius;
    const double sigma = 262500.0, cycles = 1e8;
    const double divisor = 5.2599 + 0.02674 * dpw;
    const double cosA = std::cos(a);
    const double gamma = rt::Div(dw * cosA, dpw);
    const double conformity = rt::Div(rg, dw);
    // Ball passes per revolution: (z / 2) (1 - gamma).
    const double passes = (z / 2.0) * (1.0 - gamma);
    dynamicRatingFactor = 1.0f;
    // The ball has curvature 2 / dw in both planes, so rho11 - rho12 is zero. The groove curvature
    // rho22 is negative because the groove is concave.
    double rho11 = rt::Div(1.0, dw / 2.0);
    double rho12 = rho11;
    double ri = (rt::Div(dpw, cosA) - dw) / 2.0;
    double rho21 = rt::Div(1.0, ri);
    double rho22 = rt::Div(1.0, -rg);
    double sumInner = rho11 + rho12 + rho21 + rho22;
    EllipticitySearch inner = Search(rt::Div((rho11 - rho12) + (rho21 - rho22), sumInner));
    double cosTi = std::cos(inner.theta);
    double ci = inner.K * rt::Pow(cosTi, 2.0 / 3.0) / CubeRoot(inner.E) *
                CubeRoot(4.0 - 1.0 / conformity + rt::Div(2.0 * gamma, 1.0 - gamma));
    // The outer raceway radius is negative; only rho21 changes between the inner and outer sums.
    double ro = -(rt::Div(dpw, cosA) + dw) / 2.0;
    rho21 = rt::Div(1.0, ro);
    double sumOuter = rho11 + rho12 + rho21 + rho22;
    EllipticitySearch outer = Search(rt::Div((rho11 - rho12) + (rho21 - rho22), sumOuter));
    double cosTo = std::cos(outer.theta);
    double bStar = CubeRoot(2.0 * outer.E * cosTo / kPi);
    double aStar = rt::Div(bStar, cosTo);
    double co = outer.K * rt::Pow(cosTo, 2.0 / 3.0) / CubeRoot(outer.E) *
                CubeRoot(4.0 - 1.0 / conformity - 2.0 * gamma / (1.0 + gamma));
    // Ci + Co is rounded to float before being stored.
    contactConstantCiCo = rt::CSngValue(ci + co);
    const double y = 4.0 * (1.0 - 0.25 * 0.25) / 29000000.0 + 4.0 * (1.0 - 0.25 * 0.25) / 29000000.0;
    double qc = rt::Pow(rt::Div(sigma * kPi * aStar * bStar * rt::Pow(3.0 * y, 2.0 / 3.0),
                                rt::Pow(8.0 * sumOuter, 2.0 / 3.0)),
                        3.0);
    // Row rating = Qc z / divisor × cbrt(cycles / (1e6 × passes)).
    double rowRating = qc * z / divisor * CubeRoot(rt::Div(cycles, 1e6 * passes));
    const double pairFactor = std::pow(2.0, 0.7);
    // Family C sets only the radial rating. The others share the axial rating: A scales the radial
    // by cos a and leaves dynMoment as it was, and any other family adds a moment and the pair
    // factor.
    if (family == "C") {
        dynRadial = rt::CSngValue(rowRating);
        dynAxial = 0;
        dynMoment = 0;
    } else {
        // dynamicRatingFactor was set to 1 above, so the axial rating reduces to 0.5 × 15325 ×
        // z^(2/3) × dw².
        dynAxial = rt::CSngValue(0.5 * 15325.0 * static_cast<double>(dynamicRatingFactor) *
                                 rt::Pow(z, 2.0 / 3.0) * dw * dw);
        if (family == "A") {
            dynRadial = rt::CSngValue(cosA * rowRating);
        } else {
            dynMoment = rt::CSngValue(rowRating * std::sin(a) * dpw);
            dynRadial = rt::CSngValue((0.9 / 0.95) * pairFactor * cosA * rowRating);
        }
    }
}

}  // namespace reference

// 4001 evenly spaced angles from 0.001 to 1.5718. ASSERT_EQ on doubles demands identical bits, not
// closeness.
TEST(LoadRatingsDifferential, TrapezoidSumsKeepTheirBits) {
    for (int i = 0; i <= 4000; ++i) {
        const double theta = 0.001 + i * (1.5718 - 0.001) / 4000;
        const EllipticIntegrals got = TrapezoidalEllipticIntegrals(theta);
        const EllipticIntegrals want = reference::Trapezoid(theta);
        ASSERT_EQ(got.K, want.K) << theta;
        ASSERT_EQ(got.E, want.E) << theta;
    }
}

TEST(LoadRatingsDifferential, SearchKeepsItsBitsOverTheWholeRange) {
    // Targets across the reachable range, dense near both ends where the ellipse degenerates.
    std::vector<double> targets;
    for (int i = 1; i < 1500; ++i) targets.push_back(i / 1500.0);
    // Targets approach 1 from below, and 0 from above, by powers of ten down to 1e-6.
    for (int i = 1; i <= 60; ++i) targets.push_back(1.0 - std::pow(10.0, -i / 10.0));
    for (int i = 1; i <= 60; ++i) targets.push_back(std::pow(10.0, -i / 10.0));
    // A search that cannot reach its target must fail as the reference does.
    const auto run = [](auto search, double fRho, int& error) {
        error = 0;
        try {
            return search(fRho);
        } catch (const rt::RuntimeError& e) {
            error = e.number();
            return EllipticitySearch{};
        }
    };
    for (double fRho : targets) {
        int gotError = 0, wantError = 0;
        const EllipticitySearch got = run(SearchEllipticity, fRho, gotError);
        const EllipticitySearch want = run(reference::Search, fRho, wantError);
        ASSERT_EQ(gotError, wantError) << fRho;
        // Trial counts must match too, so the new search has to take the same path, not merely
        // land on the same theta.
        ASSERT_EQ(got.trials, want.trials) << fRho;
        ASSERT_EQ(got.theta, want.theta) << fRho;
        ASSERT_EQ(got.K, want.K) << fRho;
        ASSERT_EQ(got.E, want.E) << fRho;
    }
}

TEST(LoadRatingsDifferential, EveryCatalogueBearingKeepsItsRatingBits) {
    const std::filesystem::path tables = std::filesystem::path(TMM_CONTENT_DIR) / "Data Tables";
    int rows = 0;
    for (int section : {8, 13, 20}) {
        for (std::string family : {"A", "C", "X"}) {
            // Tables are named by section and family, for example "13-C.csv".
            std::ifstream in(tables / (std::to_string(section) + "-" + family + ".csv"));
            ASSERT_TRUE(in);
            std::string line;
            // The first two lines are header rows and are skipped.
            std::getline(in, line);
            std::getline(in, line);
            // Ball diameter and groove radius are set per section, in inches: 0.15625 and
            // 0.0828125 for section 8.
            const float dw = section == 8 ? 0.15625f : section == 13 ? 0.25f : 0.375f;
            const float rg = section == 8 ? 0.0828125f : section == 13 ? 0.1325f : 0.19875f;
            while (std::getline(in, line)) {
                std::vector<std::string> fields;
                std::stringstream ss(line);
                for (std::string f; std::getline(ss, f, ',');) fields.push_back(f);
                // Rows with fewer than 10 fields are skipped.
                if (fields.size() < 10) continue;
                // The pitch diameter is the mean of fields 2 and 3, in mm, converted to inches.
                // For example, 100 and 126 give 113 mm, which is 4.4488 in.
                const float dpw = static_cast<float>((std::stof(fields[2]) + std::stof(fields[3])) / 2 / 25.4);
                const auto z = static_cast<std::int16_t>(std::stoi(fields[9]));
                // The family's own angle, and one more for the angular families.
                const std::vector<double> angles = family == "C" ? std::vector<double>{0.0}
                                                                 : std::vector<double>{94.2477796077 / 180, 0.2617993877991};
                for (double a : angles) {
                    float cr = 0, ca = 0, cm = 0, cico = 0, factor = 0;
                    float rcr = 0, rca = 0, rcm = 0, rcico = 0, rfactor = 0;
                    float arm = 0;
                    // The moment arm is passed as 0, since the reference takes no such argument.
                    // Both sides start every output at 0, so a field left unwritten compares
                    // equal.
                    ComputeDynamicLoadRatings(dpw, arm, dw, z, a, rg, family, cr, ca, cm, cico, factor);
                    reference::Ratings(dpw, dw, z, a, rg, family, rcr, rca, rcm, rcico, rfactor);
                    const std::string where = line + " angle " + std::to_string(a);
                    ASSERT_EQ(cr, rcr) << where;
                    ASSERT_EQ(ca, rca) << where;
                    ASSERT_EQ(cm, rcm) << where;
                    ASSERT_EQ(cico, rcico) << where;
                }
                ++rows;
            }
        }
    }
    // Confirms the tables actually yielded rows, so the comparison did not pass on empty input.
    EXPECT_GT(rows, 100);
}

}  // namespace
}  // namespace tmm::testing
