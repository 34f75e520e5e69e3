#include "selection/screens/form14_load_input.h"

#include <cmath>

#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "selection/screens/form12_size_envelope.h"
#include "selection/wizard_styles.h"
#include "shared/entered_values.h"
#include "shared/state.h"
#include "shell/screens/form3_main_menu.h"
#include "shell/screens/main_menu_screens.h"

namespace tmm::selection {
namespace {

constexpr ui::Color kFocusColor = 0xC0FFFF;

void Box(ui::TextBox& t, int left, int top, int width, int tabIndex) {
    t.Move(left, top, width, 330);
    t.SetForeColor(ui::vbRed);
    t.SetFont({"Times New Roman", 9.75, false});
    t.SetTabIndex(tabIndex);
    t.OnGotFocus = [&t] { t.SetBackColor(kFocusColor); };
    t.OnLostFocus = [&t] { t.SetBackColor(ui::SysWindowBackground); };
}

void DesignLabel(ui::Label& l, const char* text, int left, int top) {
    l.SetCaption(text);
    l.SetForeColor(ui::vbBlue);
    l.SetBackColor(ui::vbWhite);
    l.SetFont({"Times New Roman", 8.25, true});
    l.SetAutoSize(true);
    l.Move(left, top, 1500, 255);
}

struct InputError {
    const char* prompt;
    const char* title;
    const char* outOfRange;  // Next: the box holds a number beyond what the program can hold
};
// By box, in reading order.
constexpr std::array<InputError, 4> kInputErrors{{
    {"Radial Load input error", "Please correct load", "Radial Load is out of range"},
    {"Axial Load input error", "Please correct load", "Axial Load is out of range"},
    {"Moment Load input error", "Please correct load", "Moment Load is out of range"},
    {"Speed input error", "Please correct Speed", "Speed is out of range"},
}};

// The style the screen is for, as its title and letter: on the part-number road (load-life mode)
// the current bearing's own, whatever style the wizard left; on the wizard road the style chosen
// there, whatever part number was entered since (the wizard's letter is that of its title, or of
// its family when the style was deselected; a pair's family names no letter).
struct Style {
    std::string title;
    std::string letter;
};
Style StyleInForce(const State& s) {
    if (s.loads.isLoadLifeMode != 0) {
        const std::string title = BearingStyleTitle(s);
        return {title.empty() ? s.style.styleTitle : title, s.bearing.styleLetter};
    }
    for (const StyleChoice& c : kStyleChoices)
        if (s.style.styleTitle == c.title) return {c.title, c.letter};
    const std::string& family = s.style.styleFamily;
    return {s.style.styleTitle, family == "C" || family == "X" ? family : std::string()};
}

// A box's number as the program holds it, in single precision; a number other than 0 that single
// precision cannot hold apart from 0 ("4.9E-324") keeps its own value, so that a load is refused as
// too small, not taken for no load.
double TypedNumber(const std::string& text) {
    const double typed = rt::CDbl(text);
    const float single = rt::CSngValue(typed);
    return single == 0 ? typed : static_cast<double>(single);
}

}  // namespace

Form14::Form14(ui::App& app) : ui::Form(app, "Form14") {
    SetCaption("Bearing Load Input for ");
    SetEscapeCloses(true);  // as the close box: the main menu
    SetBackColor(ui::vbWhite);
    Move(0, 0, 9285, 6390);

    DesignLabel(Label3, "MOMENT", 3120, 120);
    Box(Text3, 3000, 360, 975, 2);
    DesignLabel(Label2, "AXIAL", 3240, 720);
    Box(Text2, 3120, 960, 975, 1);
    DesignLabel(Label1, "RADIAL", 120, 3360);
    Box(Text1, 120, 3720, 855, 0);
    Box(Text4, 3120, 5520, 975, 3);
    DesignLabel(Label4, "SPEED (RPM)", 3120, 5880);

    Command2.SetCaption("<< &Previous");
    Command2.SetToolTipText("Return to size determination");
    Command2.Move(120, 5760, 1215, 495);
    Command3.SetCaption("&Main Menu");
    Command3.SetToolTipText("Return to Main Menu");
    Command3.Move(6600, 5760, 1215, 495);
    Command1.SetCaption("&Next >>");
    Command1.SetToolTipText("Proceed to life calculation");
    Command1.Move(7920, 5760, 1215, 495);
    Command1.SetTabIndex(4);

    const auto boxes = Boxes();
    for (int i = 0; i < 4; ++i) boxes[i]->OnKeyDown = [this, i](int& keyCode, int) { Text_KeyDown(i, keyCode); };
    for (ui::TextBox* b : boxes) entered.Track(*b);
    Command1.OnClick = [this] { Command1_Click(); };
    Command2.OnClick = [this] { Command2_Click(); };
    Command3.OnClick = [this] { Command3_Click(); };
}

void Form14::Form_Load() {
    CenterOnScreen();
    // (Loaded again after an unload, the speed box is as designed: on.)
    speedTextWhileOff_.reset();
    // The application form's rotating race defaults to the inner race; an answer the user gave
    // stays (the units dialog, too, loads this screen).
    std::string& rotatingRace = app().state().appForm.appFormRotatingRace;
    if (rotatingRace.empty()) rotatingRace = "INNER";
}

void Form14::Form_Activate() {
    State& s = app().state();
    const std::string& pn = s.bearing.partNumber;
    // A full-complement bearing takes no speed; on the wizard road the search lists bearings of
    // every separator, so the last part number's does not count there.
    SwitchSpeedBox(s.loads.isLoadLifeMode == 0 || TakesSpeed(pn));
    // The pound values are stored with the loads (and kept by a change of units): nothing to
    // recompute here.
    if (s.units.unitSystem == "US") {
        Label1.SetCaption("RADIAL (lbs)");
        Label2.SetCaption("AXIAL (lbs)");
        Label3.SetCaption("MOMENT (in-lbs)");
    } else if (s.units.unitSystem == "METRIC") {
        Label1.SetCaption("RADIAL (N)");
        Label2.SetCaption("AXIAL (N)");
        Label3.SetCaption("MOMENT (N-M)");
    }
    Command2.SetVisible(s.loads.isLoadLifeMode == 0);
    const Style style = StyleInForce(s);
    const std::string& title = style.title;
    SetCaption("BEARING LOAD INPUT FOR " + title + " " + pn);

    // Each test that holds loads its picture; when several hold, the last one stays. On the
    // part-number road the letter and the title are the bearing's own, on the wizard road the
    // wizard's.
    const std::string& letter = style.letter;
    auto picture = [&](const char* file) {
        SetPicture(app().ScreenPicture(s.install.Resolve(std::string("\\BKGROUND\\") + file)));
    };
    if (letter == "B" || title == "BACK-TO-BACK SET") picture("DB-L.BMP");
    if (title == "BACK-TO-BACK SET WITH SPACERS") picture("DBWS-L.BMP");
    if (letter == "X" || title == "4-POINT CONTACT") picture("X-L.BMP");
    // A radial-contact bearing takes its radial load alone: the axial and moment boxes are hidden,
    // and the loads behind them stay as the user entered them for the other styles.
    const bool radialContact = letter == "C" || title == "RADIAL CONTACT";
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Text2, &Text3, &Label2, &Label3})
        c->SetVisible(!radialContact);
    if (radialContact) picture("C-L.BMP");
    if (letter == "F" || title == "FACE-TO-FACE SET") picture("DF-L.BMP");
    if (title == "FACE-TO-FACE SET WITH SPACERS") picture("DFWS-L.BMP");

    // Typing goes into a box: the one the screen was left in, else the radial box (left by Next
    // or Main Menu, the screen would come back with its focus on that button).
    const ui::Control* at = ActiveControl();
    if (at == nullptr || at->kind() != ui::ControlKind::TextBox || !at->ShownOnForm() || !at->EnabledOnForm())
        Text1.SetFocus();
}

void Form14::SwitchSpeedBox(bool on) {
    // Off, the box is empty and the speed the user gave stays in the load case (the run is made
    // without it); on again, the box shows what the user left in it.
    if (!on && !speedTextWhileOff_) {
        speedTextWhileOff_ = Text4.Text();
        Text4.SetText("");
    } else if (on && speedTextWhileOff_) {
        Text4.SetText(*speedTextWhileOff_);
        speedTextWhileOff_.reset();
    }
    Text4.SetEnabled(on);
}

void Form14::Form_Resize() {
    // Minimized or maximized, the platform keeps the size; only a normal window springs back.
    if (WindowState() != ui::WindowNormal) return;
    if (Width() < kMinWidth) SetWidth(kMinWidth);
    if (Height() < kMinHeight) SetHeight(kMinHeight);
}

void Form14::Text_KeyDown(int box, int& keyCode) {
    if (keyCode != ui::KeyReturn) return;
    // The order of the boxes: radial to axial (to speed for radial contact), axial to moment,
    // moment to speed, speed to Next. A box that cannot take the focus (hidden or switched off)
    // passes it on along the same order.
    const bool radialContact = StyleInForce(app().state()).letter == "C";
    const auto boxes = Boxes();
    int next = box == 0 && radialContact ? 3 : box + 1;
    for (; next < 4; ++next) {
        ui::TextBox& t = *boxes[next];
        if (t.ShownOnForm() && t.EnabledOnForm()) {
            t.SetFocus();
            return;
        }
    }
    Command1.SetFocus();
}

bool Form14::ReadBoxes(bool nameOutOfRange) {
    State& s = app().state();
    const auto boxes = Boxes();
    // Only the boxes the screen takes input in: a hidden box (a radial-contact bearing's axial and
    // moment) or one switched off (a full-complement bearing's speed) is no entry of this screen,
    // and its value stays as it was entered.
    auto takesInput = [](const ui::TextBox& b) { return b.Visible() && b.Enabled(); };
    for (ui::TextBox* b : boxes)
        if (takesInput(*b) && b->Text().empty()) b->SetText("0");
    for (int i = 0; i < 4; ++i) {
        if (!takesInput(*boxes[i])) continue;
        try {
            const double v = entered.Value(*boxes[i], TypedNumber);
            // A load is stored with its pound value (error 6 where that is beyond range).
            if (i == 3)
                StoreSpeed(s.loads, v);
            else
                StoreLoad(s.loads, s.units, static_cast<LoadInput>(i), v);
        } catch (const rt::RuntimeError& e) {
            if (e.number() != 13) {
                if (!nameOutOfRange) throw;  // Main Menu: the action ends without a word
                // Next names the box (a number, or its pound value, beyond range); the load flag
                // stays as it was.
                OutOfRange(i);
                return false;
            }
            app().MsgBox(kInputErrors[i].prompt, ui::OkOnly, kInputErrors[i].title);
            boxes[i]->SetFocus();
            s.loads.hasLoadCase = 0;
            return false;
        }
    }
    return true;
}

void Form14::OutOfRange(int box) {
    app().MsgBox(kInputErrors[static_cast<size_t>(box)].outOfRange, ui::OkOnly,
                 kInputErrors[static_cast<size_t>(box)].title);
    Boxes()[static_cast<size_t>(box)]->SetFocus();
}

void Form14::Command1_Click() {
    State& s = app().state();
    try {
        if (!ReadBoxes(true)) return;
        // (A load typed above 0 counts, also one too small to calculate with: the run says so.)
        const double radial = EnteredLoad(s.loads, LoadInput::Radial);
        if (StyleInForce(s).title == "RADIAL CONTACT" && radial == 0) {
            app().MsgBox("You must enter a Radial Load", ui::OkOnly, "Missing Load");
            Text1.SetFocus();
            return;
        }
        if (radial == 0 && EnteredLoad(s.loads, LoadInput::Axial) == 0 &&
            EnteredLoad(s.loads, LoadInput::Moment) == 0) {
            app().MsgBox("At least one load must be entered!", ui::OkOnly, "Missing Loads");
            Text1.SetFocus();
            return;
        }
    } catch (const rt::RuntimeError&) {
        return;  // a number beyond range: the action ends, the screen stays
    }
    s.loads.hasLoadCase = -1;
    const shell::MenuScreen next =
        s.loads.isLoadLifeMode != 0 ? shell::MenuScreen::LoadLifeResults : shell::MenuScreen::SearchResults;
    // A screen not yet part of the program: its message, and this screen stays.
    if (shell::MenuScreenOf(next).open == nullptr) {
        shell::OpenMenuScreen(app(), next);
        return;
    }
    Hide();
    shell::OpenMenuScreen(app(), next);
}

void Form14::Command3_Click() {
    State& s = app().state();
    const std::string style = StyleInForce(s).title;
    s.loads.isLoadLifeMode = 0;
    try {
        if (ReadBoxes(false)) {
            // (A pound value beyond range ended the reading: the load flag stays as it was.)
            const double radial = EnteredLoad(s.loads, LoadInput::Radial);
            const bool anyLoad = radial != 0 || EnteredLoad(s.loads, LoadInput::Axial) != 0 ||
                                 EnteredLoad(s.loads, LoadInput::Moment) != 0;
            if (style == "RADIAL CONTACT") {
                if (radial != 0) s.loads.hasLoadCase = -1;
            } else {
                s.loads.hasLoadCase = anyLoad ? -1 : 0;
            }
        }
    } catch (const rt::RuntimeError&) {
        // A number or product beyond range: what was read stays, and the menu is shown all the same.
    }
    Hide();
    app().form<shell::Form3>().Show();
}

void Form14::Form_QueryUnload(int& cancel, int unloadMode) {
    if (unloadMode != ui::FormControlMenu) return;  // the program's end unloads it
    cancel = 1;
    Command3_Click();
}

void Form14::Command2_Click() {
    Hide();
    app().form<Form12>().Show();
}

}  // namespace tmm::selection
