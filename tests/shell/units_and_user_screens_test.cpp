// The units dialog and the user information screen, driven headless as a user would.
#include <gtest/gtest.h>

#include "runtime/text.h"
#include "ui/program.h"
#include "shell/screens/form11_user_information.h"
#include "shell/screens/form6_units_dialog.h"
#include "selection/screens/form12_size_envelope.h"
#include "selection/screens/form14_load_input.h"
#include "support/files.h"
#include "support/program_fixture.h"
#include "ui/headless.h"

namespace tmm::testing {
using namespace ::tmm::shell;
namespace {

// Another window of the program, to take the activation.
class OtherForm : public ui::Form {
public:
    explicit OtherForm(ui::App& a) : ui::Form(a, "Other") {}
};

// The wizard's size and load boxes, on their screens.
struct WizardBoxes {
    // Takes the size screen and the load screen from the program and keeps references to them.
    // Creating a WizardBoxes does not show either screen.
    explicit WizardBoxes(Program& program)
        : sizes(program.form<selection::Form12>()), loads(program.form<selection::Form14>()) {
        // Counts how often Size1 raises OnChange. This lets a test check that a unit switch
        // rewrites the box through one change only.
        Size1.OnChange = [this] { ++size1Changes; };
    }
    selection::Form12& sizes;
    selection::Form14& loads;
    // Members are initialised in the order they are declared. The sizes and loads references must
    // stay above these aliases, or the aliases would bind through references that are not yet set.
    // Speed is the load screen's fourth box.
    ui::TextBox &Size1 = sizes.Text1, &Size2 = sizes.Text2, &Size3 = sizes.Text3, &Size4 = sizes.Text4;
    ui::TextBox &Load1 = loads.Text1, &Load2 = loads.Text2, &Load3 = loads.Text3, &Speed = loads.Text4;
    int size1Changes = 0;
};

class UnitsScreens : public ProgramTest {
protected:
    // Every test starts in metric, with the two content folders made available through
    // CopyContent.
    void SetUp() override {
        for (const char* dir : {"Data Tables", "overlays"}) CopyContent(dir);
        Units("METRIC");
    }
    // Sets the system name and applies its labels and factors together. The record then looks as
    // it would after choosing that system, since setting the name alone leaves the factors
    // unapplied.
    void Units(const std::string& system) {
        state().units.unitSystem = system;
        ApplyUnitSystem(state().units, system);
    }
    // Splits SETTINGS.INI at each CRLF, so every line must end with one. For example, "A\r\nB\r\n"
    // gives {"A", "B"} and leaves nothing. A trailing "C" with no line end would fail the check
    // below.
    std::vector<std::string> SettingsLines() {
        std::vector<std::string> lines;
        std::string text = install.Read("SETTINGS.INI");
        // Each pass keeps the text before the first CRLF, then erases through the CRLF. The loop
        // stops once no CRLF remains.
        for (std::size_t p; (p = text.find("\r\n")) != std::string::npos; text.erase(0, p + 2))
            lines.push_back(text.substr(0, p));
        EXPECT_EQ(text, "");  // nothing after the last line end
        return lines;
    }
    Form6& UnitsDialog() { return program.form<Form6>(); }
};

TEST_F(UnitsScreens, UnitsDialogConvertsTheWizardBoxesAndSavesTheChoice) {
    WizardBoxes wizard(program);
    wizard.Size1.SetText("50");
    // The stored size matches the box, so the switch converts 50 to 50 / 25.4 both in the box and
    // in the record.
    state().sizes.sizeMinBore = 50;  // stored as the box shows it
    wizard.Load1.SetText("-1000");
    wizard.Load3.SetText("100");
    wizard.Speed.SetText("3000");
    // Resets the counter after the SetText above, so only the changes made by the dialog are
    // counted.
    wizard.size1Changes = 0;

    Form6& dlg = UnitsDialog();
    dlg.Show();
    EXPECT_EQ(dlg.Caption(), "Measurement");
    EXPECT_TRUE(dlg.Option2.Value());  // metric in force
    EXPECT_FALSE(dlg.Option1.Value());
    dlg.Option1.Click();
    dlg.Command1.Click();

    EXPECT_FALSE(dlg.Visible());
    EXPECT_TRUE(dlg.IsLoaded());
    EXPECT_EQ(wizard.Size1.Text(), "1.9685");  // the digits the 800-twip box shows whole
    EXPECT_EQ(wizard.size1Changes, 1);
    EXPECT_EQ(wizard.Size2.Text(), "");
    // Shows fewer digits than the seven-significant-digit conversion gives ("-224.8089"), as with
    // Size1.
    EXPECT_EQ(wizard.Load1.Text(), "-224.809");
    EXPECT_EQ(wizard.Load3.Text(), "885.0744");
    EXPECT_EQ(wizard.Speed.Text(), "3000");
    EXPECT_FLOAT_EQ(state().sizes.sizeMinBore, 1.968504f);
    EXPECT_EQ(state().units.unitSystem, "US");
    EXPECT_EQ(state().units.unitLabelForce, "pounds");
    auto lines = SettingsLines();
    // The file has nine lines: eight user fields, then the unit system as the last line.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[8], "US");
    EXPECT_TRUE(backend.messages.empty());

    // Back again: the next activation shows the system in force.
    dlg.Show();
    // The dialog's options follow the system in force at each activation, now US.
    EXPECT_TRUE(dlg.Option1.Value());
    dlg.Option2.Click();
    dlg.Command1.Click();
    // There and back gives what was typed.
    EXPECT_EQ(wizard.Size1.Text(), "50");
    EXPECT_EQ(wizard.Load1.Text(), "-1000");
    EXPECT_EQ(SettingsLines()[8], "METRIC");
}

// Cancel, the close box and deactivation each leave the system metric, the boxes untouched and no
// settings file written.
TEST_F(UnitsScreens, UnitsDialogCancelCloseBoxAndLeavingApplyNothing) {
    Form6& dlg = UnitsDialog();
    WizardBoxes wizard(program);
    wizard.Size1.SetText("50");

    dlg.Show();
    dlg.Option1.Click();
    dlg.Command2.Click();  // Cancel
    EXPECT_FALSE(dlg.Visible());
    dlg.Show();
    // Option1 was clicked before Cancel, but the next activation selects metric again.
    EXPECT_TRUE(dlg.Option2.Value());  // the selection left behind is corrected

    dlg.Option1.Click();
    dlg.Close();  // the close box only hides
    EXPECT_FALSE(dlg.Visible());
    EXPECT_TRUE(dlg.IsLoaded());

    dlg.Show();
    dlg.Option1.Click();
    // Activating another window hides the dialog without applying the pending choice.
    program.form<OtherForm>().Show();  // another window becomes active
    EXPECT_FALSE(dlg.Visible());

    EXPECT_EQ(state().units.unitSystem, "METRIC");
    EXPECT_EQ(wizard.Size1.Text(), "50");
    EXPECT_FALSE(std::filesystem::exists(install.path() / "SETTINGS.INI"));
}

// A confirmed switch reprocesses the current part number in the new units. The cross-section text
// and DATA.RTF are then produced again.
TEST_F(UnitsScreens, UnitsDialogProcessesTheCurrentPartNumberAgain) {
    Form6& dlg = UnitsDialog();
    state().bearing.partNumber = "K10008CP0";
    dlg.Show();
    dlg.Option1.Click();
    dlg.Command1.Click();
    EXPECT_EQ(rt::Left(state().bearing.crossSectionText, 16), "08 = .315 x .315");
    EXPECT_TRUE(std::filesystem::exists(install.path() / "DATA.RTF"));

    // A number the processor refuses: its message shows, the choice is saved all the same.
    state().bearing.partNumber = "K10008QP0";
    dlg.Show();
    dlg.Option2.Click();
    dlg.Command1.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    // The refused part number is cleared, and the processor's message is the only one shown.
    EXPECT_EQ(state().bearing.partNumber, "");
    EXPECT_EQ(SettingsLines()[8], "METRIC");
}

TEST_F(UnitsScreens, UnitsDialogSaysSoWhenTheSettingsCannotBeSaved) {
    // A directory with a child named SETTINGS.INI makes writing the settings file fail.
    std::filesystem::create_directories(install.path() / "SETTINGS.INI" / "x");
    Form6& dlg = UnitsDialog();
    dlg.Show();
    dlg.Option1.Click();
    dlg.Command1.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "Settings not saved");
    // The switch still applies in memory, and the dialog still hides, even though saving failed.
    EXPECT_EQ(state().units.unitSystem, "US");
    EXPECT_FALSE(dlg.Visible());
}

class UserInfoScreen : public UnitsScreens {
protected:
    void SetUp() override {
        UnitsScreens::SetUp();
        UserInfo& u = state().user;
        // The aggregate order is the file order, not the box order. "Engineer", second here, shows
        // in Text5 and is written as the second settings line. "Acme", third here, shows in Text2.
        u = {"Ann Lee", "Engineer", "Acme", "1 Main St", "Springfield", "+1 555", "+1 556", "Quote"};
    }
};

TEST_F(UserInfoScreen, ActivationFillsTheBoxesAndFocusesTheName) {
    Form11& f = program.form<Form11>();
    f.Show();
    EXPECT_EQ(f.Caption(), "User Information");
    const std::vector<std::string> shown = {f.Text1.Text(), f.Text2.Text(), f.Text3.Text(), f.Text4.Text(),
                                            f.Text5.Text(), f.Text6.Text(), f.Text7.Text(), f.Text8.Text()};
    EXPECT_EQ(shown, (std::vector<std::string>{"Ann Lee", "Acme", "1 Main St", "Springfield", "Engineer",
                                               "+1 555", "+1 556", "Quote"}));
    // The focused box takes kFocusColor, and the box losing focus returns to the system window
    // colour.
    EXPECT_TRUE(f.Text1.HasFocus());
    EXPECT_EQ(f.Text1.BackColor(), Form11::kFocusColor);

    f.Text6.SetFocus();
    EXPECT_EQ(f.Text6.BackColor(), Form11::kFocusColor);
    EXPECT_EQ(f.Text1.BackColor(), ui::SysWindowBackground);
    f.Text8.SetFocus();
    EXPECT_EQ(f.Text6.BackColor(), ui::SysWindowBackground);
    // Text8 takes the focus without the highlight, unlike Text1 and Text6.
    EXPECT_NE(f.Text8.BackColor(), Form11::kFocusColor);

    // Left in another box, typed and not stored: the next opening starts afresh in the name box.
    f.Text2.UserSetText("Typed, not stored");
    program.form<OtherForm>().Show();
    EXPECT_FALSE(f.Visible());
    // Reopening refills every box from the stored record and discards the unsaved typing in Text2.
    f.Show();
    EXPECT_EQ(f.Text2.Text(), "Acme");
    EXPECT_TRUE(f.Text1.HasFocus());
    EXPECT_EQ(state().user.userCompanyName, "Acme");
}

TEST_F(UserInfoScreen, OkStoresAndSavesInTheFileOrder) {
    Form11& f = program.form<Form11>();
    f.Show();
    f.Text1.UserSetText("Bo Chen");
    f.Text2.UserSetText("");             // an empty box is written as one blank and stays empty
    f.Text5.UserSetText("Line\r\nTwo");  // a pasted line break is a blank: it cannot split the file
    f.Text8.UserSetText("RFQ");
    f.Command1.Click();
    EXPECT_FALSE(f.Visible());
    // The empty company is written as a single blank. The pasted CRLF in Text5 becomes a space, so
    // the file keeps nine lines with the unit system last.
    EXPECT_EQ(SettingsLines(),
              (std::vector<std::string>{"Bo Chen", "Line Two", " ", "1 Main St", "Springfield", "+1 555",
                                        "+1 556", "RFQ", "METRIC"}));
    // The stored company is empty even though the file holds a blank.
    EXPECT_EQ(state().user.userCompanyName, "");
    f.Show();
    EXPECT_EQ(f.Text2.Text(), "");
}

TEST_F(UserInfoScreen, CloseBoxKeepsEditsEscAndLeavingDropThem) {
    Form11& f = program.form<Form11>();
    f.Show();
    f.Text1.UserSetText("Kept");
    f.Close();
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(f.IsLoaded());
    // The close box stores the edit in memory but does not write the file.
    EXPECT_EQ(state().user.userName, "Kept");
    EXPECT_FALSE(std::filesystem::exists(install.path() / "SETTINGS.INI"));

    f.Show();
    f.Text2.UserSetText("Dropped");
    f.Text2.PressKey(ui::KeyEscape, 0, ui::KeyEscape);  // no effect outside the name box
    EXPECT_TRUE(f.Visible());
    f.Text1.SetFocus();
    // Esc in the name box hides the form and drops the unsaved "Dropped".
    f.Text1.PressKey(ui::KeyEscape, 0, ui::KeyEscape);
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(state().user.userCompanyName, "Acme");
    EXPECT_FALSE(std::filesystem::exists(install.path() / "SETTINGS.INI"));
}

TEST_F(UserInfoScreen, PlacedBelowRightOfCentre) {
    Form11& f = program.form<Form11>();
    // The backend gives pixels, so they are scaled to twips to compare with the form's twip
    // position. For example, a 12000-twip-wide screen and a 6000-twip form give Left = 3000 + 1000
    // = 4000.
    const int screenW = backend.screenWidthPx * ui::TwipsPerPixel;
    const int screenH = backend.screenHeightPx * ui::TwipsPerPixel;
    EXPECT_EQ(f.Left(), (screenW - f.Width()) / 2 + 1000);
    EXPECT_EQ(f.Top(), (screenH - f.Height()) / 2 + 1000);
}

}  // namespace
}  // namespace tmm::testing
