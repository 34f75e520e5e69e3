// The solver data screen after real solver runs: life bands, static analysis, the unit switch.
#include <cmath>
#include <map>
#include <string>

#include "runtime/numbers.h"
#include "solver_screens_fixture.h"

namespace tmm::testing {
namespace {

using DataFormScreen = SolverScreensTest;

TEST(LifeDisplay, BandsSwitchAtEachPowerOfTen) {
    struct Case {
        float life;
        const char* text;
    };
    const Case cases[] = {
        {1e6f, "1.000E+06"},
        {999000.0f, "999.0E+03"},
        {123456.0f, "123.5E+03"},
        {12345.0f, "12.35E+03"},
        {1e4f, "10.00E+03"},
        {9999.0f, "9999"},
        {0.0f, ""},
        {-5.0f, "-5"},
        {2.5e8f, "250.0E+06"},
        {2e7f, "20.00E+06"},
        {1e12f, "1.000E+12"},
        {3e13f, "3.000E+13"},
        {99999997952.0f, "100.0E+09"},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::Format(c.life, LifeDisplayPattern(c.life)), c.text) << c.life;
    EXPECT_EQ(LifeDisplayPattern(1e6f), "0.000E+00");
    EXPECT_EQ(LifeDisplayPattern(std::nextafter(1e6f, 0.0f)), "000.0E+00");
    EXPECT_EQ(LifeDisplayPattern(9999.99f), "####");
}

TEST_F(DataFormScreen, LoadsHiddenWithItsDesignedState) {
    DataForm& f = data();
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(f.Caption(), "Pivorix stripped down");
    // Empty until a run writes them: a control's name would read as a value.
    EXPECT_EQ(f.Text1.Text(), "");
    EXPECT_EQ(f.Text22.Text(), "");
    EXPECT_EQ(f.Text7.Text(), "52100");
    EXPECT_EQ(f.Text63.Text(), "");
    EXPECT_FALSE(f.Frame4.Visible());
    EXPECT_FALSE(f.Frame5.Visible());
    EXPECT_FALSE(f.Frame6.Visible());
    EXPECT_TRUE(f.Frame7.Visible());
    EXPECT_EQ(f.Text20.BackColor(), 0xFFFFC0u);
    EXPECT_FALSE(f.Text57.Enabled());
    EXPECT_TRUE(f.Text1.Locked());
    EXPECT_FALSE(f.Text4.Locked());
}

TEST_F(DataFormScreen, RadialRunFillsTheScreenWithoutShowingIt) {
    ASSERT_TRUE(Radial(MediumC(), 500).solved());
    DataForm& f = data();
    EXPECT_FALSE(f.Visible());
    EXPECT_FALSE(app.IsLoaded<pivorixform>() && tables().Visible());
    EXPECT_TRUE(f.Frame4.Visible() && f.Frame5.Visible() && f.Frame6.Visible() && f.Frame7.Visible());
    EXPECT_EQ(f.Text22.Text(), "KC0500CP0");
    EXPECT_EQ(f.Text24.Text(), "12/12/2026");
    EXPECT_EQ(f.Text3.Text(), "54");
    EXPECT_EQ(f.Text14.Text(), "500");
    EXPECT_EQ(f.Text20.Text(), "2224");  // the run's metric twins: 500 lb x 4.448
    EXPECT_EQ(f.Text50.Text(), "0");
    EXPECT_EQ(state.solverIn.appliedRadialLoadN, 2224.0f);

    EXPECT_EQ(f.Text29.Text(), f.Text30.Text());
    EXPECT_EQ(f.Text29.Text(), "53.29");
    EXPECT_EQ(f.Text25.Text(), "326.8E+06");
    EXPECT_EQ(f.Text35.Text(), "236,045");
    EXPECT_EQ(f.Text39.Text(), ".0601");
    EXPECT_NE(f.Text52.Text(), "");
    // The radial driver forms no axial deflection or tilt: none is shown.
    EXPECT_EQ(f.Text53.Text(), "");
    EXPECT_EQ(f.Text54.Text(), "");
    // One row of contacts: no row-2 lives or load of another bearing are shown.
    EXPECT_EQ(f.Text55.Text(), "");
    EXPECT_EQ(f.Text56.Text(), "");
    EXPECT_EQ(f.Text28.Text(), "N/A");
    EXPECT_EQ(f.Text62.Text(), "3");
    EXPECT_FALSE(f.Text60.Text().empty());
    EXPECT_EQ(f.Text29.BackColor(), 0xFFFFFFu);
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(DataFormScreen, OuterLifeTakesThePatternOfTheInnerLifeOfItsRow) {
    ASSERT_TRUE(Combined(MediumX(), 500, 300, 400).solved());
    SolverResults& r = state.solverOut;
    r.l10InnerRotationRow1Revs = 5e6f;
    r.l10OuterRotationRow1Revs = 2e7f;
    r.l10InnerRotationRow2Revs = 2.5e8f;
    r.l10OuterRotationRow2Revs = 5e3f;
    data().FillSolverResultBoxes();
    EXPECT_EQ(data().Text25.Text(), "5.000E+06");
    EXPECT_EQ(data().Text26.Text(), "2.000E+07");
    EXPECT_EQ(data().Text55.Text(), "250.0E+06");
    EXPECT_EQ(data().Text56.Text(), "500.0E+01");  // the row-2 inner life chose the pattern
}

// A back-to-back pair (K22020BR0A as the part number gives it) under a moment of -1E-7 in-lb: row 1
// barely touches and its lives lie beyond a number; the bearing's life is row 2's. Row 1's boxes
// are blank, not an overflow's digits.
TEST_F(DataFormScreen, ARowWhoseLivesLieBeyondANumberShowsNone) {
    const BearingCase pair{"K22020BR0A", 9.44881916f, 0.375f, 73, 0.19875f, 0.787401557f, 0.0001f, 30};
    ASSERT_TRUE(Combined(pair, 0, 0, -1e-7f).solved());
    EXPECT_NEAR(out.life, 1.769419e38, 1e32);
    EXPECT_EQ(data().Text25.Text(), "");
    EXPECT_EQ(data().Text26.Text(), "");
    EXPECT_EQ(data().Text56.Text(), "1.769E+38");
    EXPECT_NE(data().Text55.Text(), "");
}

// Every text, caption and colour the unit switch touches.
std::map<std::string, std::string> Snapshot(const DataForm& f) {
    std::map<std::string, std::string> s;
    for (const ui::Control* c : f.controls()) {
        if (c->kind() == ui::ControlKind::TextBox)
            s[c->Name()] = static_cast<const ui::TextBox*>(c)->Text() + "|" + std::to_string(c->BackColor());
        else if (c->kind() == ui::ControlKind::Label)
            s[c->Name()] = static_cast<const ui::Label*>(c)->Caption();
    }
    return s;
}

TEST_F(DataFormScreen, MetricThenEnglishGivesTheTextOfAFreshFill) {
    struct Case {
        bool combined;
        const char* maxBallLoadN;  // Text29 and Text30
        const char* innerMajorAxisMm;
        const char* radialDeflectionMm;
    };
    for (const Case& c :
         {Case{false, "237.1", "1.5260", ".019912"}, Case{true, "153.6", "1.3197", ".017445"}}) {
        const bool combined = c.combined;
        ASSERT_TRUE(combined ? Combined(MediumX(), 500, 300, 400).solved() : Radial(MediumC(), 500).solved());
        DataForm& f = data();
        const auto fresh = Snapshot(f);

        f.Option2.Click();
        EXPECT_EQ(f.Label46.Caption(), "Max. Ball Load (N)");
        EXPECT_EQ(f.Label75.Caption(), "RMC loads (N)");
        EXPECT_EQ(f.Label74.Caption(), "Tilt (radians)");
        EXPECT_EQ(f.Text29.Text(), c.maxBallLoadN);
        EXPECT_EQ(f.Text30.Text(), c.maxBallLoadN);
        EXPECT_EQ(f.Text39.Text(), c.innerMajorAxisMm);
        EXPECT_EQ(f.Text52.Text(), c.radialDeflectionMm);
        EXPECT_EQ(f.Text33.Text(), fresh.at("Text33").substr(0, fresh.at("Text33").find('|')));
        EXPECT_EQ(f.Text42.BackColor(), 0xFFFFC0u);
        EXPECT_EQ(f.Text25.Text() + "|" + std::to_string(f.Text25.BackColor()), fresh.at("Text25"));
        EXPECT_NE(Snapshot(f), fresh);

        f.Option1.Click();
        EXPECT_EQ(Snapshot(f), fresh) << (combined ? "combined" : "radial");

        // A fill after a switch to metric is English again.
        f.Option2.Click();
        ASSERT_TRUE(combined ? Combined(MediumX(), 500, 300, 400).solved() : Radial(MediumC(), 500).solved());
        EXPECT_EQ(Snapshot(f), fresh);
        EXPECT_TRUE(f.Option1.Value());
        EXPECT_FALSE(f.Option2.Value());
    }
}

// Under a pure axial or a pure moment load the radial deflection and force come out as zero, or a
// tiny negative: the screen shows a zero without a sign, in both unit systems.
TEST_F(DataFormScreen, AZeroResultIsShownWithoutASign) {
    struct Case {
        float fr, fa, m;
    };
    for (const Case& c : {Case{0, 300, 0}, Case{0, 0, 400}, Case{0, 300, 400}}) {
        for (bool metric : {false, true}) {
            SCOPED_TRACE(std::to_string(c.fa) + " " + std::to_string(c.m) + (metric ? " metric" : " US"));
            ASSERT_TRUE(Combined(MediumX(), c.fr, c.fa, c.m).solved());
            DataForm& f = data();
            (metric ? f.Option2 : f.Option1).Click();
            for (ui::TextBox* box : {&f.Text52, &f.Text53, &f.Text54, &f.Text57, &f.Text58, &f.Text59}) {
                const std::string& t = box->Text();
                const bool zero = t.find_first_of("123456789") == std::string::npos;
                EXPECT_FALSE(zero && t.find('-') != std::string::npos) << box->Name() << " reads " << t;
            }
        }
    }
}

TEST_F(DataFormScreen, MoreShowsTheBallTablesAndCloseHidesTheScreen) {
    ASSERT_TRUE(Radial(SmallC(), 150).solved());
    DataForm& f = data();
    f.Show();
    f.Command1.Click();
    EXPECT_TRUE(tables().Visible());
    f.Command3.Click();
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(app.IsLoaded<DataForm>());
    EXPECT_EQ(f.Text22.Text(), "KA0200CP0");

    // The close box hides it as CLose does: it stays loaded with the last run's values.
    f.Show();
    f.Close();
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(app.IsLoaded<DataForm>());
    EXPECT_EQ(f.Text22.Text(), "KA0200CP0");
    ASSERT_TRUE(Radial(SmallC(), 150).solved());
    EXPECT_FALSE(data().Visible());
    EXPECT_EQ(data().Text22.Text(), "KA0200CP0");
}

// The ball tables belong to the last run: after a run that failed, the solver data screen and the
// tables left open close when brought forward, and More opens no tables, each saying that the run
// gave no result and why, instead of showing the balls of the run before beside the failed run's
// inputs.
TEST_F(DataFormScreen, BallTablesOfAnEarlierRunAreNotShownBesideARunThatFailed) {
    ASSERT_TRUE(Radial(MediumC(), 500).solved());
    data().Show();
    data().Command1.Click();  // More
    ASSERT_TRUE(tables().Visible());
    BearingCase unloaded = MediumC();
    unloaded.clearanceIn = 0.0008f;
    ASSERT_FALSE(Radial(unloaded, 0).solved());  // no load and a clearance: no equilibrium
    backend.messages.clear();
    data().Show();  // brought forward: its tables close with it
    EXPECT_FALSE(data().Visible());
    EXPECT_FALSE(tables().Visible());
    tables().Show();
    EXPECT_FALSE(tables().Visible());
    data().Command1.Click();
    EXPECT_FALSE(tables().Visible());
    ASSERT_EQ(backend.messages.size(), 3u);
    for (const auto& m : backend.messages)
        EXPECT_EQ(m.prompt,
                  "The last load-life calculation gave no result, so there is none to show. The ball loads could "
                  "not be solved (no load is applied, so the rings are free within their clearance and no ball is "
                  "loaded).");
    // A solved run has tables again.
    ASSERT_TRUE(Radial(MediumC(), 500).solved());
    backend.messages.clear();
    data().Show();
    data().Command1.Click();
    EXPECT_TRUE(tables().Visible());
    EXPECT_TRUE(backend.messages.empty());
}

}  // namespace
}  // namespace tmm::testing
