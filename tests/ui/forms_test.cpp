// Forms and their lifecycle on the headless backend: loading, showing, activation, unloading,
// modal forms, message boxes, timers and End, driven as a user would drive them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/errors.h"
#include "ui/app.h"
#include "ui/headless.h"

namespace tmm::testing {
using namespace ::tmm::ui;
namespace {

// A start screen: a timer presses Start after 4000 ms; Warranty opens a viewer in front of it.
class StartForm;
class MenuForm;
class ViewerForm;

// Points at the running test's log only between SetUp and TearDown, so Log drops events from forms
// used outside a FormsTest.
std::vector<std::string>* gLog = nullptr;  // the test's event log
void Log(const std::string& s) {
    if (gLog) gLog->push_back(s);
}

// Return hides the viewer instead of unloading it, so it stays loaded and keeps its settings until
// something unloads it.
class ViewerForm : public Form {
public:
    explicit ViewerForm(App& a) : Form(a, "Viewer") {
        Command1.SetCaption("Return");
        Command1.OnClick = [this] { Hide(); };
    }
    CommandButton Command1{*this, "Command1"};
    bool cancelClose = false;

protected:
    void Form_Load() override { Log("Viewer.Load"); }
    void Form_Activate() override { Log("Viewer.Activate"); }
    void Form_Deactivate() override { Log("Viewer.Deactivate"); }
    // The tests expect mode 0 when the close box closes the form and 1 when Unload is called from
    // code. Hiding before the cancel check means even a cancelled close leaves the viewer hidden.
    void Form_QueryUnload(int& cancel, int mode) override {
        Log("Viewer.QueryUnload " + std::to_string(mode));
        Hide();
        if (cancelClose) cancel = 1;
    }
};

class MenuForm : public Form {
public:
    explicit MenuForm(App& a) : Form(a, "Menu") {}

protected:
    void Form_Load() override { Log("Menu.Load"); }
    void Form_Activate() override { Log("Menu.Activate"); }
    void Form_Deactivate() override { Log("Menu.Deactivate"); }
};

class StartForm : public Form {
public:
    explicit StartForm(App& a) : Form(a, "Start") {
        Timer1.SetInterval(4000);
        Command1.SetCaption("Start");
        Command1.SetVisible(false);
        // The first form<MenuForm>() loads the menu while the start screen is still shown; only
        // then is the start screen hidden and the menu shown. Disabling the timer first keeps
        // Start from running a second time.
        Command1.OnClick = [this] {
            Timer1.SetEnabled(false);
            app().form<MenuForm>();
            Hide();
            app().form<MenuForm>().Show();
        };
        // Showing the viewer deactivates the start screen. When the viewer is hidden,
        // Form_Activate turns the timer back on, and the Warranty test expects the full 4000 ms
        // wait to start again.
        Command2.OnClick = [this] {
            Timer1.SetEnabled(false);
            app().form<ViewerForm>().Show();
        };
        // The End test expects "after End" never to be logged, so End does not return into this
        // handler.
        Command3.OnClick = [this] {
            app().End();
            Log("after End");  // never reached
        };
        // Setting the button's value presses it, which runs Command1.OnClick; after 4000 ms shown,
        // the menu is therefore loaded.
        Timer1.OnTimer = [this] { Command1.SetValue(true); };
    }
    Timer Timer1{*this, "Timer1"};
    CommandButton Command1{*this, "Command1"};
    CommandButton Command2{*this, "Command2"};
    CommandButton Command3{*this, "Command3"};
    int activations = 0;
    bool askOnActivate = false;

protected:
    void Form_Load() override { Log("Start.Load"); }
    // Each activation re-enables the timer and reveals the Start button; the tests count
    // activations to prove that an already active form or a message box fires nothing.
    void Form_Activate() override {
        ++activations;
        Log("Start.Activate");
        Timer1.SetEnabled(true);
        Command1.SetVisible(true);
        // A message box raised during activation must not deactivate the form or activate it
        // again; the message box test expects activations to stay at 1.
        if (askOnActivate) app().MsgBox("Settings could not be read", OkOnly, "Settings");
    }
    void Form_Deactivate() override { Log("Start.Deactivate"); }
};

// Members are built in declaration order, so the backend exists before the App that takes it by
// reference and outlives it on destruction.
class FormsTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
    std::vector<std::string> log;
    HeadlessBackend ui;
    App app{ui};
};

TEST_F(FormsTest, TouchingAFormLoadsItWithoutShowingIt) {
    auto& f = app.form<StartForm>();
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(app.ActiveForm(), nullptr);
    app.form<StartForm>();  // a second touch does not load again
    EXPECT_EQ(log, (std::vector<std::string>{"Start.Load"}));
    EXPECT_FALSE(app.IsLoaded<MenuForm>());
}

TEST_F(FormsTest, ActivateAndDeactivateFollowTheActiveWindow) {
    auto& start = app.form<StartForm>();
    start.Show();
    start.Command2.Click();                   // the viewer opens in front
    app.form<ViewerForm>().Command1.Click();  // Return hides it: the start screen is active again
    // The viewer loads before the start screen deactivates, and each Deactivate comes before the
    // next Activate. Hiding the viewer hands activation back to the start screen.
    EXPECT_EQ(log,
              (std::vector<std::string>{"Start.Load", "Start.Activate", "Viewer.Load", "Start.Deactivate",
                                        "Viewer.Activate", "Viewer.Deactivate", "Start.Activate"}));
    EXPECT_EQ(app.ActiveForm(), &start);
    EXPECT_EQ(start.activations, 2);
    start.Show();  // already active: nothing fires
    EXPECT_EQ(start.activations, 2);
}

TEST_F(FormsTest, AMessageBoxNeverActivatesOrDeactivates) {
    auto& start = app.form<StartForm>();
    start.askOnActivate = true;
    start.Show();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "Settings");
    EXPECT_EQ(ui.messages[0].activeForm, "Start");
    EXPECT_EQ(start.activations, 1);
    app.MsgBox("again");
    EXPECT_EQ(start.activations, 1);
    EXPECT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].title, app.Title());  // no title: the program's title
}

// The timer fires on the 4000th millisecond: 3999 ms leaves the menu unloaded, and one more loads
// it. The menu activates once even after 100000 ms more, because Start stopped the timer.
TEST_F(FormsTest, TimerPressesStartAfterItsInterval) {
    auto& start = app.form<StartForm>();
    start.Show();
    ui.AdvanceTime(3999);
    EXPECT_FALSE(app.IsLoaded<MenuForm>());
    ui.AdvanceTime(1);
    ASSERT_TRUE(app.IsLoaded<MenuForm>());
    EXPECT_TRUE(app.form<MenuForm>().Visible());
    EXPECT_FALSE(start.Visible());
    EXPECT_TRUE(start.IsLoaded());
    EXPECT_FALSE(start.Timer1.Running());
    ui.AdvanceTime(100000);  // stopped: Start ran once
    EXPECT_EQ(std::count(log.begin(), log.end(), "Menu.Activate"), 1);
}

TEST_F(FormsTest, WarrantyStopsTheTimerAndReturningStartsTheWaitAnew) {
    auto& start = app.form<StartForm>();
    start.Show();
    ui.AdvanceTime(3000);
    start.Command2.Click();
    ui.AdvanceTime(5000);
    EXPECT_FALSE(app.IsLoaded<MenuForm>());
    app.form<ViewerForm>().Command1.Click();  // back on the start screen: the wait starts again
    ui.AdvanceTime(3999);
    EXPECT_FALSE(app.IsLoaded<MenuForm>());
    ui.AdvanceTime(1);
    EXPECT_TRUE(app.IsLoaded<MenuForm>());
}

// Setting a new interval restarts the count. 3000 ms into the 4000 ms wait the interval becomes
// 2000, so 1999 ms later nothing has fired. 4001 ms more reaches 6000 ms after the change, giving
// ticks at 2000, 4000 and 6000. After Unload no further ticks come.
TEST_F(FormsTest, ANewIntervalStartsTheCountAnewAndUnloadStopsTheTimer) {
    auto& start = app.form<StartForm>();
    int ticks = 0;
    start.Timer1.OnTimer = [&] { ++ticks; };
    ui.AdvanceTime(3000);
    start.Timer1.SetInterval(2000);
    ui.AdvanceTime(1999);
    EXPECT_EQ(ticks, 0);
    ui.AdvanceTime(4001);  // at 2000, 4000 and 6000 after the change
    EXPECT_EQ(ticks, 3);
    start.Unload();
    EXPECT_FALSE(app.IsLoaded<StartForm>());
    ui.AdvanceTime(10000);
    EXPECT_EQ(ticks, 3);
}

// Settings made at run time are lost on unload. The next touch loads a new form with the designed
// empty caption and tooltip and logs Viewer.Load a second time.
TEST_F(FormsTest, UnloadResetsTheFormToItsDesignedState) {
    auto& viewer = app.form<ViewerForm>();
    viewer.SetCaption("Warranty");
    viewer.Command1.SetToolTipText("Exit Warranty");
    viewer.Show();
    viewer.Close();  // the close box: QueryUnload hides, the close goes ahead
    EXPECT_FALSE(app.IsLoaded<ViewerForm>());
    EXPECT_TRUE(app.VisibleForms().empty());
    EXPECT_EQ(app.ActiveForm(), nullptr);
    auto& again = app.form<ViewerForm>();
    EXPECT_EQ(again.Caption(), "");
    EXPECT_EQ(again.Command1.ToolTipText(), "");
    EXPECT_EQ(std::count(log.begin(), log.end(), "Viewer.Load"), 2);
    EXPECT_NE(std::find(log.begin(), log.end(), "Viewer.QueryUnload 0"), log.end());
}

TEST_F(FormsTest, QueryUnloadCanCancelTheClose) {
    auto& viewer = app.form<ViewerForm>();
    viewer.cancelClose = true;
    viewer.SetCaption("Help");
    viewer.Show();
    viewer.Close();
    ASSERT_TRUE(app.IsLoaded<ViewerForm>());
    EXPECT_FALSE(viewer.Visible());  // hidden only, and keeps what was set
    EXPECT_EQ(viewer.Caption(), "Help");
    EXPECT_FALSE(viewer.Unload());  // Unload from code asks too
    EXPECT_NE(std::find(log.begin(), log.end(), "Viewer.QueryUnload 1"), log.end());
}

// After Unload inside the button's own handler, form<ViewerForm>() loads a new instance. The
// caption lands on that new form, which is loaded but not shown.
TEST_F(FormsTest, UnloadInsideItsOwnHandlerIsSafe) {
    auto& viewer = app.form<ViewerForm>();
    viewer.Command1.OnClick = [&viewer] {
        viewer.Unload();
        viewer.app().form<ViewerForm>().SetCaption("fresh");
    };
    viewer.Show();
    viewer.Command1.Click();
    ASSERT_TRUE(app.IsLoaded<ViewerForm>());
    EXPECT_EQ(app.form<ViewerForm>().Caption(), "fresh");
    EXPECT_FALSE(app.form<ViewerForm>().Visible());
}

TEST_F(FormsTest, EndStopsTheProgramAtOnce) {
    auto& start = app.form<StartForm>();
    start.Show();
    start.Command3.Click();
    EXPECT_TRUE(app.Ended());
    EXPECT_TRUE(ui.ended);
    EXPECT_EQ(std::find(log.begin(), log.end(), "after End"), log.end());
    EXPECT_TRUE(app.VisibleForms().empty());
    ui.AdvanceTime(10000);  // no timer fires, no click runs
    start.Command1.Click();
    EXPECT_FALSE(app.IsLoaded<MenuForm>());
}

// While the InputOnlyTo guard lives, only start.Command3 takes input. Each DoEvents round tries
// clicks, activation and close boxes elsewhere, and all of them must do nothing. On the third
// round Esc presses Command3, because it is the cancel button, which ends the loop. Clearing the
// log beforehand makes an empty log prove no other handler ran.
TEST_F(FormsTest, InputOnlyToLetsTheUserStopALongHandlerAndNothingElse) {
    auto& start = app.form<StartForm>();
    start.Show();
    auto& viewer = app.form<ViewerForm>();
    viewer.Show();
    start.Show();  // the long handler's window in front again
    log.clear();
    bool stopped = false;
    int rounds = 0;
    start.Command3.SetCancel(true);  // Esc presses it
    start.Command3.OnClick = [&] { stopped = true; };
    ui.onDoEvents = [&] {
        ++rounds;
        EXPECT_FALSE(viewer.Enabled());
        EXPECT_FALSE(start.Command2.Enabled());
        viewer.Command1.Click();  // another window: nothing
        app.UserActivated(viewer);
        start.Command2.Click();  // another control of the same window: nothing
        start.Close();           // the close box: nothing
        viewer.Close();
        if (rounds == 3) start.Command3.PressKey(KeyEscape, 0, KeyEscape);
    };
    {
        InputOnlyTo only(start.Command3);
        EXPECT_TRUE(start.Command3.HasFocus());
        while (!stopped) app.DoEvents();
    }
    ui.onDoEvents = nullptr;
    EXPECT_EQ(rounds, 3);
    // gtest evaluates the streamed message only when the check fails, so log.front() is read only
    // when the log is not empty.
    EXPECT_TRUE(log.empty()) << log.front();
    // Leaving the guard's scope restores the enabled state of the viewer and of Command2, and
    // input reaches them again.
    EXPECT_TRUE(viewer.Visible());
    EXPECT_TRUE(viewer.Enabled());
    EXPECT_TRUE(start.Command2.Enabled());
    EXPECT_EQ(app.ActiveForm(), &start);
    viewer.Command1.Click();  // and input reaches everything again
    EXPECT_FALSE(viewer.Visible());
}

// Show(Modal) returns only once the modal form is hidden. The backend's onModal hook stands in for
// the user: clicking Warranty behind the modal form is ignored, which the still-enabled timer
// confirms, and Return hides the viewer.
TEST_F(FormsTest, ModalShowReturnsWhenTheFormIsHidden) {
    auto& start = app.form<StartForm>();
    start.Show();
    std::vector<std::string> seen;
    ui.onModal = [&](Form& f) {
        seen.push_back(f.Name() + (f.IsActive() ? " active" : ""));
        start.Command2.Click();  // the form behind a modal one takes no input
        static_cast<ViewerForm&>(f).Command1.Click();
    };
    app.form<ViewerForm>().Show(Modal);
    log.push_back("after modal");
    EXPECT_EQ(seen, (std::vector<std::string>{"Viewer active"}));
    EXPECT_TRUE(start.Timer1.Enabled());  // Warranty did not run
    EXPECT_EQ(log.back(), "after modal");
    EXPECT_EQ(app.ActiveForm(), &start);
    EXPECT_EQ(ui.modalForms, (std::vector<std::string>{"Viewer"}));
}

// Scripted answers are used in order. Once they run out, the default button answers: the first
// button (Yes) unless DefaultButton2 picks No, and OK for OkOnly. The mask on the last message
// keeps only the bits compared with Critical.
TEST_F(FormsTest, MessageBoxesAnswerFromTheScriptOrTheDefaultButton) {
    ui.answers = {vbNo, vbCancel};
    EXPECT_EQ(app.MsgBox("Do you know the Part Number", YesNoCancel, "Program Help"), vbNo);
    EXPECT_EQ(app.MsgBox("again", YesNoCancel), vbCancel);
    EXPECT_EQ(app.MsgBox("default", YesNoCancel), vbYes);
    EXPECT_EQ(app.MsgBox("second default", YesNo | DefaultButton2), vbNo);
    EXPECT_EQ(app.MsgBox("ok", OkOnly | Critical), vbOK);
    ASSERT_EQ(ui.messages.size(), 5u);
    EXPECT_EQ(ui.messages[0].prompt, "Do you know the Part Number");
    EXPECT_EQ(ui.messages[0].buttons, YesNoCancel);
    EXPECT_EQ(ui.messages[4].buttons & 0x70, Critical);
}

// An error raised in a click handler with nothing to catch it becomes a message box holding the
// error's number (53) and text. The program stays running and the form stays shown.
TEST_F(FormsTest, AnErrorNoHandlerTookIsReportedAndTheProgramGoesOn) {
    auto& start = app.form<StartForm>();
    start.Show();
    start.Command2.OnClick = [] { rt::Raise(rt::err::FileNotFound); };
    start.Command2.Click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].prompt.find("53"), std::string::npos);
    EXPECT_NE(ui.messages[0].prompt.find("File not found"), std::string::npos);
    EXPECT_FALSE(app.Ended());
    EXPECT_TRUE(start.Visible());
}

// A missing document raises LinkFailure. An existing one is handed to the backend and recorded. If
// no program is available to open documents, CannotCreateComponent is raised.
TEST_F(FormsTest, OpeningDocuments) {
    try {
        app.OpenDocument("/nonexistent/training.pps");
        FAIL();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::err::LinkFailure);
    }
    auto self = std::filesystem::path(TMM_TEST_DATA_DIR) / "CMakeLists.txt";
    app.OpenDocument(self);
    EXPECT_EQ(ui.openedDocuments, (std::vector<std::filesystem::path>{self}));
    ui.noDocumentProgram = true;
    try {
        app.OpenDocument(self);
        FAIL();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::err::CannotCreateComponent);
    }
}

// The clock is linked to the backend's time. The half-second wait can only end if that time moves
// on as DoEvents runs, and the test expects it to stop at 500 ms.
TEST_F(FormsTest, ADoEventsLoopWaitingOnTheClockComesToItsEnd) {
    rt::FixedClock clock({2026, 12, 12, 13, 0, 0, 0});
    ui.LinkClock(&clock);
    app.SetClock(&clock);
    auto& start = app.form<StartForm>();
    start.Show();
    start.Command2.OnClick = [this] {  // a demonstration's pause of half a second
        double until = rt::SecondsSinceMidnight(app.clock().Now()) + 0.5;
        while (rt::SecondsSinceMidnight(app.clock().Now()) < until) app.DoEvents();
        log.push_back("paused");
    };
    start.Command2.Click();
    EXPECT_EQ(log.back(), "paused");
    EXPECT_EQ(ui.Now(), 500);
}

// A 1024 by 768 pixel screen is 15360 by 11520 twips, at 15 twips per pixel. Centring an 11910 by
// 8340 form gives Left (15360 − 11910) / 2 = 1725 and Top (11520 − 8340) / 2 = 1590.
TEST_F(FormsTest, CentringUsesTheScreenInTwips) {
    ui.screenWidthPx = 1024;
    ui.screenHeightPx = 768;
    auto& f = app.form<MenuForm>();
    f.Move(0, 0, 11910, 8340);
    f.CenterOnScreen();
    EXPECT_EQ(app.screen().Width(), 15360);
    EXPECT_EQ(f.Left(), (15360 - 11910) / 2);
    EXPECT_EQ(f.Top(), (11520 - 8340) / 2);
}

}  // namespace
}  // namespace tmm::testing
