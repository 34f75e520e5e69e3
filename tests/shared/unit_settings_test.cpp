/*
 * Checks that applying a unit system by its exact name fills a settings record with labels,
 * display formats and conversion factors, that any other name leaves a record untouched, and that
 * a fresh shared state starts empty. Applied builds a record from defaults with one call, and
 * SameRecord compares every label, format and factor field. Together they let a test check that
 * switching systems, or applying the same one twice, leaves exactly what a single fresh
 * application leaves. The last checks run the metric factors through the runtime's number
 * formatting.
 */
#include <gtest/gtest.h>

#include "runtime/numbers.h"
#include "shared/state.h"
#include "shared/unit_settings.h"

namespace tmm::testing {
namespace {

UnitSettings Applied(const std::string& name) {
    UnitSettings u;
    ApplyUnitSystem(u, name);
    return u;
}

// Leaves out unitSystem, which ApplyUnitSystem does not write, and the applied state. A field
// added to UnitSettings is not compared until it is listed here.
bool SameRecord(const UnitSettings& a, const UnitSettings& b) {
    return a.unitLabelLength == b.unitLabelLength && a.unitLabelForce == b.unitLabelForce &&
           a.unitLabelForceShort == b.unitLabelForceShort && a.unitLabelMoment == b.unitLabelMoment &&
           a.unitLabelMomentShort == b.unitLabelMomentShort && a.unitLabelTemperature == b.unitLabelTemperature &&
           a.formatLength == b.formatLength && a.formatLoad == b.formatLoad && a.formatRunout == b.formatRunout &&
           a.formatTolerance == b.formatTolerance && a.formatWidthTolerance == b.formatWidthTolerance &&
           a.formatClearance == b.formatClearance && a.formatCrossSection == b.formatCrossSection &&
           a.factorForce == b.factorForce && a.factorLength == b.factorLength && a.factorMoment == b.factorMoment &&
           a.factorMass == b.factorMass;
}

TEST(UnitSystem, UsAndMetricColumns) {
    UnitSettings us = Applied("US");
    EXPECT_EQ(us.unitLabelLength, "inches");
    EXPECT_EQ(us.unitLabelForce, "pounds");
    EXPECT_EQ(us.unitLabelForceShort, "lbs");
    EXPECT_EQ(us.unitLabelMoment, "inch-lbs.");
    EXPECT_EQ(us.unitLabelMomentShort, "in-lbs");
    EXPECT_EQ(us.unitLabelTemperature, "deg. F");
    EXPECT_EQ(us.formatRunout, "#.00000");
    EXPECT_EQ(us.formatCrossSection, "#.000");
    // Compared with == and not EXPECT_NEAR: a factor stored single must equal the float literal
    // bit for bit.
    EXPECT_EQ(us.factorForce, 1.0f);
    EXPECT_EQ(us.factorMass, 1.0f);

    UnitSettings m = Applied("METRIC");
    EXPECT_EQ(m.unitLabelLength, "mm");
    EXPECT_EQ(m.unitLabelForce, "N");
    EXPECT_EQ(m.unitLabelMoment, "N-m");
    EXPECT_EQ(m.unitLabelTemperature, "deg. C");
    EXPECT_EQ(m.formatLength, "###0.000");
    EXPECT_EQ(m.formatTolerance, "0.0000");
    EXPECT_EQ(m.formatWidthTolerance, "0.00");
    EXPECT_EQ(m.formatClearance, "0.000");
    EXPECT_EQ(m.formatCrossSection, "#");
    EXPECT_EQ(m.factorForce, 0.2248089f);
    EXPECT_EQ(m.factorLength, 25.4f);
    EXPECT_EQ(m.factorMoment, 8.850744f);
    // 1 / 2.204622 worked out in double precision and stored single: 0.4535925, not 0.4535924.
    EXPECT_EQ(rt::GeneralText(m.factorMass), ".4535925");
    EXPECT_EQ(us.formatLoad, m.formatLoad);
}

// Applying METRIC and then US must leave the same record as one fresh US application, so no metric
// field survives a switch. Applying US a second time must change nothing.
TEST(UnitSystem, SwitchingAndUnknownNames) {
    UnitSettings u;
    ApplyUnitSystem(u, "METRIC");
    ApplyUnitSystem(u, "US");
    EXPECT_TRUE(SameRecord(u, Applied("US")));
    ApplyUnitSystem(u, "US");
    EXPECT_TRUE(SameRecord(u, Applied("US")));

    // Lower case, empty or other names change nothing, also before the first successful call.
    for (const char* name : {"metric", "", "Metric", "SI", " US"}) {
        // before and after start equal, so any write by an unknown name shows. empty runs the same
        // name on a record that was never applied, where IsApplied must stay false and the labels
        // must stay empty.
        UnitSettings before = Applied("METRIC");
        UnitSettings after = before;
        ApplyUnitSystem(after, name);
        EXPECT_TRUE(SameRecord(after, before)) << name;
        UnitSettings empty;
        ApplyUnitSystem(empty, name);
        EXPECT_FALSE(empty.IsApplied()) << name;
        EXPECT_EQ(empty.unitLabelLength, "") << name;
    }
    // ApplyUnitSystem never writes the system's name itself.
    EXPECT_EQ(u.unitSystem, "");
}

// 1 times the length factor is 25.4, which ###0.000 shows as 25.400. 100 times 0.2248089, stored
// single, reads 22.48089. 2.204622 pounds times the mass factor rounds to 1.000, so that factor is
// the reciprocal.
TEST(UnitSystem, ConversionsFollowTheFactors) {
    UnitSettings m = Applied("METRIC");
    // Products and quotients in double precision from single operands, stored single.
    EXPECT_EQ(rt::Format(1.0 * m.factorLength, m.formatLength), "25.400");
    EXPECT_EQ(rt::GeneralText(static_cast<float>(100.0 * m.factorForce)), "22.48089");
    EXPECT_NEAR(static_cast<float>(10.0 * m.factorMoment), 88.50744, 1e-5);
    EXPECT_EQ(rt::Format(2.204622 * m.factorMass, "0.000"), "1.000");
    EXPECT_EQ(rt::Format(13.0, m.formatCrossSection), "13");
    // 13 mm is 0.5118 inches, which #.000 rounds to .512 with no leading zero. The metric format #
    // shows the 13 itself as a whole number.
    EXPECT_EQ(rt::Format(13.0 / 25.4, Applied("US").formatCrossSection), ".512");
}

TEST(SharedState, StartsEmpty) {
    State s(rt::InstallFolder("/tmp"));
    EXPECT_EQ(s.bearing.partNumber, "");
    EXPECT_EQ(s.bearing.boreIn, 0.0f);
    EXPECT_EQ(s.bearing.ballCount, 0);
    // Index 24 must lie inside speedTableRow, so the row holds at least 25 entries.
    EXPECT_EQ(s.bearing.speedTableRow[24], 0.0f);
    EXPECT_EQ(s.units.unitSystem, "");
    EXPECT_FALSE(s.units.IsApplied());
    EXPECT_EQ(s.extras.isIntroSkipped, 0);
    EXPECT_EQ(s.user.userName, "");
    EXPECT_EQ(s.files.OpenCount(), 0);
    // A fixed clock set through SetClock replaces the state's own, so Now is known. Hour 13 reads
    // as 1 PM in the long time text.
    rt::FixedClock fixed({2026, 12, 12, 13, 5, 9});
    s.SetClock(&fixed);
    EXPECT_EQ(rt::LongTime(s.clock().Now()), "1:05:09 PM");
}

}  // namespace
}  // namespace tmm::testing
