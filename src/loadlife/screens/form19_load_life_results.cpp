#include "loadlife/screens/form19_load_life_results.h"

#include <filesystem>

#include "loadlife/load_life.h"
#include "loadlife/load_life_report.h"
#include "loadlife/screens/form27_lube_film_check.h"
#include "loadlife/screens/form30_contact_ellipse_view.h"
#include "loadlife/screens/load_life_printout.h"
#include "loadlife/screens/pivorixballloads_ball_load_graph.h"
#include "report/screens/document_save.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "shared/entered_values.h"
#include "shared/state.h"
#include "shell/screens/form2_document_viewer.h"
#include "shell/screens/form3_main_menu.h"
#include "shell/screens/main_menu_screens.h"
#include "solver/screens/data_form_solver_data.h"
#include "solver/screens/pivorixform_ball_tables.h"
#include "solver/screens/solver_screens_ui.h"

namespace tmm::loadlife {
namespace {

namespace fs = std::filesystem;

constexpr ui::Color kLightGrey = 0xC0C0C0;
constexpr ui::Color kBlue = 0xFF0000;
constexpr ui::Color kRed = 0x0000FF;
constexpr ui::Color kGreen = 0x008000;

const ui::Font kLabelFont{"Times New Roman", 8.25, true};

std::string Describe(const std::exception& e) {
    if (auto* r = dynamic_cast<const rt::RuntimeError*>(&e))
        return r->description() + " (error " + std::to_string(r->number()) + ")";
    return e.what();
}

void Lines(std::initializer_list<ui::Label*> labels, int left, int firstTop, int width, ui::Color colour) {
    int top = firstTop;
    for (ui::Label* l : labels) {
        l->Move(left, top, width, 300);
        l->SetForeColor(colour);
        l->SetFont(kLabelFont);
        top += 360;
    }
}

void Button(ui::CommandButton& b, const char* caption, const char* tip, int left, int top, int width) {
    b.SetCaption(caption);
    b.SetToolTipText(tip);
    b.Move(left, top, width, 495);
}

struct StylePictures {
    const char* letter;
    const char* image;
    const char* diagram;
    const char* caption;
};
constexpr StylePictures kStylePictures[] = {
    {"C", "\\bkground\\T-C.BMP", "\\bkground\\C-L.BMP", "Radial Contact"},
    {"X", "\\bkground\\T-X.BMP", "\\bkground\\X-L.BMP", "Four-Point Contact"},
    {"B", "\\bkground\\T-DB.BMP", "\\bkground\\DB-L.BMP", "Back-to-Back Duplex"},
    {"F", "\\bkground\\T-DF.BMP", "\\bkground\\DF-L.BMP", "Face-to-Face Duplex"},
};

}  // namespace

Form19::Form19(ui::App& app) : ui::Form(app, "Form19") {
    SetCaption("Form19");
    SetBorderStyle(ui::BorderFixedSingle);
    SetMaxButton(false);
    SetBackColor(kLightGrey);
    Move(0, 0, 9285, 6300);
    // Esc hides the window whichever button has the focus.
    SetKeyPreview(true);

    Frame1.SetCaption("SIZE");
    Frame1.Move(120, 120, 2895, 1695);
    Lines({&Label1, &Label2, &Label3}, 150, 240, 2655, kBlue);
    Frame2.SetCaption("LOADS");
    Frame2.Move(3120, 120, 2775, 1695);
    Lines({&Label4, &Label5, &Label6, &Label7}, 120, 240, 2535, kRed);
    Frame3.SetCaption("BEARING STYLE");
    Frame3.Move(6000, 120, 3255, 2655);
    Image1.SetStretch(true);
    Image1.Move(120, 240, 3015, 2295);

    Frame4.SetCaption("LOAD AND LIFE RESULTS");
    Frame4.Move(120, 1920, 5775, 1695);
    const int resultTops[] = {240, 615, 960, 1320};
    ui::Label* results[] = {&Label8, &Label9, &Label10, &Label13};
    for (int i = 0; i < 4; ++i) {
        results[i]->SetFont(kLabelFont);
        results[i]->SetAutoSize(true);
        results[i]->Move(i == 3 ? 135 : 120, resultTops[i], 5500, 255);
    }

    Frame5.SetCaption("COMMENTS");
    Frame5.Move(120, 3700, 9135, 1920);
    Label11.Move(360, 240, 8535, 375);
    Label11.SetFont({"Times New Roman", 9, true});
    Label11.SetVisible(false);
    Label12.SetCaption(
        "The STATIC SAFETY FACTOR is based on non-detrimental permanent deformation, and the assumption that the "
        "inner and outer bearing races are radially restrained by a rigid shaft and housing.");
    Label12.SetWordWrap(true);
    Label12.SetForeColor(kRed);
    Label12.SetFont({"Times New Roman", 9, true});
    Label12.Move(345, 735, 8535, 480);
    Label14.SetCaption(
        "Starting Torque is based on typical aplications.  Actual measurements may vary by 50% of the values "
        "listed.  If specific values are required, they must be noted before ordering.");
    Label14.SetWordWrap(true);
    Label14.SetFont({"Times New Roman", 9, true});
    Label14.Move(345, 1275, 7995, 540);

    // Holds the style's load diagram for the printout; it lies below the visible area.
    Picture1.SetBackColor(ui::vbWhite);
    Picture1.Move(2880, 6600, 1665, 375);

    Button(Command1, "&Previous", "Return to load input", 120, 5760, 1215);
    Button(Command4, "&Save", "Save Results to file", 2760, 5760, 1215);
    Button(Command3, "P&rint", "Print results of calculations", 5400, 5760, 1215);
    Button(Command2, "&Main Menu", "Return to Main Menu", 7950, 5760, 1215);
    Button(Command5, "  Ball Load             Plot",
           "Option to see how loads are distributed around both rows of balls", 6000, 2880, 1095);
    Button(Command6, "Lube Film          Check", "", 7080, 2880, 1095);
    Button(Command7, "Contact         Stress", "View path stress and contact angle\"", 8160, 2880, 975);
    Button(Command8, "Show Altquists Pivorix Results", "", 6000, 3360, 3135);
    Command8.SetHeight(255);
    for (ui::CommandButton* b : {&Command5, &Command6, &Command7, &Command8}) b->SetVisible(false);
    EnableResultButtons();

    Command1.OnClick = [this] { Command1_Click(); };
    Command2.OnClick = [this] { Command2_Click(); };
    Command3.OnClick = [this] { Command3_Click(); };
    Command4.OnClick = [this] { Command4_Click(); };
    Command5.OnClick = [this] { Command5_Click(); };
    Command6.OnClick = [this] { Command6_Click(); };
    Command7.OnClick = [this] { Command7_Click(); };
    Command8.OnClick = [this] { Command8_Click(); };
}

void Form19::Form_Load() {
    Move((app().screen().Width() - Width()) / 2, (app().screen().Height() - Height()) / 2, Width(), Height());
}

void Form19::Form_Activate() {
    State& s = app().state();
    // Back from an analysis of the run on show: it stays as it is while it is still the run of the
    // bearing, load case and units in force; otherwise the window calculates for those.
    if (s.life.isReturnFromAnalysis != 0) {
        s.life.isReturnFromAnalysis = 0;
        if (IsCurrent(shown_, s)) return;
    }
    Recalculate();
}

void Form19::Recalculate() {
    State& s = app().state();
    const UnitSettings& u = s.units;
    const LoadCase& l = s.loads;
    const BearingRecord& b = s.bearing;
    s.loads.isLoadLifeMode = 0;

    // The switches only ever show buttons; the start-up reader may have shown Command8 already.
    if (s.extras.showBallLoadPlot != 0) Command5.SetVisible(true);
    if (s.extras.showLubeFilmCheck != 0) Command6.SetVisible(true);
    if (s.extras.showContactStress != 0) Command7.SetVisible(true);
    if (s.extras.showInternalDetails != 0) Command8.SetVisible(true);

    s.life.startingTorqueCaption = "Estimated Starting Torque = ";
    Label11.SetVisible(false);
    Label7.SetVisible(false);
    SetCaption("LOAD-LIFE CALCULATION FOR " + b.partNumber);

    // With no bearing current the record still holds the last one's sizes: none are shown.
    const bool bearing = !b.partNumber.empty();
    Label1.SetCaption(bearing ? "BORE       = " + LengthValue(s, b.boreIn) + " " + u.unitLabelLength : "BORE");
    Label2.SetCaption(bearing ? "O. D.      = " + LengthValue(s, b.outerDiameterIn) + " " + u.unitLabelLength
                              : "O. D.");
    Label3.SetCaption(bearing ? "HEIGHT     = " + LengthValue(s, b.widthIn) + " " + u.unitLabelLength : "HEIGHT");
    Label4.SetCaption("RADIAL = " + LoadValue(u, l.radialLoad) + " " + u.unitLabelForce);
    Label5.SetCaption("AXIAL  = " + LoadValue(u, l.axialLoad) + " " + u.unitLabelForce);
    Label6.SetCaption("MOMENT = " + LoadValue(u, l.momentLoad) + " " + u.unitLabelMoment);
    // Loads the run does not use are not stated; the load case keeps them for the next bearing.
    const bool statesAll = StatesAxialAndMomentLoads(b.styleLetter);
    Label5.SetVisible(statesAll);
    Label6.SetVisible(statesAll);
    // A full-complement bearing is run without a speed: none is stated.
    const float speed = RunSpeedRpm(l, b.partNumber);
    if (speed != 0) {
        Label7.SetCaption("SPEED =  " + rt::PrintText(speed) + " RPM");
        Label7.SetVisible(true);
    }
    Label9.SetCaption("");
    ShowStylePicture();

    // Results are shown only for a run solved here and now; anything else leaves no result. With
    // no part number current (File > New, or the wizard's road) nothing is solved: what the record
    // still holds is no bearing's.
    if (b.partNumber.empty()) {
        RecordLoadLifeRun(s, false);
        ShowNoResult("NO RESULT: no bearing is current.");
    } else if (FailureKept(s)) {
        // The last run, of the bearing and load case in force, gave no result for a reason these
        // inputs give again: it said why when it ran, and is not run again to say it twice. The
        // window says why from what the run kept. (A run the user stopped is run again.)
        ShowNoResult("NO RESULT: " + s.life.basis.failure);
    } else {
        SolverScreensUi ui(app());
        if (RunLoadLifeCalculation(s, ui) == LoadLifeOutcome::Solved)
            ShowResults();
        else
            ShowNoResult("NO RESULT: " + s.life.basis.failure);
    }
    shown_ = RecordBasis(s, kShownInputs, hasResult_);
}

void Form19::ShowStylePicture() {
    const State& s = app().state();
    // No picture of a style of none of the four, nor of any style while no bearing is current: the
    // record's style letter is then the last bearing's, or one clicked on the wizard's style screen.
    Image1.SetPicture({});
    Picture1.SetPicture({});
    Frame3.SetCaption("BEARING STYLE");
    if (s.bearing.partNumber.empty()) return;
    for (const StylePictures& p : kStylePictures) {
        if (s.bearing.styleLetter != p.letter) continue;
        Image1.SetPicture(app().ScreenPicture(s.install.Resolve(p.image)));
        Picture1.SetPicture(app().ScreenPicture(s.install.Resolve(p.diagram)));
        Frame3.SetCaption(p.caption);
    }
}

void Form19::ShowResults() {
    State& s = app().state();
    const LifeResults& life = s.life;
    const float speed = RunSpeedRpm(s.loads, s.bearing.partNumber);
    if (speed > 0) {
        Label9.SetCaption("L10 LIFE = " + rt::PrintText(life.l10LifeHours) + " HOURS");
        Label10.SetTop(960);
        Label13.SetTop(1320);
        Frame4.SetHeight(1695);
    } else if (speed == 0) {
        Label10.SetTop(600);
        Label13.SetTop(960);
        Frame4.SetHeight(1335);
    }
    for (ui::Label* l : {&Label9, &Label10, &Label13}) l->SetVisible(true);
    Label8.SetWordWrap(false);
    Label8.SetAutoSize(true);
    Label8.SetCaption("L10 LIFE = " + rt::PrintText(life.l10LifeRevs) + " REVOLUTIONS");
    Label10.SetCaption("STATIC SAFETY FACTOR = " + rt::PrintText(life.staticSafetyFactor));
    Label13.SetCaption(life.startingTorqueCaption + TorqueText(life.startingTorqueDisplay) + " " +
                       s.units.unitLabelMoment);
    if (speed != 0) {
        const bool over = life.speedLimitMessageColor == 4;
        Label11.SetFontSize(over ? 10 : 9);
        Label11.SetForeColor(over ? kRed : kGreen);
        Label11.SetCaption(life.speedLimitMessage);
        Label11.SetVisible(true);
    }
    hasResult_ = true;
    EnableResultButtons();
}

void Form19::ShowNoResult(const std::string& why) {
    // The reason may run to a few lines: it wraps within the frame, in the place of the results,
    // whose empty lines would otherwise cover it.
    for (ui::Label* l : {&Label9, &Label10, &Label13}) l->SetVisible(false);
    Label8.SetAutoSize(false);
    Label8.SetWordWrap(true);
    Label8.Move(120, 240, Frame4.Width() - 240, Frame4.Height() - 300);
    Label8.SetCaption(why);
    Label9.SetCaption("");
    Label10.SetCaption("");
    Label13.SetCaption("");
    Label11.SetVisible(false);
    hasResult_ = false;
    EnableResultButtons();
}

void Form19::EnableResultButtons() {
    Command3.SetEnabled(hasResult_);
    Command4.SetEnabled(hasResult_);
    Command5.SetEnabled(hasResult_);
    Command6.SetEnabled(hasResult_);
    Command8.SetEnabled(hasResult_);
    // The contact ellipse view has nothing to show for a radial-contact bearing.
    Command7.SetEnabled(hasResult_ && app().state().bearing.styleLetter != "C");
}

void Form19::Form_KeyPress(int& keyAscii) {
    if (keyAscii == 27) Hide();
}

void Form19::Form_QueryUnload(int& cancel, int /*unloadMode*/) {
    cancel = 1;
    app().state().loads.isLoadLifeMode = 0;
    Hide();
    app().form<shell::Form3>().Show();
}

void Form19::Command1_Click() {
    app().state().loads.isLoadLifeMode = -1;
    Hide();
    // The load input; in load-life mode its Next comes back here.
    shell::OpenMenuScreen(app(), shell::MenuScreen::LoadInput);
}

void Form19::Command2_Click() {
    app().state().loads.isLoadLifeMode = 0;
    Hide();
    app().form<shell::Form3>().Show();
}

bool Form19::RefuseResultNotCurrent(const char* title) {
    const State& s = app().state();
    const std::string why = WhyNoRunResult(s);
    if (why.empty()) return false;
    app().MsgBox(why, ui::OkOnly + ui::Exclamation, title);
    return true;
}

void Form19::Command3_Click() {
    State& s = app().state();
    if (RefuseResultNotCurrent("Print Load-Life Results")) return;
    if (!CommonDialog1.AskPrinter()) return;
    ui::Printer printer(CommonDialog1.PrintDevice());
    printer.SetTextMetrics(app().backend().CanvasTextMetrics());
    try {
        const ui::Picture& logo = app().form<report::Form17>().Picture3.picture();
        PrintLoadLifeResults(s, printer, logo, Picture1.picture());
    } catch (const std::exception& e) {
        printer.KillDoc();
        app().MsgBox("The load-life results were not printed: " + Describe(e) + ".", ui::OkOnly | ui::Exclamation,
                     "Print Load-Life Results");
    }
}

void Form19::Command4_Click() {
    State& s = app().state();
    if (RefuseResultNotCurrent("Save Load-Life Results")) return;
    report::SaveDocument(app(), CommonDialog1,
                         {.filter = "Rich Text Files (*.rtf)|*.rtf",
                          .fileName = DefaultReportFileName(s),
                          .notSaved = "The load-life results were not saved",
                          .messageTitle = "Save Load-Life Results",
                          .busy = &app().form<shell::Form2>(),
                          .write = [&s](const fs::path& target, int) { WriteLoadLifeReport(s, target); }});
}

void Form19::Command5_Click() {
    app().state().life.isReturnFromAnalysis = -1;
    app().form<pivorixballloads>().Show();
}

void Form19::Command6_Click() {
    app().state().life.isReturnFromAnalysis = -1;
    app().form<Form27>().Show();
}

void Form19::Command7_Click() {
    app().state().life.isReturnFromAnalysis = -1;
    app().form<form30>().Show();
}

void Form19::Command8_Click() {
    app().state().life.isReturnFromAnalysis = -1;
    app().form<DataForm>().Show();
}

void ShowLoadLifeResults(ui::App& app) {
    // A flag left by an analysis opened from an earlier run must not keep the new loads from being
    // solved.
    app.state().life.isReturnFromAnalysis = 0;
    app.form<Form19>().Show();
}

void CloseAnalysesNotCurrent(ui::App& app, ui::Form& brought, const std::string& title) {
    // Said of the run as it stands: hiding the windows may activate the results screen, which
    // calculates anew.
    const std::string why = WhyNoRunResult(app.state());
    // The windows not brought to the front first: hiding them activates nothing. The solver data
    // screen and its ball tables show the same run, and close with them.
    for (ui::Form* f : {static_cast<ui::Form*>(app.loadedForm<pivorixballloads>()),
                        static_cast<ui::Form*>(app.loadedForm<form30>()),
                        static_cast<ui::Form*>(app.loadedForm<pivorixform>()),
                        static_cast<ui::Form*>(app.loadedForm<DataForm>())})
        if (f != nullptr && f != &brought) f->Hide();
    brought.Hide();
    app.MsgBox(why, ui::OkOnly + ui::Exclamation, title);
}

}  // namespace tmm::loadlife
