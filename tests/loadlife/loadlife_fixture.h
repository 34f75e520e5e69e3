#pragma once
// The program over the shipped content with a bearing processed from its part number and a load
// case entered, as the load-life screen finds them.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/part_number_processor.h"
#include "catalogue/screens/processor_screens.h"
#include "selection/screens/form15_search_results.h"
#include "shared/state.h"
#include "shared/unit_settings.h"
#include "support/program_fixture.h"

namespace tmm::testing {

class LoadLifeTest : public ProgramTest {
protected:
    void SetUp() override { CopyContent(); }

    // The bearing of `partNumber` in the unit system ("US" or "METRIC"); fails on any message.
    void Bearing(const std::string& partNumber, const std::string& units = "US") {
        State& s = state();
        ApplyUnitSystem(s.units, units);
        s.units.unitSystem = units;
        s.bearing.partNumber = partNumber;
        catalogue::ProcessorScreens ui(program);
        catalogue::ProcessPartNumber(s, ui, s.bearing.partNumber);
        ASSERT_TRUE(backend.messages.empty()) << partNumber << ": " << backend.messages.front().prompt;
        ASSERT_EQ(s.bearing.partNumber, partNumber);
    }

    // Loads in display units, as the load screen stores them.
    void Loads(float radial, float axial, float moment, float speed) {
        LoadCase& l = state().loads;
        const UnitSettings& u = state().units;
        l.radialLoad = radial;
        l.axialLoad = axial;
        l.momentLoad = moment;
        l.radialLoadLbf = radial * u.factorForce;
        l.axialLoadLbf = axial * u.factorForce;
        l.momentLoadInLbf = moment * u.factorMoment;
        l.speedRpm = speed;
        l.hasLoadCase = -1;
    }

    // The wizard's search for radial-contact bearings of 3 to 6 in under 300 pounds at 900 rpm, as
    // its results screen runs it; the number of bearings it listed.
    int SearchOtherBearings() {
        State& s = state();
        s.style = {"RADIAL CONTACT", "C", -1};
        s.sizes = {3, 6, 0, 1, 3, 6, 0, 1, -1, 0};
        Loads(300, 0, 0, 900);
        auto& search = program.form<selection::Form15>();
        search.Show();
        return search.Combo1.ListCount();
    }
};

}  // namespace tmm::testing
