// The fast powers against Pow, the library's pow they stand in for: the same bits and the same
// run-time errors over random arguments across the whole fast range and its edges, dense samples
// where the solver takes them (deformations, centre distances), exact powers and their neighbours,
// and the arguments left to the library.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "runtime/checked.h"
#include "runtime/library_powers.h"
#include "support/run_time_errors.h"

namespace tmm::testing {
namespace {

struct Power {
    const char* name;
    double (*fast)(double);
    double (*plain)(double);
};

double Half(double x) { return rt::Pow(x, 0.5); }
double ThreeHalves(double x) { return rt::Pow(x, 1.5); }
double Cube(double x) { return rt::Pow(x, 3); }
// The pair raises what either power raises (only the 3/2 power can overflow).
double HalfOfPair(double x) {
    const double half = Half(x);
    ThreeHalves(x);
    return half;
}

// Every form: the plain ones, the pair from one root, and those written for fused multiply-adds
// (called here outside an fma-compiled function they take the library's fma, exact as well).
const Power kPowers[] = {
    {"PowCube", [](double x) { return rt::PowCube(x); }, Cube},
    {"PowHalfAndThreeHalves.half", [](double x) { return rt::PowHalfAndThreeHalves(x).half; }, HalfOfPair},
    {"PowHalfAndThreeHalves.threeHalves", [](double x) { return rt::PowHalfAndThreeHalves(x).threeHalves; },
     ThreeHalves},
    {"fused PowHalfAndThreeHalves.half", [](double x) { return rt::PowHalfAndThreeHalves<true>(x).half; },
     HalfOfPair},
    {"fused PowHalfAndThreeHalves.threeHalves",
     [](double x) { return rt::PowHalfAndThreeHalves<true>(x).threeHalves; }, ThreeHalves},
    {"fused PowCube", [](double x) { return rt::PowCube<true>(x); }, Cube},
};

// Both forms on x: equal bits, or the same run-time error. Returns a description of a difference.
std::string Difference(const Power& p, double x) {
    double fast = 0, plain = 0;
    const int fastError = ErrorOf([&] { fast = p.fast(x); });
    const int plainError = ErrorOf([&] { plain = p.plain(x); });
    if (fastError == plainError && (fastError != 0 || std::bit_cast<std::uint64_t>(fast) ==
                                                          std::bit_cast<std::uint64_t>(plain)))
        return {};
    char text[200];
    std::snprintf(text, sizeof text, "%s(%a): %a (error %d), Pow gives %a (error %d)", p.name, x, fast,
                  fastError, plain, plainError);
    return text;
}

void ExpectSameOver(const std::vector<double>& arguments) {
    for (const Power& p : kPowers) {
        int differences = 0;
        for (double x : arguments) {
            const std::string d = Difference(p, x);
            if (!d.empty() && ++differences <= 5) ADD_FAILURE() << d;
        }
        EXPECT_EQ(differences, 0) << p.name << " over " << arguments.size() << " arguments";
    }
}

TEST(LibraryPowers, RandomArgumentsOverTheWholeRangeGiveThePlainBits) {
    std::mt19937_64 random(20261212);
    std::uniform_real_distribution<double> exponent(-270, 270);
    std::vector<double> arguments;
    for (int i = 0; i < 300000; ++i) arguments.push_back(std::exp2(exponent(random)));
    // Random mantissas too: every bit pattern of the fraction, not only what exp2 produces.
    std::uniform_int_distribution<std::uint64_t> bits(0x3000000000000000u, 0x4fffffffffffffffu);
    for (int i = 0; i < 300000; ++i) arguments.push_back(std::bit_cast<double>(bits(random)));
    ExpectSameOver(arguments);
}

TEST(LibraryPowers, TheSolversArgumentsGiveThePlainBits) {
    // Ball deformations (inches, 1e-7 to 1e-1) and ball-to-groove centre distances (0.01 to 20 in).
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> deformation(-7, -1), distance(-2, 1.3);
    std::vector<double> arguments;
    for (int i = 0; i < 200000; ++i) {
        arguments.push_back(std::pow(10.0, deformation(random)));
        arguments.push_back(std::pow(10.0, distance(random)));
    }
    ExpectSameOver(arguments);
}

TEST(LibraryPowers, ExactPowersPowersOfTwoAndTheirNeighbours) {
    std::vector<double> arguments;
    for (double x : {1.0, 2.0, 4.0, 0.25, 9.0, 2.25, 1.5, 3.0, 0.01, 0.1, 1e-4, 100.0, 0x1p-250, 0x1p250,
                     0x1.ffffffffffffep-1, 0x1p52, 123456789.0}) {
        double below = x, above = x;
        for (int i = 0; i < 50; ++i) {
            arguments.push_back(below);
            arguments.push_back(above);
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, 1e300);
        }
    }
    ExpectSameOver(arguments);
}

TEST(LibraryPowers, ArgumentsLeftToTheLibraryKeepItsResultsAndErrors) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ExpectSameOver({0.0, -0.0, -1.0, -4.0, -0x1p-300, 0x1p-1074, 0x1p-1022, 1e-300, 1e-100, 1e100, 1e300,
                    std::numeric_limits<double>::max(), inf, -inf, nan});
    // The errors themselves: a negative number to a fractional power is error 5, overflow error 6.
    EXPECT_EQ(ErrorOf([] { rt::PowHalfAndThreeHalves(-1); }), 5);
    EXPECT_EQ(ErrorOf([] { rt::PowHalfAndThreeHalves(-1e-9); }), 5);
    EXPECT_EQ(ErrorOf([] { rt::PowCube(1e200); }), 6);
    EXPECT_EQ(rt::PowCube(-2), -8);
}

// The decision itself, at the edges of its margin: `value` is taken when the exact power is
// within 0.44 ulp of it, never at or beyond 0.46 (where pow, good to 0.54 ulp, may round the other
// way), and never at a power of two.
TEST(LibraryPowers, TheNearestDoubleIsTakenOnlyWellInsideHalfAnUlp) {
    using rt::powers_detail::ClearlyNearest;
    const double ulp = std::nextafter(1.5, 2.0) - 1.5;
    EXPECT_TRUE(ClearlyNearest(1.5, 0));
    EXPECT_TRUE(ClearlyNearest(1.5, 0.43 * ulp));
    EXPECT_TRUE(ClearlyNearest(1.5, -0.43 * ulp));
    EXPECT_FALSE(ClearlyNearest(1.5, 0.46 * ulp));
    EXPECT_FALSE(ClearlyNearest(1.5, -0.46 * ulp));
    EXPECT_FALSE(ClearlyNearest(1.5, 0.5 * ulp));
    EXPECT_TRUE(ClearlyNearest(-1.5, -0.43 * ulp));
    EXPECT_FALSE(ClearlyNearest(2.0, 0));
    EXPECT_FALSE(ClearlyNearest(0x1p-700, 0));
    EXPECT_TRUE(ClearlyNearest(0x1.8p-700, 0));
    EXPECT_FALSE(ClearlyNearest(0x1.8p-700, 0.46 * 0x1p-752));
}

}  // namespace
}  // namespace tmm::testing
