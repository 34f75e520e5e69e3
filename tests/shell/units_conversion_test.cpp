// Switching the unit system rewrites the sizes and loads already typed into the wizard so that
// they keep their physical meaning.
#include "shell/units_conversion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/numbers.h"
#include "shared/entered_values.h"

namespace tmm::testing {
using namespace ::tmm::shell;
using namespace ::tmm::catalogue;
namespace {

class UnitSwitch : public ::testing::Test {
protected:
    void SetUp() override { Use("METRIC"); }
    void Use(const std::string& system) {
        state.units.unitSystem = system;
        ApplyUnitSystem(state.units, system);
    }
    State state{rt::InstallFolder(std::filesystem::temp_directory_path())};
    EnteredValueTexts texts;
};

TEST_F(UnitSwitch, RoundTripsOfTheWorkedExamples) {
    texts.sizes = {"50", "", "8", "7.5"};
    texts.loads = {"1000", "-1000", "100"};
    state.loads.radialLoad = 1000;  // the load case the boxes show
    state.loads.axialLoad = -1000;
    state.loads.momentLoad = 100;
    state.sizes.sizeMinBore = 50;  // the sizes they show, stored
    state.sizes.sizeMaxHeight = 8;
    state.sizes.sizeMinHeight = 7.5f;
    ASSERT_TRUE(SwitchUnitSystem(state, UnitChoice::US, texts));
    EXPECT_EQ(texts.sizes[0].Text(), "1.968504");
    // The value is the exact one, not the text's.
    EXPECT_EQ(state.sizes.sizeMinBore, static_cast<float>(50 / 25.4));
    ASSERT_TRUE(texts.sizes[0].Behind());
    EXPECT_DOUBLE_EQ(texts.sizes[0].Behind()->exact, 50 / static_cast<double>(25.4f));
    EXPECT_EQ(texts.sizes[1].Text(), "");  // an empty box stays empty
    EXPECT_FALSE(texts.sizes[1].Behind());
    EXPECT_EQ(texts.sizes[2].Text(), ".3149606");
    EXPECT_EQ(state.sizes.sizeMaxHeight, static_cast<float>(8 / 25.4));
    EXPECT_EQ(texts.sizes[3].Text(), ".2952756");
    EXPECT_EQ(state.sizes.sizeMinHeight, static_cast<float>(7.5 / 25.4));
    EXPECT_EQ(texts.loads[0].Text(), "224.8089");
    EXPECT_EQ(texts.loads[1].Text(), "-224.8089");  // the sign is kept
    EXPECT_EQ(texts.loads[2].Text(), "885.0744");
    EXPECT_FLOAT_EQ(state.loads.radialLoad, 224.8089f);
    EXPECT_FLOAT_EQ(state.loads.axialLoad, -224.8089f);
    EXPECT_FLOAT_EQ(state.loads.momentLoad, 885.0744f);
    EXPECT_EQ(state.units.unitSystem, "US");
    EXPECT_EQ(state.units.unitLabelLength, "inches");
    EXPECT_FLOAT_EQ(state.units.factorLength, 1.0f);

    // There and back restores what was typed.
    ASSERT_TRUE(SwitchUnitSystem(state, UnitChoice::Metric, texts));
    EXPECT_EQ(texts.sizes[0].Text(), "50");
    EXPECT_FLOAT_EQ(state.sizes.sizeMinBore, 50);
    EXPECT_FLOAT_EQ(state.sizes.sizeMinHeight, 7.5f);
    EXPECT_EQ(texts.loads[0].Text(), "1000");
    EXPECT_EQ(texts.loads[1].Text(), "-1000");
    EXPECT_EQ(texts.loads[2].Text(), "100");
    EXPECT_FLOAT_EQ(state.loads.radialLoad, 1000);
    EXPECT_FLOAT_EQ(state.loads.momentLoad, 100);
    EXPECT_EQ(state.units.unitSystem, "METRIC");
    EXPECT_FLOAT_EQ(state.units.factorLength, 25.4f);

    // A box the user typed into again converts from its text; the stored size is not the box's.
    ASSERT_TRUE(SwitchUnitSystem(state, UnitChoice::US, texts));
    texts.sizes[0].Edit("1.969");
    ASSERT_TRUE(SwitchUnitSystem(state, UnitChoice::Metric, texts));
    EXPECT_EQ(texts.sizes[0].Text(), "50.0126");
    EXPECT_EQ(state.sizes.sizeMinBore, 50);
}

// A box rewritten by a change of units shows the value it holds: read back, its text is the value
// kept to seven significant digits, whole numbers whole, never "0" for a value that is not; and
// the units changed back give the text as it was typed ("0.25", "1,000"), trip after trip.
TEST_F(UnitSwitch, AConvertedBoxReadsAsTheValueItHolds) {
    struct Case {
        const char* name;
        bool typedInUs;
        bool load;
        std::size_t box;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"a pound in newtons", true, true, 0, "1", "4.448222"},
        {"4 in-lb in newton-metres", true, true, 2, "4", ".4519394"},
        {"a load below 1", false, true, 1, "0.25", ".05620223"},
        {"a negative load below 1", false, true, 1, "-.25", "-.05620223"},
        {"a load typed with a separator", true, true, 0, "1,000", "4448.222"},
        {"a tiny moment", false, true, 2, "1E-05", "8.850744E-05"},
        {"a whole number of newtons", false, true, 0, "1000", "224.8089"},
        {"a whole number of eight digits", false, true, 0, "12345678", "2775418"},
        {"50 mm in inches", false, false, 0, "50", "1.968504"},
        {"2 inches in millimetres", true, false, 3, "2", "50.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Use(c.typedInUs ? "US" : "METRIC");
        texts = EnteredValueTexts{};
        EnteredText& entry = c.load ? texts.loads[c.box] : texts.sizes[c.box];
        entry = c.typed;
        for (int trip = 0; trip < 2; ++trip) {
            ASSERT_TRUE(SwitchUnitSystem(state, c.typedInUs ? UnitChoice::Metric : UnitChoice::US, texts));
            EXPECT_EQ(entry.Text(), c.shown);
            ASSERT_TRUE(entry.Behind());
            EXPECT_NEAR(rt::CDbl(entry.Text()), entry.Behind()->exact,
                        std::fabs(entry.Behind()->exact) * 5e-7);
            ASSERT_TRUE(SwitchUnitSystem(state, c.typedInUs ? UnitChoice::US : UnitChoice::Metric, texts));
            EXPECT_EQ(entry.Text(), c.typed);
        }
    }
}

TEST_F(UnitSwitch, InchAndPoundCopiesAndSpeedAreNeverTouched) {
    state.sizes.sizeMinBoreIn = 1.5f;
    state.sizes.sizeMaxOd = 77;  // behind an empty box: converted all the same
    state.loads.radialLoadLbf = 123;
    state.loads.momentLoadInLbf = 45;
    state.loads.speedRpm = 3000;
    texts.sizes = {"50", "", "", ""};
    texts.loads = {"1000", "", ""};
    SwitchUnitSystem(state, UnitChoice::US, texts);
    EXPECT_FLOAT_EQ(state.sizes.sizeMinBoreIn, 1.5f);
    EXPECT_FLOAT_EQ(state.sizes.sizeMaxOd, 77 / 25.4f);
    EXPECT_FLOAT_EQ(state.loads.radialLoadLbf, 123);
    EXPECT_FLOAT_EQ(state.loads.momentLoadInLbf, 45);
    EXPECT_FLOAT_EQ(state.loads.speedRpm, 3000);
}

TEST_F(UnitSwitch, BoxesThatAreNoNumberStayAsTyped) {
    state.sizes.sizeMinBore = 3;
    state.loads.radialLoad = 4;
    texts.sizes = {"abc", "1,000", " ", "1e40"};
    texts.loads = {"12x", "2,000", "-"};
    ASSERT_TRUE(SwitchUnitSystem(state, UnitChoice::US, texts));
    EXPECT_EQ(texts.sizes[0].Text(), "abc");
    EXPECT_FLOAT_EQ(state.sizes.sizeMinBore, 3 / 25.4f);  // the stored size is converted whatever its box shows
    EXPECT_EQ(texts.sizes[1].Text(), "39.37008");         // thousands separators are accepted
    EXPECT_EQ(texts.sizes[2].Text(), " ");
    EXPECT_EQ(texts.sizes[3].Text(), "1e40");  // too large for a single-precision box
    EXPECT_EQ(texts.loads[0].Text(), "12x");
    // The load case is converted whatever its box shows.
    EXPECT_FLOAT_EQ(state.loads.radialLoad, 4 * 0.2248089f);
    EXPECT_EQ(texts.loads[1].Text(), "449.6178");
    EXPECT_EQ(texts.loads[2].Text(), "-");
}

// The load case is converted as it stands, never rebuilt from the load screen's boxes: boxes
// emptied or typed without Next (the axial and moment boxes a radial-contact screen empties) do not
// replace the loads the results were computed with, and the pound values stay as they are.
TEST_F(UnitSwitch, TheLoadCaseIsConvertedNotReadBackFromTheBoxes) {
    state.loads.radialLoad = 3000;
    state.loads.axialLoad = 1000;
    state.loads.momentLoad = 100;
    state.loads.radialLoadLbf = 674.4267f;
    state.loads.axialLoadLbf = 224.8089f;
    state.loads.momentLoadInLbf = 885.0744f;
    texts.loads = {"2500", "", ""};
    ASSERT_TRUE(SwitchUnitSystem(state, UnitChoice::US, texts));
    EXPECT_EQ(texts.loads[0].Text(), "562.0223");  // the box converts its own text
    EXPECT_EQ(texts.loads[1].Text(), "");
    EXPECT_FLOAT_EQ(state.loads.radialLoad, 674.4267f);
    EXPECT_FLOAT_EQ(state.loads.axialLoad, 224.8089f);
    EXPECT_FLOAT_EQ(state.loads.momentLoad, 885.0744f);
    EXPECT_EQ(state.loads.axialLoadLbf, 224.8089f);
    EXPECT_EQ(state.loads.momentLoadInLbf, 885.0744f);
    // In US units the loads shown are the pounds used, to the bit.
    EXPECT_EQ(state.loads.axialLoad, static_cast<float>(1000 * static_cast<double>(0.2248089f)));
    ASSERT_TRUE(SwitchUnitSystem(state, UnitChoice::Metric, texts));
    EXPECT_FLOAT_EQ(state.loads.radialLoad, 3000);
    EXPECT_FLOAT_EQ(state.loads.axialLoad, 1000);
    EXPECT_FLOAT_EQ(state.loads.momentLoad, 100);
}

// The stored sizes are converted as they stand, never rebuilt from the size screen's boxes, which
// may hold a size typed and never stored; their inch values stay; there and back gives back the
// sizes and loads stored, to the bit.
TEST_F(UnitSwitch, TheSizesAreConvertedNotReadBackFromTheBoxes) {
    StoreSizes(state.sizes, state.units, {50, 100, 0, 20});
    StoreLoads(state.loads, state.units, 1000, 400, 10);
    const SizeEnvelope stored = state.sizes;
    const LoadCase loads = state.loads;
    texts.sizes = {"70", "100", "20", ""};  // 70 typed, never stored
    ASSERT_TRUE(SwitchUnitSystem(state, UnitChoice::US, texts));
    EXPECT_EQ(texts.sizes[0].Text(), "2.755906");              // the box keeps what it shows, converted
    EXPECT_EQ(state.sizes.sizeMinBore, stored.sizeMinBoreIn);  // 50 mm in inches
    EXPECT_EQ(state.sizes.sizeMaxOd, stored.sizeMaxOdIn);
    EXPECT_EQ(state.sizes.sizeMaxHeight, stored.sizeMaxHeightIn);
    EXPECT_EQ(state.sizes.sizeMinBoreIn, stored.sizeMinBoreIn);
    EXPECT_EQ(state.sizes.sizeMaxOdIn, stored.sizeMaxOdIn);
    EXPECT_EQ(state.loads.radialLoad, loads.radialLoadLbf);
    EXPECT_EQ(state.loads.momentLoad, loads.momentLoadInLbf);
    ASSERT_TRUE(SwitchUnitSystem(state, UnitChoice::Metric, texts));
    EXPECT_EQ(texts.sizes[0].Text(), "70");
    for (auto [now, given] : {std::pair{state.sizes.sizeMinBore, 50.0f}, {state.sizes.sizeMaxOd, 100.0f},
                              {state.sizes.sizeMinHeight, 0.0f}, {state.sizes.sizeMaxHeight, 20.0f},
                              {state.loads.radialLoad, 1000.0f}, {state.loads.axialLoad, 400.0f},
                              {state.loads.momentLoad, 10.0f}})
        EXPECT_EQ(now, given);
    EXPECT_EQ(state.sizes.sizeMinBoreIn, stored.sizeMinBoreIn);
    EXPECT_EQ(state.loads.radialLoadLbf, loads.radialLoadLbf);
}

TEST_F(UnitSwitch, NoChangeWhenTheChoiceIsCurrentOrTheSystemUnknown) {
    struct Case {
        std::string system;
        UnitChoice choice;
    };
    for (const Case& c :
         {Case{"METRIC", UnitChoice::Metric}, Case{"US", UnitChoice::US}, Case{"metric", UnitChoice::US},
          Case{"", UnitChoice::Metric}, Case{"US", UnitChoice::None}}) {
        Use("METRIC");
        state.units.unitSystem = c.system;
        texts.sizes = {"50", "", "", ""};
        texts.loads = {"1000", "", ""};
        EXPECT_FALSE(SwitchUnitSystem(state, c.choice, texts)) << c.system;
        EXPECT_EQ(texts.sizes[0].Text(), "50");
        EXPECT_EQ(texts.loads[0].Text(), "1000");
        EXPECT_EQ(state.units.unitSystem, c.system);
        EXPECT_EQ(state.units.unitLabelLength, "mm");
    }
}

TEST_F(UnitSwitch, ConversionUsesTheMetricFactorsEvenWhenTheRecordWasNeverApplied) {
    state.units = UnitSettings{};  // a settings file whose units were never applied
    state.units.unitSystem = "METRIC";
    texts.sizes = {"50", "", "", ""};
    ASSERT_TRUE(SwitchUnitSystem(state, UnitChoice::US, texts));
    EXPECT_EQ(texts.sizes[0].Text(), "1.968504");
    EXPECT_FLOAT_EQ(state.units.factorLength, 1.0f);
}

}  // namespace
}  // namespace tmm::testing
