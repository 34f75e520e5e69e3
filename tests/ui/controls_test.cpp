// Controls on the headless backend: what each property change fires, and the keyboard as the
// data-entry screens rely on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "runtime/errors.h"
#include "ui/app.h"
#include "ui/headless.h"
#include "ui/picture_box.h"

namespace tmm::testing {
using namespace ::tmm::ui;
namespace {

class EntryForm : public Form {
public:
    explicit EntryForm(App& a) : Form(a, "Entry") {
        Text1.OnChange = [this] { log.push_back("Change " + Text1.Text()); };
        Text1.OnGotFocus = [this] { log.push_back("Text1.GotFocus"); };
        Text1.OnLostFocus = [this] { log.push_back("Text1.LostFocus"); };
        Text2.OnGotFocus = [this] { log.push_back("Text2.GotFocus"); };
        Command1.OnClick = [this] { log.push_back("Next"); };
        Command2.OnClick = [this] { log.push_back("Cancel"); };
        Option1.OnClick = [this] { log.push_back("Option1"); };
        Option2.OnClick = [this] { log.push_back("Option2"); };
        Option3.OnClick = [this] { log.push_back("Option3"); };
        Check1.OnClick = [this] { log.push_back("Check1 " + std::to_string(Check1.Value())); };
    }
    TextBox Text1{*this, "Text1"};
    TextBox Text2{*this, "Text2"};
    CommandButton Command1{*this, "Command1"};
    CommandButton Command2{*this, "Command2"};
    OptionButton Option1{*this, "Option1"};
    OptionButton Option2{*this, "Option2"};
    Frame Frame1{*this, "Frame1"};
    OptionButton Option3{Frame1, "Option3"};
    CheckBox Check1{*this, "Check1"};
    Image Image1{*this, "Image1"};
    RichTextBox RichTextBox1{*this, "RichTextBox1"};
    ComboBox Combo1{*this, "Combo1"};
    Menu File{*this, "File", "&File"};
    Menu New{File, "New", "New"};
    Menu Dash{File, "Dash", "-"};
    Menu Exit{File, "Exit", "Exit"};
    std::vector<std::string> log;
    // The log without the focus moves a click brings.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& e : log)
            if (e.find("Focus") == std::string::npos) out.push_back(e);
        return out;
    }
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.Show();
        form.log.clear();
    }
    HeadlessBackend ui;
    App app{ui};
    EntryForm& form = app.form<EntryForm>();
    std::filesystem::path Temp(const std::string& name) {
        auto dir = std::filesystem::temp_directory_path() /
                   ("tmm_ui_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
        return dir / name;
    }
};

TEST_F(ControlsTest, ZOrderSendsBackAndBringsToTheFront) {
    EXPECT_EQ(form.Image1.ZOrderPosition(), -1);  // as made
    form.Image1.ZOrder(1);
    EXPECT_EQ(form.Image1.ZOrderPosition(), 1);
    form.Image1.ZOrder();
    EXPECT_EQ(form.Image1.ZOrderPosition(), 0);
}

TEST_F(ControlsTest, ShowingGivesTheFirstControlTheFocus) {
    EXPECT_TRUE(form.Text1.HasFocus());
    form.Text2.SetFocus();
    EXPECT_EQ(form.log, (std::vector<std::string>{"Text1.LostFocus", "Text2.GotFocus"}));
    form.Text2.SetFocus();  // already there: nothing fires
    EXPECT_EQ(form.log.size(), 2u);
    form.Text1.SetEnabled(false);
    form.Text1.SetFocus();  // refused quietly
    EXPECT_TRUE(form.Text2.HasFocus());
}

TEST_F(ControlsTest, ChangeFiresOnlyOnARealChange) {
    form.Text1.SetText("8");
    form.Text1.SetText("8");
    form.Text1.SetText("");
    form.Text1.SetText("");
    EXPECT_EQ(form.log, (std::vector<std::string>{"Change 8", "Change "}));
}

// The user's edit is a change whatever text it leaves: the box's own text typed or pasted over it.
// A key that edits nothing is no change.
TEST_F(ControlsTest, EveryEditByTheUserFiresChangeEvenWhereTheTextComesOutTheSame) {
    struct Case {
        const char* name;
        std::function<void(TextBox&)> edit;
        std::vector<std::string> changes;
    };
    const std::vector<Case> cases{
        {"typed over the selection",
         [](TextBox& t) {
             t.SetSelLength(1);
             t.Type("4");
         },
         {"Change 4"}},
        {"pasted over it", [](TextBox& t) { t.UserSetText("4"); }, {"Change 4"}},
        {"Backspace at the start", [](TextBox& t) { t.Type("\b"); }, {}},
        {"a key refused by KeyPress",
         [](TextBox& t) {
             t.OnKeyPress = [](int& ascii) { ascii = 0; };
             t.Type("4");
         },
         {}},
        {"a key beyond the length allowed",
         [](TextBox& t) {
             t.SetMaxLength(1);
             t.Type("5");
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.Text1.OnKeyPress = nullptr;
        form.Text1.SetMaxLength(0);
        form.Text1.SetText("4");
        form.Text1.SetSelStart(0);
        form.log.clear();
        c.edit(form.Text1);
        EXPECT_EQ(form.Text1.Text(), "4");
        EXPECT_EQ(form.events(), c.changes);
    }
}

// A box of one line takes a pasted line break as a blank; a box of many lines keeps it.
TEST_F(ControlsTest, APastedLineBreakIsABlankInABoxOfOneLine) {
    for (const char* pasted : {"Line A\r\nLine B", "Line A\nLine B", "Line A\rLine B"}) {
        form.Text1.UserSetText(pasted);
        EXPECT_EQ(form.Text1.Text(), "Line A Line B");
    }
    form.Text2.SetMultiLine(true);
    form.Text2.UserSetText("Line A\r\nLine B");
    EXPECT_EQ(form.Text2.Text(), "Line A\r\nLine B");
}

TEST_F(ControlsTest, TypingRunsKeyHandlersThatMayChangeOrSwallowTheKey) {
    std::vector<std::string> keys;
    form.Text1.OnKeyDown = [&](int& code, int) { keys.push_back("down " + std::to_string(code)); };
    form.Text1.OnKeyPress = [&](int& ascii) {
        keys.push_back("press " + std::to_string(ascii));
        if (ascii >= 'a' && ascii <= 'z') ascii -= 32;  // upper case as typed
        if (ascii == '-') ascii = 0;                    // refused
    };
    form.Text1.Type("8x-1");
    EXPECT_EQ(form.Text1.Text(), "8X1");
    EXPECT_EQ(form.Text1.SelStart(), 3);
    EXPECT_EQ(keys.front(), "down 56");
    EXPECT_EQ(keys[1], "press 56");
    EXPECT_EQ(keys[2], "down 88");   // 'x' is key X
    EXPECT_EQ(keys[4], "down 189");  // '-' is the minus key, not Insert (45)
    EXPECT_EQ(form.log, (std::vector<std::string>{"Change 8", "Change 8X", "Change 8X1"}));
    form.Text1.Type("\b");
    EXPECT_EQ(form.Text1.Text(), "8X");
}

TEST_F(ControlsTest, TypingHonoursSelectionMaxLengthAndLocked) {
    form.Text1.SetText("12345");
    form.Text1.SetSelStart(1);
    form.Text1.SetSelLength(3);
    EXPECT_EQ(form.Text1.SelText(), "234");
    form.Text1.Type("x");
    EXPECT_EQ(form.Text1.Text(), "1x5");
    form.Text1.SetMaxLength(4);
    form.Text1.Type("abc");
    EXPECT_EQ(form.Text1.Text(), "1xa5");
    form.Text1.SetLocked(true);
    form.Text1.Type("z\b");
    EXPECT_EQ(form.Text1.Text(), "1xa5");
    form.Text1.SetLocked(false);
    form.Text1.SetMaxLength(0);
    form.Text1.SetSelStart(99);  // clamped to the end
    form.Text1.Type("™é");
    EXPECT_EQ(form.Text1.Text(), "1xa5™é");
    form.Text1.Type("\b");
    EXPECT_EQ(form.Text1.Text(), "1xa5™");
}

TEST_F(ControlsTest, EnterAndEscapePressTheDefaultAndCancelButtons) {
    std::vector<int> pressed;
    form.Text1.OnKeyPress = [&](int& ascii) { pressed.push_back(ascii); };
    form.Text1.Type("\r");  // no default button: the text box gets Enter (and inserts nothing)
    EXPECT_EQ(pressed, (std::vector<int>{13}));
    EXPECT_EQ(form.Text1.Text(), "");
    form.Command1.SetDefault(true);
    form.Command2.SetCancel(true);
    form.Text1.Type("\r");
    form.Text1.PressKey(KeyEscape, 0, KeyEscape);
    EXPECT_EQ(pressed, (std::vector<int>{13}));  // the buttons took both keys
    EXPECT_EQ(form.log, (std::vector<std::string>{"Next", "Cancel"}));
    form.Command1.SetEnabled(false);
    form.Text1.Type("\r");  // a disabled default button is not pressed
    EXPECT_EQ(pressed, (std::vector<int>{13, 13}));
}

TEST_F(ControlsTest, KeyPreviewLetsTheFormSeeKeysFirst) {
    class PreviewForm : public Form {
    public:
        explicit PreviewForm(App& a) : Form(a, "Preview") { SetKeyPreview(true); }
        TextBox Text1{*this, "Text1"};
        std::string seen;

    protected:
        void Form_KeyPress(int& ascii) override {
            seen += static_cast<char>(ascii);
            if (ascii == KeyEscape) {
                ascii = 0;
                Hide();
            }
        }
    };
    auto& f = app.form<PreviewForm>();
    f.Show();
    f.Text1.Type("ab");
    f.Text1.PressKey(KeyEscape, 0, KeyEscape);
    EXPECT_EQ(f.seen, "ab\x1b");
    EXPECT_EQ(f.Text1.Text(), "ab");
    EXPECT_FALSE(f.Visible());
}

TEST_F(ControlsTest, ButtonsClickOnlyWhenTheyCanButCodeCanAlwaysPress) {
    form.Command1.Click();
    form.Command1.SetEnabled(false);
    form.Command1.Click();
    form.Command1.SetEnabled(true);
    form.Command1.SetVisible(false);
    form.Command1.Click();
    form.Command1.SetValue(true);
    EXPECT_EQ(form.events(), (std::vector<std::string>{"Next", "Next"}));
    form.Command1.SetVisible(true);
    form.Command1.SetCaption("&Next");
    form.Text1.PressKey('N', AltMask);  // Alt+N presses it from anywhere on the form
    form.Text1.PressKey('Q', AltMask);  // no such key: nothing
    EXPECT_EQ(form.events(), (std::vector<std::string>{"Next", "Next", "Next"}));
    EXPECT_EQ(CommandButton::AccessKey("&Next"), 'N');
    EXPECT_EQ(CommandButton::AccessKey("Fish && &chips"), 'C');
    EXPECT_EQ(CommandButton::AccessKey("Return"), 0);
}

TEST_F(ControlsTest, OptionValueFiresClickAndClearsItsGroupOnly) {
    form.Option3.SetValue(true);  // in the frame: its own group
    form.Option1.SetValue(true);
    form.Option1.SetValue(true);  // no change, no Click
    form.Option2.Click();
    EXPECT_EQ(form.events(), (std::vector<std::string>{"Option3", "Option1", "Option2"}));
    EXPECT_FALSE(form.Option1.Value());
    EXPECT_TRUE(form.Option2.Value());
    EXPECT_TRUE(form.Option3.Value());
    form.Option2.SetValue(false);
    EXPECT_EQ(form.events().size(), 3u);
}

// The keyboard chooses options as on the desktop: Space selects the focused option; the arrow
// keys move to the next or previous option of its group (round from the last to the first,
// passing over a disabled or hidden one) and select it. Other groups stay as they are.
TEST(OptionKeys, SpaceSelectsAndArrowsMoveWithinTheGroupAndSelect) {
    class Units : public Form {
    public:
        explicit Units(App& a) : Form(a, "Units") {
            for (OptionButton* o : {&US, &SI, &Off, &Gone, &Mixed, &Other}) {
                o->OnClick = [this, o] { log.push_back(o->Name()); };
            }
            US.SetValue(true);
            Other.SetValue(true);
            Off.SetEnabled(false);
            Gone.SetVisible(false);
        }
        Frame Frame1{*this, "Frame1"};
        OptionButton US{Frame1, "US"};
        OptionButton SI{Frame1, "SI"};
        OptionButton Off{Frame1, "Off"};
        OptionButton Gone{Frame1, "Gone"};
        OptionButton Mixed{Frame1, "Mixed"};
        OptionButton Other{*this, "Other"};  // a group of its own
        std::vector<std::string> log;
    };
    HeadlessBackend ui;
    App app{ui};
    auto& f = app.form<Units>();
    f.Show();
    f.SI.SetFocus();
    auto selected = [&] {
        std::string s;
        for (OptionButton* o : {&f.US, &f.SI, &f.Off, &f.Gone, &f.Mixed, &f.Other})
            if (o->Value()) s += o->Name() + " ";
        return s;
    };
    struct Step {
        int keyCode, keyAscii;
        const char* focus;
        const char* selected;
    };
    const Step steps[] = {
        {KeySpace, KeySpace, "SI", "SI Other "},      // Space selects the focused option
        {KeyDown, 0, "Mixed", "Mixed Other "},        // past the disabled and the hidden one
        {KeyRight, 0, "US", "US Other "},             // round to the first
        {KeyUp, 0, "Mixed", "Mixed Other "},          // and back round to the last
        {KeyLeft, 0, "SI", "SI Other "},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.keyCode);
        ASSERT_NE(f.ActiveControl(), nullptr);
        f.ActiveControl()->PressKey(s.keyCode, 0, s.keyAscii);
        ASSERT_NE(f.ActiveControl(), nullptr);
        EXPECT_EQ(f.ActiveControl()->Name(), s.focus);
        EXPECT_EQ(selected(), s.selected);
    }
    EXPECT_EQ(f.log, (std::vector<std::string>{"SI", "Mixed", "US", "Mixed", "SI"}));
}

// A group of choices is one Tab stop, as on the desktop: Tab reaches a group at its chosen member
// (at its first while none is chosen, passing over a disabled one) and leaves it for the next
// control; click areas made choices form such a group too, Space and the arrows choosing them.
TEST(OptionKeys, AGroupIsOneTabStopAtItsChosenMember) {
    class Choices : public Form {
    public:
        explicit Choices(App& a) : Form(a, "Choices") {
            for (Image* i : {&Pic1, &Pic2, &Pic3}) {
                i->SetChoice(true);
                i->OnClick = [this, i] {
                    for (Image* other : {&Pic1, &Pic2, &Pic3}) other->SetBorderStyle(other == i ? 1 : 0);
                };
            }
            Off.SetEnabled(false);
        }
        TextBox Text1{*this, "Text1"};
        OptionButton Off{*this, "Off"};
        OptionButton US{*this, "US"};
        OptionButton SI{*this, "SI"};
        Frame Frame1{*this, "Frame1"};
        OptionButton Fine{Frame1, "Fine"};  // a group of its own
        OptionButton Coarse{Frame1, "Coarse"};
        Image Pic1{*this, "Pic1"};
        Image Pic2{*this, "Pic2"};
        Image Pic3{*this, "Pic3"};
        CommandButton Next{*this, "Next"};
    };
    HeadlessBackend ui;
    App app{ui};
    auto& f = app.form<Choices>();
    f.Show();
    f.Text1.SetFocus();
    auto walk = [&] {
        std::string names;
        for (int i = 0; i < 5; ++i) {
            f.ActiveControl()->PressKey(KeyTab);
            names += f.ActiveControl()->Name() + " ";
        }
        return names;
    };
    EXPECT_EQ(walk(), "US Fine Pic1 Next Text1 ");
    f.SI.SetValue(true);
    f.Coarse.SetValue(true);
    EXPECT_EQ(walk(), "SI Coarse Pic1 Next Text1 ");
    // Into the pictures: Space chooses the focused one, an arrow the next, and Tab comes back to it.
    f.Pic1.SetFocus();
    f.Pic1.PressKey(KeySpace, 0, KeySpace);
    EXPECT_EQ(f.Pic1.BorderStyle(), 1);
    f.Pic1.PressKey(KeyRight);
    EXPECT_EQ(f.ActiveControl(), &f.Pic2);
    EXPECT_EQ(f.Pic2.BorderStyle(), 1);
    EXPECT_EQ(f.Pic1.BorderStyle(), 0);
    f.Pic2.PressKey(KeyTab, ShiftMask);
    EXPECT_EQ(f.ActiveControl(), &f.Coarse);
    f.Coarse.PressKey(KeyTab);
    EXPECT_EQ(f.ActiveControl(), &f.Pic2);
}

// Drawings that act when clicked and scroll bars are used by keyboard as on the desktop: a
// clickable drawing is a Tab stop and Space clicks it (a plain drawing is passed over); a bar is a
// Tab stop and the arrows, Page Up/Down, Home and End move it, each firing Change once.
TEST(DrawingKeys, AClickableDrawingAndAScrollBarAreUsedByKeyboard) {
    class Graph : public Form {
    public:
        explicit Graph(App& a) : Form(a, "Graph") {
            Swatch.SetKeyboardClick(true);
            Swatch.OnClick = [this] { log.push_back("Swatch"); };
            Plain.OnClick = [this] { log.push_back("Plain"); };
            Tilt.SetMax(90);
            Tilt.SetSmallChange(5);
            Tilt.SetLargeChange(30);
            Tilt.OnChange = [this] { log.push_back("Tilt " + std::to_string(Tilt.Value())); };
            Turn.SetMin(360);  // a bar whose Min is its larger end
            Turn.SetMax(0);
            Turn.SetValue(180);
            Turn.SetSmallChange(10);
            Turn.OnChange = [this] { log.push_back("Turn " + std::to_string(Turn.Value())); };
        }
        TextBox Text1{*this, "Text1"};
        PictureBox Plain{*this, "Plain"};
        PictureBox Swatch{*this, "Swatch"};
        VScrollBar Tilt{*this, "Tilt"};
        HScrollBar Turn{*this, "Turn"};
        CommandButton Done{*this, "Done"};
        std::vector<std::string> log;
    };
    HeadlessBackend ui;
    App app{ui};
    auto& f = app.form<Graph>();
    f.Show();
    f.Text1.SetFocus();
    std::string walk;
    for (int i = 0; i < 5; ++i) {
        f.ActiveControl()->PressKey(KeyTab);
        walk += f.ActiveControl()->Name() + " ";
    }
    EXPECT_EQ(walk, "Swatch Tilt Turn Done Text1 ");

    f.Swatch.SetFocus();
    f.Swatch.PressKey(KeySpace, 0, KeySpace);
    f.Swatch.PressKey(KeyDown);  // not a choice among others: the arrows do nothing
    EXPECT_EQ(f.ActiveControl(), &f.Swatch);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Swatch"}));

    f.log.clear();
    f.Tilt.SetFocus();
    struct Step {
        int keyCode;
        int value;
    };
    for (const Step& s : {Step{KeyDown, 5}, Step{KeyRight, 10}, Step{KeyPageDown, 40}, Step{KeyUp, 35},
                          Step{KeyEnd, 90}, Step{KeyPageDown, 90}, Step{KeyHome, 0}, Step{KeyLeft, 0},
                          Step{KeyPageUp, 0}}) {
        SCOPED_TRACE(s.keyCode);
        f.Tilt.PressKey(s.keyCode);
        EXPECT_EQ(f.Tilt.Value(), s.value);
        EXPECT_EQ(f.ActiveControl(), &f.Tilt);
    }
    // A change fires once per move; at an end nothing moves and nothing fires.
    EXPECT_EQ(f.log, (std::vector<std::string>{"Tilt 5", "Tilt 10", "Tilt 40", "Tilt 35", "Tilt 90", "Tilt 0"}));
    f.log.clear();
    f.Turn.SetFocus();
    f.Turn.PressKey(KeyRight);
    f.Turn.PressKey(KeyHome);
    f.Turn.PressKey(KeyEnd);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Turn 170", "Turn 360", "Turn 0"}));
    // A handler that takes the key first keeps it from the bar.
    f.log.clear();
    f.Tilt.OnKeyDown = [](int& key, int) { key = 0; };
    f.Tilt.PressKey(KeyDown);
    EXPECT_EQ(f.Tilt.Value(), 0);
    EXPECT_TRUE(f.log.empty());
}

TEST(DesignedState, SettingsInAConstructorFireNoEvents) {
    class Designed : public Form {
    public:
        explicit Designed(App& a) : Form(a, "Designed") {
            Text1.OnChange = [this] { ++events; };
            Option1.OnClick = [this] { ++events; };
            Check1.OnClick = [this] { ++events; };
            Text1.SetText("0.5");
            Option1.SetValue(true);
            Check1.SetValue(Checked);
        }
        TextBox Text1{*this, "Text1"};
        OptionButton Option1{*this, "Option1"};
        CheckBox Check1{*this, "Check1"};
        int events = 0;

    protected:
        void Form_Load() override { Text1.SetText("1.0"); }  // loading: the change fires
    };
    HeadlessBackend ui;
    App app{ui};
    auto& f = app.form<Designed>();
    EXPECT_EQ(f.events, 1);
    EXPECT_TRUE(f.Option1.Value());
    EXPECT_EQ(f.Check1.Value(), Checked);
}

TEST_F(ControlsTest, CheckBoxAndFramesCarryTheirContent) {
    form.Check1.Click();
    form.Check1.SetValue(Checked);  // unchanged: nothing fires
    form.Check1.SetValue(Unchecked);
    EXPECT_EQ(form.events(), (std::vector<std::string>{"Check1 1", "Check1 0"}));
    form.Frame1.SetEnabled(false);
    form.Option3.Click();  // disabled with its frame
    form.Frame1.SetEnabled(true);
    form.Frame1.SetVisible(false);
    EXPECT_FALSE(form.Option3.ShownOnForm());
    EXPECT_EQ(form.events().size(), 2u);
}

TEST_F(ControlsTest, AnAutoSizedLabelTakesTheSizeOfItsCaption) {
    Label label{form, "label"};
    label.Move(100, 200, 50, 50);
    label.SetCaption("TX-1234");
    EXPECT_EQ(label.Width(), 50);  // not auto-sized yet
    label.SetAutoSize(true);
    int oneLine = label.Height(), shortWidth = label.Width();
    EXPECT_GT(shortWidth, 300);
    label.SetCaption("TX-1234 and more");
    EXPECT_GT(label.Width(), shortWidth);
    label.SetFontSize(16);  // a bigger font grows it
    EXPECT_GT(label.Height(), oneLine);
    label.SetFontSize(8.25);
    label.SetCaption("one\r\ntwo");
    EXPECT_EQ(label.Height(), 2 * oneLine);
    EXPECT_EQ(label.Left(), 100);
    EXPECT_EQ(label.Top(), 200);
}

TEST_F(ControlsTest, MenusFormATree) {
    int news = 0;
    form.New.OnClick = [&] { ++news; };
    form.New.Click();
    form.New.SetEnabled(false);
    form.New.Click();
    EXPECT_EQ(news, 1);
    ASSERT_EQ(form.menus().size(), 1u);
    EXPECT_EQ(form.menus()[0], &form.File);
    EXPECT_EQ(form.File.items().size(), 3u);
    EXPECT_TRUE(form.Dash.IsSeparator());
}

TEST_F(ControlsTest, PicturesKeepTheirSizeAndAMissingOneIsEmpty) {
    // A 3 x 2 PNG header, a 5 x 4 GIF header, a 7 x 6 bottom-up BMP header.
    auto png = Temp("a.png"), gif = Temp("b.GIF"), bmp = Temp("c.bmp"), bad = Temp("d.jpg");
    {
        std::ofstream(png, std::ios::binary)
            << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x03\0\0\0\x02\x08\x06\0\0\0", 29);
        std::ofstream(gif, std::ios::binary) << std::string("GIF89a\x05\0\x04\0\0\0\0", 13);
        std::string b(54, '\0');
        b[0] = 'B';
        b[1] = 'M';
        b[18] = 7;
        b[22] = 6;
        std::ofstream(bmp, std::ios::binary) << b;
        std::ofstream(bad, std::ios::binary) << "not a picture";
    }
    struct Case {
        std::filesystem::path file;
        int w, h;
    };
    for (const Case& c : {Case{png, 3, 2}, Case{gif, 5, 4}, Case{bmp, 7, 6}, Case{bad, 0, 0},
                          Case{Temp("missing.jpg"), 0, 0}}) {
        Picture p = LoadPicture(c.file);
        EXPECT_EQ(p.widthPx, c.w) << c.file;
        EXPECT_EQ(p.heightPx, c.h) << c.file;
        EXPECT_EQ(p.IsEmpty(), c.w == 0) << c.file;
    }
    form.Image1.LoadPicture(png);
    EXPECT_EQ(form.Image1.Width(), 45);
    EXPECT_EQ(form.Image1.Height(), 30);
    form.Image1.SetStretch(true);
    form.Image1.Move(0, 0, 3000, 2000);
    form.Image1.LoadPicture(gif);  // stretched: keeps the control's size
    EXPECT_EQ(form.Image1.Width(), 3000);
    form.Image1.LoadPicture(Temp("missing.bmp"));
    EXPECT_TRUE(form.Image1.picture().IsEmpty());
    std::filesystem::remove_all(png.parent_path());
}

TEST_F(ControlsTest, RichTextBoxReportsAMissingFileAndKeepsItsDocument) {
    RichTextDocument d;
    d.paragraphs.push_back({{{"Warranty"}}, ParagraphAlignment::Center});
    form.RichTextBox1.SetDocument(d);
    try {
        form.RichTextBox1.LoadFile(Temp("none.rtf"));
        FAIL();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::err::FileNotFound);
    }
    EXPECT_EQ(form.RichTextBox1.Text(), "Warranty");
    auto file = Temp("doc.rtf");
    std::ofstream(file) << "{\\rtf1 Hello}";
    form.RichTextBox1.LoadFile(file);  // the reader fills the document
    EXPECT_EQ(form.RichTextBox1.FileName(), file);
    std::filesystem::remove_all(file.parent_path());
}

TEST_F(ControlsTest, ComboBoxListIndexAndText) {
    std::vector<std::string> ev;
    form.Combo1.OnClick = [&] { ev.push_back("Click " + form.Combo1.Text()); };
    form.Combo1.OnChange = [&] { ev.push_back("Change " + form.Combo1.Text()); };
    form.Combo1.AddItem("Inch");
    form.Combo1.AddItem("Metric");
    form.Combo1.AddItem("First", 0);
    form.Combo1.SetListIndex(2);
    form.Combo1.SetListIndex(2);
    form.Combo1.SetText("Inch");
    EXPECT_EQ(form.Combo1.ListIndex(), 1);
    form.Combo1.RemoveItem(1);
    EXPECT_EQ(form.Combo1.ListIndex(), -1);
    EXPECT_EQ(ev, (std::vector<std::string>{"Click Metric", "Change Inch"}));
    try {
        form.Combo1.SetListIndex(5);
        FAIL();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), 380);
    }

    // Clear empties the text with the list (no Change: the list is reset, not edited).
    ev.clear();
    form.Combo1.SetText("Metric");
    ev.clear();
    form.Combo1.Clear();
    EXPECT_EQ(form.Combo1.ListCount(), 0);
    EXPECT_EQ(form.Combo1.Text(), "");
    EXPECT_TRUE(ev.empty());
}

}  // namespace
}  // namespace tmm::testing
