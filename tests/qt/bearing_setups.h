#pragma once
// The bearings the Qt tests open their windows on, left as a user leaves them: a part number
// decoded in US units, and for the load-life windows a combined load solved.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/part_number_processor.h"
#include "catalogue/screens/processor_screens.h"
#include "clearance/screens/form31_modified_fitups.h"
#include "loadlife/screens/form19_load_life_results.h"
#include "shared/unit_settings.h"
#include "ui/app.h"

namespace tmm::testing {

// Decodes `partNumber` in US units; the processor may show no message.
inline void ProcessQuietly(State& s, const std::string& partNumber) {
    struct QuietUi : catalogue::ProcessorUi {
        int boxes = 0;
        int MsgBox(const std::string&, int, const std::string&) override { return ++boxes, msgbox::Ok; }
        void ShowPartNumberEntry() override {}
        void SetMainMenuPartNumber(const std::string&) override {}
    };
    s.units.unitSystem = "US";
    ApplyUnitSystem(s.units, "US");
    s.bearing.partNumber = partNumber;
    QuietUi ui;
    catalogue::ProcessPartNumber(s, ui, s.bearing.partNumber);
    ASSERT_EQ(ui.boxes, 0);
}

// K10013XP0 under 300 lb radial, 200 lb axial and 100 in-lb at 1,500 RPM, its load-life results shown.
inline void SolveFourPoint(ui::App& app) {
    State& s = app.state();
    ApplyUnitSystem(s.units, "US");
    s.units.unitSystem = "US";
    s.bearing.partNumber = "K10013XP0";
    catalogue::ProcessorScreens ui(app);
    catalogue::ProcessPartNumber(s, ui, s.bearing.partNumber);
    s.loads.radialLoad = s.loads.radialLoadLbf = 300;
    s.loads.axialLoad = s.loads.axialLoadLbf = 200;
    s.loads.momentLoad = s.loads.momentLoadInLbf = 100;
    s.loads.speedRpm = 1500;
    s.loads.hasLoadCase = -1;
    loadlife::ShowLoadLifeResults(app);
}

// The thermal-fit bearing: K06013CP0's sizes in US units, as the part number leaves them.
inline void ThermalFitBearing(State& s) {
    s.units.unitSystem = "US";
    ApplyUnitSystem(s.units, "US");
    BearingRecord& b = s.bearing;
    b.partNumber = "K06013CP0";
    b.fitupCode = " ";
    b.boreIn = 1.9690f;
    b.boreToleranceIn = -0.0009f;
    b.outerDiameterIn = 2.4803f;
    b.odToleranceIn = -0.0006f;
    b.stdClearanceMinIn = 0.0008f;
    b.ringExpansionCoeff = 7.0e-6f;
}

// The thermal-fit window shown for that bearing and calculated between 200 and -40 degrees
// with the second shaft material.
inline void CalculateThermalFit(clearance::Form31& form) {
    form.Show();
    form.Text1.SetText("200");
    form.Text2.SetText("-40");
    form.Combo1.UserSelect(2);
    form.Command1.Click();
}

}  // namespace tmm::testing
