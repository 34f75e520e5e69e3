// The start screen, the document viewer and the About box driven through the UI layer headless,
// as a user drives them: time passes, buttons are clicked, keys pressed, windows closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ui/program.h"
#include "shell/screens/form1_start_screen.h"
#include "shell/screens/form2_document_viewer.h"
#include "shell/screens/form3_main_menu.h"
#include "shell/screens/form4_about_box.h"
#include "shell/settings_file.h"
#include "shell/screens/start.h"
#include "support/files.h"
#include "support/program_fixture.h"
#include "ui/headless.h"

namespace tmm::testing {
using namespace ::tmm::shell;
using namespace ::tmm::catalogue;
namespace {


// Each test gets a program over an install folder that already holds the two help documents; a
// test that writes Extras.txt or SETTINGS.INI must do so before Start, since starting the program
// is when they are read.
class Screens : public ProgramTest {
protected:
    Screens() {
        // Warranty is what the start screen's Command2 opens;
        // MissingWarrantyStillStopsTheAutomaticStart removes it again to reach the
        // missing-document path.
        install.Write("help/warranty.rtf", "{\\rtf1\\ansi Warranty text\\par}");
        install.Write("help/Distributor.rtf", "{\\rtf1\\ansi Distributor text\\par}");
    }
    // Runs the whole start (settings, switch file, pictures, timer) and returns the start form;
    // with "skip intro" or a part-entry switch the start form may already be hidden on return.
    Form1& Start() {
        StartProgram(program);
        return program.form<Form1>();
    }
    int FormCount() const { return static_cast<int>(program.Forms().size()); }

    // A reference to the same headless backend the program was built on, so ui.AdvanceTime drives
    // the program's timers and ui.messages holds every box it showed.
    ui::HeadlessBackend& ui = backend;
    // Refers to the program's own state, so values the screens set or reread are seen here without
    // copying.
    State& s = program.state();
};

// The start timer fires at 4000 ms: 3999 ms leave the menu unloaded and one more loads it. The
// start form is then hidden but still loaded, with its timer stopped so it cannot fire again, and
// a first run writes no SETTINGS.INI.
TEST_F(Screens, FirstRunIsMetricAndStartsTheMainMenuAfterFourSeconds) {
    Form1& start = Start();
    EXPECT_TRUE(start.Visible());
    EXPECT_TRUE(start.Command1.Visible());
    EXPECT_TRUE(start.Label3.Visible());
    EXPECT_TRUE(start.Image2.Visible());
    EXPECT_FALSE(start.Image5.Visible());
    EXPECT_EQ(s.units.unitSystem, "METRIC");
    EXPECT_EQ(s.units.unitLabelLength, "mm");
    EXPECT_EQ(s.user.userName, "");
    ui.AdvanceTime(3999);
    EXPECT_FALSE(program.IsLoaded<Form3>());
    ui.AdvanceTime(1);
    ASSERT_TRUE(program.IsLoaded<Form3>());
    Form3& menu = program.form<Form3>();
    EXPECT_TRUE(menu.Visible());
    EXPECT_EQ(program.ActiveForm(), &menu);
    EXPECT_EQ(menu.Caption(), "Tarnova MM\u2122");
    EXPECT_EQ(menu.BackColor(), Form3::kMetricColor);
    EXPECT_FALSE(start.Visible());
    EXPECT_TRUE(start.IsLoaded());
    EXPECT_FALSE(start.Timer1.Running());
    EXPECT_FALSE(std::filesystem::exists(install.path() / "SETTINGS.INI"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Screens, UsSettingsGiveTheUsColour) {
    // Nine CRLF lines: the name, seven fields stored as a single blank, then the unit system on
    // line nine.
    install.Write("SETTINGS.INI", "Ann\r\n \r\n \r\n \r\n \r\n \r\n \r\n \r\nUS\r\n");
    Form1& start = Start();
    EXPECT_EQ(s.user.userName, "Ann");
    // Command1 opens the menu at once, without waiting for the timer.
    start.Command1.Click();
    EXPECT_EQ(program.form<Form3>().BackColor(), Form3::kUsColor);
}

// Warranty at 3000 ms stops the wait, so 10000 ms later there is still no menu; Return starts a
// full new 4000 ms wait rather than the 1000 ms left.
TEST_F(Screens, WarrantyStopsTheWaitAndReturningStartsItAnewAndRereadsTheSettings) {
    Form1& start = Start();
    ui.AdvanceTime(3000);
    start.Command2.Click();
    Form2& viewer = program.form<Form2>();
    EXPECT_TRUE(viewer.Visible());
    EXPECT_TRUE(start.Visible());
    EXPECT_EQ(viewer.Caption(), "Warranty");
    EXPECT_EQ(viewer.Command1.ToolTipText(), "Exit Warranty");
    EXPECT_EQ(viewer.RichTextBox1.FileName().filename(), "warranty.rtf");
    ui.AdvanceTime(10000);
    EXPECT_FALSE(program.IsLoaded<Form3>());

    // Written while the viewer is open; Return rereads it, which is how Bob and US reach the
    // state.
    install.Write("SETTINGS.INI", "Bob\r\n \r\n \r\n \r\n \r\n \r\n \r\n \r\nUS\r\n");
    viewer.Command1.Click();  // Return: the start screen is active again
    EXPECT_EQ(program.ActiveForm(), &start);
    EXPECT_EQ(s.user.userName, "Bob");
    EXPECT_EQ(s.units.unitSystem, "US");
    ui.AdvanceTime(3999);
    EXPECT_FALSE(program.IsLoaded<Form3>());
    ui.AdvanceTime(1);
    EXPECT_TRUE(program.form<Form3>().Visible());
}

// Quit ends the run before any settings are written, and the install folder's files are left in
// place.
TEST_F(Screens, QuitEndsAtOnceAndLeavesNoFile) {
    Form1& start = Start();
    start.Command3.Click();
    EXPECT_TRUE(ui.ended);
    EXPECT_TRUE(program.Ended());
    EXPECT_FALSE(std::filesystem::exists(install.path() / "SETTINGS.INI"));
    EXPECT_TRUE(std::filesystem::exists(install.path() / "help/warranty.rtf"));
}

TEST_F(Screens, ClosingTheMainMenuEndsTheProgram) {
    Start().Command1.Click();
    program.form<Form3>().Close();
    EXPECT_TRUE(program.Ended());
}

// The switch line matches in any letter case but not with a leading blank; isIntroSkipped holds -1
// when skipped and 0 when not.
TEST_F(Screens, SkipIntroInAnyCaseButNotWithABlankBefore) {
    struct Case {
        const char* line;
        bool skipped;
    };
    for (const Case& c : {Case{"skip intro", true}, Case{"Skip Intro", true}, Case{" SKIP INTRO", false}}) {
        SCOPED_TRACE(c.line);
        // Each case needs its own install folder, backend and program, since the fixture's program
        // reads only its own folder.
        ScratchFolder d{"tmm-shell-"};
        d.Write("Extras.txt", std::string(c.line) + "\r\n");
        ui::HeadlessBackend b;
        Program p{b, rt::InstallFolder(d.path())};
        StartProgram(p);
        EXPECT_EQ(p.IsLoaded<Form3>() && p.form<Form3>().Visible(), c.skipped);
        EXPECT_EQ(p.form<Form1>().Visible(), !c.skipped);
        EXPECT_EQ(p.state().extras.isIntroSkipped, c.skipped ? -1 : 0);
    }
}

TEST_F(Screens, PartEntrySwitchPressesStartThenEnterModelNumber) {
    install.Write("Extras.txt", "FENSTROP\r\n");
    int pressed = 0;
    // Replaced before Start so the press can be counted; the check inside shows the menu is
    // already visible when Command8 is pressed.
    program.form<Form3>().Command8.OnClick = [&] {
        ++pressed;
        EXPECT_TRUE(program.form<Form3>().Visible());
    };
    Form1& start = Start();
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(start.Visible());
    EXPECT_FALSE(start.Timer1.Running());
}

// The switch lines' order decides the buttons: TEMPFITS then FAX COVER shows only Command19, FAX
// COVER then TEMPFITS shows both, FAX COVER alone shows only Command16, and Command17 stays hidden
// in all three.
TEST_F(Screens, MainMenuButtonsFollowTheOrderOfTheSwitchLines) {
    struct Case {
        const char* extras;
        bool tempFits, faxCover;
    };
    for (const Case& c :
         {Case{"TEMPFITS\r\nFAX COVER\r\n", true, false}, Case{"FAX COVER\r\nTEMPFITS\r\n", true, true},
          Case{"FAX COVER\r\n", false, true}}) {
        SCOPED_TRACE(c.extras);
        ScratchFolder d{"tmm-shell-"};
        d.Write("Extras.txt", c.extras);
        ui::HeadlessBackend b;
        Program p{b, rt::InstallFolder(d.path())};
        StartProgram(p);
        p.form<Form1>().Command1.Click();
        Form3& menu = p.form<Form3>();
        EXPECT_EQ(menu.Command19.Visible(), c.tempFits);
        EXPECT_EQ(menu.Command16.Visible(), c.faxCover);
        EXPECT_FALSE(menu.Command17.Visible());
    }
}

TEST_F(Screens, BbgSwitchShowsTheFileMenuItem) {
    install.Write("Extras.txt", "bbg\r\n");
    Start().Command1.Click();
    EXPECT_TRUE(program.form<Form3>().makebbg.Visible());
    EXPECT_TRUE(program.form<Form3>().makebbg.Enabled());

    // A second program whose folder has no Extras.txt, showing the item hidden and disabled
    // without the switch.
    ScratchFolder d{"tmm-shell-"};
    ui::HeadlessBackend b;
    Program p{b, rt::InstallFolder(d.path())};
    StartProgram(p);
    p.form<Form1>().Command1.Click();
    EXPECT_FALSE(p.form<Form3>().makebbg.Visible());
    EXPECT_FALSE(p.form<Form3>().makebbg.Enabled());
}

// The QUORVEL switch changes the start screen's pictures, label and tooltip, and also shows
// Command17 on the menu.
TEST_F(Screens, CustomPicturesDecorateTheStartScreen) {
    install.Write("Extras.txt", "QUORVEL\r\n");
    Form1& start = Start();
    EXPECT_TRUE(start.Image3.Visible());
    EXPECT_TRUE(start.Image4.Visible());
    EXPECT_TRUE(start.Image5.Visible());
    EXPECT_EQ(start.Label3.Caption(), "Gradwell version for Quorvel");
    EXPECT_EQ(start.Image2.ToolTipText(), "Our latest logo - cute isn't it?");
    start.Command1.Click();
    EXPECT_TRUE(program.form<Form3>().Command17.Visible());
}

TEST_F(Screens, MissingPicturesAndSwitchFileNeverStopTheStart) {
    // No "Extras.txt", and none of the start screen's pictures: each is named once, as every
    // missing picture of a screen is, and the start goes on.
    std::filesystem::remove_all(root / "bkground");
    Form1& start = Start();
    EXPECT_TRUE(start.Image1.picture().IsEmpty());
    EXPECT_TRUE(start.Image2.picture().IsEmpty());
    EXPECT_TRUE(start.Visible());
    ASSERT_EQ(ui.messages.size(), 4u);  // the background, the logo, the saltire (shown twice), the islands
    for (const auto& m : ui.messages) EXPECT_EQ(m.title, "Missing picture") << m.prompt;
}

// A second caller reuses the one Form2 and replaces its caption, tooltip and file, so exactly one
// viewer is visible, showing Distributor.
TEST_F(Screens, OneViewerShowsTheLastCallersDocument) {
    Start().Command2.Click();
    ShowDocument(program, "\\help\\Distributor.rtf", "Velmar Distributor Information",
                 "Exit Distributor Information");
    int viewers = 0;
    for (ui::Form* f : program.VisibleForms()) viewers += f->Name() == "Form2";
    EXPECT_EQ(viewers, 1);
    Form2& viewer = program.form<Form2>();
    EXPECT_EQ(viewer.Caption(), "Velmar Distributor Information");
    EXPECT_EQ(viewer.Command1.ToolTipText(), "Exit Distributor Information");
    EXPECT_EQ(viewer.RichTextBox1.FileName().filename(), "Distributor.rtf");
}

TEST_F(Screens, MissingDocumentShowsAnEmptyViewAndSaysSo) {
    Start().Command2.Click();
    Form2& viewer = ShowDocument(program, "\\help\\introduction.rtf", "Introduction", "Exit Introduction");
    EXPECT_TRUE(viewer.RichTextBox1.FileName().empty());  // not the warranty under another caption
    EXPECT_TRUE(viewer.RichTextBox1.document().paragraphs.empty());
    EXPECT_TRUE(viewer.Visible());
    // One message naming the missing file, and the run goes on with the empty viewer shown.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].prompt.find("introduction.rtf"), std::string::npos);
    EXPECT_FALSE(program.Ended());
}

// Even with no warranty to show, clicking Command2 stops the start timer and the viewer still
// opens.
TEST_F(Screens, MissingWarrantyStillStopsTheAutomaticStart) {
    std::filesystem::remove(install.path() / "help" / "warranty.rtf");
    Form1& start = Start();
    start.Command2.Click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(program.form<Form2>().Visible());
    ui.AdvanceTime(10000);
    EXPECT_FALSE(program.IsLoaded<Form3>());
    EXPECT_TRUE(start.Visible());
}

TEST_F(Screens, ViewerKeysAndCloseBox) {
    Form1& start = Start();
    struct Case {
        const char* name;
        bool inText;
        int key;
        bool hides;
    };
    // Enter or Escape in the text and Escape on Return hide the viewer; a letter does not. In
    // every case the viewer stays loaded, and Hide at the end of each case readies the next.
    for (const Case& c : {Case{"Enter in the text", true, ui::KeyReturn, true},
                          Case{"Escape in the text", true, ui::KeyEscape, true},
                          Case{"Escape on Return", false, ui::KeyEscape, true},
                          Case{"a letter in the text", true, 'a', false}}) {
        SCOPED_TRACE(c.name);
        start.Command2.Click();
        Form2& viewer = program.form<Form2>();
        // The two operands have different control types, so the conditional needs the cast to
        // their common base.
        ui::Control& target = c.inText ? static_cast<ui::Control&>(viewer.RichTextBox1) : viewer.Command1;
        target.SetFocus();
        target.PressKey(0, 0, c.key);
        EXPECT_EQ(viewer.Visible(), !c.hides);
        EXPECT_TRUE(viewer.IsLoaded());
        viewer.Hide();
    }

    // An icon a caller set stays until the close box unloads the viewer.
    start.Command2.Click();
    program.form<Form2>().SetIcon({install.path() / "intro1.ico", 32, 32});
    program.form<Form2>().Command1.Click();
    start.Command2.Click();
    EXPECT_FALSE(program.form<Form2>().Icon().IsEmpty());
    // Close unloads the viewer, unlike Return and Hide, so the next Command2 loads a fresh one
    // without the icon.
    program.form<Form2>().Close();
    EXPECT_FALSE(program.IsLoaded<Form2>());
    start.Command2.Click();
    EXPECT_TRUE(program.form<Form2>().Icon().IsEmpty());
}

// The Ok button, Escape on the window and Escape on the button each hide the box; Close unloads it
// without ending the program, unlike closing the main menu.
TEST_F(Screens, AboutBox) {
    Start().Command1.Click();
    Form4& about = program.form<Form4>();
    about.Show();
    EXPECT_EQ(about.Caption(), "About Tarnova-MM\u2122  Software");
    EXPECT_EQ(about.Label1.Caption(), "Tarnova-MM version 1.00");
    EXPECT_EQ(about.Command1.Caption(), "Ok");
    EXPECT_EQ(about.Command1.ToolTipText(), "Close");
    about.Command1.Click();
    EXPECT_FALSE(about.Visible());

    about.Show();
    about.PressKey(0, 0, ui::KeyEscape);  // on the window itself
    EXPECT_FALSE(about.Visible());
    about.Show();
    about.Command1.SetFocus();
    about.Command1.PressKey(0, 0, ui::KeyEscape);
    EXPECT_FALSE(about.Visible());

    about.Show();
    about.Close();
    EXPECT_FALSE(program.IsLoaded<Form4>());
    // Asking for the form after the unload gives one with the same version caption.
    EXPECT_EQ(program.form<Form4>().Label1.Caption(), "Tarnova-MM version 1.00");
    EXPECT_FALSE(program.Ended());
}

TEST_F(Screens, AFailedSettingsSaveIsShownOverTheScreenAndTheRunGoesOn) {
    Start().Command1.Click();
    // A non-empty folder stands where the file goes, so the save fails.
    std::filesystem::create_directory(install.path() / "SETTINGS.INI");
    install.Write("SETTINGS.INI/keep", "x");
    s.user.userName = "Ann";
    EXPECT_FALSE(SaveSettingsFile(program.state(), program.messages()));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "Settings not saved");
    EXPECT_EQ(ui.messages[0].buttons, ui::OkOnly + ui::Exclamation);
    // The box is shown with the main menu active, over the screen the user is on.
    EXPECT_EQ(ui.messages[0].activeForm, "Form3");
    EXPECT_EQ(s.user.userName, "Ann");
    EXPECT_FALSE(program.Ended());
}

}  // namespace
}  // namespace tmm::testing
