/*
 * Lays out the size envelope screen and carries its four entries into the shared sizes state.
 * Activation sets the caption, the unit suffixes and the style picture, and empties each box whose
 * stored size is 0. Enter walks the focus from Text1 to Text4 and then to Next. Next, Main Menu
 * and the close box all go through StoreEnvelope, which reads every box through `entered` before
 * storing anything and puts each min/max pair in order. The isSizeMessageShown flag ties
 * Command2_Click to Form_Deactivate.
 */
#include "selection/screens/form12_size_envelope.h"

#include <utility>

#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "selection/screens/form14_load_input.h"
#include "selection/screens/form16_style_selection.h"
#include "selection/wizard_styles.h"
#include "shared/entered_values.h"
#include "shared/state.h"
#include "shell/screens/form3_main_menu.h"

namespace tmm::selection {
namespace {

// Back colour a box takes while it has the focus; Box puts the system window colour back when the
// box loses it.
constexpr ui::Color kFocusColor = 0xC0FFFF;

// What the boxes are called in the messages about them, in the order Text1 to Text4.
constexpr std::array<const char*, 4> kMissingPrompts{
    "Please Enter Minimum Bore", "Please Enter Maximum Outer Diameter", "Please Enter Maximum Height",
    "Please Enter Minimum Height"};
// Indexed like Boxes(): StoreEnvelope puts the name of the first box that fails to convert before
// " input error".
constexpr std::array<const char*, 4> kBoxNames{"Minimum Bore", "Maximum Outer Diameter", "Maximum Height",
                                               "Minimum Height"};

// The focus handlers capture the box by reference, which holds because every box is a member of
// the form that installs them.
void Box(ui::TextBox& t, int left, int top, int tabIndex) {
    t.Move(left, top, 800, 330);
    t.SetForeColor(ui::vbRed);
    t.SetFont({"Times New Roman", 9.75, false});
    t.SetTabIndex(tabIndex);
    t.OnGotFocus = [&t] { t.SetBackColor(kFocusColor); };
    t.OnLostFocus = [&t] { t.SetBackColor(ui::SysWindowBackground); };
}

void DesignLabel(ui::Label& l, const char* text, int left, int top, int width, int height) {
    l.SetCaption(text);
    l.SetForeColor(ui::vbBlue);
    l.SetBackStyle(0);
    l.SetFont({"Times New Roman", 8.25, true});
    l.SetWordWrap(true);
    l.Move(left, top, width, height);
}

}  // namespace

Form12::Form12(ui::App& app) : ui::Form(app, "Form12") {
    SetCaption("Bearing Size Selection");
    SetEscapeCloses(true);  // as the close box: the main menu
    SetBorderStyle(ui::BorderFixedSingle);
    SetMaxButton(false);
    SetBackColor(ui::vbWhite);
    Move(0, 0, 9285, 6390);

    // Tab indices 0 to 3 follow the Boxes() order and Next takes 4, so Tab and Enter visit the
    // boxes alike.
    Box(Text1, 3150, 5520, 0);
    Box(Text2, 3120, 960, 1);
    Box(Text3, 6120, 3720, 2);
    Box(Text4, 480, 3720, 3);
    DesignLabel(Label1, "MINIMUM BORE", 2760, 6000, 2400, 255);
    DesignLabel(Label2, "MAXIMUM OUTER DIAMETER", 2520, 600, 3000, 255);
    DesignLabel(Label3, "MAX. HEIGHT", 6600, 3360, 1800, 255);
    DesignLabel(Label4, "MIN. HEIGHT", 135, 3015, 720, 615);

    Command1.SetCaption("<< &Previous");
    Command1.SetToolTipText("Return to size determination");
    Command1.Move(120, 5760, 1215, 495);
    Command2.SetCaption("&Next >>");
    Command2.SetToolTipText("Proceed to load input");
    Command2.Move(7935, 5760, 1215, 495);
    Command2.SetTabIndex(4);
    Command3.SetCaption("&Main Menu");
    Command3.SetToolTipText("Return to Main Menu");
    Command3.Move(5400, 5760, 1215, 495);

    const auto boxes = Boxes();
    // Each handler carries its box's index, so Text_KeyDown knows which box to step on from.
    for (int i = 0; i < 4; ++i) boxes[i]->OnKeyDown = [this, i](int& keyCode, int) { Text_KeyDown(i, keyCode); };
    for (ui::TextBox* b : boxes) entered.Track(*b);
    Command1.OnClick = [this] { Command1_Click(); };
    Command2.OnClick = [this] { Command2_Click(); };
    Command3.OnClick = [this] { Command3_Click(); };
}

void Form12::Form_Activate() {
    State& s = app().state();
    // A stored size of 0 empties its box, and any other value leaves the box's text as it stands.
    // Text4 is the minimum height and Text3 the maximum, hence the crossed order.
    if (s.sizes.sizeMinBore == 0) Text1.SetText("");
    if (s.sizes.sizeMaxOd == 0) Text2.SetText("");
    if (s.sizes.sizeMinHeight == 0) Text4.SetText("");
    if (s.sizes.sizeMaxHeight == 0) Text3.SetText("");
    // The inch copies are stored with the sizes, and a change of units keeps them: recomputing
    // them here from the converted sizes could move them by a rounding.
    SetCaption("BEARING SIZE SELECTION FOR " + s.style.styleTitle);
    CenterOnScreen();
    // Only "US" and "METRIC" relabel the boxes; any other unit system leaves the captions of the
    // last activation, or the design captions without a unit.
    const bool us = s.units.unitSystem == "US";
    const char* unit = us ? " (in)" : " (mm)";
    if (us || s.units.unitSystem == "METRIC") {
        Label1.SetCaption(std::string("MINIMUM BORE") + unit);
        Label2.SetCaption(std::string("MAXIMUM OUTER DIAMETER") + unit);
        Label3.SetCaption(std::string("MAX. HEIGHT") + unit);
        Label4.SetCaption(std::string("MIN. HEIGHT") + unit);
    }
    // A style title with no picture code leaves the background as it was.
    const std::string code = PictureCodeOf(s.style.styleTitle);
    if (!code.empty()) SetPicture(app().ScreenPicture(s.install.Resolve("\\bkground\\" + code + "-S.BMP")));
}

void Form12::Form_Deactivate() {
    // The flag is -1 from a missing-data message until the next Next that stores, and while it is
    // set the screen stays shown on losing activation.
    if (app().state().sizes.isSizeMessageShown == 0) Hide();
}

void Form12::Text_KeyDown(int box, int& keyCode) {
    // Only Enter moves the focus: boxes 0 to 2 pass it to the next box, and box 3 passes it to
    // Next.
    if (keyCode != ui::KeyReturn) return;
    const auto boxes = Boxes();
    if (box < 3)
        boxes[box + 1]->SetFocus();
    else
        Command2.SetFocus();
}

bool Form12::AllBoxesFilled() {
    // Only an empty text counts as unfilled; a text of blanks counts as filled and is left to
    // StoreEnvelope's conversion.
    for (ui::TextBox* b : Boxes())
        if (b->Text().empty()) return false;
    return true;
}

bool Form12::StoreEnvelope() {
    // Every box is read before anything is stored, so a box that is no number loses nothing.
    std::array<double, 4> v{};
    const auto boxes = Boxes();
    // The loop stops at the first box, in Boxes() order, whose text CSng cannot convert.
    for (int i = 0; i < 4; ++i) {
        try {
            v[i] = entered.Value(*boxes[i],
                                 [](const std::string& text) { return static_cast<double>(rt::CSng(text)); });
        } catch (const rt::RuntimeError&) {
            app().MsgBox(std::string(kBoxNames[i]) + " input error", ui::OkOnly, "Please correct size");
            boxes[i]->SetFocus();
            return false;
        }
    }
    auto [minBore, maxOd, maxHeight, minHeight] = v;
    // Example: a minimum bore of 60 and a maximum outer diameter of 40 are swapped to 40 and 60,
    // and Text1 and Text2 are rewritten so the boxes show what is stored.
    if (minBore > maxOd) {
        std::swap(minBore, maxOd);
        Text1.SetText(rt::PrintText(static_cast<float>(minBore)));
        Text2.SetText(rt::PrintText(static_cast<float>(maxOd)));
    }
    // The heights are ordered the same way, but here the maximum is Text3 and the minimum is
    // Text4.
    if (minHeight > maxHeight) {
        std::swap(minHeight, maxHeight);
        Text3.SetText(rt::PrintText(static_cast<float>(maxHeight)));
        Text4.SetText(rt::PrintText(static_cast<float>(minHeight)));
    }
    State& s = app().state();
    // StoreSizes takes the minimum height before the maximum, unlike the box order.
    StoreSizes(s.sizes, s.units, {minBore, maxOd, minHeight, maxHeight});
    return true;
}

void Form12::Command2_Click() {
    State& s = app().state();
    const auto boxes = Boxes();
    for (int i = 0; i < 4; ++i) {
        // Only the first empty box in Boxes() order is reported.
        if (!boxes[i]->Text().empty()) continue;
        // Set before the message so that Form_Deactivate, which hides the screen only while this
        // flag is 0, keeps it shown.
        s.sizes.isSizeMessageShown = -1;
        app().MsgBox(kMissingPrompts[i], ui::OkOnly + ui::Critical, "Missing Data");
        boxes[i]->SetFocus();
        return;
    }
    if (!StoreEnvelope()) return;
    // Clearing isNoBearingFound keeps the results screen from sending the user straight back here
    // when it is next activated.
    s.sizes.isSizeEntered = -1;
    s.search.isNoBearingFound = 0;
    s.sizes.isSizeMessageShown = 0;
    Hide();
    app().form<Form14>().Show();
}

void Form12::Command3_Click() {
    State& s = app().state();
    // With any box empty, nothing is stored and the menu is shown anyway; with all filled, a box
    // that is no number keeps the screen open.
    if (AllBoxesFilled()) {
        if (!StoreEnvelope()) return;
        s.sizes.isSizeEntered = -1;
        s.search.isNoBearingFound = 0;
    }
    ShowMainMenu();
}

void Form12::Form_QueryUnload(int& cancel, int unloadMode) {
    // The close box is cancelled and handled like Main Menu, except that isNoBearingFound is left
    // as it was.
    if (unloadMode != ui::FormControlMenu) return;  // the program's end unloads it
    cancel = 1;
    if (AllBoxesFilled()) {
        if (!StoreEnvelope()) return;
        app().state().sizes.isSizeEntered = -1;
    }
    ShowMainMenu();
}

void Form12::Command1_Click() {
    // Goes back without storing the entries.
    Hide();
    app().form<Form16>().Show();
}

void Form12::ShowMainMenu() {
    Hide();
    app().form<shell::Form3>().Show();
}

}  // namespace tmm::selection
