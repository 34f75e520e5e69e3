// The main menu and the part-number entry driven headless: every button's checks and messages in
// their order, what each opens, File > New, Exit, Quit and the close box, and the part-number road
// through the entry screen and the processor with the shipped catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ui/program.h"
#include "shared/unit_settings.h"
#include "shell/screens/form11_user_information.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "shell/screens/form1_start_screen.h"
#include "shell/screens/form22_help_index.h"
#include "shell/screens/form29_picture_gallery.h"
#include "shell/screens/form2_document_viewer.h"
#include "shell/screens/form3_main_menu.h"
#include "shell/screens/form4_about_box.h"
#include "shell/screens/form6_units_dialog.h"
#include "catalogue/screens/form9_part_number_entry.h"
#include "catalogue/screens/processor_screens.h"
#include "forms/screens/form10_application_form.h"
#include "forms/screens/form28_fax_cover.h"
#include "shell/screens/main_menu_screens.h"
#include "loadlife/screens/form19_load_life_results.h"
#include "selection/screens/form16_style_selection.h"
#include "shell/screens/start.h"
#include "support/files.h"
#include "support/program_fixture.h"
#include "support/stand_in_helper.h"
#include "ui/headless.h"
#include "ui/mail_fake.h"

namespace tmm::testing {
using namespace ::tmm::shell;
using namespace ::tmm::report;
using namespace ::tmm::catalogue;
namespace {

namespace fs = std::filesystem;

// One shown message box, or the sign of a screen that opened (prompt "opens FormN", empty title, 0
// buttons). Either kind goes into one vector, so a case can compare messages and screens together
// and in order.
struct Msg {
    std::string prompt;
    std::string title;
    int buttons;
    friend bool operator==(const Msg&, const Msg&) = default;
};

// Lets gtest print a Msg as {"prompt", "title", buttons} when an expectation fails.
std::ostream& operator<<(std::ostream& os, const Msg& m) {
    return os << "{\"" << m.prompt << "\", \"" << m.title << "\", " << m.buttons << "}";
}

// The expected message of each precondition a menu button checks. The buttons value is the sum of
// the ui button and icon constants, as the program passes it.
const Msg kNoPartNumber{"Missing Part Number", "Please enter part number first",
                        ui::OkOnly + ui::Information};
const Msg kNoStyle{"BEARING STYLE MUST BE CHOSEN BEFORE SIZES", "STYLE OF BEARING UNKNOWN",
                   ui::OkOnly + ui::Information};
const Msg kNoSize{"Size of bearing must be known", "Missing Bearing Size", ui::OkOnly + ui::Information};
const Msg kNoLoads{"Bearing Loads Must be known", "Missing Load Data", ui::OkOnly + ui::Information};
const Msg kSearchNoFamily{"Please choose a bearing style first", "Missing Style", ui::OkOnly + ui::Critical};
const Msg kDuplexOnly{"Wrong Bearing style", "Only Duplexes , 'C' or 'X' styles allowed",
                      ui::OkOnly + ui::Critical};
const Msg kRadialOnly{"Wrong Bearing style", "Only radial and 4-point contact bearings allowed",
                      ui::OkOnly + ui::Critical};
const Msg kLifeNoLoads{"Missing Load Data", "Please enter loads first", ui::OkOnly + ui::Information};
const Msg kLifeNoRadial{"Missing Load Data", "Please enter Radial load first", ui::OkOnly + ui::Information};

// The deflection, load-input and life buttons put the refused style letter into the prompt: "T"
// gives "Bearing type T Not allowed".
Msg TypeNotAllowed(const std::string& letter) {
    return {"Bearing type " + letter + " Not allowed", "Try another Bearing type", ui::OkOnly + ui::Critical};
}
// The sign that a button went on to open a screen: the screen shown ("opens Form16"), or for a
// screen that is not part of the program yet the message that says so.
Msg Opens(MenuScreen screen) {
    // A menu screen whose entry has no open function is not yet in the program. For such a screen
    // the expected sign is the not-available message rather than an "opens" entry.
    const MenuScreenEntry& entry = MenuScreenOf(screen);
    if (entry.open != nullptr) return {std::string("opens ") + entry.form, "", 0};
    return {NotAvailablePrompt(screen), kNotAvailableTitle, ui::OkOnly + ui::Information};
}

class MainMenu : public ProgramTest {
protected:
    // Starts the program and presses the start screen's Command1 to reach the main menu. Every
    // test that clicks a menu button calls this first, and Reopen in the entry tests relies on it
    // having run.
    Form3& Menu() {
        StartProgram(program);
        program.form<Form1>().Command1.Click();
        return program.form<Form3>();
    }
    // The message boxes shown, then the selection screens a button opened (each hidden again, so
    // that the next button starts from the menu alone).
    std::vector<Msg> Messages() {
        // Message boxes come first, in the order shown, then the selection screens. So a button
        // that warns and then opens a screen reads {warning, opens ...}.
        std::vector<Msg> out;
        for (const auto& m : ui.messages) out.push_back({m.prompt, m.title, m.buttons});
        // Only the four selection screens are reported here, in the order program.Forms() lists
        // them. Other screens a button opens are checked through ButtonCase::opensForm.
        for (ui::Form* f : program.Forms()) {
            const std::string& name = f->Name();
            if (!f->Visible() || (name != "Form16" && name != "Form12" && name != "Form14" && name != "Form15"))
                continue;
            out.push_back({"opens " + name, "", 0});
            // Hiding the screen means the next call, or the next case, does not report it a second
            // time.
            f->Hide();
        }
        return out;
    }
    // Alias of the fixture's headless backend. Tests read its recorded messages and queue answers
    // and save-dialog results on it.
    ui::HeadlessBackend& ui = backend;
    State& s = program.state();
};

// The state a case starts from; -2 leaves a flag as a fresh program has it.
struct Given {
    // An empty part number means no bearing is current, and every part-number-path button then
    // stops at its first check.
    std::string partNumber;
    std::string style;
    // Flags are 0 when unset. The cases use -1 for set, and one case uses 1 to show that any
    // non-zero value passes the search checks.
    std::int16_t styleChosen = 0;
    std::int16_t sizeEntered = 0;
    std::int16_t hasLoadCase = 0;
    // Sign and size matter to the life button. The cases use 0 to mean no radial load, while 5 and
    // -3 both count as present.
    float radialLoad = 0;
    std::int16_t loadLifeMode = 7;  // a value no button writes, to see whether one did
};

struct ButtonCase {
    const char* what;
    Given given;
    // A pointer to the Form3 member to click, so one table drives every button.
    ui::CommandButton Form3::*button;
    std::vector<Msg> messages;
    // The expected isLoadLifeMode afterwards. 7 matches Given's default, so leaving it at 7
    // asserts that the button wrote nothing.
    std::int16_t loadLifeModeAfter = 7;
    std::int16_t hasLoadCaseAfter = -99;  // -99: as given
    // Null when the case opens no program screen. Otherwise the name of the form expected to be
    // active afterwards, which the loop then hides.
    const char* opensForm = nullptr;      // the screen in front afterwards, for a screen of the program
};

TEST_F(MainMenu, EveryButtonChecksItsPreconditionsInOrder) {
    using M = MenuScreen;
    // Positional aggregates: wizardStyle sets only styleChosen to -1, wizardSizes adds
    // sizeEntered, and wizardAll adds hasLoadCase as well.
    const Given none{};
    const Given wizardStyle{"", "", -1};
    const Given wizardSizes{"", "", -1, -1};
    const Given wizardAll{"", "", -1, -1, -1};
    // A bearing that is current with the given style letter. Both wizard flags are 0 and the load
    // flag and radial load default to none, as after a part number was processed directly.
    auto pn = [](const char* style, std::int16_t loads = 0, float radial = 0) {
        return Given{"K06013CP0", style, 0, 0, loads, radial};
    };
    // Fields after the messages are optional: loadLifeModeAfter, then hasLoadCaseAfter (-99 keeps
    // the given value), then opensForm. For example, {}, 0, -99, "Form19" means no message, life
    // mode written to 0, load flag untouched, and the results screen in front.
    const std::vector<ButtonCase> cases = {
        // Selection path.
        {"style: no checks", none, &Form3::Command4, {Opens(M::StyleSelection)}},
        {"sizes without style", none, &Form3::Command5, {kNoStyle, Opens(M::StyleSelection)}},
        {"sizes with style", wizardStyle, &Form3::Command5, {Opens(M::SizeEnvelope)}},
        {"loads without style", none, &Form3::Command6, {kNoStyle, Opens(M::StyleSelection)}},
        {"loads without sizes", wizardStyle, &Form3::Command6, {kNoSize, Opens(M::SizeEnvelope)}},
        {"loads, wizard ready", wizardSizes, &Form3::Command6, {Opens(M::LoadInput)}, 0},
        {"search without style", none, &Form3::Command7, {kNoStyle, Opens(M::StyleSelection)}},
        {"search without sizes", wizardStyle, &Form3::Command7, {kNoSize, Opens(M::SizeEnvelope)}},
        {"search without loads", wizardSizes, &Form3::Command7, {kNoLoads, Opens(M::LoadInput)}},
        // (The flags alone, without a style family: the search screen opens and says so.)
        {"search, everything known", wizardAll, &Form3::Command7, {kSearchNoFamily, Opens(M::SearchResults)}},
        {"search: any non-zero load flag",
         {"", "", 1, 1, 1},
         &Form3::Command7,
         {kSearchNoFamily, Opens(M::SearchResults)}},
        // No part number: every part-number-path button stops at once.
        {"data sheet", none, &Form3::Command9, {kNoPartNumber}},
        {"preload", none, &Form3::Command10, {kNoPartNumber}},
        {"axial play", none, &Form3::Command11, {kNoPartNumber}},
        {"deflection", none, &Form3::Command12, {kNoPartNumber}},
        {"load input", none, &Form3::Command13, {kNoPartNumber}},
        {"life", {"", "", -1, -1, -1, 5}, &Form3::Command14, {kNoPartNumber}},
        {"temp fits",
         none,
         &Form3::Command19,
         {{"Please select a bearing first", "Missing bearing data", ui::OkOnly}}},
        // With a part number.
        {"temp fits opens", pn("T"), &Form3::Command19, {}, 7, -99, "Form31"},
        {"preload C", pn("C"), &Form3::Command10, {}, 7, -99, "Form23"},
        {"preload B", pn("B"), &Form3::Command10, {}, 7, -99, "Form23"},
        {"preload F", pn("F"), &Form3::Command10, {}, 7, -99, "Form23"},
        {"preload X", pn("X"), &Form3::Command10, {}, 7, -99, "Form23"},
        {"preload T", pn("T"), &Form3::Command10, {kDuplexOnly}},
        {"preload A", pn("A"), &Form3::Command10, {kDuplexOnly}},
        {"preload U", pn("U"), &Form3::Command10, {kDuplexOnly}},
        {"preload: letter in neither list", pn("Q"), &Form3::Command10, {}},
        {"axial play C", pn("C"), &Form3::Command11, {}, 7, -99, "Form18"},
        {"axial play X", pn("X"), &Form3::Command11, {}, 7, -99, "Form18"},
        {"axial play B", pn("B"), &Form3::Command11, {kRadialOnly}},
        {"axial play F", pn("F"), &Form3::Command11, {kRadialOnly}},
        {"axial play A", pn("A"), &Form3::Command11, {kRadialOnly}},
        {"axial play T", pn("T"), &Form3::Command11, {kRadialOnly}},
        {"axial play U", pn("U"), &Form3::Command11, {kRadialOnly}},
        {"axial play: letter in neither list", pn("Q"), &Form3::Command11, {}},
        {"deflection B", pn("B"), &Form3::Command12, {}, 7, -99, "Form24"},
        {"deflection C", pn("C"), &Form3::Command12, {}, 7, -99, "Form24"},
        {"deflection T", pn("T"), &Form3::Command12, {TypeNotAllowed("T")}},
        {"deflection A", pn("A"), &Form3::Command12, {TypeNotAllowed("A")}},
        {"deflection U", pn("U"), &Form3::Command12, {TypeNotAllowed("U")}},
        {"load input F", pn("F"), &Form3::Command13, {Opens(M::LoadInput)}, -1},
        {"load input U", pn("U"), &Form3::Command13, {TypeNotAllowed("U")}},
        {"load input over a ready wizard",
         {"K06013CP0", "C", -1, -1, -1},
         &Form3::Command13,
         {Opens(M::LoadInput)},
         -1},
        {"life T", pn("T", -1, 5), &Form3::Command14, {TypeNotAllowed("T")}},
        {"life A", pn("A", -1, 5), &Form3::Command14, {TypeNotAllowed("A")}},
        {"life without loads", pn("X"), &Form3::Command14, {kLifeNoLoads}},
        {"life C without radial load", pn("C", -1, 0), &Form3::Command14, {kLifeNoRadial}, 7, 0},
        {"life C with radial load", pn("C", -1, 5), &Form3::Command14, {}, 0, -99, "Form19"},
        {"life X without radial load", pn("X", -1, 0), &Form3::Command14, {}, 0, -99, "Form19"},
        {"life B, negative radial load", pn("B", -1, -3), &Form3::Command14, {}, 0, -99, "Form19"},
        {"life: load flag not -1 opens nothing", pn("C", 1, 5), &Form3::Command14, {}},
    };
    Form3& menu = Menu();
    // Command19 is hidden unless a switch shows it, and its cases need it clickable.
    menu.Command19.SetVisible(true);  // as the TEMPFITS switch does
    // A decoded bearing, so that the screens that compute from it have its geometry; the cases
    // then set the part number and style they test.
    CopyContent();
    s.bearing.partNumber = "K06013CP0";
    ProcessCurrentPartNumber(program);
    ui.messages.clear();
    menu.Show();
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        // Every field the checks read is written in every case, so no value carries over from the
        // case before.
        s.bearing.partNumber = c.given.partNumber;
        s.bearing.styleLetter = c.given.style;
        s.style.isStyleChosen = c.given.styleChosen;
        s.sizes.isSizeEntered = c.given.sizeEntered;
        s.loads.hasLoadCase = c.given.hasLoadCase;
        s.loads.radialLoad = c.given.radialLoad;
        s.loads.isLoadLifeMode = c.given.loadLifeMode;
        // Hidden before each click, so the visibility check below sees only what this button did.
        program.form<loadlife::Form19>().Hide();
        (menu.*c.button).Click();
        // What the results screen itself says about this unprocessed bearing is its own business.
        std::erase_if(ui.messages, [](const auto& m) { return m.activeForm == "Form19"; });
        EXPECT_EQ(Messages(), c.messages);
        // The results screen shows only when a case opens it.
        EXPECT_EQ(program.form<loadlife::Form19>().Visible(),
                  c.opensForm != nullptr && std::string(c.opensForm) == "Form19");
        if (c.opensForm) {
            ui::Form* front = program.ActiveForm();
            ASSERT_NE(front, nullptr);
            EXPECT_EQ(front->Name(), c.opensForm);
            EXPECT_TRUE(front->Visible());
            // The opened screen is hidden and the menu shown again so the next case starts from
            // the menu alone, as Messages() does for the selection screens.
            front->Hide();
            menu.Show();
        }
        EXPECT_EQ(s.loads.isLoadLifeMode, c.loadLifeModeAfter);
        // -99 in the case means the button must leave hasLoadCase exactly as given.
        EXPECT_EQ(s.loads.hasLoadCase, c.hasLoadCaseAfter == -99 ? c.given.hasLoadCase : c.hasLoadCaseAfter);
        // No button may change or clear the part number, whatever it shows or refuses.
        EXPECT_EQ(s.bearing.partNumber, c.given.partNumber);
        EXPECT_TRUE(menu.Visible());
        EXPECT_FALSE(program.Ended());
    }
}

// A missing start-screen logo or menu picture is said as every missing picture of a screen is,
// once a run, and leaves its place blank.
TEST_F(MainMenu, AMissingLogoOrMenuPictureIsNamedAsEveryMissingPicture) {
    // Paths are resolved through the install folder, so the expected prompt holds the same full
    // file name the program reports.
    const fs::path logo = s.install.Resolve("\\bkground\\logo.bmp");
    const fs::path quit = s.install.Resolve("\\icons\\menu\\quit.bmp");
    fs::remove(logo);
    fs::remove(quit);
    auto missing = [](const fs::path& file) {
        return Msg{"The picture file " + file.string() +
                       " is missing and cannot be shown. Installing the program again restores it.",
                   "Missing picture", ui::OkOnly + ui::Exclamation};
    };
    Form3& menu = Menu();
    // Both pictures are named during start-up, the logo before the menu's quit picture, and each
    // only once.
    EXPECT_EQ(Messages(), (std::vector<Msg>{missing(logo), missing(quit)}));
    // The missing logo leaves its image empty, while a neighbouring picture on each form still
    // loads.
    EXPECT_TRUE(program.form<Form1>().Image2.picture().IsEmpty());
    EXPECT_FALSE(program.form<Form1>().Image3.picture().IsEmpty());
    EXPECT_TRUE(menu.Command15.picture().IsEmpty());
    EXPECT_FALSE(menu.Command1.picture().IsEmpty());
}

TEST_F(MainMenu, ApplicationFormAndFaxCoverOpenTheirScreensOverTheMenu) {
    CopyContent("icons");     // the form's tab lights
    CopyContent("pictures");  // the fax cover's bearing
    Form3& menu = Menu();
    // The application form opens even with no bearing current.
    menu.Command3.Click();  // no part number needed
    EXPECT_TRUE(program.form<forms::Form10>().Visible());
    // Form10's Command1 is pressed before the fax cover is tried.
    program.form<forms::Form10>().Command1.Click();
    menu.Command16.SetVisible(true);  // as the "FAX COVER" switch does
    menu.Command16.Click();
    EXPECT_TRUE(program.form<forms::Form28>().Visible());
    EXPECT_TRUE(menu.Visible());
    // Neither screen raises a message or opens a selection screen.
    EXPECT_TRUE(Messages().empty());
}

// Traces two buttons that share state. Life with a current style-C bearing, the load flag -1 and
// radial load 0 shows kLifeNoRadial and sets hasLoadCase to 0. The search button then stops at its
// load check and opens the load input.
TEST_F(MainMenu, LifeWithoutRadialLoadMakesTheSearchAskForLoadsAgain) {
    CopyContent("bkground/C-L.BMP");  // the load screen's picture
    Form3& menu = Menu();
    s.bearing.partNumber = "K06013CP0";
    s.bearing.styleLetter = "C";
    s.style.isStyleChosen = -1;
    s.sizes.isSizeEntered = -1;
    s.loads.hasLoadCase = -1;
    menu.Command14.Click();
    menu.Command7.Click();
    EXPECT_EQ(Messages(), (std::vector<Msg>{kLifeNoRadial, kNoLoads, Opens(MenuScreen::LoadInput)}));
}

TEST_F(MainMenu, PathButtonsAndTheQuestionMakeTheirAnswerBold) {
    Form3& menu = Menu();
    EXPECT_FALSE(menu.Label1.font().bold);
    EXPECT_FALSE(menu.Label2.font().bold);
    // The style button belongs to the selection path, so that path's label turns bold.
    menu.Command4.Click();
    EXPECT_TRUE(menu.Label2.font().bold);
    EXPECT_FALSE(menu.Label1.font().bold);

    ui.messages.clear();
    // The next message box returns Yes. That answer opens the part-number entry and bolds Label1.
    ui.answers = {ui::vbYes};
    menu.Command18.Click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(Messages()[0],
              (Msg{"Do you know the Lathmere MM\u2122 Part Number", "Program Help", ui::YesNoCancel}));
    EXPECT_TRUE(menu.Label1.font().bold);
    EXPECT_FALSE(menu.Label2.font().bold);
    EXPECT_TRUE(program.form<Form9>().Visible());
    // The entry's Main Menu button leaves without processing, so the Cancel round below starts
    // from the menu.
    program.form<Form9>().Command3.Click();

    // Cancel leaves the bold label as it was and opens no screen.
    ui.answers = {ui::vbCancel};
    menu.Command18.Click();
    EXPECT_TRUE(menu.Label1.font().bold);
    EXPECT_FALSE(menu.Label2.font().bold);
    EXPECT_FALSE(program.form<Form9>().Visible());

    ui.messages.clear();
    // No sends the user down the selection path: Label2 turns bold and the style screen opens.
    ui.answers = {ui::vbNo};
    menu.Command18.Click();
    EXPECT_TRUE(menu.Label2.font().bold);
    EXPECT_FALSE(menu.Label1.font().bold);
    EXPECT_EQ(Messages().back(), Opens(MenuScreen::StyleSelection));
}

TEST_F(MainMenu, ColourFollowsTheUnitSystemEachTimeTheMenuBecomesActive) {
    Form3& menu = Menu();
    EXPECT_EQ(menu.BackColor(), Form3::kMetricColor);
    // The unit system changes while another form is in front. The colour must then be taken on the
    // menu's next activation, not when it was first loaded.
    program.form<Form9>().Show();
    s.units.unitSystem = "US";
    ApplyUnitSystem(s.units, "US");
    program.form<Form9>().Command3.Click();  // back to the menu
    EXPECT_EQ(program.ActiveForm(), &menu);
    EXPECT_EQ(menu.BackColor(), Form3::kUsColor);
}

TEST_F(MainMenu, FeatureSwitchesShowTheirButtonsAndMenuItem) {
    // Four switch lines. Their expected effects below differ by line, as the existing comment at
    // the Command16 check explains for the fax cover.
    install.Write("Extras.txt", "TEMPFITS\r\nFAX COVER\r\nQUORVEL\r\nBBG\r\n");
    Form3& menu = Menu();
    EXPECT_TRUE(menu.Command19.Visible());
    EXPECT_FALSE(menu.Command16.Visible());  // the menu was loaded at the TEMPFITS line
    EXPECT_FALSE(menu.Command17.Visible());
    EXPECT_TRUE(menu.makebbg.Visible());
    EXPECT_TRUE(menu.makebbg.Enabled());
    EXPECT_FALSE(menu.Catalog.Enabled());
    // The position, caption and width the switches give the first and life buttons.
    EXPECT_EQ(menu.Command1.Left(), 5332);
    EXPECT_EQ(menu.Command14.Caption(), "Static + Dynamic Life");
    EXPECT_EQ(menu.Command14.Width(), 1335);
}

TEST_F(MainMenu, DocumentsOpenInTheViewerWithTheirCaptions) {
    CopyContent();
    Form3& menu = Menu();
    struct Case {
        std::function<void()> click;
        const char* file;
        const char* caption;
        const char* tip;
    };
    const std::vector<Case> cases = {
        {[&] { menu.Command1.Click(); }, "introduction.rtf", "Introduction to Tarnova MM\u2122 Software",
         "Exit Introduction"},
        {[&] { menu.DistributorInformation.Click(); }, "Distributor.rtf", "Velmar Distributor Information",
         "Exit Distributor Information"},
        {[&] { menu.warranty.Click(); }, "warranty.rtf", "Warranty", "Exit Warranty"},
    };
    // Each document button opens the same viewer form and sets its file, caption and return
    // tooltip.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        c.click();
        Form2& viewer = program.form<Form2>();
        EXPECT_TRUE(viewer.Visible());
        EXPECT_EQ(viewer.RichTextBox1.FileName().filename(), c.file);
        EXPECT_EQ(viewer.Caption(), c.caption);
        EXPECT_EQ(viewer.Command1.ToolTipText(), c.tip);
        EXPECT_FALSE(viewer.RichTextBox1.Text().empty());
        // The viewer's return button runs before the next case, so each case finds the viewer
        // opened afresh.
        viewer.Command1.Click();
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainMenu, NewForgetsTheJobButKeepsSettingsAndEmptiesTheLabel) {
    CopyContent("bkground/STYLES.BMP");  // the style screen's picture
    Form3& menu = Menu();
    // The label is set directly, to check that New empties it.
    menu.Label3.SetCaption("K06013CP0");
    s.bearing.partNumber = "K06013CP0";
    s.bearing.styleLetter = "C";
    s.bearing.separatorCode = "P";
    s.bearing.fitupCode = " ";
    s.bearing.boreIn = 2.3622f;
    s.bearing.ballCount = 30;
    s.bearing.stdClearanceMaxIn = 0.001f;
    s.bearing.dynRadialRatingLbf = 1234;
    s.style = {"RADIAL CONTACT", "C", -1};
    s.sizes.sizeMinBore = 50;
    s.sizes.sizeMinBoreIn = 1.9685f;
    s.sizes.isSizeEntered = -1;
    s.loads.radialLoad = 100;
    s.loads.radialLoadLbf = 22.48f;
    s.loads.speedRpm = 3000;
    s.loads.hasLoadCase = -1;
    s.loads.isLoadLifeMode = -1;
    // The table's far corner and a first-row cell. Both must come back empty, so New clears the
    // whole search table, not just the row count.
    s.search.searchResults[300][8] = "x";
    s.search.searchResults[1][1] = "K06013CP0";
    s.search.resultRowCount = 2;
    s.life.l10LifeHours = 5000;
    s.life.staticSafetyFactor = 3;
    s.appForm.appFormProjectType = "NEW";
    s.appForm.appFormUsage = "PROTOTYPE";
    s.appForm.appFormApplication = "Radar";
    s.appForm.appFormRemarks = "none";
    s.user.userName = "Ann";
    s.lastSavedFileName = "/tmp/sheet.rtf";
    s.extras.showFaxCover = -1;
    s.info.customPictureFile = "IMG2.JPG";

    menu.New.Click();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(menu.Label3.Caption(), "");
    EXPECT_EQ(s.bearing.partNumber, "");
    EXPECT_EQ(s.bearing.styleLetter, "");
    EXPECT_EQ(s.bearing.separatorCode, "");
    EXPECT_EQ(s.bearing.fitupCode, "");
    EXPECT_EQ(s.bearing.boreIn, 0);
    EXPECT_EQ(s.bearing.ballCount, 0);
    EXPECT_EQ(s.bearing.stdClearanceMaxIn, 0);
    // New clears the decoded geometry above but leaves this rating as it was.
    EXPECT_EQ(s.bearing.dynRadialRatingLbf, 1234);
    EXPECT_EQ(s.style.styleTitle, "");
    EXPECT_EQ(s.style.styleFamily, "");
    EXPECT_EQ(s.style.isStyleChosen, 0);
    EXPECT_EQ(s.sizes.sizeMinBore, 0);
    EXPECT_EQ(s.sizes.sizeMinBoreIn, 0);  // a size and its inch copy never part
    EXPECT_EQ(s.sizes.isSizeEntered, 0);
    EXPECT_EQ(s.loads.radialLoad, 0);
    EXPECT_EQ(s.loads.radialLoadLbf, 0);  // nor a load and its pound copy
    EXPECT_EQ(s.loads.speedRpm, 0);
    EXPECT_EQ(s.loads.hasLoadCase, 0);
    EXPECT_EQ(s.loads.isLoadLifeMode, 0);
    EXPECT_EQ(s.search.searchResults[300][8], "");
    EXPECT_EQ(s.search.searchResults[1][1], "");
    EXPECT_EQ(s.search.resultRowCount, 0);
    EXPECT_EQ(s.life.l10LifeHours, 0);
    EXPECT_EQ(s.life.staticSafetyFactor, 0);
    EXPECT_EQ(s.info.customPictureFile, "");
    // Of the application form, New keeps the project type and usage and clears the application and
    // remarks.
    EXPECT_EQ(s.appForm.appFormProjectType, "NEW");
    EXPECT_EQ(s.appForm.appFormUsage, "PROTOTYPE");
    EXPECT_EQ(s.appForm.appFormApplication, "");
    EXPECT_EQ(s.appForm.appFormRemarks, "");
    // User details, the last saved file, feature switches and the unit system survive New.
    EXPECT_EQ(s.user.userName, "Ann");
    EXPECT_EQ(s.lastSavedFileName, "/tmp/sheet.rtf");
    EXPECT_EQ(s.extras.showFaxCover, -1);
    EXPECT_EQ(s.units.unitSystem, "METRIC");
    EXPECT_TRUE(menu.Visible());

    // Every precondition asks again.
    menu.Command12.Click();
    menu.Command7.Click();
    // After New the deflection button stops at the part number, and search stops at the style and
    // opens the style screen.
    EXPECT_EQ(Messages(), (std::vector<Msg>{kNoPartNumber, kNoStyle, Opens(MenuScreen::StyleSelection)}));
}

TEST_F(MainMenu, ExitDeletesTheScratchFilesWhateverTheirCaseAndEnds) {
    // Upper-case scratch names here, lower-case ones in QuitAsksFirst: Exit removes both
    // regardless of case.
    install.Write("CONDENSED.DAT", "log");
    install.Write("DATA.RTF", "{\\rtf1}");
    install.Write("keep.rtf", "{\\rtf1}");
    Menu().Exit.Click();
    EXPECT_TRUE(program.Ended());
    EXPECT_FALSE(fs::exists(install.path() / "CONDENSED.DAT"));
    EXPECT_FALSE(fs::exists(install.path() / "DATA.RTF"));
    // Only the two scratch files are removed; other RTF files in the install folder stay.
    EXPECT_TRUE(fs::exists(install.path() / "keep.rtf"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainMenu, ExitWithoutScratchFilesEndsQuietly) {
    Menu().Exit.Click();
    EXPECT_TRUE(program.Ended());
    EXPECT_TRUE(ui.messages.empty());
}

// With No queued, Quit asks once and then does nothing: the program runs on and the files stay.
TEST_F(MainMenu, QuitAsksFirst) {
    install.Write("condensed.dat", "log");
    install.Write("data.rtf", "{\\rtf1}");
    Form3& menu = Menu();
    ui.answers = {ui::vbNo};
    menu.Command15.Click();
    EXPECT_FALSE(program.Ended());
    EXPECT_TRUE(fs::exists(install.path() / "data.rtf"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(Messages()[0],
              (Msg{"Are you Sure you want to quit ?", "Warning", ui::YesNo + ui::Exclamation}));

    // A Yes answer ends the program and deletes the scratch files, as Exit does.
    ui.answers = {ui::vbYes};
    menu.Command15.Click();
    EXPECT_TRUE(program.Ended());
    EXPECT_FALSE(fs::exists(install.path() / "condensed.dat"));
    EXPECT_FALSE(fs::exists(install.path() / "data.rtf"));
}

// Unlike Exit and Quit, the close box ends the program without deleting the scratch files.
TEST_F(MainMenu, CloseBoxEndsAndLeavesTheScratchFiles) {
    install.Write("CONDENSED.DAT", "log");
    install.Write("DATA.RTF", "{\\rtf1}");
    Menu().Close();
    EXPECT_TRUE(program.Ended());
    EXPECT_TRUE(fs::exists(install.path() / "CONDENSED.DAT"));
    EXPECT_TRUE(fs::exists(install.path() / "DATA.RTF"));
}

TEST_F(MainMenu, InformationScreensOpenFromTheMenu) {
    CopyContent();
    // With only this switch line, Command17 is shown; in the four-line switch test it stays
    // hidden.
    install.Write("Extras.txt", "QUORVEL\r\n");
    Form3& menu = Menu();
    EXPECT_EQ(menu.Bearingtypes.items().size(), 13u);  // twelve product pages and a separator
    menu.vmetrichelp.Click();
    EXPECT_TRUE(program.form<Form22>().Visible());
    ASSERT_TRUE(menu.Command17.Visible());
    menu.Command17.Click();
    EXPECT_TRUE(program.form<Form29>().Visible());
    menu.About.Click();
    EXPECT_TRUE(program.form<Form4>().Visible());
    // The training show goes to the desktop's presentation program; the button then reads
    // "Training" with the show's icon.
    menu.Command2.Click();
    EXPECT_EQ(menu.Command2.Caption(), "Training");
    EXPECT_EQ(menu.Command2.picture().file.filename(), "offmoniter.ico");
    // Any message box in this run fails the test and reports its prompt.
    for (const auto& m : ui.messages) ADD_FAILURE() << m.prompt;
}

TEST_F(MainMenu, CreateBbgFileAsksForTheFileAndWritesIt) {
    install.Write("Extras.txt", "BBG\r\n");
    Form3& menu = Menu();
    // No save answer is queued, so the dialog counts as cancelled. Nothing is written and no
    // message appears.
    menu.makebbg.Click();  // cancelled
    ASSERT_EQ(ui.saveDialogs.size(), 1u);
    EXPECT_EQ(ui.saveDialogs[0].title, "Save Skellmarch .bbg File");
    EXPECT_EQ(ui.saveDialogs[0].defaultExt, "bbg");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(program.Ended());

    // The answer names a file without an extension. The dialog's default "bbg" extension makes the
    // written file bearing.bbg.
    ui.saveAnswers.push_back(ui::FileDialogAnswer{install.path() / "bearing"});
    menu.makebbg.Click();
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().prompt;
    EXPECT_TRUE(fs::exists(install.path() / "bearing.bbg"));
}

TEST_F(MainMenu, MailRecipientAttachesTheLastSavedReport) {
    Form3& menu = Menu();
    // The reference is taken before ownership moves to the menu, so the test can still read what
    // was sent.
    auto fake = std::make_unique<ui::FakeMailService>();
    ui::FakeMailService& mail = *fake;
    menu.mailService = std::move(fake);
    menu.mail.Click();
    // With no saved file the menu shows the same prompt and title as the command alone, with
    // OkOnly + Critical.
    EXPECT_EQ(Messages(), (std::vector<Msg>{{"Please Save File First", "No File Available to Send",
                                             ui::OkOnly + ui::Critical}}));
    EXPECT_TRUE(mail.messages.empty());

    install.Write("save/sheet.rtf", "{\\rtf1}");
    s.lastSavedFileName = (install.path() / "save/sheet.rtf").string();
    menu.mail.Click();
    ASSERT_EQ(mail.messages.size(), 1u);
    // The attachment is the full saved path, unchanged.
    EXPECT_EQ(mail.messages[0].attachment, install.path() / "save/sheet.rtf");
}

// Without a mail program, xdg-email ends with status 3 only after seconds (here: when the test
// releases the stand-in). The command returns at once, the program goes on, and the failure
// message comes when the launcher ends.
TEST_F(MainMenu, MailRecipientWithoutAMailProgramSaysSoWhenTheLauncherEnds) {
    Form3& menu = Menu();
    StandInHelpers helpers;
    helpers.Install("xdg-email", 3, true);
    install.Write("save/sheet.rtf", "{\\rtf1}");
    s.lastSavedFileName = (install.path() / "save/sheet.rtf").string();
    s.user.userEmailSubjectSuffix = "Quote";
    menu.mail.Click();
    // The click returns while the launcher still runs, and no message has been shown yet.
    ASSERT_TRUE(program.helpers().AnyRunning());
    EXPECT_TRUE(ui.messages.empty());
    menu.mail.Click();  // the user may try again meanwhile: a second launcher
    program.DoEvents();
    EXPECT_TRUE(ui.messages.empty());

    helpers.Release();
    WaitForHelpersToEnd(program);
    EXPECT_EQ(helpers.ArgsOf("xdg-email"),
              "--subject\nsheet.rtf Quote\n--attach\n" + (install.path() / "save/sheet.rtf").string() + "\n");
    // Pending events are processed so the ended launchers can report.
    program.DoEvents();
    const Msg failed{"Error linking to MS Outlook", "Unable to transfer file to MS Outlook", ui::OkOnly};
    // One failure message for each launcher that ended, so two clicks give two messages.
    EXPECT_EQ(Messages(), (std::vector<Msg>{failed, failed}));
    EXPECT_FALSE(program.helpers().AnyRunning());
}

// --- The part-number entry ---

class PartNumberEntry : public MainMenu {
protected:
    // Opens the entry from a freshly started menu. Tests that reopen it later use Reopen so the
    // program is not started twice.
    Form9& Entry() {
        Menu().Command8.Click();
        return program.form<Form9>();
    }
    // The main menu's Part Number button again, once the program runs.
    Form9& Reopen() {
        program.form<Form3>().Command8.Click();
        return program.form<Form9>();
    }
};

TEST_F(PartNumberEntry, TypedTextIsUpperCasedIntoThePartNumberAndZOffersTheFamilysOptions) {
    Form9& entry = Entry();
    EXPECT_TRUE(entry.Visible());
    EXPECT_EQ(program.ActiveForm(), &entry);
    EXPECT_EQ(entry.Caption(), "Part Number Processing");
    // Typed text stays as typed in the box, while the part number is upper-cased. A Z in position
    // 8 with style A shows Frame1, whose options write P or V.
    entry.Text1.Type("k08013az");
    EXPECT_EQ(entry.Text1.Text(), "k08013az");
    EXPECT_EQ(s.bearing.partNumber, "K08013AZ");
    EXPECT_TRUE(entry.Frame1.Visible());
    EXPECT_FALSE(entry.Frame2.Visible());
    entry.Option2.Click();
    EXPECT_EQ(s.bearing.zSeparatorOption, "V");
    entry.Option1.Click();
    EXPECT_EQ(s.bearing.zSeparatorOption, "P");

    // Style X takes the other frame; the option letter stays until position 8 loses its Z.
    entry.Text1.UserSetText("k08013xz");
    EXPECT_FALSE(entry.Frame1.Visible());
    EXPECT_TRUE(entry.Frame2.Visible());
    EXPECT_EQ(s.bearing.zSeparatorOption, "P");
    entry.Option5.Click();
    EXPECT_EQ(s.bearing.zSeparatorOption, "T");
    entry.Option6.Click();
    EXPECT_EQ(s.bearing.zSeparatorOption, "S");

    // Without the Z, both frames hide and the option letter is cleared.
    entry.Text1.UserSetText("k08013xp");
    EXPECT_FALSE(entry.Frame1.Visible());
    EXPECT_FALSE(entry.Frame2.Visible());
    EXPECT_EQ(s.bearing.zSeparatorOption, "");
}

// The Z option the user picks is the material the record and the data sheet name.
TEST_F(PartNumberEntry, TheToroidMaterialChosenIsTheOneTheDataSheetNames) {
    CopyContent();
    // The menu must already be running for Reopen to work in the first round.
    Menu();
    struct Case {
        ui::OptionButton Form9::*option;
        const char* caption;
        const char* separatorText;
    };
    for (const Case& c : {Case{&Form9::Option1, "PTFE TOROIDS", "P= PTFE Toroid Spacers"},
                          Case{&Form9::Option2, "VESPEL TOROIDS", "V= Vespel Toroid Spacers"}}) {
        SCOPED_TRACE(c.caption);
        Form9& entry = Reopen();
        // The box is emptied first, so each round enters the number into an empty box.
        entry.Text1.UserSetText("");
        entry.Text1.UserSetText("K08008BZ0C");
        EXPECT_EQ((entry.*c.option).Caption(), c.caption);
        (entry.*c.option).Click();
        entry.Command1.Click();
        // On failure, the last message's prompt is printed to show why processing stopped.
        ASSERT_EQ(program.form<Form3>().Label3.Caption(), "K08008BZ0C")
            << (ui.messages.empty() ? "" : ui.messages.back().prompt);
        EXPECT_EQ(s.bearing.separatorText, c.separatorText);
    }
}

TEST_F(PartNumberEntry, MainMenuButtonKeepsTheTextAndRunsNothing) {
    Form9& entry = Entry();
    entry.Text1.Type("k06013cp0");
    entry.Command3.Click();
    EXPECT_FALSE(entry.Visible());
    EXPECT_EQ(entry.Text1.Text(), "k06013cp0");
    // Nothing was processed: no part number is current.
    EXPECT_EQ(s.bearing.partNumber, "");
    EXPECT_EQ(program.form<Form3>().Label3.Caption(), "");
    EXPECT_FALSE(fs::exists(install.path() / "DATA.RTF"));
    EXPECT_TRUE(ui.messages.empty());
}

// Leaving the entry with a number typed but not processed keeps the bearing processed last
// current, so its record, data sheet and analyses never go under another number.
TEST_F(PartNumberEntry, LeavingWithoutNextKeepsTheNumberProcessedLast) {
    CopyContent();
    Form9& entry = Entry();
    entry.Text1.Type("K08013AZ0");
    entry.Option1.Click();
    // Processes K08013AZ0 with the PTFE option. The sheet's bytes are kept to show that leaving
    // later never rewrites it.
    entry.Command1.Click();
    ASSERT_EQ(program.form<Form3>().Label3.Caption(), "K08013AZ0");
    const std::string sheet = ReadBytes(install.path() / "DATA.RTF");

    struct Road {
        const char* name;
        std::function<void()> leave;
    };
    const std::vector<Road> roads = {{"Main Menu", [&] { program.form<Form9>().Command3.Click(); }},
                                     {"close box", [&] { program.form<Form9>().Close(); }}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        Form9& again = Reopen();
        again.Text1.UserSetText("");
        // Typing alone already makes K10013CP the current part number and drops the Z option, as
        // the assertions show.
        again.Text1.UserSetText("k10013cp");  // the Z option goes with the Z
        ASSERT_EQ(s.bearing.partNumber, "K10013CP");
        ASSERT_EQ(s.bearing.zSeparatorOption, "");
        road.leave();
        // The form may have been unloaded by the close box, or only hidden; both count as left.
        const Form9* left = program.loadedForm<Form9>();
        EXPECT_TRUE(left == nullptr || !left->Visible());
        // Leaving restores the number, Z option and separator code of the bearing processed last.
        EXPECT_EQ(s.bearing.partNumber, "K08013AZ0");
        EXPECT_EQ(s.bearing.zSeparatorOption, "P");
        EXPECT_EQ(s.bearing.separatorCode, "ZP");
        EXPECT_EQ(ReadBytes(install.path() / "DATA.RTF"), sheet);
    }
    // The data sheet of the current bearing is the one the viewer shows.
    program.form<Form3>().Command9.Click();
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().prompt;
    EXPECT_TRUE(program.form<Form17>().Visible());
}

TEST_F(PartNumberEntry, EveryActivationPutsTheFocusInTheBox) {
    CopyContent();
    Form9& entry = Entry();
    EXPECT_TRUE(entry.Text1.HasFocus());
    // Left with Main Menu: the button had the focus.
    entry.Command3.Click();
    Form9& reopened = Reopen();
    EXPECT_TRUE(reopened.Text1.HasFocus());
    // Left for Explain: the breakdown's Return brings the entry back.
    reopened.Command2.Click();
    Form2& breakdown = program.form<Form2>();
    ASSERT_EQ(program.ActiveForm(), &breakdown);
    breakdown.Command1.Click();
    ASSERT_EQ(program.ActiveForm(), &reopened);
    EXPECT_TRUE(reopened.Text1.HasFocus());
    // Enter now processes what was typed instead of pressing a button.
    reopened.Text1.UserSetText("");
    // The trailing "\r" is Enter, which processes the number.
    reopened.Text1.Type("k06013cp0\r");
    EXPECT_EQ(program.form<Form3>().Label3.Caption(), "K06013CP0");
}

TEST_F(PartNumberEntry, ReopenedItSelectsTheLastNumberSoTypingReplacesIt) {
    CopyContent();
    Form9& entry = Entry();
    entry.Text1.Type("k06013cp0\r");
    ASSERT_EQ(program.form<Form3>().Label3.Caption(), "K06013CP0");
    Form9& again = Reopen();
    EXPECT_EQ(again.Text1.Text(), "k06013cp0");
    // The whole nine-character number is selected, so the next typing replaces it instead of
    // appending to it.
    EXPECT_EQ(again.Text1.SelStart(), 0);
    EXPECT_EQ(again.Text1.SelLength(), 9);
    again.Text1.Type("k10013cp0\r");
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().prompt;
    EXPECT_EQ(program.form<Form3>().Label3.Caption(), "K10013CP0");
}

TEST_F(PartNumberEntry, PositionsCountCharactersNotBytes) {
    Form9& entry = Entry();
    // "\xC3\x98" is one letter (Ø): the eighth character is the Z of a style-C number.
    entry.Text1.UserSetText("K\xC3\x98" "0013CZ");
    EXPECT_TRUE(entry.Frame2.Visible());
    EXPECT_FALSE(entry.Frame1.Visible());
    // Nine characters with Ø last. Processing refuses it with the precision-class message, whose
    // title shows "?".
    entry.Text1.UserSetText("K10013CP\xC3\x98");
    entry.Command1.Click();
    EXPECT_EQ(Messages().back(),
              (Msg{"Unsupported Precision Class", "Precision class ? not available", ui::OkOnly}));
}

TEST_F(PartNumberEntry, ExplainShowsTheBreakdownOverTheEntry) {
    CopyContent();
    Form9& entry = Entry();
    // Explain opens the breakdown in the document viewer and leaves the entry visible beneath it.
    entry.Command2.Click();
    Form2& viewer = program.form<Form2>();
    EXPECT_TRUE(viewer.Visible());
    EXPECT_TRUE(entry.Visible());
    EXPECT_EQ(viewer.Caption(), "Part Number Breakdown");
    EXPECT_EQ(viewer.Command1.ToolTipText(), "Exit Part Number Explanation");
    EXPECT_EQ(viewer.RichTextBox1.FileName().filename(), "Break Down.rtf");
}

TEST_F(PartNumberEntry, AValidNumberMakesTheBearingCurrentWithTheMenuInFront) {
    CopyContent();
    Form9& entry = Entry();
    // Processing leaves no message, hides the entry, puts the menu in front and writes both
    // scratch files.
    entry.Text1.Type("k06013cp0\r");  // Enter
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().prompt;
    EXPECT_FALSE(entry.Visible());
    Form3& menu = program.form<Form3>();
    EXPECT_EQ(program.ActiveForm(), &menu);
    EXPECT_EQ(menu.Label3.Caption(), "K06013CP0");
    EXPECT_EQ(s.bearing.partNumber, "K06013CP0");
    EXPECT_EQ(s.bearing.styleLetter, "C");
    // The ball count comes from the shipped catalogue, so any value above zero shows the bearing
    // was decoded.
    EXPECT_GT(s.bearing.ballCount, 0);
    EXPECT_TRUE(fs::exists(install.path() / "DATA.RTF"));
    EXPECT_TRUE(fs::exists(install.path() / "CONDENSED.DAT"));

    // Now Data Sheet shows the sheet; File > New forgets the bearing and its label.
    menu.Command9.Click();
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().prompt;
    Form17& viewer = program.form<Form17>();
    EXPECT_TRUE(viewer.Visible());
    EXPECT_EQ(program.ActiveForm(), &viewer);
    // The viewer drew something on its page canvas.
    EXPECT_FALSE(viewer.Picture2.canvas().Items().empty());
    viewer.Command1.Click();  // back to the menu
    // File > New clears the bearing, so Data Sheet then stops at the part-number check.
    menu.New.Click();
    EXPECT_EQ(menu.Label3.Caption(), "");
    menu.Command9.Click();
    EXPECT_EQ(Messages().back(), kNoPartNumber);
}

// The style screen forgets the part number when it opens: however it is left (its close box
// too), the menu's label then names none, as Data Sheet says.
TEST_F(PartNumberEntry, TheStyleScreenLeavesTheMenuNamingNoPartNumberWhateverWayItIsLeft) {
    CopyContent();
    bool first = true;
    for (const char* way : {"close box", "Main Menu without a style"}) {
        SCOPED_TRACE(way);
        ui.messages.clear();
        // The first round starts the program; the second reopens the entry from the running menu.
        Form9& entry = first ? Entry() : Reopen();
        first = false;
        entry.Text1.UserSetText("");
        entry.Text1.Type("k10013xp0\r");
        Form3& menu = program.form<Form3>();
        ASSERT_EQ(menu.Label3.Caption(), "K10013XP0");
        // Opening the style screen clears the part number, so the label must be empty whichever
        // way the screen is left.
        menu.Command4.Click();  // the selection path: bearing style
        auto& style = program.form<selection::Form16>();
        ASSERT_TRUE(style.Visible());
        if (std::string(way) == "close box")
            style.Close();
        else
            style.Command2.Click();
        ASSERT_TRUE(menu.Visible());
        EXPECT_EQ(menu.Label3.Caption(), "");
        menu.Command9.Click();  // Data Sheet
        EXPECT_EQ(Messages().back(), kNoPartNumber);
    }
}

TEST_F(PartNumberEntry, UnitsDialogProcessesTheNumberAgainThroughTheScreens) {
    CopyContent();
    Form9& entry = Entry();
    entry.Text1.Type("K06013CP0\r");
    Form3& menu = program.form<Form3>();
    ASSERT_EQ(menu.Label3.Caption(), "K06013CP0");
    // The label is emptied so that seeing it filled again proves the units dialog processed the
    // number once more.
    menu.Label3.SetCaption("");  // to see the processor write it again
    // GE rather than GT, since the file clock may not advance between two writes made close
    // together.
    const auto before = fs::last_write_time(install.path() / "DATA.RTF");

    menu.dimensions.Click();
    Form6& units = program.form<Form6>();
    ASSERT_TRUE(units.Visible());
    units.Option1.Click();  // U.S.
    units.Command1.Click();
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().prompt;
    EXPECT_EQ(s.units.unitSystem, "US");
    EXPECT_EQ(program.ActiveForm(), &menu);
    // Returning from the dialog recolours the menu for U.S. units.
    EXPECT_EQ(menu.BackColor(), Form3::kUsColor);
    EXPECT_EQ(menu.Label3.Caption(), "K06013CP0");
    EXPECT_GE(fs::last_write_time(install.path() / "DATA.RTF"), before);

    menu.userinfo.Click();
    EXPECT_TRUE(program.form<Form11>().Visible());
}

TEST_F(PartNumberEntry, ARefusedNumberShowsItsMessageAndComesBackEmpty) {
    CopyContent();
    struct Case {
        const char* typed;
        Msg message;
    };
    const std::vector<Case> cases = {
        {"k0601", {"Please verify Part Number and try again", "Part Number too short", ui::OkOnly}},
        {"K06013CP0AB", {"Please verify Part Number and try again", "Part Number too long", ui::OkOnly}},
        {"Q06013CP0", {"Unsupported Material Type", "Material Q Not valid", ui::OkOnly}},
        {"K06013BP0", {"Missing Fit", "Please supply internal fitup", ui::OkOnly}},
        {"K08013AZ0", {"Please specify which Z separator", "Missing Data", ui::OkOnly}},
        {"K99913CP0", {"Bore size not found", "Retry Data Entry", ui::OkOnly}},
    };
    Form9& entry = Entry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.messages.clear();
        // The label is set each round so the check below shows that a refused number also clears
        // it.
        program.form<Form3>().Label3.SetCaption("K06013CP0");  // as after an earlier good number
        entry.Text1.Type(c.typed);
        entry.Command1.Click();
        // Exactly one message per refused number: too short, too long, bad material, missing fit,
        // missing Z option, or unknown bore.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(Messages()[0], c.message);
        EXPECT_TRUE(entry.Visible());
        EXPECT_EQ(program.ActiveForm(), &entry);
        // After a refusal the box is emptied and focused, and no part number or Z option stays
        // current.
        EXPECT_EQ(entry.Text1.Text(), "");
        EXPECT_TRUE(entry.Text1.HasFocus());
        EXPECT_EQ(s.bearing.partNumber, "");
        EXPECT_EQ(s.bearing.zSeparatorOption, "");
        EXPECT_FALSE(entry.Frame1.Visible());
        EXPECT_EQ(program.form<Form3>().Label3.Caption(), "");
    }
}

TEST_F(PartNumberEntry, StyleTWithAFitupLetterGoesOnWithNineCharacters) {
    CopyContent();
    Form9& entry = Entry();
    // Ten characters with a fitup letter on style T. One message is shown, then processing goes on
    // with the first nine characters.
    entry.Text1.Type("K08013TR0A");
    entry.Command1.Click();
    EXPECT_EQ(Messages(), (std::vector<Msg>{{"No fitup allowed", "Dropping fitup code", ui::OkOnly}}));
    EXPECT_FALSE(entry.Visible());
    EXPECT_EQ(s.bearing.partNumber, "K08013TR0");
    EXPECT_EQ(program.form<Form3>().Label3.Caption(), "K08013TR0");
    EXPECT_TRUE(fs::exists(install.path() / "DATA.RTF"));
}

TEST_F(PartNumberEntry, ZSeparatorWithItsOptionIsProcessed) {
    CopyContent();
    Form9& entry = Entry();
    entry.Text1.Type("K08013AZ0");
    entry.Option1.Click();
    entry.Command1.Click();
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().prompt;
    // The Z separator and the chosen option combine into the two-letter separator code.
    EXPECT_EQ(s.bearing.separatorCode, "ZP");
    EXPECT_EQ(program.form<Form3>().Label3.Caption(), "K08013AZ0");
}

TEST_F(PartNumberEntry, PartEntrySwitchOpensTheEntryOverTheMenu) {
    // With this switch, starting the program opens the entry at once, over the menu, with the
    // part-number path's label bold.
    install.Write("Extras.txt", "FENSTROP\r\n");
    StartProgram(program);
    Form9& entry = program.form<Form9>();
    EXPECT_TRUE(entry.Visible());
    EXPECT_EQ(program.ActiveForm(), &entry);
    EXPECT_TRUE(program.form<Form3>().Visible());
    EXPECT_TRUE(program.form<Form3>().Label1.font().bold);
}

}  // namespace
}  // namespace tmm::testing
