// The contact ellipse view driven headless: the heaviest ball's labels and their formats, the row
// choice, the initial view, the zoom and pan keys with their limits, the dragged zoom rectangle,
// and its road from and back to the load-life results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "loadlife/load_life.h"
#include "loadlife/screens/form19_load_life_results.h"
#include "loadlife/screens/form30_contact_ellipse_view.h"
#include "loadlife_fixture.h"
#include "solver/screens/data_form_solver_data.h"

namespace tmm::testing {
namespace {

using loadlife::Form19;
using loadlife::form30;

class Form30Test : public LoadLifeTest {
protected:
    // A bearing of D 0.25 in on a 4.0 in pitch diameter with a three-ball result: row 1 loads
    // 0.5, 12 345.67 and 12 345.67 lbf, row 2 unloaded unless `row2` is given.
    void Results(double row2 = 0) {
        State& s = state();
        s.bearing.partNumber = "K10013XP0";
        s.bearing.styleLetter = "X";
        s.bearing.ballDiameterIn = 0.25f;
        s.bearing.pitchDiameterIn = 4.0f;
        s.bearing.grooveRadiusIn = 0.1325f;
        s.bearing.refDiameter1In = 3.87f;
        s.bearing.nominalContactAngleRad = 30 * M_PI / 180;
        s.bearing.crossSectionMm = 13;
        s.solverIn.ballCountRow1 = 3;
        SolverResults& o = s.solverOut;
        o.ballLoadsLbf.Allocate(3);
        o.innerMaxStressesPsi.Allocate(3);
        o.innerSemiMajorAxesIn.Allocate(3);
        o.innerSemiMinorAxesIn.Allocate(3);
        o.ballContactAngleTexts.Allocate(3);
        o.ballLoadsLbf(1, 1) = 0.5;
        o.ballLoadsLbf(1, 2) = 12345.67;
        o.ballLoadsLbf(1, 3) = 12345.67;
        o.innerMaxStressesPsi(1, 2) = 285432.6f;
        o.innerSemiMajorAxesIn(1, 2) = 0.045f;
        o.innerSemiMinorAxesIn(1, 2) = 0.007f;
        o.ballContactAngleTexts(1, 2) = "32.417";
        o.ballLoadsLbf(2, 3) = row2;
        o.innerSemiMajorAxesIn(2, 3) = 0.04f;
        o.innerSemiMinorAxesIn(2, 3) = 0.006f;
        o.ballContactAngleTexts(2, 3) = "28.5";
        // As the load-life run of this bearing and load case leaves it.
        s.life.basis = RecordBasis(s, loadlife::kLoadLifeInputs, true);
    }
    form30& Open() {
        form30& f = program.form<form30>();
        f.Show();
        return f;
    }
    int BlueArcs(const form30& f) const {
        int n = 0;
        for (const ui::DrawItem& item : f.Picture1.canvas().Items())
            if (auto* e = std::get_if<ui::EllipseItem>(&item); e && e->outline && e->outline->color == ui::RGB(0, 0, 128))
                ++n;
        return n;
    }
};

TEST_F(Form30Test, LabelsRowsAndDrawing) {
    Results();
    form30& f = Open();
    EXPECT_EQ(f.Caption(), "Compressive Stress for K10013XP0");
    EXPECT_EQ(f.heaviestBallRow1, 2);  // the first of two equal loads
    EXPECT_EQ(f.heaviestBallRow2, 1);
    EXPECT_EQ(f.Label9.Caption(), "Max. Ball Load = 12,345.7 lbs.");
    EXPECT_EQ(f.Label3.Caption(), "Maximum Avg. Stress = 285,433 psi");
    EXPECT_EQ(f.Label4.Caption(), "Ellipse Major Axis = 0.0900 in.");
    EXPECT_EQ(f.Label5.Caption(), "Ellipse Minor Axis = 0.0140 in.");
    EXPECT_EQ(f.Label11.Caption(), "Contact Angle = 32.42\u00B0");
    // The unloaded row: ball 1, no digits for its stress, its button disabled.
    EXPECT_EQ(f.Label10.Caption(), "Max. Ball Load = .0 lbs.");
    EXPECT_EQ(f.Label6.Caption(), "Maximum Avg. Stress =  psi");
    EXPECT_EQ(f.Label7.Caption(), "Ellipse Major Axis = 0.0000 in.");
    EXPECT_TRUE(f.Option1.Enabled());
    EXPECT_FALSE(f.Option2.Enabled());
    EXPECT_TRUE(f.Option1.Value());
    EXPECT_EQ(f.Frame1.Caption(), "Contact Stress Row 1 Displayed");
    EXPECT_EQ(f.Frame1.BackColor(), 0xFF0000u);
    EXPECT_EQ(f.Label9.ForeColor(), 0xFFFFFFu);
    EXPECT_EQ(f.Frame2.Caption(), "Contact Stress Row 2");
    EXPECT_FLOAT_EQ(f.ellipseContactAngleRad, static_cast<float>(32.417 * 3.14159265359 / 180));
    EXPECT_FLOAT_EQ(f.ellipseMajorAxisIn, 0.045f);
    EXPECT_EQ(BlueArcs(f), 4);  // the oval
}

// The contact-angle label of each row: a number takes "##.00" and the degree sign; a text that is
// not a number stands as it is; row 1 of a radial-contact bearing reads 0 degrees.
TEST_F(Form30Test, ContactAngleTexts) {
    const struct {
        const char* style;
        const char* row1Text;
        const char* row2Text;
        const char* row1Label;
        const char* row2Label;
    } cases[] = {
        {"X", "32.417", "28.5", "Contact Angle = 32.42\u00B0", "Contact Angle = 28.50\u00B0"},
        {"X", "5", "0.5", "Contact Angle = 5.00\u00B0", "Contact Angle = .50\u00B0"},
        {"X", "  N/A", "N/A", "Contact Angle =   N/A", "Contact Angle = N/A"},
        {"X", "", "-", "Contact Angle = ", "Contact Angle = -"},
        {"C", "N/A", "  N/A", "Contact Angle = 0\u00B0", "Contact Angle =   N/A"},
        {"C", "12.5", "12.5", "Contact Angle = 0\u00B0", "Contact Angle = 12.50\u00B0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + c.row1Text + " / " + c.row2Text);
        Results(800);
        state().bearing.styleLetter = c.style;
        state().life.basis = RecordBasis(state(), loadlife::kLoadLifeInputs, true);  // that style's run
        state().solverOut.ballContactAngleTexts(1, 2) = c.row1Text;
        state().solverOut.ballContactAngleTexts(2, 3) = c.row2Text;
        form30& f = Open();
        EXPECT_EQ(f.Label11.Caption(), c.row1Label);
        EXPECT_EQ(f.Label12.Caption(), c.row2Label);
        f.Command2.Click();
    }
}

// The unloaded row of a duplex pair under a pure axial load has no contact angle: its label shows
// the solver's text for it as it stands, without a degree sign.
TEST_F(Form30Test, UnloadedRowOfADuplexPairShowsItsAngleTextAsItStands) {
    Bearing("K10013BP0L");
    Loads(0, 300, 0, 0);
    state().extras.showContactStress = -1;
    loadlife::ShowLoadLifeResults(program);
    program.form<Form19>().Command7.Click();
    const form30& f = program.form<form30>();
    ASSERT_TRUE(f.Visible());
    const std::string row1 = f.Label11.Caption(), row2 = f.Label12.Caption();
    EXPECT_NE(row1.find("\u00B0"), std::string::npos) << row1;  // the loaded row has its angle
    EXPECT_EQ(row2, "Contact Angle =   N/A ");
}

TEST_F(Form30Test, RowChoiceKeepsTheUsersRowUntilTheWindowCloses) {
    Results(800);
    form30& f = Open();
    EXPECT_TRUE(f.Option2.Enabled());
    EXPECT_TRUE(f.Option1.Value());
    f.Option2.SetValue(true);
    EXPECT_FALSE(f.Option1.Value());
    EXPECT_EQ(f.Frame2.Caption(), "Contact Stress Row 2 Displayed");
    EXPECT_FLOAT_EQ(f.ellipseMinorAxisIn, 0.006f);
    f.Command2.Click();
    EXPECT_FALSE(f.Visible());
    Open();
    EXPECT_TRUE(f.Option2.Value());
    f.Close();  // unloads the window: the next opening makes it afresh
    form30& again = Open();
    EXPECT_TRUE(again.Option1.Value());
    EXPECT_FALSE(again.Option2.Value());
    // Row 1 unloaded: row 2 is shown and row 1's button is disabled.
    again.Hide();
    for (int j = 1; j <= 3; ++j) state().solverOut.ballLoadsLbf(1, j) = 0;
    Open();
    EXPECT_FALSE(again.Option1.Enabled());
    EXPECT_TRUE(again.Option2.Value());
}

TEST_F(Form30Test, InitialViewKeysAndTheirLimits) {
    Results();
    form30& f = Open();
    EXPECT_DOUBLE_EQ(f.viewLeft, 1.5);
    EXPECT_DOUBLE_EQ(f.viewLeft + f.viewWidth, 2.125);
    EXPECT_DOUBLE_EQ(f.viewTop, 0.3125);
    EXPECT_DOUBLE_EQ(f.viewTop + f.viewHeight, -0.3125);
    EXPECT_EQ(f.Text3.Text(), ".625");
    int key = 39;  // Right
    f.Picture1_KeyDown(key, 0);
    EXPECT_DOUBLE_EQ(f.viewLeft, 1.4375);
    EXPECT_DOUBLE_EQ(f.viewLeft + f.viewWidth, 2.0625);
    // The keys arrive whichever control has the focus.
    f.Option1.SetFocus();
    f.PressKey(38);  // Up
    EXPECT_DOUBLE_EQ(f.viewTop, 0.3125 - 0.0625);

    f.viewWidth = 9.5;
    f.viewHeight = -9.5;
    key = 34;
    f.Picture1_KeyDown(key, 0);
    EXPECT_NEAR(f.viewWidth, 10.45, 1e-12);
    EXPECT_NEAR(f.viewHeight, -10.45, 1e-12);
    f.Picture1_KeyDown(key, 0);
    EXPECT_NEAR(f.viewWidth, 10.45, 1e-12);
    f.viewWidth = 0.105;
    f.viewHeight = -0.105;
    key = 33;
    f.Picture1_KeyDown(key, 0);
    EXPECT_NEAR(f.viewWidth, 0.0955, 0.0001);
    const double w = f.viewWidth;
    f.Picture1_KeyDown(key, 0);
    EXPECT_EQ(f.viewWidth, w);
    f.PressKey(27, 0, 27);
    EXPECT_FALSE(f.Visible());
}

TEST_F(Form30Test, DraggedRectangleZoomsAndAClickDoesNot) {
    Results();
    form30& f = Open();
    // Twips of the 6000-twip picture for a point of the view.
    auto tx = [&](double x) { return (x - f.viewLeft) / f.viewWidth * 6000; };
    auto ty = [&](double y) { return (y - f.viewTop) / f.viewHeight * 6000; };
    f.Picture1.UserMouseDown(ui::LeftButton, 0, tx(1.6), ty(0.2));
    EXPECT_TRUE(f.Shape1.Visible());
    f.Picture1.UserMouseMove(ui::LeftButton, 0, tx(1.8), ty(0.05));
    EXPECT_NEAR(f.Shape1.Width(), 0.2 / 0.625 * 6000, 2);
    f.Picture1.UserMouseUp(ui::LeftButton, 0, tx(1.8), ty(0.05));
    EXPECT_FALSE(f.Shape1.Visible());
    EXPECT_NEAR(f.viewLeft, 1.6, 1e-9);
    EXPECT_NEAR(f.viewTop, 0.2, 1e-9);
    EXPECT_NEAR(f.viewWidth, 0.2, 1e-9);
    EXPECT_NEAR(f.viewHeight, -0.2, 1e-9);
    // Press and release at one point: no zoom.
    const double left = f.viewLeft, width = f.viewWidth;
    f.Picture1.UserMouseDown(ui::LeftButton, 0, 300, 300);
    f.Picture1.UserMouseUp(ui::LeftButton, 0, 300, 300);
    EXPECT_FALSE(f.Shape1.Visible());
    EXPECT_EQ(f.viewLeft, left);
    EXPECT_EQ(f.viewWidth, width);
}

// A drag zooms closer than Page Up goes (it stops below a width of 0.1 in), about the dragged
// square's centre, down to the width at which the drawing still lies wholly within the range a
// painter draws true: no drawn point further than 1e7 twips from the picture.
TEST_F(Form30Test, DragsZoomCloserThanTheKeysAsFarAsTheDrawingStaysSound) {
    Results();
    form30& f = Open();
    auto tx = [&](double x) { return (x - f.viewLeft) / f.viewWidth * 6000; };
    auto ty = [&](double y) { return (y - f.viewTop) / f.viewHeight * 6000; };
    // A square 0.02 in wide at the contact: kept as dragged.
    f.Picture1.UserMouseDown(ui::LeftButton, 0, tx(1.85), ty(0.03));
    f.Picture1.UserMouseUp(ui::LeftButton, 0, tx(1.87), ty(0.01));
    EXPECT_NEAR(f.viewWidth, 0.02, 1e-9);
    EXPECT_NEAR(f.viewLeft, 1.85, 1e-9);
    EXPECT_NEAR(f.viewTop, 0.03, 1e-9);

    auto farthest = [&] {
        double far = 0;
        for (const ui::DrawItem& item : f.Picture1.canvas().Items()) {
            if (auto* l = std::get_if<ui::LineItem>(&item))
                far = std::max({far, std::fabs(l->from.x), std::fabs(l->from.y), std::fabs(l->to.x), std::fabs(l->to.y)});
            if (auto* e = std::get_if<ui::EllipseItem>(&item))
                far = std::max({far, std::fabs(e->center.x) + e->radiusX, std::fabs(e->center.y) + e->radiusY});
        }
        return far;
    };
    // Ever smaller squares, a tenth of the view about its centre each time: the view narrows as
    // they ask until the drawing would reach past the painter's range, then stays there.
    double before = f.viewWidth;
    for (int drag = 0; drag < 12; ++drag) {
        SCOPED_TRACE(drag);
        f.Picture1.UserMouseDown(ui::LeftButton, 0, 2700, 2700);
        f.Picture1.UserMouseUp(ui::LeftButton, 0, 3300, 3300);
        EXPECT_DOUBLE_EQ(f.viewHeight, -f.viewWidth);
        EXPECT_LE(f.viewWidth, before * (1 + 1e-9));
        EXPECT_GE(f.viewWidth, 0.1 * before * (1 - 1e-9));
        EXPECT_LE(farthest(), 1e7);
        EXPECT_GT(f.Picture1.canvas().Items().size(), 0u);
        before = f.viewWidth;
    }
    EXPECT_LT(f.viewWidth, 1e-3);  // a hundred times closer than the keys
    EXPECT_GT(f.viewWidth, 1e-5);
    EXPECT_NEAR(f.viewLeft + f.viewWidth / 2, 1.86, 1e-9);
    EXPECT_NEAR(f.viewTop + f.viewHeight / 2, 0.02, 1e-9);
}

TEST_F(Form30Test, OpenedFromTheResultsOfAFourPointRun) {
    Bearing("K10013XP0");
    Loads(300, 200, 100, 0);
    state().extras.showContactStress = -1;
    loadlife::ShowLoadLifeResults(program);
    Form19& results = program.form<Form19>();
    ASSERT_TRUE(results.Command7.Enabled());
    results.Command7.Click();
    form30& f = program.form<form30>();
    ASSERT_TRUE(f.Visible());
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_EQ(BlueArcs(f), 4);
    EXPECT_EQ(f.Label11.Caption().rfind("Contact Angle = ", 0), 0u);
    EXPECT_NE(f.Label11.Caption(), "Contact Angle = \u00B0");
    // Return: the results screen comes back as it was left, nothing recomputed.
    results.Label8.SetCaption("as left");
    f.Command2.Click();
    EXPECT_EQ(results.Label8.Caption(), "as left");
}

// Return only hides the view: opened again for another bearing it starts on that bearing's ball
// and race; opened again for the same bearing it keeps the user's zoom.
TEST_F(Form30Test, ReopenedForAnotherBearingTheViewStartsOnIt) {
    state().extras.showContactStress = -1;
    auto open = [&](const std::string& pn) {
        Bearing(pn);
        Loads(300, 200, 100, 0);
        loadlife::ShowLoadLifeResults(program);
        Form19& results = program.form<Form19>();
        ASSERT_TRUE(results.Command7.Enabled());
        results.Command7.Click();
        ASSERT_TRUE(program.form<form30>().Visible());
    };
    // The view of the ball and race: 2.5 ball diameters wide, from 2 ball diameters inside the
    // pitch radius, 1.25 ball diameters above the axis.
    auto expectViewOn = [this](double pitchIn, double ballIn) {
        const form30& f = program.form<form30>();
        EXPECT_NEAR(f.viewLeft, pitchIn / 2 - 2 * ballIn, 1e-6);
        EXPECT_NEAR(f.viewWidth, 2.5 * ballIn, 1e-6);
        EXPECT_NEAR(f.viewTop, 1.25 * ballIn, 1e-6);
        EXPECT_NEAR(f.viewHeight, -2.5 * ballIn, 1e-6);
    };
    open("K05013XP0");
    form30& f = program.form<form30>();
    Form19& results = program.form<Form19>();
    expectViewOn(state().bearing.pitchDiameterIn, 0.25);
    f.Command2.Click();  // Return
    results.Command2.Click();

    open("K18513XP0");
    const double pitch = state().bearing.pitchDiameterIn;
    EXPECT_NEAR(pitch, (185 + 211) / 2 / 25.4, 1e-4);
    expectViewOn(pitch, 0.25);
    EXPECT_EQ(f.Text3.Text(), ".625");
    EXPECT_TRUE(backend.messages.empty());

    int pageUp = 33;
    f.Picture1_KeyDown(pageUp, 0);
    const double zoomed = f.viewWidth;
    EXPECT_LT(zoomed, 0.625);
    f.Command2.Click();
    results.Command7.Click();
    EXPECT_EQ(f.viewWidth, zoomed);
}

// The view left open shows the heaviest balls of its run: a ball count edited on the solver data
// screen since (the next run's input) neither hides a ball of the run nor adds one.
TEST_F(Form30Test, ShowsTheHeaviestBallsOfItsRunNotOfACountEditedSince) {
    state().extras.showContactStress = -1;
    state().extras.showInternalDetails = -1;
    Bearing("K10013XP0");
    Loads(300, 200, 1000, 0);  // a moment that loads row 2 most on the side opposite ball 1
    loadlife::ShowLoadLifeResults(program);
    Form19& results = program.form<Form19>();
    results.Command7.Click();
    form30& f = program.form<form30>();
    ASSERT_TRUE(f.Visible());
    const int balls = state().bearing.ballCount;
    const int row1 = f.heaviestBallRow1, row2 = f.heaviestBallRow2;
    const std::string load1 = f.Label9.Caption(), load2 = f.Label10.Caption();
    // Row 2's heaviest ball lies opposite row 1's: a count below it would pass it over.
    ASSERT_GT(row2, 1);
    for (const int edited : {row2 - 1, balls + 4}) {
        results.Command8.Click();  // the solver data screen
        DataForm& data = program.form<DataForm>();
        data.Text3.SetFocus();
        data.Text3.UserSetText(std::to_string(edited));
        data.Text24.SetFocus();
        ASSERT_EQ(state().solverIn.ballCountRow1, edited);
        f.Show();
        EXPECT_EQ(f.heaviestBallRow1, row1) << edited;
        EXPECT_EQ(f.heaviestBallRow2, row2) << edited;
        EXPECT_EQ(f.Label9.Caption(), load1) << edited;
        EXPECT_EQ(f.Label10.Caption(), load2) << edited;
    }
}

}  // namespace
}  // namespace tmm::testing
