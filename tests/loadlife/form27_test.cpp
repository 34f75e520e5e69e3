// The lubricant film check window driven headless: its read-outs on activation, the worked
// example through Calculate, refused entries that change no result, and its road from and back to
// the load-life results.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "loadlife/load_life.h"
#include "loadlife/screens/form19_load_life_results.h"
#include "loadlife/screens/form27_lube_film_check.h"
#include "loadlife_fixture.h"
#include "runtime/numbers.h"
#include "shell/screens/form3_main_menu.h"

namespace tmm::testing {
namespace {

using loadlife::Form19;
using loadlife::Form27;

class Form27Test : public LoadLifeTest {
protected:
    // The worked example's bearing and run: dm 4.25 in, D 0.25 in, radial contact, 50 lb, 1000 rpm.
    Form27& WorkedExample(const std::string& units = "US") {
        State& s = state();
        ApplyUnitSystem(s.units, units);
        s.units.unitSystem = units;
        s.bearing.partNumber = "K10013CP0";
        s.bearing.pitchDiameterIn = 4.25f;
        s.bearing.ballDiameterIn = 0.25f;
        s.bearing.nominalContactAngleRad = 0;
        s.solverOut.maxBallLoadLbf = 50;
        s.loads.speedRpm = 1000;
        // As the load-life run of this bearing leaves them.
        s.life.maxBallLoadLbf = 50;
        s.life.basis = RecordBasis(s, loadlife::kLoadLifeInputs, true);
        s.life.maxBallLoadSpeedRpm = 1000;
        Form27& f = program.form<Form27>();
        f.Show();
        return f;
    }
};

TEST_F(Form27Test, WorkedExampleThroughTheWindow) {
    Form27& f = WorkedExample();
    EXPECT_EQ(f.Caption(), "Lube Film Thickness Check for K10013CP0 Restricted use!");
    EXPECT_EQ(f.Label1.Caption(), "Ball Diameter = .250 inches");
    EXPECT_EQ(f.Label2.Caption(), "Pitch Diameter = 4.250 inches");
    EXPECT_EQ(f.Label3.Caption(), "Contact Angle = 0 Degrees");
    EXPECT_EQ(f.Label6.Caption(), "Path Surface Finish = 16AA");
    EXPECT_TRUE(f.Option4.Value());
    EXPECT_EQ(f.Text1.Text(), "0.92");
    EXPECT_TRUE(f.Option1.Value());
    EXPECT_EQ(f.Text2.Text(), "100");
    EXPECT_FALSE(f.Label12.Visible());

    f.Command2.Click();
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_EQ(f.Label7.Caption(), "Maximum Ball Load = 50.000 pounds");
    EXPECT_EQ(f.Label8.Caption(), "Inner Race Rotation Speed = 1000 RPM");
    EXPECT_EQ(f.Label9.Caption(), "Outer Race Rotation Speed = 0 RPM");
    EXPECT_EQ(f.Label12.Caption(), "Min. Iso Lube Film = 6.81E-06 inches");
    EXPECT_EQ(f.Label13.Caption(), "Film/Finish Ratio 'Lambda' = 0.509");
    EXPECT_EQ(f.Label14.Caption(), "L10 life factor is = 0.16");
    EXPECT_EQ(f.Label17.Caption(), "Surface smearing or deformation, accompanied by wear on the rolling surfaces");
    EXPECT_EQ(f.Label18.Caption(), "Minimum recommended viscosity is = 214.00 centiStokes");
    for (const ui::Label* l : {&f.Label12, &f.Label13, &f.Label14, &f.Label17, &f.Label18})
        EXPECT_TRUE(l->Visible());

    // The same viscosity in centistokes gives the same film.
    f.Option2.SetValue(true);
    EXPECT_EQ(f.Label16.Caption(), "centistokes");
    f.Text2.SetText("20.65");
    f.Command2.Click();
    EXPECT_EQ(f.Label12.Caption(), "Min. Iso Lube Film = 6.81E-06 inches");
    // Leaving and coming back hides the results.
    program.form<Form19>().Show();
    f.Show();
    EXPECT_FALSE(f.Label13.Visible());
}

TEST_F(Form27Test, MetricReadOutsAndTheGravityDefault) {
    Form27& f = WorkedExample("METRIC");
    EXPECT_EQ(f.Label5.Caption(), "Ball Surface Finish = 0.05 um");
    EXPECT_EQ(f.Label15.Caption(), "grams/cc");
    EXPECT_EQ(f.Text1.Text(), "0.92");  // the first activation selects the synthetic oil after 0.8608
    f.Command2.Click();
    EXPECT_EQ(f.Label7.Caption(), "Maximum Ball Load = 222.411 N");
    EXPECT_EQ(f.Label12.Caption(), "Min. Iso Lube Film = 1.73E-04 mm");
}

// A refused entry changes no result, and leaves none on show: the results shown would pass for
// those of the entries now in the boxes.
TEST_F(Form27Test, RefusedEntriesChangeNoResultAndShowNone) {
    Form27& f = WorkedExample();
    f.Command2.Click();
    const float factor = f.lubeLifeFactor;
    struct Case {
        const char* gravity;
        const char* viscosity;
        bool centistokes;
    };
    for (const Case& c : std::vector<Case>{{"", "100", false},
                                           {"oil", "100", false},
                                           {"0", "100", false},
                                           {"-0.9", "100", false},
                                           {"0.92", "", false},
                                           {"0.92", "thick", false},
                                           {"0.92", "0", true},
                                           {"0.92", "20", false}}) {
        SCOPED_TRACE(std::string(c.gravity) + " / " + c.viscosity);
        backend.messages.clear();
        (c.centistokes ? f.Option2 : f.Option1).SetValue(true);
        f.Text1.SetText(c.gravity);
        f.Text2.SetText(c.viscosity);
        f.Command2.Click();
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(backend.messages[0].title, "Lube Film Check");
        EXPECT_EQ(f.lubeLifeFactor, factor);
        for (const ui::Label* l : {&f.Label12, &f.Label13, &f.Label14, &f.Label17, &f.Label18})
            EXPECT_FALSE(l->Visible()) << l->Name();
    }
    // Entries that can be used show results again.
    backend.messages.clear();
    f.Option1.SetValue(true);
    f.Text1.SetText("0.92");
    f.Text2.SetText("100");
    f.Command2.Click();
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_TRUE(f.Label13.Visible());
    EXPECT_EQ(f.Label13.Caption(), "Film/Finish Ratio 'Lambda' = 0.509");
}

// Entries beyond the single-precision numbers the calculation takes are refused as too large, and
// entries above 0 that single precision holds as 0 as too small, not as "not above zero"; the
// largest that are taken show a ratio in exponent form, never with digits the figure does not have
// ("91483781718545300000000000.000").
TEST_F(Form27Test, EntriesTooLargeOrTooSmallAreRefusedAsSuchAndTheLargestRatioHasNoDigitsItLacks) {
    Form27& f = WorkedExample();
    struct Case {
        const char* gravity;
        const char* viscosity;
        bool centistokes;
        const char* says;
    };
    for (const Case& c : std::vector<Case>{
             {"1e39", "100", false,
              "The specific gravity 1e39 is too large to calculate with: please enter a smaller number."},
             {"0.92", "1e39", false, "A viscosity of 1e39 SSU is too large to calculate with: please enter a lower viscosity."},
             {"0.92", "1E+400", true,
              "A viscosity of 1E+400 centistokes is too large to calculate with: please enter a lower viscosity."},
             {"-1e39", "100", false, "Please enter the specific gravity of the lubricant as a number above zero."},
             {"4.9e-324", "100", false,
              "The specific gravity 4.9e-324 is too small to calculate with: please enter a larger number."},
             {"0.92", "4.9e-324", false,
              "A viscosity of 4.9e-324 SSU is too small to calculate with: please enter a higher viscosity."},
             {"0.92", "4.9E-324", true,
              "A viscosity of 4.9E-324 centistokes is too small to calculate with: please enter a higher viscosity."},
             {"-4.9e-324", "100", false, "Please enter the specific gravity of the lubricant as a number above zero."},
         }) {
        SCOPED_TRACE(std::string(c.gravity) + " / " + c.viscosity);
        backend.messages.clear();
        (c.centistokes ? f.Option2 : f.Option1).SetValue(true);
        f.Text1.SetText(c.gravity);
        f.Text2.SetText(c.viscosity);
        f.Command2.Click();
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(backend.messages[0].prompt, c.says);
        EXPECT_FALSE(f.Label13.Visible());
    }
    // 3.4E+38 SSU is 7.48E+35 stokes, 3.62E+36 times the example's 0.2065: lambda grows as nu^0.68
    // (the speed term) times nu^(0.49 x 0.163) (the pressure-viscosity term), to about 3E+27.
    backend.messages.clear();
    f.Option1.SetValue(true);
    f.Text1.SetText("0.92");
    f.Text2.SetText("3.4e38");
    f.Command2.Click();
    ASSERT_TRUE(backend.messages.empty()) << backend.messages[0].prompt;
    const std::string shown = f.Label13.Caption();
    const std::string prefix = "Film/Finish Ratio 'Lambda' = ";
    ASSERT_EQ(shown.rfind(prefix, 0), 0u) << shown;
    const std::string figure = shown.substr(prefix.size());
    EXPECT_EQ(figure.size(), std::string("3.000E+27").size()) << figure;
    EXPECT_EQ(figure.substr(5, 2), "E+") << figure;
    const double expected = 0.509 * std::pow(7.48e35 / 0.2065, 0.68 + 0.49 * 0.163);
    EXPECT_NEAR(rt::CDbl(figure) / expected, 1, 0.01) << figure;
    // An ordinary ratio keeps its pattern.
    f.Text2.SetText("100");
    f.Command2.Click();
    EXPECT_EQ(f.Label13.Caption(), prefix + "0.509");
}

// Opened again for another bearing, in other units and at another speed: the loading shown is
// the current load case's from the start, not the last calculation's.
TEST_F(Form27Test, ReopenedForAnotherBearingShowsItsOwnLoading) {
    state().extras.showLubeFilmCheck = -1;
    Form19& results = program.form<Form19>();
    Form27& f = program.form<Form27>();
    Bearing("K10013CP0", "METRIC");
    Loads(500, 0, 0, 3000);
    loadlife::ShowLoadLifeResults(program);
    results.Command6.Click();
    f.Command2.Click();
    ASSERT_TRUE(backend.messages.empty());
    EXPECT_EQ(f.Label8.Caption(), "Inner Race Rotation Speed = 3000 RPM");
    EXPECT_NE(f.Label7.Caption().find(" N"), std::string::npos);
    f.Command1.Click();
    results.Command2.Click();

    Bearing("K10013XP0", "US");
    Loads(300, 100, 0, 1000);
    loadlife::ShowLoadLifeResults(program);
    ASSERT_TRUE(results.HasResult());
    results.Command6.Click();
    ASSERT_TRUE(f.Visible());
    EXPECT_EQ(f.Caption(), "Lube Film Thickness Check for K10013XP0 Restricted use!");
    EXPECT_EQ(f.Label7.Caption(), "Maximum Ball Load = 28.757 pounds");
    EXPECT_EQ(f.Label8.Caption(), "Inner Race Rotation Speed = 1000 RPM");
    EXPECT_FALSE(f.Label12.Visible());
}

// A catalogue search while the window is open, under another load case: the load case in force is
// the search's, so the window shows no loading of the earlier run and Calculate says why. The
// same for another bearing not yet run.
TEST_F(Form27Test, NoLoadingOfARunThatIsNotTheInputsInForce) {
    state().extras.showLubeFilmCheck = -1;
    Form19& results = program.form<Form19>();
    Form27& f = program.form<Form27>();
    Bearing("K10013CP0");
    Loads(500, 0, 0, 1500);
    loadlife::ShowLoadLifeResults(program);
    results.Command6.Click();
    ASSERT_TRUE(f.Visible());
    const float own = state().solverOut.maxBallLoadLbf;
    EXPECT_EQ(f.Label7.Caption(), "Maximum Ball Load = " + rt::Format(own, "0.000") + " pounds");
    f.Command2.Click();
    ASSERT_TRUE(backend.messages.empty());

    // The wizard's search, of other bearings under another load and speed.
    ASSERT_GT(SearchOtherBearings(), 1);
    backend.messages.clear();
    f.Show();
    EXPECT_EQ(f.Caption(), "Lube Film Thickness Check for K10013CP0 Restricted use!");
    EXPECT_EQ(f.Label7.Caption(), "Maximum Ball Load");
    EXPECT_EQ(f.Label8.Caption(), "Inner Race Rotation Speed");
    f.Command2.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].prompt,
              "This window showed the last load-life calculation of K10013CP0, which was made for another load "
              "case than the one now entered: please calculate its life first.");
    EXPECT_FALSE(f.Label12.Visible());

    // Another bearing, not yet run.
    backend.messages.clear();
    Bearing("K10013XP0");
    program.form<shell::Form3>().Show();
    f.Show();
    EXPECT_EQ(f.Label7.Caption(), "Maximum Ball Load");
    f.Command2.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].prompt,
              "This window showed the last load-life calculation, which was of K10013CP0. There is none of "
              "K10013XP0 yet: please calculate its life first.");
    EXPECT_FALSE(f.Label12.Visible());
}

// The window opens on the synthetic oil and its gravity; reopened, it keeps the lubricant chosen and
// the gravity typed, in either unit system (the metric 0.8608 never replaces them).
TEST_F(Form27Test, ReopenedTheTypedGravityAndTheChosenLubricantStay) {
    for (const char* units : {"METRIC", "US"}) {
        SCOPED_TRACE(units);
        Form27& f = WorkedExample(units);
        EXPECT_TRUE(f.Option4.Value());
        EXPECT_EQ(f.Text1.Text(), "0.92");
        for (ui::OptionButton* chosen : {&f.Option4, &f.Option3}) {
            chosen->Click();
            f.Text1.UserSetText("0.87");
            f.Command1.Click();
            f.Show();
            EXPECT_TRUE(chosen->Value());
            EXPECT_EQ(f.Text1.Text(), "0.87");
        }
        f.Option4.Click();
        f.Command1.Click();
    }
}

// Results on show belong to the entries they were calculated from: typing the viscosity or the
// gravity, or choosing the other viscosity unit, takes them away; typing the same text back does
// not bring them back.
TEST_F(Form27Test, ResultsGoWhenAnEntryTheyWereCalculatedFromChanges) {
    Form27& f = WorkedExample();
    struct Edit {
        const char* name;
        std::function<void()> apply;
    };
    const std::vector<Edit> edits{
        {"viscosity typed", [&] { f.Text2.UserSetText("150"); }},
        {"gravity typed", [&] { f.Text1.UserSetText("0.9"); }},
        {"centistokes chosen", [&] { f.Option2.Click(); }},
        {"SSU chosen", [&] { f.Option1.Click(); }},
        {"lubricant chosen", [&] { f.Option5.Click(); }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        f.Command2.Click();
        ASSERT_TRUE(f.Label12.Visible()) << (backend.messages.empty() ? "" : backend.messages.back().prompt);
        e.apply();
        for (const ui::Label* l : {&f.Label12, &f.Label13, &f.Label14, &f.Label17, &f.Label18})
            EXPECT_FALSE(l->Visible()) << l->Name();
    }
}

// With no bearing current the window shows no geometry of the last bearing.
TEST_F(Form27Test, NoBearingShowsNoGeometry) {
    Form27& f = WorkedExample();
    EXPECT_EQ(f.Label1.Caption(), "Ball Diameter = .250 inches");
    f.Command1.Click();
    state().bearing.partNumber.clear();
    f.Show();
    EXPECT_EQ(f.Label1.Caption(), "Ball Diameter");
    EXPECT_EQ(f.Label2.Caption(), "Pitch Diameter");
    EXPECT_EQ(f.Label3.Caption(), "Contact Angle");
}

TEST_F(Form27Test, OpenedFromTheResultsAndBackWithoutARecalculation) {
    Bearing("K10013CP0");
    Loads(500, 0, 0, 1500);
    state().extras.showLubeFilmCheck = -1;
    loadlife::ShowLoadLifeResults(program);
    Form19& results = program.form<Form19>();
    ASSERT_TRUE(results.Command6.Visible());
    results.Command6.Click();
    Form27& f = program.form<Form27>();
    ASSERT_TRUE(f.Visible());
    f.Command2.Click();
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_TRUE(f.Label13.Visible());
    // Return: the results screen comes back as it was left, nothing recomputed.
    results.Label8.SetCaption("as left");
    f.Command1.Click();
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(results.Label8.Caption(), "as left");
    EXPECT_EQ(state().life.isReturnFromAnalysis, 0);
}

}  // namespace
}  // namespace tmm::testing
