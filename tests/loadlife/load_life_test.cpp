// The load-life calculation on its own: fit-up clearance choice, friction, hours, the speed check
// and its bands, the torque text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "loadlife/load_life.h"
#include "shared/bearing_record.h"

namespace tmm::testing {
namespace {

using namespace ::tmm::loadlife;

TEST(LoadLifeClearance, FitupDecidesClearanceAndAngle) {
    struct Case {
        const char* what;
        const char* code;
        const char* kind;
        float clearance;
        float angle;
    };
    // Standard range 0.0010-0.0030, fit-up range 0.0040-0.0060, processor's values 0.0077 / 41.
    const std::vector<Case> cases = {
        {"no letter (blank)", " ", "", 0.002f, 30},
        {"no letter (empty)", "", "", 0.002f, 30},
        {"no letter, a kind left from before", " ", "Preload", 0.002f, 30},
        {"preload keeps the processor's values", "N", "Preload", 0.0077f, 41},
        {"clearance takes the mean of its range", "C", "Clearance", 0.005f, 30},
        {"Z: zero clearance", "Z", "Special", 0, 30},
        {"another letter of neither kind keeps the values", "Q", "Special", 0.0077f, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BearingRecord b;
        b.fitupCode = c.code;
        b.fitupKind = c.kind;
        b.stdClearanceMinIn = 0.001f;
        b.stdClearanceMaxIn = 0.003f;
        b.fitupLowIn = 0.004f;
        b.fitupHighIn = 0.006f;
        b.solverClearanceIn = 0.0077f;
        b.solverContactAngleDeg = 41;
        ChooseSolverClearance(b);
        EXPECT_FLOAT_EQ(b.solverClearanceIn, c.clearance);
        EXPECT_FLOAT_EQ(b.solverContactAngleDeg, c.angle);
    }
}

TEST(LoadLifeFriction, ByStyleAndSeparator) {
    struct Case {
        const char* style;
        const char* separator;
        float expected;
    };
    for (const Case& c : std::vector<Case>{{"C", "M", 0.002f},
                                           {"C", "P", 0.002f},
                                           {"X", "P", 0.006f},
                                           {"X", "M", 0.006f},
                                           {"B", "M", 0.004f},
                                           {"B", "F", 0.004f},
                                           {"F", "W", 0.004f},
                                           {"B", "P", 0.002f},
                                           {"F", "R", 0.002f}}) {
        SCOPED_TRACE(std::string(c.style) + c.separator);
        EXPECT_FLOAT_EQ(FrictionCoefficient(c.style, c.separator), c.expected);
    }
}

TEST(LoadLifeHours, RoundedToATenthWithHalvesUp) {
    EXPECT_FLOAT_EQ(LifeHours(1234567.8f, 1500), 13.7f);
    EXPECT_FLOAT_EQ(LifeHours(90000 * 2.25f, 1500), 2.3f);  // 2.25 hours
    EXPECT_FLOAT_EQ(LifeHours(60 * 1000 * 1000, 1000), 1000);
}

// A life the tenths would round to 0 hours keeps its own figure: a few minutes, or revolutions at
// a speed whose revolutions per hour a 32-bit number cannot hold. A twentieth of an hour still
// rounds to a tenth.
TEST(LoadLifeHours, ALifeOfSomeRevolutionsIsNeverZeroHours) {
    const struct {
        float revs, rpm;
        double hours;
    } cases[] = {
        {1000, 1e6f, 1000 / 6e7},          // a minute's thousandth
        {2999, 1000, 2999 / 60000.0},      // just under a twentieth of an hour
        {1e10f, 3e38f, 1e10 / 1.8e40},     // 60 x 3E+38 overflows a 32-bit number
        {1, 3.4028235e38f, 1 / 2.0416941e40},  // the least life at the fastest speed: 4.9E-41
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hours);
        const float hours = LifeHours(c.revs, c.rpm);
        EXPECT_GT(hours, 0);
        EXPECT_NEAR(hours, c.hours, c.hours * 1e-4);  // 1e-4: 4.9E-41 has few digits in 32 bits
        EXPECT_TRUE(LifeHoursCanBeFormed(c.revs, c.rpm));
    }
    EXPECT_FLOAT_EQ(LifeHours(3000, 1000), 0.1f);  // 0.05 hours
}

TEST(LoadLifeSpeedCheck, FactorBandsAndZeroLife) {
    // Life (100 / p)^3 million revolutions is load level p.
    auto lifeAt = [](double p) { return static_cast<float>(std::pow(100 / p, 3) * 1e6); };
    EXPECT_DOUBLE_EQ(LoadLevelPercent(125000000), 20);
    EXPECT_FLOAT_EQ(SpeedFactor(lifeAt(10)), 1.0f);
    EXPECT_FLOAT_EQ(SpeedFactor(125000000), 1.0f);  // exactly 20 %
    EXPECT_FLOAT_EQ(SpeedFactor(8000000), 0.8f);    // 50 %
    EXPECT_NEAR(SpeedFactor(lifeAt(150)), 0.2f, 1e-5);
    EXPECT_FLOAT_EQ(SpeedFactor(lifeAt(151)), 0.2f);
    EXPECT_FLOAT_EQ(SpeedFactor(lifeAt(1000)), 0.2f);
    // No load level is defined for a life of zero or below: the lowest factor, and no NaN.
    EXPECT_FLOAT_EQ(SpeedFactor(0), 0.2f);
    EXPECT_FLOAT_EQ(SpeedFactor(-5), 0.2f);
    EXPECT_EQ(LoadLevelPercent(0), 0);
    const SpeedCheck zero = CheckSpeed(0, 3000, 100);
    EXPECT_FLOAT_EQ(zero.maxSpeedRpm, 600);
    EXPECT_EQ(zero.color, 2);
}

TEST(LoadLifeSpeedCheck, MessagesAndColours) {
    // 50 % load level: factor 0.8, limit 3000 rpm gives 2400 rpm.
    const SpeedCheck equal = CheckSpeed(8000000, 3000, 2400);
    EXPECT_FLOAT_EQ(equal.maxSpeedRpm, 2400);
    EXPECT_FALSE(equal.isOverLimit);
    EXPECT_EQ(equal.color, 2);
    EXPECT_EQ(equal.message, "The speed of  2400 RPM is below the recommended limit of  2400 RPM.");
    const SpeedCheck over = CheckSpeed(8000000, 3000, 2401);
    EXPECT_TRUE(over.isOverLimit);
    EXPECT_EQ(over.color, 4);
    EXPECT_EQ(over.message, "WARNING !!!, the speed of  2401 RPM exceeds the maximum recommended limit of  2400 RPM!");
    // The maximum is rounded down.
    EXPECT_FLOAT_EQ(CheckSpeed(8000000, 3001, 10).maxSpeedRpm, 2400);
}

TEST(LoadLifeTorque, TwoPatterns) {
    EXPECT_EQ(TorqueText(0.456f), "0.46");
    EXPECT_EQ(TorqueText(0.5f), "0.50");
    EXPECT_EQ(TorqueText(1.0f), "1.0");
    EXPECT_EQ(TorqueText(12.34f), "12.3");
    EXPECT_EQ(TorqueText(1234.5f), "1,234.5");
}

}  // namespace
}  // namespace tmm::testing
