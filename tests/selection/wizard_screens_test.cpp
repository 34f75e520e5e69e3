// The selection wizard's three screens driven headless as a user would: the style, the size
// envelope and the load case, the flags the main menu tests, and what File > New, the units
// dialog and the solver do to them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "selection/screens/form15_search_results.h"
#include "shell/screens/form6_units_dialog.h"
#include "shell/screens/main_menu_screens.h"
#include "solver/screens/solver_screens_ui.h"
#include "wizard_fixture.h"

namespace tmm::testing {
namespace {

namespace fs = std::filesystem;
using Msgs = std::vector<std::string>;
const std::string kCritical = std::to_string(ui::OkOnly + ui::Critical);
const std::string kOk = std::to_string(ui::OkOnly);

TEST_F(WizardTest, AWholeWalkSetsTheFlagsAndNewAndAUnitSwitchActOnThem) {
    State& s = state();
    s.bearing.partNumber = "K06013CP0";
    menu().Label3.SetCaption("K06013CP0");
    PickStyle(3);  // back-to-back with spacers
    EXPECT_EQ(s.style.styleTitle, "BACK-TO-BACK SET WITH SPACERS");
    EXPECT_EQ(s.style.styleFamily, "A");
    EXPECT_EQ(s.bearing.styleLetter, "B");
    EXPECT_EQ(s.style.isStyleChosen, -1);
    EXPECT_EQ(s.bearing.partNumber, "");
    EXPECT_EQ(menu().Label3.Caption(), "");
    EXPECT_FALSE(style().Visible());
    ASSERT_TRUE(sizes().Visible());
    EXPECT_EQ(sizes().Caption(), "BEARING SIZE SELECTION FOR BACK-TO-BACK SET WITH SPACERS");

    TypeSizes("2", "4", "1", "0.5");
    sizes().Command2.Click();
    EXPECT_EQ(s.sizes.isSizeEntered, -1);
    EXPECT_FLOAT_EQ(s.sizes.sizeMaxOdIn, 4);
    ASSERT_TRUE(loads().Visible());
    EXPECT_EQ(s.appForm.appFormRotatingRace, "INNER");

    TypeLoads("100", "-50", "", "-1200");
    loads().Command1.Click();  // on to the search
    TakeMessages();            // (the search's "not available" while it is not part of the program)
    EXPECT_EQ(s.loads.hasLoadCase, -1);
    EXPECT_FLOAT_EQ(s.loads.axialLoad, -50);  // loads keep their sign
    EXPECT_FLOAT_EQ(s.loads.axialLoadLbf, -50);
    EXPECT_FLOAT_EQ(s.loads.speedRpm, 1200);
    EXPECT_EQ(loads().Text3.Text(), "0");
    EXPECT_EQ(loads().Text4.Text(), "-1200");

    // A switch to metric converts the boxes and display values; the inch and pound copies do not
    // depend on the units and stay.
    menu().Show();
    program.form<shell::Form6>().Show();
    program.form<shell::Form6>().Option2.Click();
    program.form<shell::Form6>().Command1.Click();
    EXPECT_EQ(sizes().Text1.Text(), "50.8");
    EXPECT_FLOAT_EQ(s.sizes.sizeMinBore, 50.8f);
    EXPECT_FLOAT_EQ(s.sizes.sizeMinBoreIn, 2);
    EXPECT_EQ(loads().Text1.Text(), "444.822");  // the digits the box shows whole
    EXPECT_FLOAT_EQ(s.loads.radialLoad, 444.8222f);
    EXPECT_EQ(loads().Text4.Text(), "-1200");
    EXPECT_FLOAT_EQ(s.loads.radialLoadLbf, 100);

    // File > New: the flags go, and the values with their inch and pound copies.
    menu().New.Click();
    EXPECT_EQ(s.style.isStyleChosen, 0);
    EXPECT_EQ(s.sizes.isSizeEntered, 0);
    EXPECT_EQ(s.loads.hasLoadCase, 0);
    EXPECT_FLOAT_EQ(s.sizes.sizeMinBoreIn, 0);
    // The size screen empties the boxes of the sizes that are now 0.
    menu().Command4.Click();
    style().Command2.Click();  // nothing picked: back to the menu, no flag
    EXPECT_EQ(s.style.isStyleChosen, 0);
    sizes().Show();
    EXPECT_EQ(sizes().Text1.Text(), "");
    EXPECT_EQ(sizes().Text3.Text(), "");
    EXPECT_EQ(s.sizes.sizeMinBoreIn, 0);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(WizardTest, StyleScreenPicksHoversDeselectsAndLeaves) {
    State& s = state();
    menu().Command4.Click();
    selection::Form16& f = style();
    ASSERT_TRUE(f.Visible());
    EXPECT_EQ(PictureName(f), "STYLES.BMP");
    f.Image2.MouseMove(0, 0, 100, 100);
    EXPECT_EQ(f.Label1.Caption(), "4-Point Contact Bearing");
    f.MouseMove(0, 0, 10, 10);
    EXPECT_EQ(f.Label1.Caption(), "");

    f.Command1.Click();
    EXPECT_EQ(TakeMessages(), (Msgs{"No bearing style chosen | Please Choose A Bearing Style Prior To Proceeding | " +
                                    kCritical}));
    EXPECT_TRUE(f.Visible());

    f.Image5.Click();
    EXPECT_EQ(f.Image5.BorderStyle(), 1);
    EXPECT_EQ(s.style.styleTitle, "RADIAL CONTACT");
    EXPECT_EQ(s.style.styleFamily, "C");
    EXPECT_EQ(s.bearing.styleLetter, "C");
    f.Image6.MouseMove(0, 0, 100, 100);  // picked: hovering changes nothing
    EXPECT_EQ(f.Label1.Caption(), "Radial Contact Bearing");
    f.Image1.Click();
    EXPECT_EQ(f.Image5.BorderStyle(), 0);
    EXPECT_EQ(f.Image1.BorderStyle(), 1);

    // A click on the background forgets the pick, not the family, letter or description.
    f.Click();
    EXPECT_EQ(f.Image1.BorderStyle(), 0);
    EXPECT_EQ(s.style.styleTitle, "");
    EXPECT_EQ(s.style.styleFamily, "A");
    EXPECT_EQ(s.bearing.styleLetter, "B");
    EXPECT_EQ(f.Label1.Caption(), "Angular Contact Bearings Duplexed Back-to-Back");

    // The close box with a pick: the flag, the menu, the label untouched.
    f.Image4.Click();
    menu().Label3.SetCaption("OLD");
    f.Close();
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(s.style.isStyleChosen, -1);
    EXPECT_EQ(menu().Label3.Caption(), "OLD");
    EXPECT_TRUE(menu().Visible());

    // Main Menu with a pick empties the label; the screen comes back as it was left.
    s.bearing.partNumber = "K06013CP0";
    menu().Command4.Click();
    EXPECT_EQ(s.bearing.partNumber, "");  // every visit forgets the part number
    EXPECT_EQ(f.Image4.BorderStyle(), 1);
    f.Command2.Click();
    EXPECT_EQ(menu().Label3.Caption(), "");
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(TakeMessages().empty());
}

// The styles can be chosen by keyboard alone: the six pictures are one Tab stop after Main Menu,
// the arrow keys choose the next or the one before (round the ends), Space the focused one, and
// Tab goes on to Next.
TEST_F(WizardTest, StyleScreenIsUsedByKeyboardAlone) {
    State& s = state();
    menu().Command4.Click();
    selection::Form16& f = style();
    ASSERT_TRUE(f.Visible());
    f.Command1.SetFocus();
    auto press = [&](int keyCode, int shift = 0, int keyAscii = 0) {
        ASSERT_NE(f.ActiveControl(), nullptr);
        f.ActiveControl()->PressKey(keyCode, shift, keyAscii);
    };
    press(ui::KeyTab);
    EXPECT_EQ(f.ActiveControl(), &f.Command2);
    press(ui::KeyTab);
    EXPECT_EQ(f.ActiveControl(), &f.Image1);
    EXPECT_EQ(s.style.styleTitle, "");  // reaching the pictures chooses nothing
    press(ui::KeySpace, 0, ui::KeySpace);
    EXPECT_EQ(s.style.styleTitle, "BACK-TO-BACK SET");
    EXPECT_EQ(f.Image1.BorderStyle(), 1);
    press(ui::KeyRight);
    EXPECT_EQ(f.ActiveControl(), &f.Image2);
    EXPECT_EQ(s.style.styleTitle, "4-POINT CONTACT");
    EXPECT_EQ(f.Label1.Caption(), "4-Point Contact Bearing");
    press(ui::KeyLeft);
    press(ui::KeyLeft);
    EXPECT_EQ(f.ActiveControl(), &f.Image6);
    EXPECT_EQ(s.style.styleTitle, "FACE-TO-FACE SET WITH SPACERS");
    EXPECT_EQ(f.Image1.BorderStyle() + f.Image2.BorderStyle() + f.Image6.BorderStyle(), 1);
    press(ui::KeyTab);
    EXPECT_EQ(f.ActiveControl(), &f.Command1);
    press(ui::KeyTab, ui::ShiftMask);  // back to the chosen picture, not the first
    EXPECT_EQ(f.ActiveControl(), &f.Image6);
    press(ui::KeyTab);
    press(ui::KeySpace, 0, ui::KeySpace);  // Next
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(sizes().Visible());
    EXPECT_EQ(s.style.isStyleChosen, -1);
    EXPECT_TRUE(TakeMessages().empty());
}

// The six pictures lie in two rows of three: Up and Down choose the picture above or below (round
// within its column), Left and Right the one before or after. After File > New no style is in
// force, and the screen shows none chosen: no picture framed, Tab reaches the first.
TEST_F(WizardTest, StyleScreenArrowsFollowThePicturesAndFileNewLeavesNoneChosen) {
    State& s = state();
    menu().Command4.Click();
    selection::Form16& f = style();
    ASSERT_TRUE(f.Visible());
    f.Image1.SetFocus();
    auto press = [&](int keyCode, int shift = 0, int keyAscii = 0) {
        ASSERT_NE(f.ActiveControl(), nullptr);
        f.ActiveControl()->PressKey(keyCode, shift, keyAscii);
    };
    press(ui::KeySpace, 0, ui::KeySpace);
    struct Step {
        int key;
        ui::Image* reached;
    };
    for (const Step& step : {Step{ui::KeyDown, &f.Image4}, Step{ui::KeyDown, &f.Image1}, Step{ui::KeyUp, &f.Image4},
                             Step{ui::KeyRight, &f.Image5}, Step{ui::KeyUp, &f.Image2},
                             Step{ui::KeyLeft, &f.Image1}}) {
        press(step.key);
        EXPECT_EQ(f.ActiveControl(), step.reached) << step.reached->Name();
        EXPECT_EQ(step.reached->BorderStyle(), 1) << step.reached->Name();
    }
    press(ui::KeyDown);
    press(ui::KeyRight);  // radial contact
    EXPECT_EQ(s.style.styleTitle, "RADIAL CONTACT");
    f.Command2.Click();  // Main Menu

    menu().New.Click();
    TakeMessages();
    menu().Command4.Click();
    ASSERT_TRUE(f.Visible());
    for (ui::Image* area : f.Areas()) EXPECT_EQ(area->BorderStyle(), 0) << area->Name();
    f.Command2.SetFocus();
    press(ui::KeyTab);
    EXPECT_EQ(f.ActiveControl(), &f.Image1);
    EXPECT_EQ(s.style.styleTitle, "");
}

TEST_F(WizardTest, SizeScreenAsksInBoxOrderSwapsAndKeepsInches) {
    State& s = state();
    PickStyle(2);
    selection::Form12& f = sizes();
    EXPECT_EQ(PictureName(f), "DF-S.BMP");
    EXPECT_EQ(f.Label1.Caption(), "MINIMUM BORE (in)");
    const std::vector<std::string> prompts = {"Please Enter Minimum Bore", "Please Enter Maximum Outer Diameter",
                                              "Please Enter Maximum Height", "Please Enter Minimum Height"};
    const auto boxes = f.Boxes();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        f.Command2.Click();
        EXPECT_EQ(TakeMessages(), (Msgs{prompts[i] + " | Missing Data | " + kCritical}));
        EXPECT_TRUE(boxes[i]->HasFocus());
        EXPECT_EQ(boxes[i]->BackColor(), 0xC0FFFFu);
        EXPECT_EQ(s.sizes.isSizeMessageShown, -1);
        boxes[i]->UserSetText(i == 0 ? "3" : i == 1 ? "2" : "0.25");
    }
    f.Text4.UserSetText("0.5");
    f.Command2.Click();
    EXPECT_EQ(f.Text1.Text(), " 2");
    EXPECT_EQ(f.Text2.Text(), " 3");
    EXPECT_EQ(f.Text3.Text(), " .5");
    EXPECT_EQ(f.Text4.Text(), " .25");
    EXPECT_FLOAT_EQ(s.sizes.sizeMinBore, 2);
    EXPECT_FLOAT_EQ(s.sizes.sizeMaxHeight, 0.5f);
    EXPECT_EQ(s.sizes.isSizeEntered, -1);
    EXPECT_EQ(s.sizes.isSizeMessageShown, 0);
    EXPECT_TRUE(TakeMessages().empty());

    // Main Menu with a box empty stores nothing and says nothing.
    loads().Command2.Click();  // Previous
    f.Text1.UserSetText("");
    f.Text2.UserSetText("9");
    f.Command3.Click();
    EXPECT_FLOAT_EQ(s.sizes.sizeMaxOd, 3);
    EXPECT_EQ(s.sizes.isSizeEntered, -1);
    EXPECT_TRUE(TakeMessages().empty());
    f.Text1.UserSetText("2");
    f.Text2.UserSetText("3");

    // Metric through the units dialog: the sizes stored are converted, their inch values stay.
    menu().Show();
    program.form<shell::Form6>().Show();
    program.form<shell::Form6>().Option2.Click();
    program.form<shell::Form6>().Command1.Click();
    menu().Command5.Click();
    EXPECT_EQ(f.Label2.Caption(), "MAXIMUM OUTER DIAMETER (mm)");
    EXPECT_FLOAT_EQ(s.sizes.sizeMinBore, 50.8f);
    EXPECT_FLOAT_EQ(s.sizes.sizeMinBoreIn, 2);
    f.Text1.UserSetText("50");
    f.Text2.UserSetText("100");
    f.Command3.Click();
    EXPECT_EQ(s.sizes.sizeMinBoreIn, 50 / 25.4f);
}

TEST_F(WizardTest, SizeBoxThatIsNoNumberIsNamedAndNothingIsStored) {
    State& s = state();
    PickStyle(1);
    TypeSizes("1", "4", "2", "1");
    sizes().Command2.Click();
    menu().Command5.Click();
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        sizes().Show();
        TypeSizes("1.5", "5", "3x", "1");
        if (way == 0) sizes().Command2.Click();
        if (way == 1) sizes().Command3.Click();
        if (way == 2) sizes().Close();
        EXPECT_EQ(TakeMessages(), (Msgs{"Maximum Height input error | Please correct size | " + kOk}));
        EXPECT_TRUE(sizes().Text3.HasFocus());
        EXPECT_FLOAT_EQ(s.sizes.sizeMinBore, 1);  // nothing of the envelope stored
        EXPECT_FLOAT_EQ(s.sizes.sizeMaxOd, 4);
        EXPECT_FALSE(program.Ended());
    }
}

TEST_F(WizardTest, LoadScreenMessagesZeroFillAndRadialContact) {
    State& s = state();
    PickStyle(4);  // radial contact
    TypeSizes("1", "4", "1", "0.1");
    sizes().Command2.Click();
    selection::Form14& f = loads();
    EXPECT_FALSE(f.Text2.Visible());
    EXPECT_FALSE(f.Label3.Visible());
    EXPECT_EQ(f.Caption(), "BEARING LOAD INPUT FOR RADIAL CONTACT ");
    EXPECT_EQ(PictureName(f), "C-L.BMP");
    f.Command1.Click();
    EXPECT_EQ(TakeMessages(), (Msgs{"You must enter a Radial Load | Missing Load | " + kOk}));
    // The boxes on show are zero-filled; the hidden axial and moment boxes are no entries here.
    for (ui::TextBox* b : f.Boxes()) EXPECT_EQ(b->Text(), b->Visible() ? "0" : "");
    EXPECT_TRUE(f.Text1.HasFocus());
    EXPECT_EQ(s.loads.hasLoadCase, 0);

    // Main Menu without a radial load leaves the flag as it was.
    s.loads.hasLoadCase = -1;
    f.Command3.Click();
    EXPECT_EQ(s.loads.hasLoadCase, -1);
    EXPECT_TRUE(TakeMessages().empty());

    // Another style: no load at all, then a box that is no number.
    PickStyle(1);
    sizes().Command2.Click();
    EXPECT_TRUE(f.Text2.Visible());
    f.Command1.Click();
    EXPECT_EQ(TakeMessages(), (Msgs{"At least one load must be entered! | Missing Loads | " + kOk}));
    TypeLoads("300", "abc", "", "");
    f.Command1.Click();
    EXPECT_EQ(TakeMessages(), (Msgs{"Axial Load input error | Please correct load | " + kOk}));
    EXPECT_TRUE(f.Text2.HasFocus());
    EXPECT_FLOAT_EQ(s.loads.radialLoad, 300);
    EXPECT_EQ(s.loads.hasLoadCase, 0);
    EXPECT_TRUE(f.Visible());
    TypeLoads("300", "0", "0", "fast");
    f.Command3.Click();  // Main Menu: the message, then the menu all the same
    EXPECT_EQ(TakeMessages(), (Msgs{"Speed input error | Please correct Speed | " + kOk}));
    EXPECT_FALSE(f.Visible());

    // Metric: the pound value is the product with the factor.
    Units("METRIC");
    menu().Command6.Click();
    EXPECT_EQ(f.Label1.Caption(), "RADIAL (N)");
    TypeLoads("1000", "", "50", "");
    f.Command3.Click();
    EXPECT_FLOAT_EQ(s.loads.radialLoadLbf, 1000 * 0.2248089f);
    EXPECT_FLOAT_EQ(s.loads.momentLoadInLbf, 50 * 8.850744f);
}

TEST_F(WizardTest, AMomentWhosePoundValueOverflowsEndsTheActionAndIsNeverSearchedWith) {
    State& s = state();
    CopyContent("Data Tables");
    Units("METRIC");
    PickStyle(1);
    TypeSizes("0", "100", "25", "0");
    sizes().Command2.Click();
    TypeLoads("100", "", "", "");
    loads().Command3.Click();  // Main Menu with a good load case
    ASSERT_EQ(s.loads.hasLoadCase, -1);
    const float radialLbf = s.loads.radialLoadLbf;

    // 1e38 N-m is a single-precision number; in inch-pounds it is not. Next names the box.
    menu().Command6.Click();
    TypeLoads("100", "", "1e38", "");
    loads().Command1.Click();
    EXPECT_EQ(TakeMessages(), (Msgs{"Moment Load is out of range | Please correct load | " + kOk}));
    EXPECT_TRUE(loads().Text3.HasFocus());
    EXPECT_TRUE(loads().Visible());  // the action ended, the screen stays
    EXPECT_FALSE(program.IsLoaded<selection::Form15>());
    EXPECT_EQ(s.loads.momentLoad, 0);  // neither copy stored: a load and its pound value never part
    EXPECT_EQ(s.loads.momentLoadInLbf, 0);
    EXPECT_FLOAT_EQ(s.loads.radialLoadLbf, radialLbf);

    // Main Menu leaves the flag and the load case as they were: the search is of the loads stored.
    loads().Command3.Click();
    EXPECT_FALSE(loads().Visible());
    EXPECT_EQ(s.loads.hasLoadCase, -1);
    EXPECT_EQ(s.loads.momentLoad, 0);
    EXPECT_EQ(s.loads.momentLoadInLbf, 0);
    menu().Command7.Click();
    for (const std::string& m : TakeMessages()) EXPECT_EQ(m.find("too large"), std::string::npos) << m;
    EXPECT_EQ(s.search.conditions.momentLoad, 0);
    // Activating the load screen again does not fail on it either.
    menu().Command6.Click();
    EXPECT_TRUE(loads().Visible());
    EXPECT_FALSE(program.Ended());
}

// A box holding a number beyond range, or a comma that is no thousands separator: Next names the
// box, puts the focus there and stays; the load flag keeps its value.
TEST_F(WizardTest, NextNamesTheBoxHoldingANumberBeyondRangeOrAStrayComma) {
    State& s = state();
    PickStyle(1);
    TypeSizes("0", "100", "25", "0");
    sizes().Command2.Click();
    selection::Form14& f = loads();
    const struct {
        const char* name;
        const char* title;
    } boxes[4] = {{"Radial Load", "Please correct load"},
                  {"Axial Load", "Please correct load"},
                  {"Moment Load", "Please correct load"},
                  {"Speed", "Please correct Speed"}};
    const std::string huge(400, '9');
    for (int box = 0; box < 4; ++box) {
        for (const std::string& text : {std::string("1e39"), std::string("-1e39"), huge, std::string("1,5")}) {
            SCOPED_TRACE(std::to_string(box) + " " + text.substr(0, 8));
            std::string typed[4] = {"100", "200", "300", "1000"};
            typed[box] = text;
            TypeLoads(typed[0], typed[1], typed[2], typed[3]);
            s.loads.hasLoadCase = -1;
            f.Command1.Click();
            const std::string name = boxes[box].name;
            const std::string want = text == "1,5" ? (box == 3 ? "Speed input error" : name + " input error")
                                                   : name + " is out of range";
            EXPECT_EQ(TakeMessages(), (Msgs{want + " | " + boxes[box].title + " | " + kOk}));
            EXPECT_TRUE(f.Boxes()[static_cast<size_t>(box)]->HasFocus());
            EXPECT_TRUE(f.Visible());
            EXPECT_FALSE(program.IsLoaded<selection::Form15>());
            EXPECT_EQ(s.loads.hasLoadCase, text == "1,5" ? 0 : -1);
        }
    }
    // Thousands in groups of three are a number.
    TypeLoads("1,500", "", "", "");
    f.Command3.Click();
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_FLOAT_EQ(s.loads.radialLoad, 1500);
}

// A load typed above 0 that single precision holds as 0 (4.9E-324 N) is a load, too small to be
// searched with, in the words of one that is 0 only in pounds (1E-45 N): never "You must enter a
// Radial Load" or "At least one load must be entered!".
TEST_F(WizardTest, ALoadTypedAbove0ThatSinglePrecisionCannotHoldIsTooSmallNotMissing) {
    CopyContent("Data Tables");
    Units("METRIC");
    const struct {
        int area;
        const char* radial;
        const char* axial;
        const char* says;
    } cases[] = {
        {4, "4.9e-324", "", "Radial Load is too small to be searched with"},
        {1, "4.9e-324", "0", "Radial Load is too small to be searched with"},
        {1, "0", "4.9e-324", "Axial Load is too small to be searched with"},
        {1, "0", "1e-45", "Axial Load is too small to be searched with"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.radial) + " " + c.axial);
        PickStyle(c.area);
        TypeSizes("0", "100", "25", "0");
        sizes().Command2.Click();
        TypeLoads(c.radial, c.axial, "0", "1000");
        loads().Command1.Click();
        EXPECT_EQ(TakeMessages(), (Msgs{std::string(c.says) + " | Please correct load | " +
                                        std::to_string(ui::OkOnly + ui::Critical)}));
        program.form<selection::Form15>().Hide();
    }
}

// Escape on a step of the wizard, in a box or on a button, leaves it as its close box does: for the
// main menu, with what was entered kept.
TEST_F(WizardTest, EscapeLeavesEachStepForTheMainMenu) {
    const auto escape = [](ui::Control& c) { c.PressKey(ui::KeyEscape, 0, ui::KeyEscape); };
    menu().Command4.Click();
    style().Areas()[1]->Click();
    escape(style().Command1);
    EXPECT_FALSE(style().Visible());
    EXPECT_TRUE(menu().Visible());
    EXPECT_EQ(state().style.isStyleChosen, -1);

    PickStyle(1);
    TypeSizes("1", "4", "1", "0.1");
    escape(sizes().Text2);
    EXPECT_FALSE(sizes().Visible());
    EXPECT_EQ(state().sizes.isSizeEntered, -1);

    menu().Command6.Click();  // the wizard's Load Input
    ASSERT_TRUE(loads().Visible());
    TypeLoads("100", "50", "", "1000");
    escape(loads().Text4);
    EXPECT_FALSE(loads().Visible());
    EXPECT_TRUE(menu().Visible());
    EXPECT_EQ(state().loads.hasLoadCase, -1);
    EXPECT_FLOAT_EQ(state().loads.speedRpm, 1000);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(WizardTest, MainMenuSetsTheLoadFlagByStyleWithoutMessages) {
    struct Case {
        int area;
        const char* radial;
        const char* axial;
        std::int16_t before;
        std::int16_t after;
    };
    const std::vector<Case> cases = {
        {0, "0", "0", -1, 0},  {0, "0", "5", 0, -1},  {2, "0", "0", -1, 0}, {1, "0", "-5", 0, -1},
        {3, "7", "0", 0, -1},  {5, "0", "0", -1, 0},  {4, "0", "", -1, -1}, {4, "0", "", 0, 0},
        {4, "-3", "", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.area) + " " + c.radial + " " + c.axial);
        PickStyle(c.area);
        TypeSizes("1", "4", "1", "0.1");
        sizes().Command2.Click();
        state().loads.hasLoadCase = c.before;
        TypeLoads(c.radial, c.axial, "0", "0");
        loads().Command3.Click();
        EXPECT_EQ(state().loads.hasLoadCase, c.after);
        EXPECT_EQ(state().loads.isLoadLifeMode, 0);
        EXPECT_TRUE(TakeMessages().empty());
    }
}

TEST_F(WizardTest, EnterMovesAlongTheBoxesThatCanTakeTheFocus) {
    State& s = state();
    PickStyle(4);  // the wizard's radial contact: axial and moment boxes hidden
    sizes().Command3.Click();
    s.bearing.partNumber = "K06013XF0";  // a part number of another style, with an "F" separator
    s.bearing.styleLetter = "X";
    menu().Command13.Click();  // load-life mode
    selection::Form14& f = loads();
    EXPECT_FALSE(f.Command2.Visible());
    EXPECT_FALSE(f.Text4.Enabled());
    EXPECT_EQ(f.Text4.Text(), "");
    EXPECT_EQ(s.loads.speedRpm, 0);
    // On the part-number road the bearing's own style governs, not the wizard's radial contact:
    // the four-point bearing's axial and moment boxes are shown and Enter goes from the radial box
    // to the axial one; from the moment box it passes the speed box, which cannot take it, to Next.
    EXPECT_TRUE(f.Text2.Visible());
    EXPECT_TRUE(f.Text3.Visible());
    f.Text1.SetFocus();
    f.Text1.PressKey(ui::KeyReturn);
    EXPECT_TRUE(f.Text2.HasFocus());
    f.Text3.SetFocus();
    f.Text3.PressKey(ui::KeyReturn);
    EXPECT_TRUE(f.Command1.HasFocus());

    // A separator other than "F" switches the speed box on again.
    f.Command3.Click();
    s.bearing.partNumber = "K06013XP0";
    menu().Command13.Click();
    EXPECT_TRUE(f.Text4.Enabled());
    f.Text3.SetFocus();
    f.Text3.PressKey(ui::KeyReturn);
    EXPECT_TRUE(f.Text4.HasFocus());
    f.Text4.PressKey(ui::KeyReturn);
    EXPECT_TRUE(f.Command1.HasFocus());

    // Four-point contact from the wizard: radial, axial, moment, speed, Next.
    f.Command3.Click();
    PickStyle(1);
    TypeSizes("1", "4", "1", "0.1");
    sizes().Command3.Click();
    menu().Command6.Click();
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_TRUE(f.Command2.Visible());
    f.Text1.SetFocus();
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i) {
        auto* c = dynamic_cast<ui::TextBox*>(f.ActiveControl());
        ASSERT_NE(c, nullptr);
        c->PressKey(ui::KeyReturn);
        order.push_back(f.ActiveControl()->Name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Text2", "Text3", "Text4", "Command1"}));

    // Enter on the size screen: Text1 to Text4, then Next without pressing it.
    f.Command2.Click();
    sizes().Text1.SetFocus();
    for (int i = 0; i < 4; ++i) sizes().ActiveControl()->PressKey(ui::KeyReturn);
    EXPECT_TRUE(sizes().Command2.HasFocus());
    EXPECT_TRUE(sizes().Visible());
}

// On the wizard road the wizard's style governs the load screen, whatever part number was entered
// since: a radial-contact number does not hide and zero the set's axial and moment loads, and a
// full-complement number does not switch off and empty the speed every search is run at. On the
// part-number road the bearing's own style and separator govern, as before.
TEST_F(WizardTest, OnTheWizardRoadTheWizardsStyleGovernsWhateverPartNumberWasEntered) {
    State& s = state();
    selection::Form14& f = loads();
    PickStyle(5);  // face-to-face with spacers
    TypeSizes("1", "4", "1", "0.1");
    sizes().Command2.Click();
    TypeLoads("100", "50", "", "1000");
    f.Command3.Click();  // Main Menu: stored
    auto enterModelNumber = [&](const char* pn) {  // what the processor leaves behind
        s.bearing.partNumber = pn;
        s.bearing.styleLetter = "C";
        s.bearing.separatorCode = std::string(1, pn[7]);
    };
    for (const char* pn : {"K10013CP0", "K10013CF0"}) {
        SCOPED_TRACE(pn);
        enterModelNumber(pn);
        menu().Command6.Click();  // the wizard's Load Input
        ASSERT_TRUE(f.Visible());
        EXPECT_EQ(f.Caption(), std::string("BEARING LOAD INPUT FOR FACE-TO-FACE SET WITH SPACERS ") + pn);
        EXPECT_EQ(PictureName(f), "DFWS-L.BMP");
        EXPECT_TRUE(f.Text2.Visible());
        EXPECT_TRUE(f.Label3.Visible());
        EXPECT_EQ(f.Text2.Text(), "50");
        EXPECT_FLOAT_EQ(s.loads.axialLoad, 50);
        EXPECT_TRUE(f.Text4.Enabled());
        EXPECT_EQ(f.Text4.Text(), "1000");
        f.Text1.SetFocus();
        f.Text1.PressKey(ui::KeyReturn);  // radial to axial, as for the set
        EXPECT_TRUE(f.Text2.HasFocus());
        f.Command3.Click();
        EXPECT_FLOAT_EQ(s.loads.axialLoadLbf, 50);
        EXPECT_FLOAT_EQ(s.loads.speedRpm, 1000);
    }
    EXPECT_TRUE(TakeMessages().empty());

    // The part-number road: the full-complement radial bearing's own style and separator.
    menu().Command13.Click();
    EXPECT_EQ(f.Caption(), "BEARING LOAD INPUT FOR RADIAL CONTACT K10013CF0");
    EXPECT_FALSE(f.Text2.Visible());
    EXPECT_EQ(s.loads.axialLoad, 50);  // hidden, and kept as entered
    EXPECT_EQ(s.loads.axialLoadLbf, 50);
    EXPECT_FALSE(f.Text4.Enabled());
    EXPECT_EQ(f.Text4.Text(), "");
    EXPECT_EQ(s.loads.speedRpm, 1000);  // off, and kept as entered
    f.Command3.Click();
    EXPECT_EQ(s.loads.speedRpm, 1000);
    // Back on the wizard road the speed box takes a speed again, the one entered.
    menu().Command6.Click();
    EXPECT_TRUE(f.Text2.Visible());
    EXPECT_TRUE(f.Text4.Enabled());
    EXPECT_EQ(f.Text4.Text(), "1000");
}

TEST_F(WizardTest, CaptionsAndPicturesFollowTheStyle) {
    struct Case {
        int area;
        const char* sizePicture;
        const char* loadPicture;
    };
    const std::vector<Case> cases = {{0, "DB-S.BMP", "DB-L.BMP"}, {1, "X-S.BMP", "X-L.BMP"},
                                     {2, "DF-S.BMP", "DF-L.BMP"}, {3, "DBWS-S.BMP", "DBWS-L.BMP"},
                                     {4, "C-S.BMP", "C-L.BMP"},   {5, "DFWS-S.BMP", "DFWS-L.BMP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        PickStyle(c.area);
        const std::string title = state().style.styleTitle;
        EXPECT_EQ(PictureName(sizes()), c.sizePicture);
        EXPECT_GT(sizes().picture().widthPx, 0);  // the shipped picture is there and readable
        TypeSizes("1", "4", "1", "0.1");
        sizes().Command2.Click();
        EXPECT_EQ(PictureName(loads()), c.loadPicture);
        EXPECT_EQ(loads().Caption(), "BEARING LOAD INPUT FOR " + title + " ");
        loads().Command3.Click();
    }
}

// Damaged pictures (copies broken off half-way) leave their screens blank and say which file
// they are, once each, however often the screens are shown again.
TEST_F(WizardTest, DamagedPicturesAreNamedOnceAndShowNothing) {
    for (const char* name : {"STYLES.BMP", "X-S.BMP"}) {
        const std::string bytes = install.Read(std::string("bkground/") + name);
        install.Write(std::string("bkground/") + name, bytes.substr(0, bytes.size() / 2));
    }
    auto told = [&](const char* name) {
        return "The picture file " + state().install.Resolve(std::string("\\bkground\\") + name).string() +
               " is damaged and cannot be shown. Installing the program again restores it. | "
               "Damaged picture | " +
               std::to_string(ui::OkOnly + ui::Exclamation);
    };
    WalkTwiceToTheSizesWithoutPictures({told("STYLES.BMP"), told("X-S.BMP")});
}

// Missing pictures leave their screens blank too, and are named once each as missing.
TEST_F(WizardTest, MissingPicturesAreNamedOnceAndShowNothing) {
    const fs::path styles = state().install.Resolve("\\bkground\\STYLES.BMP");
    const fs::path sizesPicture = state().install.Resolve("\\bkground\\X-S.BMP");
    fs::remove(styles);
    fs::remove(sizesPicture);
    auto told = [&](const fs::path& file) {
        return "The picture file " + file.string() +
               " is missing and cannot be shown. Installing the program again restores it. | "
               "Missing picture | " +
               std::to_string(ui::OkOnly + ui::Exclamation);
    };
    WalkTwiceToTheSizesWithoutPictures({told(styles), told(sizesPicture)});
}

TEST_F(WizardTest, NextGoesOnToTheScreenTheModeNames) {
    PickStyle(0);
    TypeSizes("1", "4", "1", "0.1");
    sizes().Command2.Click();
    TypeLoads("10", "", "", "");
    loads().Command1.Click();
    const bool searchWired = shell::MenuScreenOf(shell::MenuScreen::SearchResults).open != nullptr;
    if (!searchWired) {
        EXPECT_EQ(TakeMessages(),
                  (Msgs{shell::NotAvailablePrompt(shell::MenuScreen::SearchResults) + " | Not available yet | " +
                        std::to_string(ui::OkOnly + ui::Information)}));
        EXPECT_TRUE(loads().Visible());
    } else {
        EXPECT_FALSE(loads().Visible());
    }
    EXPECT_EQ(state().loads.hasLoadCase, -1);
}

TEST_F(WizardTest, SolverRewriteOfTheLoadsReachesTheLoadScreen) {
    SolverScreensUi ui(program);
    ui.SetLoadInputText(LoadInputBox::Radial, "100");
    ui.SetLoadInputText(LoadInputBox::Moment, "1");
    EXPECT_TRUE(program.IsLoaded<selection::Form14>());
    EXPECT_FALSE(loads().Visible());
    EXPECT_EQ(loads().Text1.Text(), "100");
    EXPECT_EQ(loads().Text2.Text(), "");
    EXPECT_EQ(loads().Text3.Text(), "1");
}

TEST_F(WizardTest, LoadScreenKeepsItsMinimumSize) {
    PickStyle(0);
    sizes().Command3.Click();
    menu().Command6.Click();
    selection::Form14& f = loads();
    f.Move(f.Left(), f.Top(), 3000, 9000);
    EXPECT_EQ(f.Width(), selection::Form14::kMinWidth);
    EXPECT_EQ(f.Height(), 9000);
    f.Move(f.Left(), f.Top(), 12000, 1000);
    EXPECT_EQ(f.Width(), 12000);
    EXPECT_EQ(f.Height(), selection::Form14::kMinHeight);
}

}  // namespace
}  // namespace tmm::testing
