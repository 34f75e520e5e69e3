// The tab control on the headless backend: selecting tabs shows one page, captions and pictures
// per tab, the layout of the tab rows, and mouse moves over the rows and the pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/errors.h"
#include "support/run_time_errors.h"
#include "ui/app.h"
#include "ui/headless.h"
#include "ui/tab_control.h"

namespace tmm::testing {
using namespace ::tmm::ui;
namespace {

class TabbedForm : public Form {
public:
    explicit TabbedForm(App& a) : Form(a, "Tabbed") {
        Move(0, 0, 9000, 6000);
        SSTab1.Move(0, 0, 9000, 5000);
        SSTab1.SetTabsPerRow(3);
        SSTab1.SetTabHeight(500);
        SSTab1.OnClick = [this] { log.push_back("click " + std::to_string(SSTab1.PreviousTab())); };
        SSTab1.OnMouseMove = [this](int, int, double x, double y) {
            log.push_back("move " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
        };
        Text2.Move(100, 100, 2000, 300);
        Text2.OnLostFocus = [this] { log.push_back("lost Text2"); };
    }
    TabControl SSTab1{*this, "SSTab1", 5};
    TextBox Text1{SSTab1.Page(0), "Text1"};
    Frame Frame1{SSTab1.Page(1), "Frame1"};
    TextBox Text2{Frame1, "Text2"};
    std::vector<std::string> log;
};

class TabControlTest : public ::testing::Test {
protected:
    HeadlessBackend backend;
    App app{backend};
    TabbedForm& form() { return app.form<TabbedForm>(); }
};

TEST_F(TabControlTest, OnlyTheSelectedTabsControlsAreShownAndAChangeFiresClick) {
    TabbedForm& f = form();
    f.Show();
    EXPECT_EQ(f.SSTab1.Tab(), 0);
    EXPECT_TRUE(f.Text1.ShownOnForm());
    EXPECT_FALSE(f.Text2.ShownOnForm());
    f.SSTab1.SetTab(1);
    EXPECT_FALSE(f.Text1.ShownOnForm());
    EXPECT_TRUE(f.Text2.ShownOnForm());
    f.SSTab1.SetTab(1);  // no change, no event
    f.SSTab1.SelectTab(4);
    EXPECT_EQ(f.SSTab1.Tab(), 4);
    EXPECT_EQ(f.log, (std::vector<std::string>{"click 0", "click 1"}));
    f.log.clear();
    // The focused control of a page going away loses the focus.
    f.SSTab1.SetTab(1);
    f.Text2.SetFocus();
    f.SSTab1.SetTab(0);
    EXPECT_EQ(f.log, (std::vector<std::string>{"click 4", "lost Text2", "click 1"}));
    EXPECT_EQ(f.ActiveControl(), nullptr);
    f.log.clear();
    f.SSTab1.SetTab(4);
    // A hidden control cannot take the focus or the user's typing.
    f.Text2.SetFocus();
    EXPECT_FALSE(f.Text2.HasFocus());
    f.Text2.Type("x");
    EXPECT_EQ(f.Text2.Text(), "");
    EXPECT_EQ(ErrorOf([&] { f.SSTab1.SetTab(5); }), 380);
    EXPECT_EQ(ErrorOf([&] { f.SSTab1.SetTab(-1); }), 380);
}

TEST_F(TabControlTest, ADisabledTabOrFormIgnoresTheUsersChoice) {
    TabbedForm& f = form();
    f.Show();
    f.SSTab1.SetTabEnabled(2, false);
    f.SSTab1.SelectTab(2);
    EXPECT_EQ(f.SSTab1.Tab(), 0);
    f.SSTab1.SetTab(2);  // code still selects it
    EXPECT_EQ(f.SSTab1.Tab(), 2);
    f.SSTab1.SetEnabled(false);
    f.SSTab1.SelectTab(3);
    EXPECT_EQ(f.SSTab1.Tab(), 2);
}

TEST_F(TabControlTest, TabsLieInRowsAndThePagesFillTheRest) {
    TabbedForm& f = form();
    EXPECT_EQ(f.SSTab1.Rows(), 2);
    EXPECT_EQ(f.SSTab1.TabStripHeight(), 1000);
    const TabControl::Rect r4 = f.SSTab1.TabRect(4);
    EXPECT_EQ(r4.left, 3000);
    EXPECT_EQ(r4.top, 500);
    EXPECT_EQ(r4.width, 3000);
    EXPECT_EQ(f.SSTab1.TabAt(3100, 600), 4);
    EXPECT_EQ(f.SSTab1.TabAt(6100, 600), -1);  // no sixth tab
    EXPECT_EQ(f.SSTab1.TabAt(100, 1200), -1);  // on the page
    const TabPage& page = f.SSTab1.Page(3);
    EXPECT_EQ(page.Top(), 1000);
    EXPECT_EQ(page.Height(), 4000);
    f.SSTab1.Move(0, 0, 6000, 3000);
    EXPECT_EQ(page.Width(), 6000);
    EXPECT_EQ(page.Height(), 2000);
    f.SSTab1.SetTabsPerRow(5);
    EXPECT_EQ(page.Top(), 500);
}

TEST_F(TabControlTest, CaptionsAndPicturesBelongToTheirTab) {
    TabbedForm& f = form();
    f.SSTab1.SetTabCaption(2, "SPEED");
    EXPECT_EQ(f.SSTab1.TabCaption(2), "SPEED");
    Picture pic{"light.ico", 32, 32};
    f.SSTab1.SetTabPicture(2, pic);
    EXPECT_EQ(f.SSTab1.TabPicture(2), pic);
    EXPECT_TRUE(f.SSTab1.TabPicture(1).IsEmpty());
    EXPECT_EQ(ErrorOf([&] { f.SSTab1.SetTabCaption(7, "x"); }), 380);
}

// The keyboard alone: Tab walks into the controls of tabs not shown and shows their tab; the
// control keys step through the tabs, over a disabled one, and put the focus on the new page.
class KeyboardForm : public Form {
public:
    explicit KeyboardForm(App& a) : Form(a, "Keyboard") {
        Move(0, 0, 9000, 6000);
        SSTab1.Move(0, 0, 9000, 5000);
        Text9.SetTabStop(false);
        Text1.SetTabIndex(0);
        Text9.SetTabIndex(1);
        Text2.SetTabIndex(2);
        Text4.SetTabIndex(3);
        Text3.SetTabIndex(4);
        Command1.SetTabIndex(5);
    }
    TabControl SSTab1{*this, "SSTab1", 4};
    TextBox Text1{SSTab1.Page(0), "Text1"};
    TextBox Text9{SSTab1.Page(0), "Text9"};  // no tab stop
    Frame Frame1{SSTab1.Page(1), "Frame1"};
    TextBox Text2{Frame1, "Text2"};
    TextBox Text4{SSTab1.Page(2), "Text4"};  // on a disabled tab
    TextBox Text3{SSTab1.Page(3), "Text3"};
    CommandButton Command1{*this, "Command1"};
};

TEST_F(TabControlTest, TheKeyboardReachesEveryTabAndItsControls) {
    auto& f = app.form<KeyboardForm>();
    f.Show();
    f.SSTab1.SetTabEnabled(2, false);
    ASSERT_TRUE(f.Text1.HasFocus());
    struct Step {
        Control* from;
        int key, shift;
        Control* focus;
        int tab;
    };
    const Step steps[] = {
        {&f.Text1, KeyTab, 0, &f.Text2, 1},              // into the frame of a tab not shown
        {&f.Text2, KeyTab, 0, &f.Text3, 3},              // over the disabled tab
        {&f.Text3, KeyTab, 0, &f.Command1, 3},           // out of the tab control
        {&f.Command1, KeyTab, 0, &f.Text1, 0},           // round to the first
        {&f.Text1, KeyTab, ShiftMask, &f.Command1, 0},  // and back
        {&f.Text1, KeyTab, CtrlMask, &f.Text2, 1},
        {&f.Text2, KeyPageDown, CtrlMask, &f.Text3, 3},  // over the disabled tab
        {&f.Text3, KeyPageDown, CtrlMask, &f.Text1, 0},  // round
        {&f.Text1, KeyPageUp, CtrlMask, &f.Text3, 3},
        {&f.Text3, KeyTab, CtrlMask | ShiftMask, &f.Text2, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.from->Name() + " key " + std::to_string(s.key) + " shift " + std::to_string(s.shift));
        s.from->SetFocus();
        s.from->PressKey(s.key, s.shift);
        EXPECT_TRUE(s.focus->HasFocus()) << (f.ActiveControl() ? f.ActiveControl()->Name() : "none");
        EXPECT_EQ(f.SSTab1.Tab(), s.tab);
    }
    // A key the focused control takes in its KeyDown stays with it.
    f.Text2.SetFocus();
    f.Text2.OnKeyDown = [](int& key, int) { key = 0; };
    f.Text2.PressKey(KeyPageDown, CtrlMask);
    EXPECT_EQ(f.SSTab1.Tab(), 1);
}

TEST_F(TabControlTest, MovesOverTheRowsAndOverThePageAreTheControls) {
    TabbedForm& f = form();
    f.Show();
    f.SSTab1.MouseMove(0, 0, 200, 300);
    f.SSTab1.Page(0).MouseMove(0, 0, 50, 60);  // relative to the page, reported relative to the control
    EXPECT_EQ(f.log, (std::vector<std::string>{"move 200,300", "move 50,1060"}));
}

}  // namespace
}  // namespace tmm::testing
