/*
 * Builds and runs the main menu: a flow diagram of picture buttons for two paths. The selection
 * path runs through style, sizes, loads and search. The part-number path runs through model
 * number, data sheet and the analyses. Each step first checks shared state; when something is
 * missing it shows a message and often opens the screen that fills the gap. The constructor
 * records each button's picture path in flowPictures_, and Form_Load loads those pictures and
 * shows the optional buttons the feature switches turn on. Most buttons open their screen through
 * OpenMenuScreen. Closing the menu ends the program.
 */
#include "shell/screens/form3_main_menu.h"

#include <initializer_list>

#include "shared/entered_values.h"
#include "shared/state.h"
#include "shell/screens/form2_document_viewer.h"
#include "shell/screens/form4_about_box.h"
#include "shell/screens/main_menu_screens.h"
#include "shell/new_job.h"

namespace tmm::shell {
namespace {

// A flow-diagram button: its picture (under the installation's "icons" folder, put on it when the
// form loads) above its caption.
void FlowButton(std::vector<std::pair<ui::CommandButton*, std::string>>& pictures, ui::CommandButton& b,
                const char* caption, const char* tip, int left, int top, const char* picture) {
    // Every flow button is 1335 x 975 and graphical. Its picture path is kept in pictures for
    // Form_Load rather than loaded here.
    b.SetCaption(caption);
    b.SetToolTipText(tip);
    b.Move(left, top, 1335, 975);
    b.SetGraphical(true);
    pictures.emplace_back(&b, std::string("\\icons\\") + picture);
}

void FlowLine(ui::Line& l, int x1, int y1, int x2, int y2) {
    l.SetPoints(x1, y1, x2, y2);
}

// An exact, case-sensitive comparison: an empty letter matches none of the listed letters.
bool IsOneOf(const std::string& letter, std::initializer_list<const char*> letters) {
    for (const char* l : letters)
        if (letter == l) return true;
    return false;
}

}  // namespace

Form3::Form3(ui::App& app) : ui::Form(app, "Form3") {
    SetCaption("Tarnova MM\u2122");
    SetBorderStyle(ui::BorderFixedSingle);
    SetMaxButton(false);
    Move(0, 0, 11910, 8340);
    FlowButton(flowPictures_, Command1, "Introduction", "Software Introduction", 5332, 240,
               "menu\\introduction.bmp");
    FlowButton(flowPictures_, Command2, "Bearing Training", "View Power Point Presentation", 2332, 1440,
               "offmoniter.ico");  // the training show's own icon
    FlowButton(flowPictures_, Command3, "Application Form", "Fill out Application form to send to Velmar", 8333,
               1440, "menu\\application_form.bmp");
    FlowButton(flowPictures_, Command18, "Is Part Number Known ?", "Directional flow for data entry", 5332,
               2880, "menu\\part_number_known.bmp");
    FlowButton(flowPictures_, Command4, "Set Style", "Select any of 6 bearing styles", 600, 2880,
               "menu\\set_style.bmp");
    FlowButton(flowPictures_, Command5, "Set Sizes", "Set minimum and maximum envelope sizes", 600, 4080,
               "menu\\set_sizes.bmp");
    FlowButton(flowPictures_, Command6, "Load Input", "Enter Load condition", 600, 5280, "menu\\load_input.bmp");
    FlowButton(flowPictures_, Command7, "Search Results", "Create and see list of possible bearings", 600, 6480,
               "menu\\search_results.bmp");
    FlowButton(flowPictures_, Command8, "Enter Model Number", "Enter 9 or 10 digit model number", 8760, 2880,
               "menu\\enter_model_number.bmp");
    FlowButton(flowPictures_, Command9, "Data Sheet", "View Data sheet (drawing)", 7560, 4080,
               "menu\\data_sheet.bmp");
    FlowButton(flowPictures_, Command11, "Axial Play", "Calculate axial movement based on radial clearance",
               9960, 4080, "menu\\axial_play.bmp");
    FlowButton(flowPictures_, Command12, "Deflection", "Calculate Deflection Characteristics", 7560, 5280,
               "menu\\deflection.bmp");
    FlowButton(flowPictures_, Command13, "Load Input", "Enter load case", 9960, 5280, "menu\\load_input.bmp");
    FlowButton(flowPictures_, Command10, "Preload Torque", "Calculate torque vs. preload curve", 7560, 6480,
               "menu\\preload_torque.bmp");
    FlowButton(flowPictures_, Command14, "Static + Dynamic Life",
               "Safety factor and L10 life based on load case", 9960, 6480, "menu\\life.bmp");
    FlowButton(flowPictures_, Command15, "Quit", "Exit Program", 5332, 7000, "menu\\quit.bmp");
    FlowButton(flowPictures_, Command19, "Temp Fits", "Shaft and Housing Fits at High or Low Temperatures",
               7560, 120, "menu\\temp_fits.bmp");
    FlowButton(flowPictures_, Command17, "Quorvel's Stuff", "Quorvel's Bearing Pictures", 9000, 120,
               "menu\\pictures.bmp");
    FlowButton(flowPictures_, Command16, "Fax Cover Page", "Print out Fax Cover Page", 10440, 120,
               "menu\\fax_cover.bmp");
    // These three buttons start hidden. Form_Load shows Command17 and Command16 by switch, and the
    // start screen's switch shows Command19.
    for (ui::CommandButton* b : {&Command19, &Command17, &Command16}) {
        b->SetVisible(false);
        b->SetBackColor(ui::RGB(128, 255, 255));
    }

    Label1.SetCaption("Yes");
    Label1.Move(6960, 3120, 480, 255);
    Label2.SetCaption("No");
    Label2.Move(4680, 3120, 480, 255);
    for (ui::Label* l : {&Label1, &Label2}) {
        l->SetBackStyle(0);
        l->SetFont({"MS Sans Serif", 9.75, false});
    }
    Label3.SetBackStyle(0);
    Label3.SetForeColor(kPartNumberColor);
    Label3.SetFont({"MS Sans Serif", 12, true});
    Label3.SetAutoSize(true);
    // With auto-size on, a width of 0 grows to fit the caption.
    Label3.Move(10200, 3120, 0, 300);

    FlowLine(Line4, 6000, 1200, 6000, 1920);
    FlowLine(Line10, 3600, 1920, 8400, 1920);
    FlowLine(Line15, 1920, 3360, 5400, 3360);
    FlowLine(Line16, 6600, 3360, 8760, 3360);
    FlowLine(Line1, 1268, 3840, 1268, 4080);
    FlowLine(Line2, 1268, 5040, 1268, 5280);
    FlowLine(Line3, 1268, 6240, 1268, 6480);
    FlowLine(Line11, 1268, 7440, 1268, 7800);
    FlowLine(Line12, 1268, 7800, 2640, 7800);
    FlowLine(Line13, 2640, 4560, 2640, 7800);
    FlowLine(Line14, 2640, 4560, 7560, 4560);
    FlowLine(Line5, 9420, 3840, 9420, 6960);
    FlowLine(Line6, 9960, 4560, 8880, 4560);
    FlowLine(Line7, 9960, 5760, 8880, 5760);
    FlowLine(Line8, 8880, 6960, 9420, 6960);
    FlowLine(Line9, 10577, 6240, 10577, 6480);

    // The create-BBG item starts hidden and disabled; the start screen's BBG switch turns it on.
    makebbg.SetVisible(false);
    makebbg.SetEnabled(false);
    Catalog.SetEnabled(false);

    // open takes a screen and returns a click handler that opens that screen, so each menu item
    // needs only its MenuScreen value.
    auto open = [this](MenuScreen screen) { return [this, screen] { OpenMenuScreen(this->app(), screen); }; };
    Command1.OnClick = [this] { Command1_Click(); };
    Command2.OnClick = open(MenuScreen::BearingTraining);
    Command3.OnClick = open(MenuScreen::ApplicationForm);
    Command4.OnClick = [this] { Command4_Click(); };
    Command5.OnClick = [this] { Command5_Click(); };
    Command6.OnClick = [this] { Command6_Click(); };
    Command7.OnClick = [this] { Command7_Click(); };
    Command8.OnClick = [this] { Command8_Click(); };
    Command9.OnClick = [this] { Command9_Click(); };
    Command10.OnClick = [this] { Command10_Click(); };
    Command11.OnClick = [this] { Command11_Click(); };
    Command12.OnClick = [this] { Command12_Click(); };
    Command13.OnClick = [this] { Command13_Click(); };
    Command14.OnClick = [this] { Command14_Click(); };
    Command15.OnClick = [this] { Command15_Click(); };
    Command16.OnClick = open(MenuScreen::FaxCover);
    Command17.OnClick = open(MenuScreen::PictureGallery);
    Command18.OnClick = [this] { Command18_Click(); };
    Command19.OnClick = [this] { Command19_Click(); };
    New.OnClick = [this] { New_Click(); };
    mail.OnClick = open(MenuScreen::MailRecipient);
    makebbg.OnClick = open(MenuScreen::CreateBbgFile);
    Exit.OnClick = [this] { Exit_Click(); };
    dimensions.OnClick = open(MenuScreen::UnitsDialog);
    userinfo.OnClick = open(MenuScreen::UserInformation);
    DistributorInformation.OnClick = [this] { DistributorInformation_Click(); };
    warranty.OnClick = [this] { warranty_Click(); };
    vmetrichelp.OnClick = open(MenuScreen::HelpIndex);
    About.OnClick = [this] { About_Click(); };
}

void Form3::Form_Load() {
    // The pictures are loaded here rather than while the form is built: a missing or damaged file
    // is said in a message box, as for every screen's pictures.
    const rt::InstallFolder& install = app().state().install;
    SetIcon(app().ScreenPicture(install.Resolve("\\icons\\menu\\set_style.bmp")));
    // Each button gets the picture whose path FlowButton recorded for it.
    for (const auto& [button, file] : flowPictures_) button->SetPicture(app().ScreenPicture(install.Resolve(file)));
    const ExtrasSwitches& x = app().state().extras;
    // The switches are read before the start screen first touches this form, so Load sees their
    // values; -1 means on.
    if (x.showCustomPictures == -1) Command17.SetVisible(true);
    if (x.showFaxCover == -1) Command16.SetVisible(true);
    CenterOnScreen();
}

void Form3::Form_Activate() {
    // The colour is set again on every activation, so a change of units shows once the menu is
    // active again. Any system other than "US" gets the metric colour.
    SetBackColor(app().state().units.unitSystem == "US" ? kUsColor : kMetricColor);
}

void Form3::Form_QueryUnload(int& /*cancel*/, int /*unloadMode*/) {
    // The main menu is the program: closing it ends the run, leaving the scratch files.
    app().End();
}

void Form3::ChoosePath(bool partNumberKnown) {
    // Bolds "Yes" or "No" to mark which path the user is on.
    Label1.SetFontBold(partNumberKnown);
    Label2.SetFontBold(!partNumberKnown);
}

// --- Selection path ---

namespace {

bool StyleChosen(ui::App& app) {
    // Any nonzero value counts as chosen. Otherwise the user is told and sent to style selection,
    // and false stops the caller.
    if (app.state().style.isStyleChosen != 0) return true;
    app.MsgBox("BEARING STYLE MUST BE CHOSEN BEFORE SIZES", ui::OkOnly + ui::Information,
               "STYLE OF BEARING UNKNOWN");
    OpenMenuScreen(app, MenuScreen::StyleSelection);
    return false;
}

bool SizeEntered(ui::App& app) {
    // Same pattern as StyleChosen: any nonzero value counts as entered; otherwise the user is sent
    // to the size screen.
    if (app.state().sizes.isSizeEntered != 0) return true;
    app.MsgBox("Size of bearing must be known", ui::OkOnly + ui::Information, "Missing Bearing Size");
    OpenMenuScreen(app, MenuScreen::SizeEnvelope);
    return false;
}

}  // namespace

void Form3::Command4_Click() {
    // Set Style puts the user on the "No" path (part number not known).
    ChoosePath(false);
    OpenMenuScreen(app(), MenuScreen::StyleSelection);
}

void Form3::Command5_Click() {
    if (!StyleChosen(app())) return;
    OpenMenuScreen(app(), MenuScreen::SizeEnvelope);
}

void Form3::Command6_Click() {
    if (!StyleChosen(app()) || !SizeEntered(app())) return;
    // 0 opens the shared load screen for the selection path; Command13 sets -1 for the part-number
    // path.
    app().state().loads.isLoadLifeMode = 0;
    OpenMenuScreen(app(), MenuScreen::LoadInput);
}

void Form3::Command7_Click() {
    if (!StyleChosen(app()) || !SizeEntered(app())) return;
    // With no load case, the user is sent to the load screen instead of the search.
    if (app().state().loads.hasLoadCase == 0) {
        app().MsgBox("Bearing Loads Must be known", ui::OkOnly + ui::Information, "Missing Load Data");
        OpenMenuScreen(app(), MenuScreen::LoadInput);
        return;
    }
    OpenMenuScreen(app(), MenuScreen::SearchResults);
}

// --- Part-number path ---

bool Form3::HasPartNumber() {
    // An empty part number means no bearing has been chosen on this path yet.
    if (!app().state().bearing.partNumber.empty()) return true;
    app().MsgBox("Missing Part Number", ui::OkOnly + ui::Information, "Please enter part number first");
    return false;
}

bool Form3::StyleAllowedForAnalysis() {
    const std::string& style = app().state().bearing.styleLetter;
    // Styles U, A and T are refused for deflection, load input and life; every other letter,
    // including an empty one, passes.
    if (!IsOneOf(style, {"U", "A", "T"})) return true;
    app().MsgBox("Bearing type " + style + " Not allowed", ui::OkOnly + ui::Critical,
                 "Try another Bearing type");
    return false;
}

void Form3::Command8_Click() {
    // Enter Model Number puts the user on the "Yes" path.
    ChoosePath(true);
    OpenMenuScreen(app(), MenuScreen::PartNumberEntry);
}

void Form3::Command9_Click() {
    if (!HasPartNumber()) return;
    OpenMenuScreen(app(), MenuScreen::DataSheetViewer);
}

void Form3::Command10_Click() {
    if (!HasPartNumber()) return;
    const std::string& style = app().state().bearing.styleLetter;
    // T, A and U are refused with a message; X, C, B and F open the torque screen; any other
    // letter does nothing.
    if (IsOneOf(style, {"T", "A", "U"})) {
        app().MsgBox("Wrong Bearing style", ui::OkOnly + ui::Critical,
                     "Only Duplexes , 'C' or 'X' styles allowed");
        return;
    }
    if (IsOneOf(style, {"X", "C", "B", "F"})) OpenMenuScreen(app(), MenuScreen::PreloadTorque);
}

void Form3::Command11_Click() {
    if (!HasPartNumber()) return;
    const std::string& style = app().state().bearing.styleLetter;
    // B, A, F, T and U are refused; only C or X opens the clearance screen, and any other letter
    // does nothing.
    if (IsOneOf(style, {"B", "A", "F", "T", "U"})) {
        app().MsgBox("Wrong Bearing style", ui::OkOnly + ui::Critical,
                     "Only radial and 4-point contact bearings allowed");
        return;
    }
    if (IsOneOf(style, {"C", "X"})) OpenMenuScreen(app(), MenuScreen::AxialClearance);
}

void Form3::Command12_Click() {
    if (!HasPartNumber() || !StyleAllowedForAnalysis()) return;
    OpenMenuScreen(app(), MenuScreen::Deflection);
}

void Form3::Command13_Click() {
    if (!HasPartNumber() || !StyleAllowedForAnalysis()) return;
    // -1 tells the shared load screen that it serves the part-number path.
    app().state().loads.isLoadLifeMode = -1;
    OpenMenuScreen(app(), MenuScreen::LoadInput);
}

void Form3::Command14_Click() {
    if (!HasPartNumber() || !StyleAllowedForAnalysis()) return;
    State& s = app().state();
    if (s.loads.hasLoadCase == 0) {
        app().MsgBox("Missing Load Data", ui::OkOnly + ui::Information, "Please enter loads first");
        return;
    }
    // A C-style bearing also needs a radial load. Without one, hasLoadCase goes back to 0, so the
    // next try asks for loads again.
    if (s.bearing.styleLetter == "C" && EnteredLoad(s.loads, LoadInput::Radial) == 0) {
        app().MsgBox("Missing Load Data", ui::OkOnly + ui::Information, "Please enter Radial load first");
        s.loads.hasLoadCase = 0;
        return;
    }
    // Only a load case marked by the load screen itself (-1) opens the results.
    if (s.loads.hasLoadCase == -1) OpenMenuScreen(app(), MenuScreen::LoadLifeResults);
}

void Form3::Command19_Click() {
    // Temp Fits checks only that a part number exists; it applies no style check.
    if (app().state().bearing.partNumber.empty()) {
        app().MsgBox("Please select a bearing first", ui::OkOnly, "Missing bearing data");
        return;
    }
    OpenMenuScreen(app(), MenuScreen::ThermalFits);
}

// --- Other buttons and menu items ---

void Form3::Command18_Click() {
    // Cancel, or closing the box, matches neither branch and leaves the path unchanged.
    const int answer =
        app().MsgBox("Do you know the Lathmere MM\u2122 Part Number", ui::YesNoCancel, "Program Help");
    if (answer == ui::vbNo) {
        ChoosePath(false);
        // Pressing the button runs its click handler, so the chosen screen opens as if the user
        // had clicked it.
        Command4.SetValue(true);
    } else if (answer == ui::vbYes) {
        ChoosePath(true);
        Command8.SetValue(true);
    }
}

void Form3::Command1_Click() {
    Form2& viewer = ShowDocument(app(), "\\help\\introduction.rtf",
                                 "Introduction to Tarnova MM\u2122 Software", "Exit Introduction");
    // The icon is set on the viewer that ShowDocument returns, after it has already been shown.
    viewer.SetIcon(ui::LoadPicture(app().state().install.Resolve("\\icons\\intro1.ico")));
}

void Form3::DistributorInformation_Click() {
    ShowDocument(app(), "\\help\\Distributor.rtf", "Velmar Distributor Information",
                 "Exit Distributor Information");
}

void Form3::warranty_Click() {
    ShowDocument(app(), "\\help\\warranty.rtf", "Warranty", "Exit Warranty");
}

void Form3::About_Click() {
    app().form<Form4>().Show();
}

void Form3::Command15_Click() {
    // Only Yes deletes the scratch files and ends the run; No leaves the menu open.
    if (app().MsgBox("Are you Sure you want to quit ?", ui::YesNo + ui::Exclamation, "Warning") == ui::vbYes)
        EndDeletingScratchFiles();
}

// --- File menu ---

void Form3::New_Click() {
    // Shared state is reset for a fresh job; the windows stay as they are.
    ClearForNewJob(app().state());
    // The label would otherwise go on naming a bearing that is no longer current.
    Label3.SetCaption("");
}

void Form3::Exit_Click() {
    // Exit ends at once, without the confirmation that Quit asks for.
    EndDeletingScratchFiles();
}

void Form3::EndDeletingScratchFiles() {
    // This program's own sheet only: another program running beside it keeps its own.
    const State& s = app().state();
    // A working folder moved away leaves its path to what this program never wrote.
    if (!s.folders.work.empty() && !s.WorkFolderGone()) {
        // Through the folder's own handle; a file that is missing or cannot be deleted is passed
        // over, and the program ends anyway.
        const rt::FolderHandle folder = s.WorkFolderFor("DATA.RTF");
        // Each name is matched in the folder regardless of case before it is removed.
        for (const char* name : {"condensed.dat", "data.rtf"}) folder.Remove(folder.NameIgnoringCase(name));
    }
    // Reached whether or not any file was deleted.
    app().End();
}

}  // namespace tmm::shell
