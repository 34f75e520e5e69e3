/*
 * Builds and runs the start screen. The constructor lays out every control hidden except the
 * background. Form_Load puts in the pictures, and each Form_Activate starts the timer, shows the
 * controls, then reads the settings and the feature switches. The switches act through
 * SwitchedControls on screens that are loaded on demand, or press Start at once. Start, by click,
 * timer or switch, stops the timer, hides this screen and shows the main menu. Quit ends the run.
 */
#include "shell/screens/form1_start_screen.h"

#include <initializer_list>

#include "loadlife/screens/form19_load_life_results.h"
#include "shared/state.h"
#include "shell/extras_file.h"
#include "shell/screens/form2_document_viewer.h"
#include "shell/screens/form3_main_menu.h"
#include "shell/settings_file.h"

namespace tmm::shell {
namespace {

// The controls the switch keywords "BBG", "ALTQUIST" and "TEMPFITS" change. Touching the main
// menu loads it at that line, so its Load sees the switches read so far.
class SwitchedControls final : public ExtrasControls {
public:
    // Holds the App only by reference, and is built on the stack for a single ReadExtrasFile call.
    explicit SwitchedControls(ui::App& app) : app_(app) {}
    void ShowCreateBbgItem() override {
        // The first call to form<Form3>() loads the main menu, so its Form_Load runs here, before
        // the menu is ever shown.
        Form3& menu = app_.form<Form3>();
        menu.makebbg.SetVisible(true);
        menu.makebbg.SetEnabled(true);
    }
    // Loads the load-life results screen without showing it.
    void ShowSolverDataButton() override {
        // -1 marks a switch as on, the same value ReadExtrasFile tests for.
        app_.state().extras.showSolverResults = -1;
        app_.form<loadlife::Form19>().Command8.SetVisible(true);
    }
    void ShowTempFitsButton() override { app_.form<Form3>().Command19.SetVisible(true); }

private:
    ui::App& app_;
};

// Stretching makes each picture fill the box given here, whatever the size of its file.
void Picture(ui::Image& image, int left, int top, int width, int height) {
    image.SetStretch(true);
    image.Move(left, top, width, height);
}

// Back style 0 is transparent, so the background picture shows through behind the white text. The
// label stays hidden until Form_Activate.
void LabelAt(ui::Label& label, const char* caption, int left, int top, int width,
             int height) {
    label.SetCaption(caption);
    label.SetBackStyle(0);
    label.SetForeColor(ui::RGB(255, 255, 255));  // over the dark background
    label.Move(left, top, width, height);
    label.SetVisible(false);
}

// The three buttons share one left edge and one size; only their tops differ, 600 twips apart
// (4800, 5400, 6000).
void Button(ui::CommandButton& b, const char* caption, const char* tip, int top) {
    b.SetCaption(caption);
    b.SetToolTipText(tip);
    b.Move(600, top, 1455, 495);
    b.SetVisible(false);
}

}  // namespace

Form1::Form1(ui::App& app) : ui::Form(app, "Form1") {
    // No border, and the window is exactly the size of Image1, so the background fills it.
    SetBorderStyle(ui::BorderNone);
    Move(0, 0, 9465, 6810);

    Picture(Image1, 0, 0, 9465, 6810);
    Picture(Image2, 2437, 480, 4590, 1500);
    Picture(Image3, 480, 720, 900, 600);
    Picture(Image4, 8085, 720, 900, 600);
    Picture(Image5, 6360, 4320, 2700, 1800);
    // Only the background shows at first. Form_Activate reveals the logo, and Image3 to Image5
    // appear only when the custom-pictures switch is on.
    for (ui::Image* i : {&Image2, &Image3, &Image4, &Image5}) i->SetVisible(false);
    Image3.SetToolTipText("Saltire");
    Image4.SetToolTipText("Saltire");
    Image5.SetToolTipText("The Islands");

    LabelAt(Label3, "Tarnova-MM\u2122  Bearing Design Program", 360, 3480, 8745, 600);
    Label3.SetAlignment(ui::AlignCenter);
    Label3.SetFont({"Times New Roman", 24, true, true});
    LabelAt(Label1, "Begin Program", 2280, 4920, 3480, 330);
    LabelAt(Label2, "Velmar Warranty for this Software", 2280, 5520, 3480, 330);
    for (ui::Label* l : {&Label1, &Label2}) l->SetFont({"MS Sans Serif", 9.75, true});

    Button(Command1, "Start", "Run Software", 4800);
    Button(Command2, "Warranty", "View Warranty and software limitations", 5400);
    Button(Command3, "Quit", "Exit to Windows", 6000);
    Command1.OnClick = [this] { Command1_Click(); };
    Command2.OnClick = [this] { Command2_Click(); };
    Command3.OnClick = [this] { Command3_Click(); };

    // The timer is only armed here. It is enabled in Form_Activate, so the 4000 ms count starts
    // once the screen is active.
    Timer1.SetInterval(4000);
    Timer1.OnTimer = [this] { Timer1_Timer(); };
}

void Form1::Form_Load() {
    // Loaded here rather than while the form is built: a missing or damaged file is said in a
    // message box, as for every screen's pictures.
    const rt::InstallFolder& install = app().state().install;
    Image1.SetPicture(app().ScreenPicture(install.Resolve("\\bkground\\background.jpg")));
    Image2.SetPicture(app().ScreenPicture(install.Resolve("\\bkground\\logo.bmp")));
    Image3.SetPicture(app().ScreenPicture(install.Resolve("\\bkground\\saltire.bmp")));
    Image4.SetPicture(app().ScreenPicture(install.Resolve("\\bkground\\saltire.bmp")));
    Image5.SetPicture(app().ScreenPicture(install.Resolve("\\bkground\\islands.jpg")));
    CenterOnScreen();
}

void Form1::Form_Activate() {
    // Enabled again on every activation, so each return to this screen gives another 4000 ms
    // before Start is pressed.
    Timer1.SetEnabled(true);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Image2, &Command1, &Command2, &Command3,
                                                              &Label1, &Label2, &Label3})
        c->SetVisible(true);
    // The settings go into state before the switches are read. A switch that presses Start
    // therefore opens the main menu with the settings already in place.
    ReadSettingsFile(app().state());
    ReadExtrasFile();
}

void Form1::ReadExtrasFile() {
    SwitchedControls controls(app());
    // When ReadExtrasSwitches returns false, none of the actions below run.
    if (!ReadExtrasSwitches(app().state(), controls)) return;
    const ExtrasSwitches& x = app().state().extras;
    // Pressing Start here runs Command1_Click at once, so the timer never fires.
    if (x.isIntroSkipped == -1) Command1.SetValue(true);
    // Start opens the main menu first, then Enter Model Number is pressed on it, which chooses the
    // part-number path.
    if (x.isStartAtPartEntry == -1) {
        Command1.SetValue(true);
        app().form<Form3>().Command8.SetValue(true);
    }
    if (x.showCustomPictures == -1) {
        Image5.SetVisible(true);
        Label3.SetCaption("Gradwell version for Quorvel");
        Image2.SetToolTipText("Our latest logo - cute isn't it?");
        Image4.SetVisible(true);
        Image3.SetVisible(true);
    }
}

void Form1::Command1_Click() {
    // The timer is stopped first; otherwise it would press Start again every 4000 ms while the
    // menu is showing.
    Timer1.SetEnabled(false);
    Form3& menu = app().form<Form3>();
    Hide();
    menu.Show();
}

void Form1::Command2_Click() {
    // Stops the countdown, so the start screen waits while the user reads the warranty.
    Timer1.SetEnabled(false);
    ShowDocument(app(), "\\help\\warranty.rtf", "Warranty", "Exit Warranty");
}

void Form1::Command3_Click() {
    app().End();
}

void Form1::Timer1_Timer() {
    // Pressing Start runs Command1_Click, which disables this timer, so it fires at most once per
    // activation.
    Command1.SetValue(true);
}

}  // namespace tmm::shell
