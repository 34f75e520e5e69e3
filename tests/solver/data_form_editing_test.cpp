// Editing on the solver data screen: key moves, focus colours, values stored on leaving a box and
// the clearance and free contact angle converted into each other.
#include <cmath>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "runtime/numbers.h"
#include "solver_screens_fixture.h"

namespace tmm::testing {
namespace {

class DataFormEditing : public SolverScreensTest {
protected:
    DataFormEditing() {
        EXPECT_TRUE(Radial(MediumC(), 500).solved());
        f().Show();
    }
    DataForm& f() { return data(); }
    // Focus into a box, then Tab away (its LostFocus runs).
    void Leave(ui::TextBox& box) {
        box.SetFocus();
        f().Text24.SetFocus();
        if (&box == &f().Text24) f().Text14.SetFocus();
    }
    void Enter(ui::TextBox& box, std::string_view text) {
        box.SetFocus();
        box.UserSetText(text);
        f().Text24.SetFocus();
    }
    SolverInputs& in() { return state.solverIn; }
};

TEST_F(DataFormEditing, EnterAndArrowsMoveAlongTheTables) {
    DataForm& d = f();
    struct Move {
        ui::TextBox* from;
        int key;
        ui::TextBox* to;  // nullptr: the focus stays
    };
    const Move moves[] = {
        {&d.Text1, ui::KeyReturn, &d.Text2},  {&d.Text1, ui::KeyDown, nullptr},
        {&d.Text2, ui::KeyDown, &d.Text3},    {&d.Text2, ui::KeyUp, &d.Text1},
        {&d.Text3, ui::KeyReturn, &d.Text43}, {&d.Text43, ui::KeyDown, &d.Text4},
        {&d.Text4, ui::KeyUp, &d.Text43},     {&d.Text5, ui::KeyReturn, &d.Text6},
        {&d.Text6, ui::KeyReturn, nullptr},   {&d.Text6, ui::KeyUp, &d.Text5},
        {&d.Text9, ui::KeyUp, &d.Text8},      {&d.Text12, ui::KeyReturn, &d.Text13},
        {&d.Text13, ui::KeyDown, &d.Text66},  {&d.Text66, ui::KeyReturn, &d.Text63},
        {&d.Text63, ui::KeyRight, &d.Text64}, {&d.Text63, ui::KeyLeft, nullptr},
        {&d.Text64, ui::KeyLeft, &d.Text63},  {&d.Text24, ui::KeyReturn, &d.Text14},
        {&d.Text14, ui::KeyRight, &d.Text20}, {&d.Text48, ui::KeyRight, &d.Text50},
        {&d.Text49, ui::KeyReturn, nullptr},  {&d.Text20, ui::KeyReturn, &d.Text50},
        {&d.Text20, ui::KeyDown, nullptr},    {&d.Text50, ui::KeyLeft, &d.Text48},
        {&d.Text51, ui::KeyReturn, &d.Text1}, {&d.Text51, ui::KeyLeft, &d.Text49},
        {&d.Text25, ui::KeyDown, nullptr},
    };
    for (const Move& m : moves) {
        m.from->SetFocus();
        m.from->PressKey(m.key, 0, m.key == ui::KeyReturn ? 13 : 0);
        EXPECT_EQ(d.ActiveControl(), m.to ? m.to : m.from) << m.from->Name() << " key " << m.key;
    }
    // Characters whose codes equal the arrow keys' are typed, not moves.
    d.Text4.SetFocus();
    d.Text4.SetText("");
    // As a keyboard sends them: key codes of the keys ("(" is Shift+9), characters as typed.
    d.Text4.PressKey('9', ui::ShiftMask, '(');
    d.Text4.PressKey('7', ui::ShiftMask, '&');
    d.Text4.PressKey(222, 0, '\'');
    d.Text4.PressKey('5', ui::ShiftMask, '%');
    EXPECT_EQ(d.ActiveControl(), &d.Text4);
    EXPECT_EQ(d.Text4.Text(), "(&'%");
}

TEST_F(DataFormEditing, AMoveToAHiddenBoxDoesNothing) {
    ASSERT_TRUE(Combined(MediumX(), 500, 300, 400).solved());
    DataForm& d = f();
    EXPECT_FALSE(d.Text13.Visible());
    d.Text12.SetFocus();
    d.Text12.PressKey(ui::KeyReturn, 0, 13);
    EXPECT_EQ(d.ActiveControl(), &d.Text12);
}

TEST_F(DataFormEditing, EscEmptiesEveryInputBox) {
    DataForm& d = f();
    for (ui::TextBox* box : {&d.Text1, &d.Text3, &d.Text43, &d.Text13, &d.Text63, &d.Text24, &d.Text51}) {
        box->SetFocus();
        box->PressKey(ui::KeyEscape, 0, 27);
        EXPECT_EQ(box->Text(), "") << box->Name();
    }
    // Result boxes have no such key.
    d.Text25.SetFocus();
    const std::string life = d.Text25.Text();
    d.Text25.PressKey(ui::KeyEscape, 0, 27);
    EXPECT_EQ(d.Text25.Text(), life);
}

TEST_F(DataFormEditing, FocusColours) {
    DataForm& d = f();
    d.Text8.SetFocus();
    EXPECT_EQ(d.Text8.BackColor(), 0x00FFFFu);
    d.Text51.SetFocus();
    EXPECT_EQ(d.Text8.BackColor(), 0xFFFFFFu);
    EXPECT_EQ(d.Text51.BackColor(), 0x00FFFFu);
    d.Text1.SetFocus();
    EXPECT_EQ(d.Text51.BackColor(), 0xFFFFC0u);  // metric load boxes go back to light cyan
    const ui::Color before = d.Text1.BackColor();
    d.Text2.SetFocus();
    EXPECT_EQ(d.Text1.BackColor(), before);  // never changes colour
    d.Text24.SetFocus();
    EXPECT_EQ(d.Text24.BackColor(), before);  // Date only turns white on leaving
    d.Text14.SetFocus();
    EXPECT_EQ(d.Text24.BackColor(), 0xFFFFFFu);
}

TEST_F(DataFormEditing, LoadPairsStoreAndRewriteTheirTwins) {
    DataForm& d = f();
    // Esc in an English load box, then leaving: the load keeps its value and both boxes show it.
    d.Text14.SetFocus();
    d.Text14.PressKey(ui::KeyEscape, 0, 27);
    d.Text14.PressKey(ui::KeyReturn, 0, 13);
    EXPECT_EQ(in().appliedRadialLoadLbf, 500.0f);
    EXPECT_EQ(d.Text14.Text(), "500");
    EXPECT_EQ(d.Text20.Text(), "2224");
    EXPECT_EQ(in().appliedRadialLoadN, 2224.0f);

    // Esc in the radial newton box, then leaving: the load becomes 0 and the box stays empty.
    d.Text20.SetFocus();
    d.Text20.PressKey(ui::KeyEscape, 0, 27);
    d.Text20.PressKey(ui::KeyReturn, 0, 13);
    EXPECT_EQ(in().appliedRadialLoadLbf, 0.0f);
    EXPECT_EQ(d.Text14.Text(), "0");
    EXPECT_EQ(d.Text20.Text(), "");

    // Axial and moment: the metric boxes are guarded and rewrite both.
    Leave(d.Text48);
    EXPECT_EQ(d.Text50.Text(), "0");
    d.Text49.SetText("100");
    Leave(d.Text49);
    EXPECT_EQ(d.Text51.Text(), "11.298");
    d.Text51.SetFocus();
    d.Text51.PressKey(ui::KeyEscape, 0, 27);
    d.Text24.SetFocus();
    EXPECT_EQ(in().appliedMomentInLbf, rt::CSngValue(in().appliedMomentNm / 0.11298));
    EXPECT_EQ(d.Text51.Text(), "11.298");
}

TEST_F(DataFormEditing, BoxesStoreWhatTheyReadOnLeaving) {
    DataForm& d = f();
    // Unguarded boxes emptied with Esc store 0.
    for (ui::TextBox* box : {&d.Text6, &d.Text8}) {
        box->SetFocus();
        box->PressKey(ui::KeyEscape, 0, 27);
        d.Text24.SetFocus();
    }
    EXPECT_EQ(in().outerConformityPct, 0.0);
    EXPECT_EQ(in().raceModulusMpsi, 0.0f);
    EXPECT_EQ(in().raceModulusGpa, 0.0f);

    // The guarded ball count keeps its value; material names are kept as typed.
    d.Text3.SetFocus();
    d.Text3.PressKey(ui::KeyEscape, 0, 27);
    d.Text24.SetFocus();
    EXPECT_EQ(in().ballCountRow1, 54);
    EXPECT_EQ(d.Text3.Text(), "54");
    Leave(d.Text7);
    EXPECT_EQ(in().raceMaterialName, "52100");
    Leave(d.Text11);
    EXPECT_EQ(in().ballModulusGpa, rt::CSngValue(29.0 * 6.895));

    // The leading-number rule, in the free contact angle box.
    struct Case {
        const char* typed;
        float angle;
    };
    for (const Case& c :
         std::vector<Case>{{"1 2 5", 125}, {"12,5", 12}, {"abc", 0}, {"1E3", 1000}, {"-7.5x", -7.5f}}) {
        Enter(d.Text4, c.typed);
        EXPECT_EQ(in().freeContactAngleDeg, c.angle) << c.typed;
    }
    // A number beyond the 32-bit range (or beyond any number) leaves the angle as it was.
    Enter(d.Text4, "12");
    for (const char* typed : {"1E39", "1E400", "-9E38"}) {
        Enter(d.Text4, typed);
        EXPECT_EQ(in().freeContactAngleDeg, 12.0f) << typed;
        EXPECT_EQ(d.Text4.Text(), "12") << typed;
    }
    EXPECT_TRUE(backend.messages.empty());

    // Typing in the date box is never stored.
    Enter(d.Text24, "tomorrow");
    EXPECT_EQ(d.Text24.Text(), "tomorrow");
}

TEST_F(DataFormEditing, LeavingTheBoxesNoRunWritesGoesOnQuietly) {
    DataForm& d = f();
    in().startingFrictionCoefficient = 0.002f;
    for (ui::TextBox* box : {&d.Text63, &d.Text64, &d.Text66}) {
        ASSERT_EQ(box->Text(), "");  // never a control's name
        Leave(*box);
        box->SetText(box->Name());  // a text that is not a number
        Leave(*box);
        box->SetFocus();
        box->PressKey(ui::KeyEscape, 0, 27);
        d.Text24.SetFocus();
    }
    EXPECT_FALSE(app.Ended());
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_EQ(in().startingFrictionCoefficient, 0.002f);
    EXPECT_TRUE(d.IsLoaded());

    // A number is stored; a spacing is a distance.
    d.Text63.SetText("0.25");
    Leave(d.Text63);
    EXPECT_EQ(in().startingFrictionCoefficient, 0.25f);
    d.Text66.SetText("-0.5");
    Leave(d.Text66);
    EXPECT_EQ(in().rowSpacingIn, 0.5f);
    EXPECT_EQ(in().rowSpacingMm, 12.7f);
}

// The place value of the last digit a number text shows ("4.9998E-05": 1E-09; "12.5": 0.1).
double LastDigitPlace(const std::string& text) {
    const std::size_t e = text.find_first_of("Ee");
    const std::string mantissa = text.substr(0, e);
    const std::size_t point = mantissa.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    const int exponent = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
    return std::pow(10.0, exponent - decimals);
}

// A figure longer than its box is shown whole in as many digits as the box shows, whoever writes
// it: the solver's echo of its inputs and checks, and the twin a load box writes on leaving. The
// box keeps the figure behind its text: leaving it stores nothing that was not there.
TEST_F(DataFormEditing, AFigureTooLongForItsBoxIsShownWholeInFewerDigitsAndKeepsItsValue) {
    DataForm& d = f();
    struct Case {
        const char* name;
        ui::TextBox& box;
        std::function<double()> write;  // writes the box as a run or an edit does; the figure
    };
    const auto echo = [this](DataFormBox box, float value) {
        return [this, box, value] {
            ui.SetDataFormText(box, rt::GeneralText(value));
            return static_cast<double>(value);
        };
    };
    const Case cases[] = {
        {"moment in N-m", d.Text51, echo(DataFormBox::Text51, 4.999785E-05f)},
        {"negative moment in N-m", d.Text51, echo(DataFormBox::Text51, -4.999785E-05f)},
        {"radial load in N", d.Text20, echo(DataFormBox::Text20, 1.234568E+08f)},
        {"axial load in lbs.", d.Text48, echo(DataFormBox::Text48, -2.248089E-07f)},
        {"Kn", d.Text60, echo(DataFormBox::Text60, 3.402823E+38f)},
        {"moment in N-m, the twin of in-lbs. left", d.Text51,
         [&] {
             d.Text49.SetText("4.425341E-04");
             Leave(d.Text49);
             return static_cast<double>(in().appliedMomentNm);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double value = c.write();
        const std::string text = c.box.Text();
        EXPECT_TRUE(c.box.ShowsWhole(text)) << text;
        ASSERT_TRUE(rt::IsNumeric(text)) << text;
        EXPECT_NEAR(rt::CDbl(text), value, LastDigitPlace(text) / 2 * (1 + 1e-9)) << text;
        EXPECT_GE(LastDigitPlace(text), std::fabs(value) * 1e-7) << "more digits than a figure has: " << text;
        EXPECT_LE(std::fabs(rt::CDbl(text) - value), std::fabs(value) * 1e-3) << "too few digits: " << text;
        if (std::fabs(value) < 1e-4 || std::fabs(value) >= 1e7) {
            EXPECT_TRUE(std::regex_search(text, std::regex("\\dE[-+]\\d\\d$")))
                << "no whole exponent: " << text;
        }
    }

    // A figure its box shows whole is shown as written.
    ui.SetDataFormText(DataFormBox::Text59, "-1.192093E-07");
    EXPECT_EQ(d.Text59.Text(), "-1.192093E-07");

    // Leaving the narrowed boxes of a load pair stores the loads they stand for, not their texts.
    ui.SetDataFormText(DataFormBox::Text49, rt::GeneralText(4.425341E-04f));
    in().appliedMomentInLbf = 4.425341E-04f;
    ui.SetDataFormText(DataFormBox::Text51, rt::GeneralText(4.999785E-05f));
    in().appliedMomentNm = 4.999785E-05f;
    ASSERT_NE(d.Text51.Text(), "4.999785E-05");
    Leave(d.Text51);
    EXPECT_EQ(in().appliedMomentNm, 4.999785E-05f);
    const float inLbf = rt::CSngValue(static_cast<double>(4.999785E-05f) / 0.11298);
    EXPECT_EQ(in().appliedMomentInLbf, inLbf);
    Leave(d.Text49);
    EXPECT_FLOAT_EQ(in().appliedMomentInLbf, inLbf);
    // Esc empties a narrowed box: guarded, it keeps the load; then it shows it again.
    const float nm = in().appliedMomentNm;
    d.Text51.SetFocus();
    d.Text51.PressKey(ui::KeyEscape, 0, 27);
    d.Text24.SetFocus();
    EXPECT_EQ(in().appliedMomentNm, nm);
    EXPECT_TRUE(d.Text51.ShowsWhole(d.Text51.Text())) << d.Text51.Text();
    EXPECT_TRUE(backend.messages.empty());
}

class ClearanceAndAngle : public DataFormEditing {
protected:
    ClearanceAndAngle() {
        in().innerConformityPct = 52;
        in().outerConformityPct = 52;
        in().solverBallDiameterIn = 0.25;  // groove centre distance A = 0.01 in
    }
};

TEST_F(ClearanceAndAngle, TypedClearanceGivesTheFreeContactAngleAndBack) {
    DataForm& d = f();
    Enter(d.Text43, "0.002");
    EXPECT_EQ(in().diametralClearanceIn, 0.002f);
    EXPECT_EQ(in().diametralClearanceMm, rt::CSngValue(0.002f * 25.4));
    EXPECT_EQ(d.Text43.Text(), ".002");
    EXPECT_EQ(d.Text4.Text(), "25.8419");

    in().diametralClearanceIn = 0.0015f;
    Enter(d.Text4, "25.8419");
    EXPECT_EQ(d.Text4.Text(), "25.8419");
    EXPECT_EQ(d.Text43.Text(), "0.002");
    EXPECT_NEAR(in().diametralClearanceIn, 0.002, 1e-8);

    // Leaving the clearance box unchanged to six characters recomputes nothing.
    in().diametralClearanceIn = 0.00123f;
    in().freeContactAngleDeg = 3;
    Enter(d.Text43, "0.00129");
    EXPECT_EQ(in().freeContactAngleDeg, 3.0f);
    EXPECT_EQ(in().diametralClearanceIn, 0.00123f);

    // A preload has no free contact angle; an angle of 0 leaves the clearance as it is.
    Enter(d.Text43, "-0.001");
    EXPECT_EQ(in().freeContactAngleDeg, 0.0f);
    EXPECT_EQ(d.Text4.Text(), "0.");
    Enter(d.Text4, "0");
    EXPECT_EQ(in().diametralClearanceIn, -0.001f);
    EXPECT_EQ(d.Text43.Text(), "-0.001");
}

TEST_F(ClearanceAndAngle, DegenerateGeometryNeverFails) {
    DataForm& d = f();
    // Clearance of exactly 2A: the contact is at right angles.
    Enter(d.Text43, "0.02");
    EXPECT_EQ(d.Text4.Text(), "90.");
    // Above 2A the angle is obtuse, and converting it back gives the clearance again.
    Enter(d.Text43, "0.03");
    EXPECT_EQ(d.Text4.Text(), "120.");
    Enter(d.Text4, "120");
    EXPECT_EQ(d.Text43.Text(), "0.03");
    // Beyond 4A, or with no groove centre distance, there is no angle: it stays as it was.
    Enter(d.Text43, "0.05");
    EXPECT_EQ(in().diametralClearanceIn, 0.05f);
    EXPECT_EQ(d.Text4.Text(), "120.");
    in().outerConformityPct = 48;  // A = 0
    Enter(d.Text43, "0.002");
    EXPECT_EQ(d.Text4.Text(), "120.");
    in().outerConformityPct = 40;  // A < 0
    Enter(d.Text43, "0.003");
    EXPECT_EQ(d.Text4.Text(), "120.");
    Enter(d.Text4, "30");  // A < 0: the formula gives a negative clearance, stored as computed
    EXPECT_LT(in().diametralClearanceIn, 0.0f);
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_FALSE(app.Ended());
}

TEST(FreeContactAngle, OfClearance) {
    struct Case {
        float a, clearance;
        bool ok;
        double deg;
    };
    const Case cases[] = {
        {0.01f, 0.002f, true, 25.841932}, {0.01f, 0.02f, true, 90},  {0.01f, 0.03f, true, 120},
        {0.01f, 0.04f, true, 180},        {0.01f, 0.041f, false, 0}, {0, 0.002f, false, 0},
        {-0.01f, 0.002f, false, 0},
    };
    for (const Case& c : cases) {
        double rad = -1;
        EXPECT_EQ(FreeContactAngleOfClearance(c.a, c.clearance, rad), c.ok) << c.a << " " << c.clearance;
        if (c.ok) {
            EXPECT_NEAR(rad * 180 / 3.14159265359, c.deg, 1e-4) << c.a << " " << c.clearance;
        }
    }
}

}  // namespace
}  // namespace tmm::testing
