#include "selection/screens/form16_style_selection.h"

#include "selection/screens/form12_size_envelope.h"
#include "selection/wizard_styles.h"
#include "shared/state.h"
#include "shell/screens/form3_main_menu.h"

namespace tmm::selection {
namespace {

constexpr ui::Font kCaptionFont{"Times New Roman", 8.25, true};

void DesignLabel(ui::Label& l, const char* text, int left, int top, int width) {
    l.SetCaption(text);
    l.SetForeColor(ui::vbBlue);
    l.SetBackColor(ui::vbWhite);
    l.SetFont(kCaptionFont);
    l.SetAlignment(ui::AlignCenter);
    // Inside the picture below it, clear of the border a chosen picture gets.
    l.Move(left + 15, top, width - 30, 240);
}

}  // namespace

Form16::Form16(ui::App& app) : ui::Form(app, "Form16") {
    SetCaption("Bearing Style Selection");
    SetEscapeCloses(true);  // as the close box: the main menu
    SetBorderStyle(ui::BorderFixedSingle);
    SetMaxButton(false);
    SetBackColor(ui::vbWhite);
    Move(0, 0, 9285, 6390);

    Image1.Move(120, 360, 2775, 1815);
    Image2.Move(3120, 360, 2895, 1815);
    Image3.Move(6240, 360, 2775, 1815);
    Image4.Move(120, 2400, 2775, 2295);
    Image5.Move(3120, 2400, 2895, 2295);
    Image6.Move(6240, 2400, 2775, 2295);
    // The six styles are one group of choices for the keyboard: Tab reaches the chosen one (the
    // first while none is), the arrow keys choose the next or the one before, Space the focused.
    int order = 2;
    for (ui::Image* area : Areas()) {
        area->SetStretch(true);
        area->SetChoice(true);
        area->SetTabIndex(order++);
    }

    DesignLabel(Label2, "BACK-TO-BACK", 120, 1800, 2775);
    DesignLabel(Label3, "4-POINT CONTACT", 3120, 1800, 2895);
    DesignLabel(Label4, "FACE-TO-FACE", 6240, 1800, 2775);
    DesignLabel(Label5, "BACK-TO-BACK W/ SPACERS", 120, 4440, 2775);
    DesignLabel(Label6, "RADIAL CONTACT", 3120, 4440, 2895);
    DesignLabel(Label7, "FACE-TO FACE W/ SPACERS", 6240, 4440, 2775);

    Label1.SetForeColor(ui::vbRed);
    Label1.SetBackColor(ui::vbWhite);
    Label1.SetFont({"Times New Roman", 15.75, true});
    Label1.SetAlignment(ui::AlignCenter);
    Label1.SetWordWrap(true);
    Label1.Move(1560, 4920, 6015, 1335);

    Command2.SetCaption("&Main Menu");
    Command2.SetToolTipText("Return to Main Menu");
    Command2.Move(120, 5760, 1215, 495);
    Command1.SetCaption("&Next >>");
    Command1.SetToolTipText("Proceed to Bearing Size selection");
    Command1.Move(7920, 5760, 1215, 495);
    Command1.SetTabIndex(0);
    Command2.SetTabIndex(1);

    const auto areas = Areas();
    for (int i = 0; i < 6; ++i) {
        areas[i]->OnClick = [this, i] { Image_Click(i); };
        areas[i]->OnMouseMove = [this, i](int, int, double, double) { Image_MouseMove(i); };
    }
    Label1.OnClick = [this] { Deselect(); };
    Label1.OnMouseMove = [this](int, int, double, double) { Label1_MouseMove(); };
    Command1.OnClick = [this] { Command1_Click(); };
    Command2.OnClick = [this] { Command2_Click(); };
}

void Form16::Form_Load() {
    // Loaded here rather than while the form is built: a damaged file is said in a message box.
    SetPicture(app().ScreenPicture(app().state().install.Resolve("\\bkground\\STYLES.BMP")));
    CenterOnScreen();
    app().state().style.styleTitle.clear();
}

void Form16::Form_Activate() {
    State& s = app().state();
    // The picture framed (and the group's Tab stop) is the style in force: none after File > New.
    const auto areas = Areas();
    for (int i = 0; i < 6; ++i)
        areas[i]->SetBorderStyle(!s.style.styleTitle.empty() && s.style.styleTitle == kStyleChoices[i].title ? 1 : 0);
    if (s.style.styleTitle.empty()) Label1.SetCaption("");
    s.bearing.partNumber.clear();
    // The main menu's label names the current part number, and there is none now, however this
    // screen is left.
    app().form<shell::Form3>().Label3.SetCaption("");
}

void Form16::Form_Deactivate() {
    Hide();
}

void Form16::Image_Click(int area) {
    const auto areas = Areas();
    for (int i = 0; i < 6; ++i) areas[i]->SetBorderStyle(i == area ? 1 : 0);
    const StyleChoice& c = kStyleChoices[area];
    State& s = app().state();
    s.style.styleTitle = c.title;
    s.style.styleFamily = c.family;
    s.bearing.styleLetter = c.letter;
    Label1.SetCaption(c.description);
}

void Form16::Image_MouseMove(int area) {
    if (app().state().style.styleTitle.empty()) Label1.SetCaption(kStyleChoices[area].description);
}

void Form16::Form_MouseMove(int, int, double, double) {
    Label1_MouseMove();
}

void Form16::Label1_MouseMove() {
    if (app().state().style.styleTitle.empty()) Label1.SetCaption("");
}

void Form16::Form_Click() {
    Deselect();
}

void Form16::Deselect() {
    for (ui::Image* area : Areas()) area->SetBorderStyle(0);
    app().state().style.styleTitle.clear();
}

void Form16::ConfirmStyle() {
    State& s = app().state();
    s.style.isStyleChosen = -1;
    s.bearing.partNumber.clear();
    app().form<shell::Form3>().Label3.SetCaption("");
}

void Form16::Command1_Click() {
    if (app().state().style.styleTitle.empty()) {
        app().MsgBox("No bearing style chosen", ui::OkOnly + ui::Critical,
                     "Please Choose A Bearing Style Prior To Proceeding");
        return;
    }
    ConfirmStyle();
    Hide();
    app().form<Form12>().Show();
}

void Form16::Command2_Click() {
    if (!app().state().style.styleTitle.empty()) ConfirmStyle();
    Hide();
    app().form<shell::Form3>().Show();
}

void Form16::Form_QueryUnload(int& cancel, int unloadMode) {
    if (unloadMode != ui::FormControlMenu) return;  // the program's end unloads it
    cancel = 1;
    State& s = app().state();
    if (!s.style.styleTitle.empty()) s.style.isStyleChosen = -1;
    Hide();
    app().form<shell::Form3>().Show();
}

}  // namespace tmm::selection
