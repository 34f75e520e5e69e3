// The dynamic load-rating calculator: worked examples, the search itself, and an independent
// check against exact elliptic integrals over every size of the catalogue.
#include "catalogue/load_ratings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "catalogue/test_support.h"
#include "runtime/errors.h"

namespace tmm::testing {
using namespace ::tmm::catalogue;
namespace {

// Contact angle in radians, used by the X and A examples.
constexpr double kThirty = 0.5235987755983;

struct Ratings {
    // Outputs start at -1, so a field the calculator never writes stays visibly unset.
    float cr = -1, ca = -1, cm = -1, cico = -1, factor = 0;
};

// cmBefore preloads cm, so a test can tell whether the calculator overwrote it.
Ratings Compute(float dpw, float dw, int z, double a, float rg, const std::string& family,
                float cmBefore = -1) {
    Ratings r;
    r.cm = cmBefore;
    float arm = 0;
    auto balls = static_cast<std::int16_t>(z);
    ComputeDynamicLoadRatings(dpw, arm, dw, balls, a, rg, family, r.cr, r.ca, r.cm, r.cico, r.factor);
    return r;
}

// The tolerance is a fraction of the expected value. For example, 0.001 of 1298 allows ±1.298.
void ExpectWithin(double actual, double expected, double fraction, const char* what) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * fraction) << what;
}

TEST(ComputeDynamicLoadRatings, RadialContactExample) {
    Ratings r = Compute(3.0f, 0.15625f, 50, 0.0, 0.0828125f, "C");
    ExpectWithin(r.cr, 1298, 0.001, "Cr");
    ExpectWithin(r.cico, 2.396, 0.001, "Ci + Co");
    EXPECT_EQ(r.ca, 0);
    EXPECT_EQ(r.cm, 0);
    EXPECT_EQ(r.factor, 1.0f);
    // Cr = Qc Z / L R, so Qc follows from it.
    const double divisor = 5.2599 + 0.02674 * 3.0;
    const double passes = 25 * (1 - 0.15625 / 3.0);
    const double qc = r.cr * divisor / 50 / std::cbrt(100.0 / passes);
    ExpectWithin(qc, 85.8, 0.001, "Qc");
}

TEST(ComputeDynamicLoadRatings, FourPointAndAngularExample) {
    Ratings x = Compute(5.0f, 0.25f, 52, kThirty, 0.1325f, "X");
    ExpectWithin(x.cr, 4437, 0.001, "Cr");
    ExpectWithin(x.ca, 6672, 0.001, "Ca");
    ExpectWithin(x.cm, 8323, 0.001, "Cm");
    ExpectWithin(x.cico, 2.396, 0.001, "Ci + Co");
    // Same geometry as family A. The radial rating is cos a × row; 4437 / (0.9 / 0.95 × 2^0.7)
    // gives about 2883. Cm is preset to 777 to show that A leaves it alone.
    Ratings a = Compute(5.0f, 0.25f, 52, kThirty, 0.1325f, "A", 777.0f);
    ExpectWithin(a.cr, 2883, 0.001, "Cr");
    EXPECT_EQ(a.ca, x.ca);
    EXPECT_EQ(a.cm, 777.0f);  // left as it was
    // The axial rating ignores the contact analysis and the angle.
    Ratings flat = Compute(5.0f, 0.25f, 52, 0.1, 0.1325f, "A");
    EXPECT_EQ(flat.ca, x.ca);
    // 52^(2/3) is about 13.93, so 7662.5 × 13.93 × 0.0625 is about 6672.
    EXPECT_NEAR(x.ca, 0.5 * 15325 * std::pow(52.0, 2.0 / 3.0) * 0.0625, 0.01);
}

TEST(ComputeDynamicLoadRatings, DegenerateGeometryIsARunTimeError) {
    // A zero ball diameter or a zero ball count must raise rt::RuntimeError.
    EXPECT_THROW(Compute(5.0f, 0.0f, 52, kThirty, 0.1325f, "X"), rt::RuntimeError);
    EXPECT_THROW(Compute(5.0f, 0.25f, 0, kThirty, 0.1325f, "X"), rt::RuntimeError);
}

// Curvature difference of a ball on a raceway of radius (Dpw / cos a -+ Dw) / 2.
double CatalogueFRho(double dpw, double dw, double rg, double a, bool inner) {
    double raceway = inner ? (dpw / std::cos(a) - dw) / 2 : -(dpw / std::cos(a) + dw) / 2;
    double rho21 = 1 / raceway, rho22 = -1 / rg;
    return (rho21 - rho22) / (4 / dw + rho21 + rho22);
}

TEST(EllipticitySearch, InnerContactOfTheRadialExample) {
    EllipticitySearch s = SearchEllipticity(CatalogueFRho(3.0, 0.15625, 0.0828125, 0, true));
    // a/b = 1 / cos(theta); 1 / cos(1.4195) is about 6.63.
    ExpectWithin(s.theta, 1.4195, 0.001, "theta");
    ExpectWithin(1 / std::cos(s.theta), 6.63, 0.001, "a/b");
}

TEST(EllipticitySearch, EndsJustAboveTheCurvatureDifference) {
    std::vector<double> targets;
    for (bool inner : {true, false}) {
        targets.push_back(CatalogueFRho(3.0, 0.15625, 0.0828125, 0, inner));
        targets.push_back(CatalogueFRho(5.0, 0.25, 0.1325, kThirty, inner));
        targets.push_back(CatalogueFRho(8.66, 0.375, 0.19875, kThirty, inner));
    }
    for (double fRho : targets) {
        EllipticitySearch s = SearchEllipticity(fRho);
        EllipticIntegrals ei = TrapezoidalEllipticIntegrals(s.theta);
        // Recomputes f at the accepted angle to check the stopping rule: at or above the target,
        // by no more than 0.00001.
        double fTheta = 1 - 2 * (ei.K - ei.E) / std::pow(std::tan(s.theta), 2) / ei.E;
        EXPECT_GE(fTheta, fRho);
        EXPECT_LE(fTheta - fRho, 0.00001);
        // About 25 to 35 trials; the halving may land within the tolerance a little earlier.
        EXPECT_GE(s.trials, 15) << fRho;
        EXPECT_LE(s.trials, 35) << fRho;
    }
}

// K exceeds E for any non-zero modulus, so f stays below 1. No angle reaches 1.5, and the search
// must stop at its iteration limit.
TEST(EllipticitySearch, UnreachableTargetIsAnErrorNotAHang) {
    try {
        SearchEllipticity(1.5);
        FAIL() << "no error";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::err::InvalidCall);
        EXPECT_EQ(e.description(), "Calculation did not converge");
    }
}

// std::comp_ellint_1 and std::comp_ellint_2 take the modulus k = sin(theta).
TEST(EllipticitySearch, TrapezoidsMatchExactIntegrals) {
    for (double theta : {0.2, 0.8, 1.2, 1.4}) {
        EllipticIntegrals ei = TrapezoidalEllipticIntegrals(theta);
        EXPECT_NEAR(ei.K, std::comp_ellint_1(std::sin(theta)), 1e-9);
        EXPECT_NEAR(ei.E, std::comp_ellint_2(std::sin(theta)), 1e-9);
    }
}

// --- Independent reference: the same Hertz relations with exact integrals and bisection. ---

struct Reference {
    double cr, ca, cm, cico;
};

// The same curvature difference as the search's, but with exact integrals.
double ExactCurvatureDifference(double theta) {
    double k = std::sin(theta);
    double K = std::comp_ellint_1(k), E = std::comp_ellint_2(k);
    return 1 - 2 * (K - E) / (std::tan(theta) * std::tan(theta)) / E;
}

// 200 halvings of [1e-6, just under pi/2]. lo moves up while f is below the target, which assumes
// f rises with theta, just as the stepping search does.
double SolveTheta(double fRho) {
    double lo = 1e-6, hi = 1.5707963267948966 - 1e-12;
    for (int i = 0; i < 200; ++i) {
        double mid = (lo + hi) / 2;
        (ExactCurvatureDifference(mid) < fRho ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

// The same Hertz relations computed independently in double: exact integrals, bisection, std::cbrt
// and std::pow. The 0.0625 in y is 0.25².
Reference ExactRatings(double dpw, double dw, int z, double a, double rg, const std::string& family) {
    const double pi = std::acos(-1.0);
    double gamma = dw * std::cos(a) / dpw, f = rg / dw;
    double ri = (dpw / std::cos(a) - dw) / 2, ro = -(dpw / std::cos(a) + dw) / 2;
    auto contact = [&](double racewayRadius, double& sum) {
        double rho1 = 2 / dw, rho21 = 1 / racewayRadius, rho22 = -1 / rg;
        sum = 2 * rho1 + rho21 + rho22;
        return SolveTheta((rho21 - rho22) / sum);
    };
    double sumI = 0, sumO = 0;
    double ti = contact(ri, sumI), to = contact(ro, sumO);
    auto integrals = [](double t, double& K, double& E) {
        K = std::comp_ellint_1(std::sin(t));
        E = std::comp_ellint_2(std::sin(t));
    };
    double Ki, Ei, Ko, Eo;
    integrals(ti, Ki, Ei);
    integrals(to, Ko, Eo);
    double ci =
        Ki * std::pow(std::cos(ti), 2.0 / 3) / std::cbrt(Ei) * std::cbrt(4 - 1 / f + 2 * gamma / (1 - gamma));
    double co =
        Ko * std::pow(std::cos(to), 2.0 / 3) / std::cbrt(Eo) * std::cbrt(4 - 1 / f - 2 * gamma / (1 + gamma));
    double bStar = std::cbrt(2 * Eo * std::cos(to) / pi), aStar = bStar / std::cos(to);
    double y = 2 * 4 * (1 - 0.0625) / 29e6;
    double qc =
        std::pow(262500 * pi * aStar * bStar * std::pow(3 * y, 2.0 / 3) / std::pow(8 * sumO, 2.0 / 3), 3);
    double row = qc * z / (5.2599 + 0.02674 * dpw) * std::cbrt(1e8 / (1e6 * (z / 2.0) * (1 - gamma)));
    Reference r{};
    r.cico = ci + co;
    // C has no axial rating. A scales the row by cos a, X adds the pair factor and alone gets a
    // moment.
    r.ca = family == "C" ? 0 : 0.5 * 15325 * std::pow(z, 2.0 / 3) * dw * dw;
    r.cr = family == "C"   ? row
           : family == "A" ? std::cos(a) * row
                           : 0.9 / 0.95 * std::pow(2, 0.7) * std::cos(a) * row;
    r.cm = family == "X" ? row * std::sin(a) * dpw : 0;
    return r;
}

// Every dimension table row: the catalogue's own when it is there, else the test fixture's.
std::filesystem::path CatalogueFolder() {
    // Uses the shipped tables when 13-C.csv is present, otherwise the fixture's copies.
    std::filesystem::path authored = std::filesystem::path(TMM_CONTENT_DIR) / "Data Tables";
    if (std::filesystem::exists(authored / "13-C.csv")) return authored;
    return FixtureCatalogue() / "Data Tables";
}

TEST(ComputeDynamicLoadRatings, AgreesWithExactEllipticIntegralsOverTheCatalogue) {
    int rows = 0;
    for (int section : {8, 13, 20}) {
        for (std::string family : {"A", "C", "X"}) {
            auto path = CatalogueFolder() / (std::to_string(section) + "-" + family + ".csv");
            std::ifstream in(path);
            ASSERT_TRUE(in) << path;
            std::string line;
            std::getline(in, line);
            std::getline(in, line);
            const float dw = section == 8 ? 0.15625f : section == 13 ? 0.25f : 0.375f;
            const float rg = section == 8 ? 0.0828125f : section == 13 ? 0.1325f : 0.19875f;
            // Only each family's own angle is checked here; C is radial at 0.
            const double a = family == "C" ? 0 : 94.2477796077 / 180;
            while (std::getline(in, line)) {
                std::vector<std::string> fields;
                std::stringstream ss(line);
                for (std::string f; std::getline(ss, f, ',');) fields.push_back(f);
                if (fields.size() < 10) continue;
                float pitchMm = (std::stof(fields[2]) + std::stof(fields[3])) / 2;
                float dpw = static_cast<float>(pitchMm / 25.4);
                int z = std::stoi(fields[9]);
                Ratings got = Compute(dpw, dw, z, a, rg, family);
                Reference want = ExactRatings(dpw, dw, z, a, rg, family);
                std::string where = path.filename().string() + " bore " + fields[2];
                ExpectWithin(got.cr, want.cr, 0.001, ("Cr " + where).c_str());
                ExpectWithin(got.cico, want.cico, 0.001, ("Ci+Co " + where).c_str());
                // Ca is compared only outside C, and Cm only for X: C reports zero Ca, and A
                // leaves Cm at the -1 Compute presets.
                if (family != "C") ExpectWithin(got.ca, want.ca, 0.001, ("Ca " + where).c_str());
                if (family == "X") ExpectWithin(got.cm, want.cm, 0.001, ("Cm " + where).c_str());
                ++rows;
            }
        }
    }
    // At least one row must have been checked.
    EXPECT_GT(rows, 0);
}

}  // namespace
}  // namespace tmm::testing
