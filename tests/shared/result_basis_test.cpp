// The record of what a result was computed from, and the one test of whether it is current: every
// change of an input it read makes it not current, a change of an input it did not read does not,
// and the message names the reason.
#include "shared/result_basis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "shared/state.h"

namespace tmm::testing {
namespace {

// A processed bearing and a load case, in metric units.
void Bearing(State& s) {
    ApplyUnitSystem(s.units, "METRIC");
    s.units.unitSystem = "METRIC";
    s.bearing.partNumber = "K18513XP0";
    s.bearing.styleLetter = "X";
    s.bearing.boreIn = 7.2835f;
    s.bearing.ballCount = 40;
    s.bearing.ballDiameterIn = 0.25f;
    s.loads.radialLoadLbf = 89.92f;
    s.loads.axialLoadLbf = 89.92f;
    s.loads.speedRpm = 1000;
}

const ResultName kLife{"load-life calculation", "please calculate its life first"};

TEST(ResultBasis, EachChangeOfAnInputItReadMakesAResultNotCurrent) {
    struct Case {
        const char* change;
        std::function<void(State&)> apply;
        Currency expected;
    };
    const std::vector<Case> cases{
        {"nothing", [](State&) {}, Currency::Current},
        {"another part number", [](State& s) { s.bearing.partNumber = "K12008FR0A"; },
         Currency::OtherBearing},
        {"File > New", [](State& s) { s.bearing.partNumber.clear(); }, Currency::NoBearing},
        {"the same part number processed anew", [](State& s) { s.bearing.ballCount = 41; },
         Currency::Reprocessed},
        // A record is compared to the last bit, not to the digits a window shows.
        {"a size changed in its fifth digit", [](State& s) { s.bearing.boreIn = 7.2836f; }, Currency::Reprocessed},
        {"a size changed in its last bit", [](State& s) { s.bearing.boreIn = std::nextafter(7.2835f, 8.0f); },
         Currency::Reprocessed},
        {"the units", [](State& s) { s.units.unitSystem = "US"; }, Currency::OtherUnits},
        {"a load case stored without a run", [](State& s) { s.loads.radialLoadLbf = 449.6f; },
         Currency::OtherLoads},
        {"the axial load alone", [](State& s) { s.loads.axialLoadLbf = 200; }, Currency::OtherLoads},
        {"the speed", [](State& s) { s.loads.speedRpm = 1500; }, Currency::OtherLoads},
        {"the moment", [](State& s) { s.loads.momentLoadInLbf = 1; }, Currency::OtherLoads},
        // Written by the analyses after processing: not what the result was computed from.
        {"the solver's clearance", [](State& s) { s.bearing.solverClearanceIn = 0.001f; }, Currency::Current},
        {"the speed factor", [](State& s) { s.bearing.speedFactor = 0.5f; }, Currency::Current},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        State s(rt::InstallFolder("/tmp"));
        Bearing(s);
        const ResultBasis r = RecordBasis(s, basis::kBearing | basis::kUnits | basis::kLoads, true);
        c.apply(s);
        EXPECT_EQ(WhyNotCurrent(r, s), c.expected);
        EXPECT_EQ(IsCurrent(r, s), c.expected == Currency::Current);
        EXPECT_EQ(NotCurrentText(r, s, kLife).empty(), c.expected == Currency::Current);
    }
}

TEST(ResultBasis, OnlyTheInputsItReadCount) {
    State s(rt::InstallFolder("/tmp"));
    Bearing(s);
    // Held in pounds: a change of units converts it for display and leaves it current.
    const ResultBasis bearingOnly = RecordBasis(s, basis::kBearing, true);
    const ResultBasis noInputs = RecordBasis(s, 0, true);
    s.units.unitSystem = "US";
    s.loads.radialLoadLbf = 2000;
    EXPECT_TRUE(IsCurrent(bearingOnly, s));
    s.bearing.partNumber = "K10013CP0";
    EXPECT_EQ(WhyNotCurrent(bearingOnly, s), Currency::OtherBearing);
    EXPECT_TRUE(IsCurrent(noInputs, s));
}

TEST(ResultBasis, NothingComputedAFailedRunAndTheWindowsOwnEntries) {
    State s(rt::InstallFolder("/tmp"));
    Bearing(s);
    EXPECT_EQ(WhyNotCurrent(ResultBasis{}, s), Currency::NoResult);
    const ResultBasis failed = RecordBasis(s, basis::kBearing | basis::kLoads, false);
    EXPECT_EQ(WhyNotCurrent(failed, s), Currency::NotSucceeded);
    const ResultBasis film = RecordBasis(s, basis::kBearing, true, "0.92|100|SSU");
    EXPECT_TRUE(IsCurrent(film, s, "0.92|100|SSU"));
    EXPECT_EQ(WhyNotCurrent(film, s, "0.8608|100|SSU"), Currency::OtherEntries);
    // A failed run read under other inputs says what changed first.
    s.bearing.partNumber = "K12008FR0A";
    EXPECT_EQ(WhyNotCurrent(failed, s), Currency::OtherBearing);
}

TEST(ResultBasis, TheMessageSaysWhyNothingIsShown) {
    State s(rt::InstallFolder("/tmp"));
    Bearing(s);
    const ResultBasis r = RecordBasis(s, basis::kBearing | basis::kUnits | basis::kLoads, true);
    EXPECT_EQ(NotCurrentText(ResultBasis{}, s, kLife),
              "There is no load-life calculation yet: please calculate its life first.");
    s.units.unitSystem = "US";
    EXPECT_EQ(
        NotCurrentText(r, s, kLife),
        "This window showed the last load-life calculation of K18513XP0, which was made in metric units; "
        "the units are now US: please calculate its life first.");
    s.bearing.partNumber = "K12008FR0A";
    EXPECT_EQ(NotCurrentText(r, s, kLife),
              "This window showed the last load-life calculation, which was of K18513XP0. There is none of "
              "K12008FR0A yet: please calculate its life first.");
    s.bearing.partNumber.clear();
    EXPECT_EQ(NotCurrentText(r, s, kLife),
              "This window showed the last load-life calculation of K18513XP0. No bearing is current now: "
              "please enter a part number first.");
}

}  // namespace
}  // namespace tmm::testing
