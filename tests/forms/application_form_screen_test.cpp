// The application form on the headless backend: opening from the main menu, the restore and the
// copy-back, leaving by each way, File > New, the option groups, the filled flags and the tab
// lights, and Print and Save with their dialogs and failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <variant>
#include <vector>

#include "application_samples.h"
#include "forms/application_form_fields.h"
#include "forms/screens/form10_application_form.h"
#include "runtime/files.h"
#include "runtime/staged_files.h"
#include "selection/screens/form14_load_input.h"
#include "shared/unit_settings.h"
#include "shell/screens/form11_user_information.h"
#include "shell/screens/form2_document_viewer.h"
#include "shell/screens/form3_main_menu.h"
#include "shell/screens/form6_units_dialog.h"
#include "support/program_fixture.h"

namespace tmm::testing {
using namespace ::tmm::forms;
namespace {

namespace fs = std::filesystem;

class AppFormTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        CopyContent("icons");
        menu().Show();
    }
    shell::Form3& menu() { return program.form<shell::Form3>(); }
    Form10& form() { return program.form<Form10>(); }
    Form10& Open() {
        menu().Command3.Click();
        EXPECT_TRUE(form().Visible());
        return form();
    }
    ApplicationFormData& data() { return state().appForm; }
    std::int16_t flag(int i) { return data().appFormFilledFlags[static_cast<std::size_t>(i)]; }
    // The light a tab shows, by its icon's file name.
    std::string Light(int tab) { return form().SSTab1.TabPicture(tab).file.filename().string(); }
};

constexpr const char* kRed = "TRFFC10C.ICO";
constexpr const char* kYellow = "TRFFC10B.ICO";
constexpr const char* kGreen = "TRFFC10A.ICO";

TEST_F(AppFormTest, FirstShowingRestoresTheSenderAndClassZeroOnTheFromTab) {
    state().user.userName = "Ada Quill";
    state().user.userFax = " ";  // a settings save turns an empty detail into one blank
    Form10& f = Open();
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_EQ(f.Caption(), "Application Form");
    EXPECT_EQ(f.SSTab1.Tab(), 0);
    EXPECT_EQ(f.Text1.Text(), "Ada Quill");
    EXPECT_EQ(f.Text7.Text(), " ");
    for (ui::OptionButton* o : {&f.Option1, &f.Option6, &f.Option10, &f.Option12, &f.Option21, &f.Option23})
        EXPECT_FALSE(o->Value()) << o->Name();
    EXPECT_EQ(f.Check1.Value(), ui::Unchecked);
    EXPECT_EQ(data().appFormShockPresent, "");
    EXPECT_EQ(data().appFormPrecisionClass, "0");
    EXPECT_TRUE(f.Option14.Value());
    EXPECT_FALSE(f.Text23.Enabled());
    EXPECT_EQ(f.Text23.Text(), "");  // the stored text replaces "Catalog"
    EXPECT_TRUE(f.Text21.Enabled());
    EXPECT_EQ(flag(1), 1);
    EXPECT_EQ(flag(7), 1);
    EXPECT_EQ(flag(2), 0);
    // Every tab shows its light at once: FROM partial, ACCURACY partial (class only), the rest red.
    EXPECT_EQ(Light(0), kYellow);
    EXPECT_EQ(Light(4), kYellow);
    for (int t : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11}) EXPECT_EQ(Light(t), kRed) << t;
    EXPECT_EQ(f.Label61.Caption(), state().units.unitLabelForce);
}

// A change of units saves the settings: empty user details are written as blanks in the file but
// stay empty in use, so an untouched form's FROM tab is not half filled and nothing typed later
// starts with a blank.
TEST_F(AppFormTest, AChangeOfUnitsLeavesEmptyUserDetailsEmpty) {
    state().units.unitSystem = "METRIC";
    ApplyUnitSystem(state().units, "METRIC");
    shell::Form6& units = program.form<shell::Form6>();
    units.Show();
    units.Option1.Click();  // U.S. units
    units.Command1.Click();
    ASSERT_EQ(state().units.unitSystem, "US");
    EXPECT_EQ(install.Read("SETTINGS.INI"), " \r\n \r\n \r\n \r\n \r\n \r\n \r\n \r\nUS\r\n");
    const UserInfo& u = state().user;
    for (const std::string* field : {&u.userName, &u.userJobTitle, &u.userCompanyName, &u.userAddressLine1,
                                     &u.userAddressLine2, &u.userPhone, &u.userFax, &u.userEmailSubjectSuffix})
        EXPECT_EQ(*field, "");

    Form10& f = Open();
    EXPECT_EQ(f.Text1.Text(), "");
    EXPECT_EQ(f.Text7.Text(), "");
    EXPECT_EQ(Light(0), kRed);
    f.Command1.Click();  // Main Menu

    shell::Form11& details = program.form<shell::Form11>();
    details.Show();
    for (const ui::TextBox* box : {&details.Text1, &details.Text2, &details.Text3, &details.Text4, &details.Text5,
                                   &details.Text6, &details.Text7, &details.Text8})
        EXPECT_EQ(box->Text(), "") << box->Name();
}

TEST_F(AppFormTest, MainMenuAndTheCloseBoxKeepWhatWasTypedEscapeLosesIt) {
    Form10& f = Open();
    f.SSTab1.SetTab(2);
    f.Text19.Type("1800");
    f.Command1.Click();  // Main Menu
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(menu().Visible());
    EXPECT_EQ(data().appFormMaxRpm, "1800");

    Open();
    EXPECT_EQ(f.SSTab1.Tab(), 0);  // back on FROM whichever tab was shown
    EXPECT_EQ(f.Text19.Text(), "1800");
    f.SSTab1.SetTab(2);
    f.Text20.Type("5");
    f.Close();  // the close box: as Main Menu, never unloaded
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(data().appFormMinRpm, "5");

    Open();
    f.SSTab1.SetTab(2);
    f.Text20.SetSelStart(0);
    f.Text20.SetSelLength(1);
    f.Text20.Type("9");
    f.Text20.PressKey(ui::KeyEscape, 0, ui::KeyEscape);
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(data().appFormMinRpm, "5");
    Open();
    EXPECT_EQ(f.Text20.Text(), "5");
}

TEST_F(AppFormTest, ClickingAnotherWindowKeepsWhatWasTyped) {
    Form10& f = Open();
    f.Text9.Type("Skyline");
    menu().Show();  // the main menu behind the form becomes active
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(data().appFormProjectName, "Skyline");
    Open();
    EXPECT_EQ(f.Text9.Text(), "Skyline");
}

TEST_F(AppFormTest, FileNewEmptiesTheAnswersAndTheFormShowsThemUnanswered) {
    Form10& f = Open();
    f.Option2.Click();
    f.Option7.Click();
    f.SSTab1.SetTab(1);
    f.Option10.Click();
    f.Check1.Click();
    f.SSTab1.SetTab(3);
    f.Option13.Click();  // no oscillation: angle and frequency greyed
    f.SSTab1.SetTab(4);
    f.Option17.Click();
    f.SSTab1.SetTab(8);
    f.Option22.Click();
    f.Option24.Click();
    f.SSTab1.SetTab(0);
    f.Text8.Type("Radar");
    f.Command1.Click();
    EXPECT_EQ(data().appFormShockPresent, "YES");

    menu().New.Click();
    EXPECT_EQ(data().appFormApplication, "");
    EXPECT_EQ(data().appFormProjectType, "PROTOTYPE");  // TYPE and USE are kept
    EXPECT_EQ(data().appFormUsage, "RESALE");
    Open();
    EXPECT_TRUE(f.Option2.Value());
    EXPECT_TRUE(f.Option7.Value());
    for (ui::OptionButton* o : {&f.Option10, &f.Option11, &f.Option12, &f.Option13, &f.Option21, &f.Option22,
                                &f.Option23, &f.Option24})
        EXPECT_FALSE(o->Value()) << o->Name();
    EXPECT_EQ(f.Check1.Value(), ui::Unchecked);
    EXPECT_EQ(data().appFormShockPresent, "");  // clearing the box stored no "NO"
    EXPECT_TRUE(f.Text21.Enabled());             // unanswered: open for input
    EXPECT_EQ(data().appFormPrecisionClass, "0");
    EXPECT_TRUE(f.Option14.Value());
    EXPECT_EQ(f.Text8.Text(), "");
    for (int i : {11, 12, 28}) EXPECT_EQ(flag(i), 1) << i;
    for (int i : {8, 19, 21, 22, 25, 26, 27, 51, 52}) EXPECT_EQ(flag(i), 0) << i;
    EXPECT_EQ(Light(3), kRed);
    EXPECT_EQ(Light(8), kRed);
}

TEST_F(AppFormTest, EachOptionStoresItsKeywordNotItsCaption) {
    Form10& f = Open();
    struct Case {
        int tab;
        ui::OptionButton Form10::*option;
        std::string ApplicationFormData::*field;
        const char* keyword;
        int flag;
    };
    using D = ApplicationFormData;
    const Case cases[] = {
        {0, &Form10::Option1, &D::appFormProjectType, "EXPERIMENTAL", 11},
        {0, &Form10::Option4, &D::appFormProjectType, "SPECIAL MACHINE", 11},
        {0, &Form10::Option5, &D::appFormProjectType, "OTHER", 11},
        {0, &Form10::Option6, &D::appFormUsage, "O.E.M.", 12},
        {0, &Form10::Option9, &D::appFormUsage, "REPLACEMENT", 12},
        {1, &Form10::Option11, &D::appFormSafetyFactorIncluded, "IS NOT", 21},
        {1, &Form10::Option10, &D::appFormSafetyFactorIncluded, "IS", 21},
        {3, &Form10::Option12, &D::appFormOscillates, "YES", 25},
        {4, &Form10::Option15, &D::appFormPrecisionClass, "1", 28},
        {4, &Form10::Option19, &D::appFormPrecisionClass, "6", 28},
        {4, &Form10::Option20, &D::appFormPrecisionClass, "8", 28},
        {8, &Form10::Option21, &D::appFormAxisOrientation, "VERTICAL", 51},
        {8, &Form10::Option22, &D::appFormAxisOrientation, "HORIZONTAL", 51},
        {8, &Form10::Option23, &D::appFormRotatingRace, "INNER", 52},
        {8, &Form10::Option24, &D::appFormRotatingRace, "OUTER", 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        f.SSTab1.SetTab(c.tab);
        (f.*c.option).Click();
        EXPECT_EQ(data().*c.field, c.keyword);
        EXPECT_EQ(flag(c.flag), 1);
    }
    EXPECT_FALSE(f.Option23.Value());  // one choice per group
    EXPECT_FALSE(f.Option1.Value());
}

TEST_F(AppFormTest, OscillationAndVibrationCountTheirDetailsOnlyWhenNotNeeded) {
    Form10& f = Open();
    f.SSTab1.SetTab(3);
    f.Option13.Click();  // No
    EXPECT_FALSE(f.Text21.Enabled());
    EXPECT_FALSE(f.Label22.Enabled());
    EXPECT_EQ(flag(26), 1);
    EXPECT_EQ(flag(27), 1);
    f.SSTab1.MouseMove(0, 0, 100, 100);
    EXPECT_EQ(Light(3), kGreen);
    f.Option12.Click();  // Yes: the boxes count again by their text
    EXPECT_TRUE(f.Text21.Enabled());
    EXPECT_EQ(flag(26), 0);
    f.Text21.Type("30");
    EXPECT_EQ(flag(26), 1);
    f.SSTab1.MouseMove(0, 0, 100, 100);
    EXPECT_EQ(Light(3), kYellow);

    f.SSTab1.SetTab(1);
    f.Check1.Click();  // ticked
    EXPECT_EQ(data().appFormShockPresent, "YES");
    EXPECT_EQ(flag(22), 1);
    EXPECT_EQ(flag(19), 0);
    f.Check1.Click();  // cleared: the details are not needed
    EXPECT_EQ(data().appFormShockPresent, "NO");
    EXPECT_EQ(flag(19), 1);
    f.Text17.Type("x");
    f.Text17.SetText("");
    EXPECT_EQ(flag(19), 1);  // still not needed
    f.Check1.Click();
    EXPECT_EQ(flag(19), 0);
}

TEST_F(AppFormTest, PrecisionClassFillsOrEmptiesTheRunoutsAndTheLightsCatchUpOnAMove) {
    Form10& f = Open();
    f.SSTab1.SetTab(4);
    f.Option20.Click();  // class 8: own values
    EXPECT_TRUE(f.Text23.Enabled());
    EXPECT_TRUE(f.Frame9.Enabled());
    for (int n = 23; n <= 28; ++n) f.TextBoxN(n).Type("0.00" + std::to_string(n % 10));
    for (int i = 29; i <= 34; ++i) EXPECT_EQ(flag(i), 1) << i;
    EXPECT_EQ(Light(4), kYellow);  // no refresh yet
    f.SSTab1.Page(4).MouseMove(0, 0, 10, 10);
    EXPECT_EQ(Light(4), kGreen);

    f.Option17.Click();  // class 3: from the catalogue
    for (int n = 23; n <= 28; ++n) EXPECT_EQ(f.TextBoxN(n).Text(), "Catalog") << n;
    EXPECT_FALSE(f.Text28.Enabled());
    f.Option20.Click();
    for (int n = 23; n <= 28; ++n) EXPECT_EQ(f.TextBoxN(n).Text(), "") << n;
    for (int i = 29; i <= 34; ++i) EXPECT_EQ(flag(i), 0) << i;
    f.SSTab1.MouseMove(0, 0, 10, 10);
    EXPECT_EQ(Light(4), kYellow);

    // A class chosen by the user leaves "Catalog" in the fields; one restored keeps the fields.
    f.Option14.Click();
    f.Command1.Click();
    EXPECT_EQ(data().appFormAxialPlay, "Catalog");
    data().appFormAxialPlay = "0.03";
    Open();
    EXPECT_EQ(f.Text28.Text(), "0.03");
}

TEST_F(AppFormTest, RemarksAreRedOrGreenNeverYellowAndFocusColoursTheBox) {
    Form10& f = Open();
    f.SSTab1.SetTab(11);
    f.Text51.Type(" ");
    f.SSTab1.MouseMove(0, 0, 10, 10);
    EXPECT_EQ(Light(11), kGreen);
    EXPECT_EQ(f.Text51.BackColor(), ui::RGB(255, 255, 192));
    f.SSTab1.SetTab(10);
    f.Text47.SetFocus();
    EXPECT_EQ(f.Text47.BackColor(), ui::RGB(255, 255, 192));
    EXPECT_EQ(f.Text51.BackColor(), ui::SysWindowBackground);
    // Tab walks the inputs tab by tab, then Save, Print and Main Menu.
    const ui::Control* order[] = {&f.Text1,    &f.Text10,  &f.Option1,  &f.Option9,  &f.Text11,  &f.Text16,
                                  &f.Check1,   &f.Text17,  &f.Text18,   &f.Option11, &f.Text19,  &f.Option12,
                                  &f.Text22,   &f.Option14, &f.Option20, &f.Text23,  &f.Text28,  &f.Text29,
                                  &f.Text35,   &f.Text37,  &f.Text38,   &f.Text43,   &f.Text44,  &f.Option24,
                                  &f.Text45,   &f.Text50,  &f.Text51,   &f.Command3, &f.Command2, &f.Command1};
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(order[i - 1]->TabIndex(), order[i]->TabIndex()) << order[i]->Name();
    f.SSTab1.SetTab(0);
    f.Frame1.Click();
    EXPECT_EQ(f.Frame1.Width(), 3000);
    EXPECT_EQ(f.Frame1.Height(), 3000);
}

TEST_F(AppFormTest, TheKeyboardAloneWalksEveryTabAndLeavesTheRemarks) {
    Form10& f = Open();
    // Tab from the last input of FROM goes on to the first of LOADS and shows that tab; Shift+Tab
    // comes back to the USE group's one Tab stop, its chosen option.
    f.Option9.Click();
    f.Option9.PressKey(ui::KeyTab);
    EXPECT_EQ(f.SSTab1.Tab(), 1);
    EXPECT_TRUE(f.Text11.HasFocus());
    f.Text11.PressKey(ui::KeyTab, ui::ShiftMask);
    EXPECT_EQ(f.SSTab1.Tab(), 0);
    EXPECT_TRUE(f.Option9.HasFocus());
    // The control keys step through the tabs; the focus goes to the first input of the new one.
    f.Option9.PressKey(ui::KeyTab, ui::CtrlMask);
    EXPECT_EQ(f.SSTab1.Tab(), 1);
    EXPECT_TRUE(f.Text11.HasFocus());
    f.Text11.PressKey(ui::KeyPageDown, ui::CtrlMask);
    EXPECT_EQ(f.SSTab1.Tab(), 2);
    EXPECT_TRUE(f.Text19.HasFocus());
    f.Text19.PressKey(ui::KeyTab, ui::CtrlMask | ui::ShiftMask);
    f.Text11.PressKey(ui::KeyPageUp, ui::CtrlMask);
    f.Text1.PressKey(ui::KeyPageUp, ui::CtrlMask);
    EXPECT_EQ(f.SSTab1.Tab(), 11);
    EXPECT_TRUE(f.Text51.HasFocus());
    EXPECT_EQ(f.Text51.BackColor(), ui::RGB(255, 255, 192));
    // In the remarks Ctrl+Tab types a tab, and Tab leaves the box for Save.
    f.Text51.Type("a");
    f.Text51.PressKey(ui::KeyTab, ui::CtrlMask);
    f.Text51.Type("b");
    f.Text51.PressKey(ui::KeyTab);
    EXPECT_EQ(f.Text51.Text(), "a\tb");
    EXPECT_TRUE(f.Command3.HasFocus());
    EXPECT_EQ(f.Text51.BackColor(), ui::SysWindowBackground);
    // From Main Menu, the last stop, Tab goes round to the first box, on FROM again.
    f.Command1.SetFocus();
    f.Command1.PressKey(ui::KeyTab);
    EXPECT_EQ(f.SSTab1.Tab(), 0);
    EXPECT_TRUE(f.Text1.HasFocus());
    // The runout boxes of a catalogue class are disabled: Tab passes over them.
    f.SSTab1.SetTab(4);
    f.Option20.SetFocus();
    f.Option20.PressKey(ui::KeyTab);
    EXPECT_TRUE(f.Text29.HasFocus());
    EXPECT_EQ(f.SSTab1.Tab(), 5);
}

// The texts printed, top to bottom, with their positions on the page.
std::vector<ui::TextItem> PrintedTexts(const ui::PrintDocument& doc) {
    std::vector<ui::TextItem> out;
    for (const auto& item : doc.pages.at(0))
        if (const auto* t = std::get_if<ui::TextItem>(&item)) out.push_back(*t);
    return out;
}

const ui::TextItem* Find(const std::vector<ui::TextItem>& texts, const std::string& text) {
    for (const auto& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

// A change of units converts the answers that carry a unit, on the form, its printout and its
// saved document; it never puts a number typed in pounds next to "N". Words with a number among
// them name the unit they were typed in. A change and back gives back what was typed.
TEST_F(AppFormTest, AChangeOfUnitsConvertsTheAnswersItNeverRelabelsThem) {
    state().units.unitSystem = "US";
    ApplyUnitSystem(state().units, "US");
    Form10& f = Open();
    f.Text11.SetText("400");         // static radial, pounds
    f.Text12.SetText("100");         // static thrust
    f.Text13.SetText("1,000");       // static moment, inch-pounds
    f.Text14.SetText("100 to 200");  // dynamic radial: words and numbers
    f.Text32.SetText("-40");         // operating temperature, deg. F
    f.Text34.SetText("212");
    f.Text35.SetText("+18");  // differential: a difference of temperatures
    f.Text38.SetText("2");    // preferred bore, inches
    f.Text43.SetText("0.125 mm");
    f.Command1.Click();  // Main Menu: stored
    auto switchTo = [&](bool metric) {
        shell::Form6& units = program.form<shell::Form6>();
        units.Show();
        (metric ? units.Option2 : units.Option1).Click();
        units.Command1.Click();
    };
    switchTo(true);
    ASSERT_EQ(state().units.unitSystem, "METRIC");
    Open();
    const std::vector<std::pair<ui::TextBox*, std::string>> metric = {
        {&f.Text11, "1779.289"}, {&f.Text12, "444.8222"},
        {&f.Text13, "112.9848"}, {&f.Text14, "100 to 200 pounds"},
        {&f.Text32, "-40"},      {&f.Text34, "100"},
        {&f.Text35, "+10"},      {&f.Text38, "50.8"},
        {&f.Text43, "0.125 mm"}};
    for (const auto& [box, text] : metric) EXPECT_EQ(box->Text(), text) << box->Name();
    EXPECT_EQ(f.Label61.Caption(), "N");
    EXPECT_EQ(f.Text23.Text(), "");  // class 0: no runout typed, nothing to convert
    // An answer that names its unit has no unit in force beside it: "100 to 200 pounds", never
    // "100 to 200 pounds N".
    EXPECT_EQ(f.Label64.Caption(), "");
    EXPECT_EQ(f.Label53.Caption(), "");
    EXPECT_EQ(f.Label48.Caption(), "mm");

    f.Command2.Click();  // Print
    auto& device = static_cast<ui::HeadlessPrintDevice&>(*backend.printDevice);
    ASSERT_EQ(device.documents.size(), 1u);
    const auto texts = PrintedTexts(device.documents[0]);
    for (const char* line : {"Static Radial Max: 1779.289 N", "Static Axial Max: 444.8222 N",
                             "Normal Operating Temp = -40 deg. C", "Bore 50.8 mm"})
        EXPECT_NE(Find(texts, line), nullptr) << line;
    EXPECT_EQ(Find(texts, "Static Radial Max: 400 N"), nullptr);
    EXPECT_NE(Find(texts, "Dynamic Radial avg.: 100 to 200 pounds"), nullptr);
    EXPECT_NE(Find(texts, "Max. Width 0.125 mm"), nullptr);
    fs::create_directories(root / "save");
    backend.saveAnswers.push_back(ui::FileDialogAnswer{root / "save" / "Metric.rtf", 1});
    f.Command3.Click();  // Save
    const std::string document = ReadBytes(root / "save" / "Metric.rtf");
    EXPECT_NE(document.find("Static Radial Max: 1779.289 N"), std::string::npos);
    EXPECT_NE(document.find("Dynamic Radial avg.: 100 to 200 pounds}"), std::string::npos);
    EXPECT_EQ(document.find("pounds N"), std::string::npos);
    EXPECT_EQ(document.find("Static Radial Max: 400 N"), std::string::npos);
    EXPECT_TRUE(backend.messages.empty());
    f.Command1.Click();

    // Back to US units: what was typed, to the character, the words too.
    switchTo(false);
    Open();
    const std::vector<std::pair<ui::TextBox*, std::string>> us = {
        {&f.Text11, "400"},        {&f.Text12, "100"}, {&f.Text13, "1,000"},
        {&f.Text14, "100 to 200"}, {&f.Text32, "-40"}, {&f.Text34, "212"},
        {&f.Text35, "+18"},        {&f.Text38, "2"},   {&f.Text43, "0.125 mm"}};
    for (const auto& [box, text] : us) EXPECT_EQ(box->Text(), text) << box->Name();
    EXPECT_EQ(f.Label61.Caption(), "pounds");
    EXPECT_EQ(f.Label64.Caption(), "pounds");
}

// A change of units and back gives back each answer exactly as it was typed, whatever digits the
// conversion rounded away there; an answer typed again in the other units is that answer, even
// when it reads as the conversion wrote it.
TEST_F(AppFormTest, AChangeOfUnitsAndBackGivesBackTheTypedAnswer) {
    state().units.unitSystem = "METRIC";
    ApplyUnitSystem(state().units, "METRIC");
    Form10& f = Open();
    f.Text11.UserSetText("99999.5");  // static radial, N
    f.Text12.UserSetText("99990");
    f.Text13.UserSetText("123.456");  // static moment, N-m: more digits than the conversion keeps
    f.Command1.Click();
    auto switchTo = [&](bool metric) {
        shell::Form6& units = program.form<shell::Form6>();
        units.Show();
        (metric ? units.Option2 : units.Option1).Click();
        units.Command1.Click();
    };
    switchTo(false);
    Open();
    EXPECT_EQ(f.Text11.Text(), "22480.78");  // 22480.7778 pounds
    EXPECT_EQ(f.Text13.Text(), "1092.677");
    EXPECT_EQ(f.Text12.Text(), "22478.64");  // 22478.6421 pounds
    f.Text12.UserSetText("");                // typed again: 22479 pounds
    f.Text12.UserSetText("22479");
    f.Command1.Click();
    switchTo(true);
    Open();
    EXPECT_EQ(f.Text11.Text(), "99999.5");
    EXPECT_EQ(f.Text13.Text(), "123.456");
    EXPECT_EQ(f.Text12.Text(), "99991.59");  // 22479 pounds, not the 99990 N typed before
    EXPECT_EQ(data().appFormStaticRadialLoad, "99999.5");
    // There and back again, twice: still as typed.
    f.Command1.Click();
    switchTo(false);
    switchTo(true);
    EXPECT_EQ(data().appFormStaticRadialLoad, "99999.5");
    EXPECT_EQ(data().appFormStaticMomentLoad, "123.456");
}

// The rotating race answered on the form stays the user's answer when the units dialog loads the
// load screen, whose first load gives the inner race only to a question not yet answered.
TEST_F(AppFormTest, TheUnitsDialogLeavesTheRotatingRaceAsAnswered) {
    state().units.unitSystem = "METRIC";
    ApplyUnitSystem(state().units, "METRIC");
    Form10& f = Open();
    f.SSTab1.SetTab(8);
    f.Option24.Click();  // OUTER RACE
    f.Command1.Click();
    ASSERT_FALSE(program.IsLoaded<selection::Form14>());
    shell::Form6& units = program.form<shell::Form6>();
    units.Show();
    units.Option1.Click();  // U.S.
    units.Command1.Click();
    ASSERT_TRUE(program.IsLoaded<selection::Form14>());
    EXPECT_EQ(data().appFormRotatingRace, "OUTER");
    Open();
    EXPECT_TRUE(f.Option24.Value());
    EXPECT_FALSE(f.Option23.Value());
    f.Command2.Click();  // Print
    auto& device = static_cast<ui::HeadlessPrintDevice&>(*backend.printDevice);
    ASSERT_EQ(device.documents.size(), 1u);
    EXPECT_NE(Find(PrintedTexts(device.documents[0]),
                   "Bearing axis is  with the OUTER race rotation relative to load"),
              nullptr);
    fs::create_directories(root / "save");
    backend.saveAnswers.push_back(ui::FileDialogAnswer{root / "save" / "Race.rtf", 1});
    f.Command3.Click();  // Save
    EXPECT_NE(ReadBytes(root / "save" / "Race.rtf").find("with the OUTER race rotation"), std::string::npos);
    EXPECT_NE(ReadBytes(root / "save" / "Race.VLM").find("\r\nOUTER\r\n"), std::string::npos);
    EXPECT_TRUE(backend.messages.empty());
}

// Numbers beyond what plain digits show are converted to seven significant digits in exponent form,
// as every converted text is (never forty digits, never 0); an answer naming a unit of another kind
// is left as typed.
TEST_F(AppFormTest, HugeAndTinyAnswersAndAnswersOfAnotherKindOfUnit) {
    state().units.unitSystem = "US";
    ApplyUnitSystem(state().units, "US");
    Form10& f = Open();
    f.Text11.SetText("1e39");    // pounds
    f.Text12.SetText("1e-45");   // pounds
    f.Text13.SetText("0.0001");  // inch-pounds
    f.Text38.SetText("400 N");   // a length
    f.Text39.SetText("400N");
    f.Command1.Click();
    auto switchTo = [&](bool metric) {
        shell::Form6& units = program.form<shell::Form6>();
        units.Show();
        (metric ? units.Option2 : units.Option1).Click();
        units.Command1.Click();
    };
    switchTo(true);
    Open();
    EXPECT_EQ(f.Text11.Text(), "4.448222E+39");
    EXPECT_EQ(f.Text12.Text(), "4.448222E-45");
    EXPECT_EQ(f.Text13.Text(), "1.129848E-05");
    EXPECT_EQ(f.Text38.Text(), "400 N");
    EXPECT_EQ(f.Text39.Text(), "400N");
    EXPECT_EQ(f.Label48.Caption(), "");
    f.Command1.Click();
    switchTo(false);
    Open();
    EXPECT_EQ(f.Text11.Text(), "1e39");  // as typed
    EXPECT_EQ(f.Text12.Text(), "1e-45");
    EXPECT_EQ(f.Text13.Text(), "0.0001");
    EXPECT_EQ(f.Text38.Text(), "400 N");
}

TEST_F(AppFormTest, PrintDrawsOnePageOfTheStoredAnswers) {
    FillStandardClass(state());
    state().appForm.appFormQuantity = "77 units";
    state().extras.footerText = " West";
    Form10& f = Open();
    f.Text44.SetText("Duplex");  // typed, then copied back by Print
    f.Command2.Click();
    ASSERT_EQ(backend.printDialogs.size(), 1u);
    EXPECT_EQ(backend.printDialogs[0].flags, ui::cdlPDNoSelection | ui::cdlPDNoPageNums | ui::cdlPDHidePrintToFile);
    auto& device = static_cast<ui::HeadlessPrintDevice&>(*backend.printDevice);
    ASSERT_EQ(device.documents.size(), 1u);
    ASSERT_EQ(device.documents[0].pages.size(), 1u);
    EXPECT_EQ(data().appFormPreferredType, "Duplex");
    const auto texts = PrintedTexts(device.documents[0]);
    const ui::TextItem* title = Find(texts, "REQUEST FOR BEARING PROPOSAL DATA FORM");
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->at.x, 1640 * 11520.0 / 11550, 1);
    EXPECT_EQ(title->color, ui::RGB(0, 0, 128));
    EXPECT_TRUE(title->font.bold);
    EXPECT_EQ(title->font.size, 16);
    const ui::TextItem* attention = Find(texts, "Attention: Velmar Sales");
    ASSERT_NE(attention, nullptr);
    EXPECT_EQ(attention->color, ui::RGB(128, 0, 0));
    for (const char* line : {"Static Radial Max: 900 pounds", "VIBRATION OR SHOCK IS PRESENT PER 2 g at 30 Hz",
                             "FACTOR OF SAFETY OF 2 IS NOT INCLUDED IN LOADS ABOVE", "Angle : 45 degrees",
                             "Frequency : 2", "Velmar Precision Class 3", "Preferred type is Duplex",
                             "Bearing axis is VERTICAL with the OUTER race rotation relative to load",
                             "Tarnova-MM version 1.00 West", "Printed: 12/12/2026 1:05:09 PM"})
        EXPECT_NE(Find(texts, line), nullptr) << line;
    EXPECT_EQ(Find(texts, "Permissible Radial Runout for Inner Catalog inches"), nullptr);
    for (const auto& t : texts) EXPECT_EQ(t.text.find("77 units"), std::string::npos) << t.text;  // no quantity
    // Headings at column 5, REQUIREMENTS at the left edge; the body at column 30.
    const ui::TextItem* loads = Find(texts, "LOADS");
    const ui::TextItem* requirements = Find(texts, "REQUIREMENTS");
    ASSERT_NE(loads, nullptr);
    ASSERT_NE(requirements, nullptr);
    EXPECT_GT(loads->at.x, 300);
    EXPECT_NEAR(requirements->at.x, 0, 1e-6);
    EXPECT_EQ(requirements->font.size, 12);
    const ui::TextItem* sealing = Find(texts, "Sealing: Yes");
    ASSERT_NE(sealing, nullptr);
    EXPECT_EQ(sealing->at.y, requirements->at.y);
    EXPECT_EQ(sealing->font.size, 10);
    // Everything above the footer, in order down the page.
    const ui::TextItem* footer = Find(texts, "Tarnova-MM version 1.00 West");
    EXPECT_LT(Find(texts, "REMARKS")->at.y, footer->at.y);
    EXPECT_LT(title->at.y, loads->at.y);
}

// Remarks of any length on the recorded printout: every word is printed, each line within the
// page's width and above the footer, broken between words (a word longer than a line between its
// characters), and what the first page cannot hold goes on a second page with its own footer.
TEST_F(AppFormTest, LongRemarksAreWrappedWithinThePageAndGoOnToANextPage) {
    FillStandardClass(state());
    std::string remarks;
    for (int i = 0; i < 400; ++i) remarks += "remark" + std::to_string(i) + " ";
    remarks += std::string(300, 'x') + "\r\nlast paragraph";
    data().appFormRemarks = remarks;
    Open().Command2.Click();
    auto& device = static_cast<ui::HeadlessPrintDevice&>(*backend.printDevice);
    ASSERT_EQ(device.documents.size(), 1u);
    const auto& pages = device.documents[0].pages;
    ASSERT_EQ(pages.size(), 2u);
    const double width = device.documents[0].setup.PrintableWidth();
    const ui::TextMetrics& metrics = backend.Metrics();
    std::string printed;
    double column = -1;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page);
        std::vector<ui::TextItem> texts;
        for (const auto& item : pages[page])
            if (const auto* t = std::get_if<ui::TextItem>(&item)) texts.push_back(*t);
        const ui::TextItem* footer = Find(texts, "Tarnova-MM version 1.00");
        ASSERT_NE(footer, nullptr);
        bool inRemarks = page > 0;
        for (const ui::TextItem& t : texts) {
            if (t.text == "REMARKS") inRemarks = true;
            if (!inRemarks || t.text == "REMARKS" || t.font.size != 10) continue;
            if (column < 0) column = t.at.x;
            EXPECT_EQ(t.at.x, column) << t.text;
            EXPECT_LE(t.at.x + metrics.Width(t.font, t.text), width) << t.text;
            EXPECT_LE(t.at.y + metrics.LineHeight(t.font), footer->at.y) << t.text;
            printed += t.text;
        }
    }
    std::erase(printed, ' ');
    std::erase(remarks, ' ');
    std::erase(remarks, '\r');
    std::erase(remarks, '\n');
    EXPECT_EQ(printed, remarks);
}

TEST_F(AppFormTest, WithoutOscillationAndForClassEightThePrintoutChangesBlocks) {
    FillOwnClass(state());
    Form10& f = Open();
    f.Command2.Click();
    auto& device = static_cast<ui::HeadlessPrintDevice&>(*backend.printDevice);
    ASSERT_EQ(device.documents.size(), 1u);
    const auto texts = PrintedTexts(device.documents[0]);
    EXPECT_EQ(Find(texts, "OSCILLATION"), nullptr);
    EXPECT_EQ(Find(texts, "Velmar Precision Class 8"), nullptr);
    EXPECT_NE(Find(texts, "Permissible Axial Runout for Inner   0.007 mm"), nullptr);
    EXPECT_NE(Find(texts, "Axial 0.020 mm"), nullptr);
    for (const auto& t : texts) EXPECT_EQ(t.text.find("VIBRATION"), std::string::npos);
}

// A damaged light icon leaves its tabs without a light and is named once, however often the lights
// are refreshed.
TEST_F(AppFormTest, ADamagedLightIconIsNamedOnce) {
    const std::string bytes = install.Read("icons/TRFFC10C.ICO");
    install.Write("icons/TRFFC10C.ICO", bytes.substr(0, bytes.size() / 2));
    Form10& f = Open();
    for (int i = 0; i < 3; ++i) f.SSTab1.MouseMove(0, 0, 10, 10);
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].prompt, "The picture file " +
                                              state().install.Resolve("\\icons\\TRFFC10C.ICO").string() +
                                              " is damaged and cannot be shown. Installing the program again "
                                              "restores it.");
    EXPECT_EQ(backend.messages[0].title, "Damaged picture");
    EXPECT_EQ(LightOfTab(data(), 1), TabLight::Red);
    EXPECT_EQ(Light(1), "");
}

TEST_F(AppFormTest, PrintCancelledPrintsNothingAndAFailedPrintSaysSo) {
    Form10& f = Open();
    f.Text8.Type("Radar");
    backend.printAnswers.push_back(false);
    f.Command2.Click();
    auto& device = static_cast<ui::HeadlessPrintDevice&>(*backend.printDevice);
    EXPECT_TRUE(device.documents.empty());
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_EQ(data().appFormApplication, "Radar");  // copied back all the same

    device.failNext = true;
    f.Command2.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    // The reason stands in the box, in the words of a failed save, under a short title.
    EXPECT_EQ(backend.messages[0].prompt, "The application form was not printed: Printer error (error 482).");
    EXPECT_EQ(backend.messages[0].title, "Print Application Form");
    EXPECT_TRUE(f.Visible());
}

TEST_F(AppFormTest, SaveWritesTheDocumentAndItsDataFileUnderTheChosenName) {
    FillStandardClass(state());
    Form10& f = Open();
    fs::create_directories(root / "save");
    backend.saveAnswers.push_back(ui::FileDialogAnswer{root / "save" / "Application Form.rtf", 1});
    f.Command3.Click();
    ASSERT_EQ(backend.saveDialogs.size(), 1u);
    const auto& r = backend.saveDialogs[0];
    EXPECT_EQ(r.fileName, "Application Form.rtf");
    EXPECT_EQ(r.filter, "Rich Text Files (*.rtf)|*.rtf");
    EXPECT_EQ(r.initDir, root / "save");
    EXPECT_EQ(r.defaultExt, ".rtf");
    EXPECT_EQ(r.flags, ui::cdlOFNOverwritePrompt | ui::cdlOFNHideReadOnly);
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_TRUE(fs::exists(root / "save" / "Application Form.rtf"));
    EXPECT_TRUE(fs::exists(root / "save" / "Application Form.VLM"));
    EXPECT_EQ(state().lastSavedFileName, (root / "save" / "Application Form.rtf").string());
    EXPECT_EQ(program.form<shell::Form2>().MousePointer(), ui::PointerDefault);
    EXPECT_FALSE(program.form<shell::Form2>().Visible());

    // Cancel: nothing written, nothing said.
    state().lastSavedFileName = "kept";
    f.Command3.Click();
    EXPECT_EQ(state().lastSavedFileName, "kept");
    EXPECT_TRUE(backend.messages.empty());

    // A folder that does not exist: the failure is shown, nothing is left behind.
    backend.saveAnswers.push_back(ui::FileDialogAnswer{root / "nowhere" / "x.rtf", 1});
    f.Command3.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].prompt, "The application form was not saved to " +
                                              (root / "nowhere" / "x.rtf").string() +
                                              ": Path not found (error 76).");
    EXPECT_EQ(backend.messages[0].title, "Save Application Form");
    EXPECT_EQ(state().lastSavedFileName, "kept");
    EXPECT_EQ(program.form<shell::Form2>().MousePointer(), ui::PointerDefault);
    EXPECT_TRUE(f.Visible());
}

// In a folder another user may write to, that user puts a link to a private file of the user's in
// place of the data file's scratch file once the files are checked: before the document's rename,
// or at the data file's own. The document is then the new form and the data file is not saved (it
// keeps what it held, or holds the link, which the rename carried there): the message says which
// file was saved and which not.
TEST_F(AppFormTest, ASaveWhoseDataFileIsReplacedAfterTheDocumentsSaysWhichWasSaved) {
    FillStandardClass(state());
    Form10& f = Open();
    const fs::path shared = root / "shared", document = shared / "T-1.rtf", data = shared / "T-1.VLM";
    const fs::path privateFile = root / "mine" / "private.txt";
    fs::create_directories(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 0770), 0);  // its group may write to it
    install.Write("mine/private.txt", "private");
    const auto scratchFilesOf = [&](const std::string& name) {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(shared))
            if (e.path().filename().string().starts_with(name + ".~")) found.push_back(e.path());
        return found;
    };
    for (const std::string renaming : {"T-1.rtf", "T-1.VLM"}) {
        SCOPED_TRACE("replaced at the rename of " + renaming);
        for (const fs::path& file : {document, data}) {
            fs::remove(file);
            WriteBytes(file, "saved before");
        }
        state().lastSavedFileName = "kept";
        backend.messages.clear();
        rt::SetStagingHookForTesting([&](rt::StagingMoment moment, const fs::path& scratch) {
            if (moment != rt::StagingMoment::AtRename || !scratch.filename().string().starts_with(renaming + ".~"))
                return;
            const std::vector<fs::path> replaced = scratchFilesOf("T-1.VLM");
            ASSERT_EQ(replaced.size(), 1u);
            ASSERT_EQ(::unlink(replaced[0].c_str()), 0);
            ASSERT_EQ(::symlink(privateFile.c_str(), replaced[0].c_str()), 0);
        });
        backend.saveAnswers.push_back(ui::FileDialogAnswer{document, 1});
        f.Command3.Click();
        rt::SetStagingHookForTesting({});
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(backend.messages[0].prompt,
                  "The application form was not saved in full to " + document.string() +
                      ": Path/File access error (" + data.string() +
                      " was replaced by another program while it was saved; T-1.rtf was saved, T-1.VLM was not) "
                      "(error 75).");
        EXPECT_EQ(ReadBytes(document).rfind("{\\rtf1", 0), 0u) << "the document is the new form";
        EXPECT_EQ(ReadBytes(privateFile), "private");
        if (renaming == "T-1.rtf") {
            EXPECT_FALSE(fs::is_symlink(data));
            EXPECT_EQ(ReadBytes(data), "saved before");
        } else {
            EXPECT_TRUE(fs::is_symlink(data));
        }
        EXPECT_EQ(state().lastSavedFileName, "kept");
        for (const fs::path& link : scratchFilesOf("T-1.VLM")) fs::remove(link);
    }
}

}  // namespace
}  // namespace tmm::testing
