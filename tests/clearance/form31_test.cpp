// The thermal fit-up window driven headless: defaults by unit system, Calculate with the swap of
// temperatures, the "Z" refusal and refused entries (results unchanged), the graph, and the
// printout and document (golden files with the clock fixed, failures said, never half written).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "catalogue/screens/processor_screens.h"
#include "clearance/screens/form31_modified_fitups.h"
#include "runtime/numbers.h"
#include "shared/unit_settings.h"
#include "shell/screens/form2_document_viewer.h"
#include "shell/screens/form3_main_menu.h"
#include "shell/screens/form6_units_dialog.h"
#include "support/files.h"
#include "support/golden.h"
#include "support/program_fixture.h"

namespace tmm::testing {
using namespace ::tmm::clearance;
namespace {

namespace fs = std::filesystem;

class ThermalFitScreen : public ProgramTest {
protected:
    ThermalFitScreen() { CopyContent("bkground/SIZE.BMP"); }
    Form31& Open(const char* units = "US", const char* partNumber = "K06013CP0", const char* fitup = " ") {
        State& s = state();
        s.units.unitSystem = units;
        ApplyUnitSystem(s.units, units);
        BearingRecord& b = s.bearing;
        b.partNumber = partNumber;
        b.fitupCode = fitup;
        b.boreIn = 1.9690f;
        b.boreToleranceIn = -0.0009f;
        b.outerDiameterIn = 2.4803f;
        b.odToleranceIn = -0.0006f;
        b.stdClearanceMinIn = 0.0008f;
        b.fitupLowIn = 0.0010f;
        b.preloadFitBoreIn = 1.9688f;
        b.preloadFitOdIn = 2.4806f;
        b.ringExpansionCoeff = 7.0e-6f;
        Form31& f = program.form<Form31>();
        f.Show();
        return f;
    }
    // Saves through the Save button to `name` in the installation folder and returns the bytes.
    std::string Save(Form31& f, const std::string& name) {
        backend.saveAnswers.push_back(ui::FileDialogAnswer{root / name});
        f.Command4.Click();
        return install.Read(name);
    }
};

TEST_F(ThermalFitScreen, DefaultsFollowTheUnitSystem) {
    Form31& f = Open();
    EXPECT_EQ(f.Caption(), "Modified Fitups");
    EXPECT_EQ(f.Combo1.ListCount(), 6);
    EXPECT_EQ(f.Combo1.List(5), "Other");
    EXPECT_EQ(f.Text1.Text(), "68");
    EXPECT_EQ(f.Text2.Text(), "68");
    EXPECT_EQ(f.Text3.Text(), "7.00E-06");
    EXPECT_EQ(f.Label2.Caption(), "\u00B0F.");
    EXPECT_EQ(f.Label6.Caption(), "in/in/\u00B0F.");
    f.Combo2.UserSelect(2);
    EXPECT_EQ(f.Text4.Text(), "1.30E-05");
    f.Combo1.UserSelect(5);
    EXPECT_EQ(f.Text3.Text(), "");
    f.Command2.Click();
    EXPECT_FALSE(f.Visible());

    // Shown again in metric units: the entries reset, in degrees C and per degree C.
    state().units.unitSystem = "METRIC";
    ApplyUnitSystem(state().units, "METRIC");
    f.Show();
    EXPECT_EQ(f.Text1.Text(), "20");
    EXPECT_EQ(f.Text3.Text(), "1.26E-05");
    EXPECT_EQ(f.Text4.Text(), "1.26E-05");
    EXPECT_EQ(f.Label4.Caption(), "\u00B0C.");
    EXPECT_EQ(f.Label9.Caption(), "m/m/\u00B0C.");
}

TEST_F(ThermalFitScreen, CalculateShowsTheSizesInEitherUnitSystem) {
    for (const char* units : {"US", "METRIC"}) {
        SCOPED_TRACE(units);
        Form31& f = Open(units);
        f.Command1.Click();
        EXPECT_TRUE(backend.messages.empty());
        EXPECT_FLOAT_EQ(state().thermalFit.suggestedShaftDiameterIn, 1.9689f);
        EXPECT_FLOAT_EQ(state().thermalFit.suggestedHousingBoreIn, 2.4803f);
        EXPECT_FLOAT_EQ(state().thermalFit.fitHighTempDegF, 68);
        EXPECT_EQ(f.Label12.Caption(),
                  "Shaft and Housing sizes set so that at temperature limits, maximum interference will equal the "
                  "minimum clearance in the bearing(s)");
        EXPECT_EQ(f.Picture1.canvas().Items().size(), 7u);
        EXPECT_EQ(f.Picture1.canvas().ScaleLeft(), 68);
        EXPECT_EQ(f.Picture1.canvas().ScaleWidth(), 34);
        if (std::string(units) == "US") {
            EXPECT_EQ(f.Label10.Caption(), "Shaft size 1.9689000 + 0.0000, 0.0000");
            EXPECT_EQ(f.Label11.Caption(), "Housing size 2.4803000 +0.0006 -0.0000");
        } else {
            EXPECT_EQ(f.Label10.Caption(), "Shaft size 50.0100600 + 0.0000, 0.0000");
            EXPECT_EQ(f.Label11.Caption(), "Housing size 62.9996200 +0.0152 -0.0000");
        }
        f.Unload();
    }
}

TEST_F(ThermalFitScreen, MetricEntriesAreConvertedOnTheWayIn) {
    Form31& f = Open("METRIC");
    f.Text1.SetText("60");
    f.Text2.SetText("-20");
    f.Combo1.UserSelect(3);  // 7075 aluminium, shown to three figures; the exact value typed
    f.Text3.SetText("2.358E-05");
    f.Combo2.UserSelect(1);  // 440C
    f.Text4.SetText("1.008E-05");
    f.Command1.Click();
    const ThermalFitResults& r = state().thermalFit;
    EXPECT_FLOAT_EQ(r.fitHighTempDegF, 140);
    EXPECT_FLOAT_EQ(r.fitLowTempDegF, -4);
    EXPECT_FLOAT_EQ(r.shaftExpansionCoeff, static_cast<float>(2.358e-5 / 1.8));
    EXPECT_NEAR(r.suggestedShaftDiameterIn, 1.9680356, 2e-7);
    EXPECT_NEAR(r.suggestedHousingBoreIn, 2.4805499, 2e-7);
}

TEST_F(ThermalFitScreen, TemperaturesAreSwappedSoTheFirstIsTheHigher) {
    Form31& f = Open();
    f.Text1.SetText("40");
    f.Text2.SetText("200");
    f.Command1.Click();
    EXPECT_EQ(f.Text1.Text(), "200");
    EXPECT_EQ(f.Text2.Text(), "40");
    EXPECT_FLOAT_EQ(state().thermalFit.fitHighTempDegF, 200);
    EXPECT_FLOAT_EQ(state().thermalFit.fitLowTempDegF, 40);
}

TEST_F(ThermalFitScreen, ZFitupIsRefusedAndLeavesNoSizes) {
    Form31& f = Open();
    f.Command1.Click();
    ASSERT_FALSE(f.Label10.Caption().empty());
    state().bearing.fitupCode = "Z";
    f.Text1.SetText("150");
    f.Command1.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].prompt, "Cannot Calculate with 'Z' Fitup");
    EXPECT_EQ(backend.messages[0].title, "Fitup information is required for this option");
    EXPECT_EQ(backend.messages[0].buttons, ui::OkOnly + ui::Critical);
    EXPECT_TRUE(f.Picture1.canvas().Items().empty());
    for (const ui::Label* l : {&f.Label10, &f.Label11, &f.Label12}) EXPECT_EQ(l->Caption(), "") << l->Name();
    EXPECT_EQ(state().thermalFit.suggestedShaftDiameterIn, 0);
    EXPECT_EQ(state().thermalFit.suggestedHousingBoreIn, 0);
    EXPECT_FLOAT_EQ(state().thermalFit.fitHighTempDegF, 150);  // the entries are stored first
}

// Sizes calculated for one bearing never show, print or save under another one's part number:
// not after the "Z" refusal, and not when the window opens for the other bearing.
TEST_F(ThermalFitScreen, AnotherBearingNeverShowsOrReportsTheSizesOfTheLast) {
    CopyContent("pictures");
    Form31& f = Open();
    f.Text1.SetText("200");
    f.Text2.SetText("-40");
    f.Command1.Click();
    ASSERT_EQ(f.Label10.Caption().substr(0, 17), "Shaft size 1.9689");
    f.Command2.Click();  // Main Menu

    // The same bearing in metric units: its sizes in millimetres.
    Open("METRIC");
    EXPECT_EQ(f.Label10.Caption().substr(0, 18), "Shaft size 50.0100");
    f.Command2.Click();

    Open("US", "K08013CP0Z", "Z");
    for (const ui::Label* l : {&f.Label10, &f.Label11, &f.Label12}) EXPECT_EQ(l->Caption(), "") << l->Name();
    EXPECT_TRUE(f.Picture1.canvas().Items().empty());
    f.Command1.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].prompt, "Cannot Calculate with 'Z' Fitup");
    EXPECT_EQ(f.Label10.Caption(), "");

    // No sizes of this bearing: Save and Print refuse and say why, never reporting the last ones.
    backend.messages.clear();
    backend.saveAnswers.push_back(ui::FileDialogAnswer{root / "z.rtf"});
    f.Command4.Click();
    backend.saveAnswers.clear();
    EXPECT_FALSE(fs::exists(root / "z.rtf"));
    f.Command3.Click();
    auto& device = static_cast<ui::HeadlessPrintDevice&>(*backend.printDevice);
    EXPECT_TRUE(device.documents.empty());
    ASSERT_EQ(backend.messages.size(), 2u);
    for (const auto& m : backend.messages)
        EXPECT_EQ(m.prompt, "The last thermal fit-up calculation of K08013CP0Z gave no result, so there is none to "
                            "show: please press Calculate first.");
}

// Opened again for the bearing its sizes belong to, the window shows them beside the entries they
// were calculated from, in the units now in force, and the reports print those entries: never the
// sizes of -20 / 100 degrees C beside the defaults, nor inch sizes with degrees C.
TEST_F(ThermalFitScreen, ReopenedTheSizesStandBesideTheirOwnEntriesInTheUnitsInForce) {
    Form31& f = Open("METRIC");
    f.Text1.SetText("100");
    f.Text2.SetText("-20");
    f.Combo1.UserSelect(2);  // 6061 aluminium shaft
    f.Command1.Click();
    ASSERT_TRUE(backend.messages.empty());
    const float shaft = state().thermalFit.suggestedShaftDiameterIn;
    const std::string metricShaft = f.Label10.Caption();
    f.Command2.Click();  // Main Menu

    struct Reopen {
        const char* units;
        const char *high, *low, *shaftCoeff, *housingCoeff, *degrees;
    };
    for (const Reopen& r : {Reopen{"METRIC", "100", "-20", "2.34E-05", "1.26E-05", "\u00B0C."},
                            Reopen{"US", "212", "-4", "1.30E-05", "7.00E-06", "\u00B0F."},
                            Reopen{"METRIC", "100", "-20", "2.34E-05", "1.26E-05", "\u00B0C."}}) {
        SCOPED_TRACE(r.units);
        Open(r.units);
        EXPECT_EQ(f.Text1.Text(), r.high);
        EXPECT_EQ(f.Text2.Text(), r.low);
        EXPECT_EQ(f.Combo1.ListIndex(), 2);
        EXPECT_EQ(f.Text3.Text(), r.shaftCoeff);
        EXPECT_EQ(f.Combo2.ListIndex(), 0);
        EXPECT_EQ(f.Text4.Text(), r.housingCoeff);
        EXPECT_EQ(f.Label2.Caption(), r.degrees);
        const bool metric = std::string(r.units) == "METRIC";
        if (metric) EXPECT_EQ(f.Label10.Caption(), metricShaft);
        else EXPECT_EQ(f.Label10.Caption().substr(0, 20), "Shaft size " + rt::Format(shaft, "0.0000000"));
        // The document prints the entries beside the sizes, in one unit system.
        const std::string doc = Save(f, std::string("reopened-") + r.units + ".rtf");
        EXPECT_NE(doc.find(std::string("Maximum Temperature = \\tab\\tab ") + r.high +
                           (metric ? " \\'b0C.}" : " \\'b0F.}")),
                  std::string::npos);
        EXPECT_NE(doc.find(std::string("Shaft size = ") + rt::Format(shaft * (metric ? 25.4f : 1.0f), "0.0000")),
                  std::string::npos);
        // Calculate with the entries as they stand gives the sizes shown.
        f.Command1.Click();
        EXPECT_TRUE(backend.messages.empty());
        EXPECT_NEAR(state().thermalFit.suggestedShaftDiameterIn, shaft, 2e-7);
        f.Command2.Click();
    }
}

// A material chosen from the list stays chosen beside the sizes it gave, in either unit system and
// opened again in the other, also where its coefficient shows rounded ("2.36E-05" m/m/deg C for
// 2.358E-05). "Other" with a typed coefficient stays "Other".
TEST_F(ThermalFitScreen, AMaterialChosenFromTheListStaysChosenInEitherUnits) {
    for (const char* units : {"METRIC", "US"}) {
        for (int material = 0; material < 6; ++material) {
            SCOPED_TRACE(std::string(units) + " " + std::to_string(material));
            Form31& f = Open(units);
            backend.messages.clear();
            f.Combo1.UserSelect(material);
            f.Combo2.UserSelect(5 - material);
            if (material == 5) f.Text3.SetText("1E-05");
            if (material == 0) f.Text4.SetText("1E-05");
            f.Command1.Click();
            ASSERT_TRUE(backend.messages.empty()) << backend.messages[0].prompt;
            f.Command2.Click();
            for (const char* reopen : {units, std::string(units) == "US" ? "METRIC" : "US", units}) {
                SCOPED_TRACE(reopen);
                Open(reopen);
                EXPECT_EQ(f.Combo1.ListIndex(), material);
                EXPECT_EQ(f.Combo2.ListIndex(), 5 - material);
                f.Command2.Click();
            }
        }
    }
}

// The window over a bearing of the catalogue, its units changed by the units dialog and opened
// again by Temp Fits, as the user goes.
class ThermalFitUnits : public ProgramTest {
protected:
    ThermalFitUnits() {
        for (const char* part : {"Data Tables", "overlays", "pictures", "bkground/SIZE.BMP"})
            CopyContent(part);
        state().units.unitSystem = "US";
        ApplyUnitSystem(state().units, "US");
        state().bearing.partNumber = "K10013CP0";
        catalogue::ProcessCurrentPartNumber(program);
        EXPECT_TRUE(backend.messages.empty());
    }
    void Units(const char* system) {
        auto& dialog = program.form<shell::Form6>();
        dialog.Show();
        (std::string(system) == "US" ? dialog.Option1 : dialog.Option2).Click();
        dialog.Command1.Click();
    }
    Form31& TempFits() {
        auto& menu = program.form<shell::Form3>();
        menu.Command19.SetVisible(true);  // as the extras file's line shows it
        menu.Command19.Click();
        return program.form<Form31>();
    }
    // Each entry typed, or a material picked from a list (>= 0; its box left as the list wrote it).
    struct Entry {
        const char* text;
        int material = -1;
    };
    std::pair<float, float> Calculate(Form31& f) {
        backend.messages.clear();
        f.Command1.Click();
        EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
        return {state().thermalFit.suggestedShaftDiameterIn, state().thermalFit.suggestedHousingBoreIn};
    }
};

// A change of units and back gives every entry back as it was typed, and Calculate the same sizes
// in either units; a material from a list shows its own coefficient in the units in force and
// gives the sizes of its name, wherever it was picked.
TEST_F(ThermalFitUnits, EntriesComeBackAsTypedAndCalculateAlikeInEitherUnits) {
    struct Case {
        const char* typedIn;
        Entry high, low, shaft, housing;
        // What the material boxes read in the other units ("" where the coefficient was typed).
        const char *shaftThere, *housingThere;
    };
    for (const Case& c : {
             Case{"US", {"12345678"}, {"1e-9"}, {"1.234567e-9", 5}, {"9.876543e-10", 5}, "", ""},
             Case{"US", {"123.4567"}, {"-40"}, {"", 1}, {"", 3}, "1.01E-05", "2.36E-05"},
             Case{"US", {"300"}, {"-40"}, {"6.5E-06", 1}, {"", 4}, "", "9.54E-06"},
             Case{"METRIC", {"50.81483"}, {"-40.5"}, {"1.5E-05", 5}, {"", 0}, "", "7.00E-06"},
             Case{"METRIC", {"100"}, {"-20"}, {"", 1}, {"", 3}, "5.60E-06", "1.31E-05"},
         }) {
        SCOPED_TRACE(std::string(c.typedIn) + " " + c.high.text);
        const bool us = std::string(c.typedIn) == "US";
        Units(c.typedIn);
        Form31& f = TempFits();
        f.Text1.UserSetText(c.high.text);
        f.Text2.UserSetText(c.low.text);
        for (const auto& [list, box, e] :
             {std::tuple{&f.Combo1, &f.Text3, c.shaft}, std::tuple{&f.Combo2, &f.Text4, c.housing}}) {
            list->UserSelect(e.material);
            if (*e.text) box->UserSetText(e.text);
        }
        const std::vector<std::string> typed{f.Text1.Text(), f.Text2.Text(), f.Text3.Text(), f.Text4.Text()};
        const auto sizes = Calculate(f);

        Units(us ? "METRIC" : "US");
        TempFits();
        if (*c.shaftThere) {
            EXPECT_EQ(f.Text3.Text(), c.shaftThere);
        }
        if (*c.housingThere) {
            EXPECT_EQ(f.Text4.Text(), c.housingThere);
        }
        EXPECT_EQ(Calculate(f), sizes);
        // Typed again, a converted text is the value typed: the sizes shown are not of it.
        f.Text1.UserSetText(f.Text1.Text());
        EXPECT_EQ(f.Label10.Caption(), "");

        Units(c.typedIn);
        TempFits();
        EXPECT_EQ((std::vector<std::string>{f.Text1.Text(), f.Text2.Text(), f.Text3.Text(), f.Text4.Text()}),
                  typed);
        EXPECT_EQ(f.Combo1.ListIndex(), c.shaft.material);
        EXPECT_EQ(Calculate(f), sizes);
        f.Command2.Click();
    }

    // The materials picked in SI give the sizes the same names picked in US give.
    Units("METRIC");
    Form31& f = TempFits();
    f.Text1.UserSetText("100");
    f.Text2.UserSetText("-20");
    f.Combo1.UserSelect(1);
    f.Combo2.UserSelect(3);
    const auto metric = Calculate(f);
    Units("US");
    TempFits();
    f.Text1.UserSetText("212");
    f.Text2.UserSetText("-4");
    f.Combo1.UserSelect(1);
    f.Combo2.UserSelect(3);
    EXPECT_EQ(Calculate(f), metric);
}

TEST_F(ThermalFitScreen, PreloadCodeHasNoClearanceAndSaysSo) {
    Form31& f = Open("US", "K06013CP0K", "K");
    f.Command1.Click();
    EXPECT_EQ(f.Label12.Caption(),
              "Shaft and Housing sizes set so that at temperature limits, there will be no interfernece with the "
              "bearing bore or outer diameter");
    EXPECT_NEAR(state().thermalFit.suggestedShaftDiameterIn, 1.9688 - 0.0009, 1e-6);
    EXPECT_NEAR(state().thermalFit.suggestedHousingBoreIn, 2.4806, 1e-6);
}

TEST_F(ThermalFitScreen, RefusedEntriesSaySoAndChangeNothingStored) {
    Form31& f = Open();
    f.Command1.Click();
    const ThermalFitResults before = state().thermalFit;
    const std::size_t items = f.Picture1.canvas().Items().size();
    struct Case {
        const char* what;
        const char *high, *low, *shaft;
        const char* title;
    } cases[] = {
        {"Other leaves the box empty", "68", "68", "", "Entry is not a number"},
        {"not a number", "hot", "68", "7.00E-06", "Entry is not a number"},
        {"a part without size", "68", "-12", "0.0125", "Cannot Calculate"},
        {"beyond single precision", "1E+300", "68", "7.00E-06", "Entry out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backend.messages.clear();
        f.Text1.SetText(c.high);
        f.Text2.SetText(c.low);
        f.Text3.SetText(c.shaft);
        f.Command1.Click();
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(backend.messages[0].title, c.title);
        EXPECT_EQ(state().thermalFit.suggestedShaftDiameterIn, before.suggestedShaftDiameterIn);
        EXPECT_EQ(state().thermalFit.fitLowTempDegF, before.fitLowTempDegF);
        EXPECT_EQ(state().thermalFit.highTempText, before.highTempText);
        // The sizes and their graph are not of the entries typed: they leave the window.
        EXPECT_EQ(f.Picture1.canvas().Items().size(), 0u);
        EXPECT_EQ(f.Label10.Caption(), "");
    }
    EXPECT_GT(items, 0u);
}

// Temperatures below absolute zero, and entries that would take a part beyond the sizes the fits
// can be computed for, are refused in words before anything is stored; absolute zero itself is
// taken.
TEST_F(ThermalFitScreen, BelowAbsoluteZeroOrBeyondComputableSizesIsRefusedInWords) {
    struct Case {
        const char* units;
        const char *high, *low, *housing;
        const char* says;  // nullptr: taken
    };
    const std::string check = " Please check the temperatures and coefficients.";
    for (const Case& c : {
             Case{"METRIC", "20", "-300", "1.26E-05",
                  "The low temperature -300 \u00B0C is below absolute zero (-273.15 \u00B0C): please enter a "
                  "temperature of absolute zero or above."},
             Case{"METRIC", "-274", "20", "1.26E-05",
                  "The high temperature -274 \u00B0C is below absolute zero (-273.15 \u00B0C): please enter a "
                  "temperature of absolute zero or above."},
             Case{"US", "68", "-460", "7.00E-06",
                  "The low temperature -460 \u00B0F is below absolute zero (-459.67 \u00B0F): please enter a "
                  "temperature of absolute zero or above."},
             Case{"METRIC", "20", "-273.15", "1.26E-05", nullptr},
             Case{"US", "68", "-459.67", "7.00E-06", nullptr},
             Case{"METRIC", "1E+30", "20", "1.26E-05", nullptr},  // words below
             // A housing that all but vanishes when cold (1 + 0.01 x (-99.99999) leaves 1.2E-07 of it in single
             // precision) would need a bore of 2.4803 / 1.2E-07 = 2.1E+07 in. at 68 deg F.
             Case{"US", "68", "-31.99999", "0.01", nullptr},
         }) {
        SCOPED_TRACE(std::string(c.units) + " " + c.high + " / " + c.low);
        Form31& f = Open(c.units);
        f.Command1.Click();
        const ThermalFitResults before = state().thermalFit;
        backend.messages.clear();
        f.Text1.SetText(c.high);
        f.Text2.SetText(c.low);
        f.Text4.SetText(c.housing);
        f.Command1.Click();
        const std::string high = c.high, low = c.low;
        if (high == "1E+30") {
            ASSERT_EQ(backend.messages.size(), 1u);
            EXPECT_EQ(backend.messages[0].prompt,
                      "With these temperatures and coefficients the shaft would measure 6.3E+26 mm at 1E+30 \u00B0C, "
                      "too large for its fit to be computed." + check);
        } else if (low == "-31.99999") {
            ASSERT_EQ(backend.messages.size(), 1u);
            EXPECT_EQ(backend.messages[0].prompt,
                      "With these temperatures and coefficients the suggested housing size cannot be computed: it "
                      "would be 2.1E+07 inches." + check);
        } else if (c.says != nullptr) {
            ASSERT_EQ(backend.messages.size(), 1u);
            EXPECT_EQ(backend.messages[0].prompt, c.says);
            EXPECT_EQ(backend.messages[0].title, "Entry out of range");
            EXPECT_EQ(f.Text1.Text(), c.high);  // not swapped either
        } else {
            EXPECT_TRUE(backend.messages.empty()) << backend.messages[0].prompt;
            EXPECT_NE(f.Label10.Caption(), "");
            continue;
        }
        EXPECT_EQ(state().thermalFit.fitLowTempDegF, before.fitLowTempDegF);
        EXPECT_EQ(state().thermalFit.fitHighTempDegF, before.fitHighTempDegF);
        EXPECT_EQ(state().thermalFit.suggestedHousingBoreIn, before.suggestedHousingBoreIn);
        EXPECT_EQ(f.Label10.Caption(), "");
    }
}

TEST_F(ThermalFitScreen, GoldenDocumentsInBothUnitSystems) {
    struct Case {
        const char* units;
        const char* partNumber;
        const char* fitup;
        const char* high;
        const char* low;
        int shaft, housing;
        const char* golden;
    } cases[] = {
        {"US", "K06013CP0", " ", "200", "-40", 2, 4, "tempfit_us.rtf"},
        {"METRIC", "K06013CP0K", "K", "80", "-30", 3, 1, "tempfit_metric.rtf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        Form31& f = Open(c.units, c.partNumber, c.fitup);
        f.Text1.SetText(c.high);
        f.Text2.SetText(c.low);
        f.Combo1.UserSelect(c.shaft);
        f.Combo2.UserSelect(c.housing);
        f.Command1.Click();
        const std::string bytes = Save(f, c.golden);
        EXPECT_TRUE(MatchesGolden(bytes, GoldenPath(c.golden)));
        EXPECT_EQ(state().lastSavedFileName, (root / c.golden).string());
        f.Unload();
    }
    ASSERT_EQ(backend.saveDialogs.size(), 2u);
    const ui::FileDialogRequest& r = backend.saveDialogs[0];
    EXPECT_EQ(r.fileName, "K06013CP0-tempfit.rtf");
    EXPECT_EQ(r.filter, "Rich Text Files (*.rtf)|*.rtf");
    EXPECT_EQ(r.initDir, root / "save");
    EXPECT_TRUE(r.flags & ui::cdlOFNOverwritePrompt);  // saving over a file asks first
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(ThermalFitScreen, ReportsShowTheEntriesOfTheirResults) {
    Form31& f = Open();
    // Before any calculation there are no sizes: Save refuses and says so.
    backend.saveAnswers.push_back(ui::FileDialogAnswer{root / "before.rtf"});
    f.Command4.Click();
    backend.saveAnswers.clear();
    EXPECT_FALSE(fs::exists(root / "before.rtf"));
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].prompt,
              "There is no thermal fit-up calculation yet: please press Calculate first.");
    backend.messages.clear();
    std::string doc;

    f.Text1.SetText("200");
    f.Text2.SetText("-40");
    f.Command1.Click();
    doc = Save(f, "after.rtf");
    EXPECT_NE(doc.find("Maximum Temperature = \\tab\\tab 200 \\'b0F.}"), std::string::npos);
    EXPECT_NE(doc.find("Shaft Thermal Coefficient = \\tab\\tab 7.00E-06 in/in/\\'b0F.}"), std::string::npos);
    ASSERT_FALSE(f.Label10.Caption().empty());

    // Typed after the calculation: the sizes are not of the entries shown, so they go from the
    // window, and Print and Save refuse, saying why, until Calculate.
    for (const auto& type : std::vector<std::function<void()>>{[&] { f.Text1.SetText("500"); },
                                                               [&] { f.Combo1.UserSelect(2); }}) {
        type();
        EXPECT_EQ(f.Label10.Caption(), "");
        EXPECT_EQ(f.Label11.Caption(), "");
        backend.messages.clear();
        f.Command3.Click();  // Print
        f.Command4.Click();  // Save
        ASSERT_EQ(backend.messages.size(), 2u);
        for (const auto& m : backend.messages)
            EXPECT_EQ(m.prompt, "This window showed the last thermal fit-up calculation of K06013CP0, which was made "
                                "for other entries than those now on its screen: please press Calculate first.");
        EXPECT_TRUE(static_cast<ui::HeadlessPrintDevice&>(*backend.printDevice).documents.empty());
        f.Command1.Click();  // Calculate: sizes of the entries shown
        EXPECT_FALSE(f.Label10.Caption().empty());
    }
}

TEST_F(ThermalFitScreen, FailedSaveSaysSoAndLeavesNothing) {
    Form31& f = Open();
    f.Command1.Click();
    state().lastSavedFileName = "earlier.rtf";
    backend.saveAnswers.push_back(ui::FileDialogAnswer{root / "missing folder" / "x.rtf"});
    f.Command4.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "Save Results");
    EXPECT_EQ(state().lastSavedFileName, "earlier.rtf");
    EXPECT_FALSE(state().files.IsOpen(1));
    EXPECT_EQ(program.form<shell::Form2>().MousePointer(), ui::PointerDefault);
    EXPECT_FALSE(fs::exists(root / "missing folder"));

    // A cancelled dialog writes nothing and says nothing.
    backend.messages.clear();
    f.Command4.Click();
    EXPECT_TRUE(backend.messages.empty());
}

std::vector<ui::TextItem> Texts(const ui::DisplayList& page) {
    std::vector<ui::TextItem> out;
    for (const auto& item : page)
        if (auto* t = std::get_if<ui::TextItem>(&item)) out.push_back(*t);
    return out;
}

TEST_F(ThermalFitScreen, PrintoutLinesAndFailure) {
    CopyContent("pictures");
    Form31& f = Open("US", "K06013CP0K", "K");
    f.Text1.SetText("200");
    f.Text2.SetText("-40");
    f.Command1.Click();
    f.Command3.Click();
    auto& device = static_cast<ui::HeadlessPrintDevice&>(*backend.printDevice);
    ASSERT_EQ(device.documents.size(), 1u);
    ASSERT_EQ(device.documents[0].pages.size(), 1u);
    const std::vector<ui::TextItem> texts = Texts(device.documents[0].pages[0]);
    std::vector<std::string> lines;
    for (const auto& t : texts) lines.push_back(t.text);
    const std::vector<std::string> expected = {
        "RESULTS OF THERMAL FITUP CALCULATION FOR : ",
        "K06013CP0K",
        "Bore =",
        "1.9690 inches",
        "Outer Dia. =",
        "2.4803 inches",
        "Minimum Temperature =",
        "-40 \u00B0F.",
        "Maximum Temperature =",
        "200 \u00B0F.",
        "Shaft Thermal Coefficient =",
        "7.00E-06 in/in/\u00B0F.",
        "Housing Thermal Coefficient =",
        "7.00E-06 in/in/\u00B0F.",
        "Suggested shaft and housing sizes",
        "Shaft size =   1.9679 + 0.0000 / 0.0000 inches",
        "Housing size =   2.4806 + 0.0006 / - 0.0000 inches",
        "Notes:",
        "Shaft and Housing sizes set so that at maximum material conditions and at temperature limits,",
        "there will be no interference with the bearing bore or outer diameter.  The original \"K\" fitup will not",
        "be affected by the temperature changes.  It is further assumed that the clamping of the bearing",
        "is compliant enough to permit relative radial movement so that this is possible.",
        "Tarnova-MM version 1.00",
        "Printed: 12/12/2026 1:05:09 PM",
    };
    EXPECT_EQ(lines, expected);
    // Positions in the page's units of 11550 across and 15000 down.
    const double sx = 11520.0 / 11550, sy = 15120.0 / 15000;
    EXPECT_NEAR(texts[0].at.x, 400 * sx, 1);
    EXPECT_NEAR(texts[0].at.y, 2300 * sy, 1);
    EXPECT_TRUE(texts[1].font.underline);
    EXPECT_NEAR(texts[3].at.x, 1800 * sx, 1);
    EXPECT_EQ(texts[3].at.y, texts[2].at.y);
    EXPECT_NEAR(texts[7].at.x, 3500 * sx, 1);
    EXPECT_EQ(texts[14].color, ui::RGB(0, 0, 255));
    EXPECT_TRUE(texts[14].font.bold);
    EXPECT_EQ(texts[15].color, ui::RGB(0, 0, 255));
    EXPECT_NEAR(texts[23].at.x, 9300 * sx, 1);
    EXPECT_NEAR(texts[23].at.y, 14700 * sy, 1);
    EXPECT_EQ(texts[23].font.size, 8);

    // A printer that fails: the user is told.
    device.failNext = true;
    f.Command3.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "Print Results");
}

}  // namespace
}  // namespace tmm::testing
