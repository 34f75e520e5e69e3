// The load-life results screen driven headless over bearings of the shipped catalogue: what it
// hands the solver, that its figures are the solver's, the speed check, the no-result state after
// a refused or abandoned run, the optional buttons, navigation, and the solver data screen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "loadlife/load_life.h"
#include "loadlife/screens/form19_load_life_results.h"
#include "loadlife/screens/form27_lube_film_check.h"
#include "loadlife/screens/form30_contact_ellipse_view.h"
#include "loadlife/screens/pivorixballloads_ball_load_graph.h"
#include "loadlife_fixture.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "selection/screens/form14_load_input.h"
#include "selection/screens/form16_style_selection.h"
#include "shell/screens/form3_main_menu.h"
#include "shell/screens/form6_units_dialog.h"
#include "shell/screens/main_menu_screens.h"
#include "shell/screens/start.h"
#include "solver/screens/data_form_solver_data.h"
#include "solver/screens/pivorixform_ball_tables.h"
#include "solver/solver.h"
#include "solver/solver_fixture.h"
#include "ui/printer.h"

namespace tmm::testing {
namespace {

using loadlife::Form19;
namespace fs = std::filesystem;

class Form19Test : public LoadLifeTest {
protected:
    Form19& Show() {
        loadlife::ShowLoadLifeResults(program);
        return program.form<Form19>();
    }
};

TEST_F(Form19Test, RadialBearingLifeIsTheSolversOwn) {
    Bearing("K10013CP0");
    Loads(500, 0, 0, 1500);
    Form19& f = Show();
    State& s = state();
    ASSERT_TRUE(f.Visible());
    ASSERT_TRUE(f.HasResult());
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_EQ(f.Caption(), "LOAD-LIFE CALCULATION FOR K10013CP0");
    EXPECT_EQ(f.Frame3.Caption(), "Radial Contact");
    EXPECT_EQ(f.Image1.picture().file.filename(), "T-C.BMP");
    EXPECT_EQ(f.Picture1.picture().file.filename(), "C-L.BMP");
    EXPECT_EQ(f.Label4.Caption(), "RADIAL = 500 pounds");
    EXPECT_EQ(f.Label7.Caption(), "SPEED =   1500 RPM");
    EXPECT_TRUE(f.Label7.Visible());
    EXPECT_FLOAT_EQ(s.life.frictionCoefficient, 0.002f);

    // The same run made directly with the mean standard clearance.
    const float clearance = (s.bearing.stdClearanceMaxIn + s.bearing.stdClearanceMinIn) / 2;
    EXPECT_FLOAT_EQ(s.bearing.solverClearanceIn, clearance);
    RecordingSolverUi ui;
    std::string pn = s.bearing.partNumber;
    float pd = s.bearing.pitchDiameterIn, bd = s.bearing.ballDiameterIn, gr = s.bearing.grooveRadiusIn;
    std::int16_t z = s.bearing.ballCount;
    float unused = 0, c = clearance, fr = 500, fa = 0, m = 0, safety = 0, revs = 0, torque = 0;
    ASSERT_TRUE(SolveRadialBallLoads(s, ui, pn, pd, bd, z, gr, unused, c, fr, fa, m, safety, revs, torque).solved());
    ASSERT_GT(revs, 1000);
    EXPECT_EQ(s.life.l10LifeRevs, std::floor(revs));
    EXPECT_NEAR(s.life.l10LifeHours, revs / (1500.0 * 60), 0.05 + 1e-6);
    EXPECT_NEAR(s.life.staticSafetyFactor, safety, 0.05 + 1e-6);
    EXPECT_FLOAT_EQ(s.life.startingTorqueInLbf, torque);
    EXPECT_EQ(f.Label8.Caption(), "L10 LIFE =  1.689705E+08 REVOLUTIONS");
    EXPECT_EQ(f.Label9.Caption().rfind("L10 LIFE =  ", 0), 0u);
    EXPECT_EQ(f.Label10.Top(), 960);
    EXPECT_EQ(f.Frame4.Height(), 1695);
    // The starting torque sums the row's ball loads.
    double sum = 0;
    for (int j = 1; j <= z; ++j) sum += s.solverOut.ballLoadsLbf(1, j);
    EXPECT_NEAR(torque, 0.002 * sum * pd / 2, 1e-4 * torque);
    EXPECT_TRUE(f.Command3.Enabled());
    EXPECT_TRUE(f.Command4.Enabled());
}

TEST_F(Form19Test, FourPointBallLoadsBalanceTheAppliedLoads) {
    Bearing("K10013XP0");
    Loads(300, 200, 100, 0);
    Form19& f = Show();
    State& s = state();
    ASSERT_TRUE(f.HasResult());
    EXPECT_FLOAT_EQ(s.solverIn.freeContactAngleDeg, 30);
    EXPECT_FLOAT_EQ(s.bearing.momentArmDiameterIn, s.bearing.pitchDiameterIn);
    EXPECT_FLOAT_EQ(s.life.frictionCoefficient, 0.006f);
    const SolverResults& out = s.solverOut;
    const int z = s.bearing.ballCount;
    double axial = 0, radial = 0;
    for (int j = 1; j <= z; ++j) {
        const double c = std::cos(2 * M_PI * (j - 1) / z);
        const double q1 = out.ballLoadsLbf(1, j), q2 = out.ballLoadsLbf(2, j);
        axial += q1 * out.ballContactAngleSines(1, j) - q2 * out.ballContactAngleSines(2, j);
        radial += c * (q1 * out.ballContactAngleCosines(1, j) + q2 * out.ballContactAngleCosines(2, j));
    }
    EXPECT_NEAR(axial, 200, 0.2);
    EXPECT_NEAR(radial, 300, 0.3);
    // Speed 0: no speed line, no hours line, the lines move up, no speed message.
    EXPECT_FALSE(f.Label7.Visible());
    EXPECT_EQ(f.Label9.Caption(), "");
    EXPECT_EQ(f.Label10.Top(), 600);
    EXPECT_EQ(f.Label13.Top(), 960);
    EXPECT_EQ(f.Frame4.Height(), 1335);
    EXPECT_FALSE(f.Label11.Visible());
}

TEST_F(Form19Test, FitupHandsTheSolverItsClearanceAndAngle) {
    struct Case {
        const char* partNumber;
        const char* what;
    };
    for (const Case& c : std::vector<Case>{{"K10013CP0", "none"},
                                           {"K10013CP0C", "Clearance"},
                                           {"K10013BP0L", "Preload"},
                                           {"K10013BP0Z", "Z"}}) {
        SCOPED_TRACE(c.partNumber);
        Bearing(c.partNumber);
        Loads(200, 100, 0, 0);
        const BearingRecord before = state().bearing;
        program.form<Form19>().Hide();
        Form19& f = Show();
        ASSERT_TRUE(f.HasResult()) << (backend.messages.empty() ? "" : backend.messages.back().prompt);
        const BearingRecord& b = state().bearing;
        const std::string kind = c.what;
        if (kind == "none") {
            EXPECT_FLOAT_EQ(b.solverClearanceIn, (before.stdClearanceMinIn + before.stdClearanceMaxIn) / 2);
        } else if (kind == "Clearance") {
            EXPECT_EQ(before.fitupKind, "Clearance");
            EXPECT_FLOAT_EQ(b.solverClearanceIn, (before.fitupLowIn + before.fitupHighIn) / 2);
        } else if (kind == "Preload") {
            EXPECT_EQ(before.fitupKind, "Preload");
            EXPECT_FLOAT_EQ(b.solverClearanceIn, before.solverClearanceIn);
            EXPECT_FLOAT_EQ(b.solverContactAngleDeg, before.solverContactAngleDeg);
            EXPECT_FLOAT_EQ(state().solverIn.freeContactAngleDeg, before.solverContactAngleDeg);
        } else {
            EXPECT_FLOAT_EQ(b.solverClearanceIn, 0);
        }
        if (kind != "Preload") {
            EXPECT_FLOAT_EQ(b.solverContactAngleDeg, 30);
        }
    }
}

TEST_F(Form19Test, SpeedCheckMessageAndColour) {
    Bearing("K10013CP0");
    Loads(500, 0, 0, 10);
    Form19& f = Show();
    ASSERT_TRUE(f.HasResult());
    EXPECT_TRUE(f.Label11.Visible());
    EXPECT_EQ(f.Label11.ForeColor(), 0x008000u);
    EXPECT_EQ(f.Label11.font().size, 9);
    EXPECT_EQ(state().life.speedLimitMessageColor, 2);
    EXPECT_EQ(f.Label11.Caption().rfind("The speed of  10 RPM is below the recommended limit of  ", 0), 0u);

    f.Hide();
    Loads(500, 0, 0, 900000);
    Show();
    EXPECT_EQ(f.Label11.ForeColor(), 0x0000FFu);
    EXPECT_EQ(f.Label11.font().size, 10);
    EXPECT_EQ(state().life.speedLimitMessageColor, 4);
    const loadlife::SpeedCheck expected =
        loadlife::CheckSpeed(state().life.l10LifeRevs, state().bearing.limitSpeedGreaseRpm, 900000);
    EXPECT_EQ(f.Label11.Caption(), expected.message);
    EXPECT_EQ(f.Label11.Caption().rfind("WARNING !!!, the speed of  900000 RPM exceeds", 0), 0u);
    EXPECT_FLOAT_EQ(state().bearing.speedFactor, expected.speedFactor);
}

TEST_F(Form19Test, RefusedLoadLeavesNoResultAndKeepsTheLoads) {
    Bearing("K10013CP0");
    Loads(500, 0, 0, 1500);
    Form19& f = Show();
    ASSERT_TRUE(f.HasResult());
    f.Hide();
    Loads(-500, 0, 0, 1500);
    Show();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "Negative Radial Load");
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(f.HasResult());
    EXPECT_EQ(f.Label8.Caption(), "NO RESULT: " + backend.messages[0].prompt);  // why, as the message said
    EXPECT_EQ(f.Label9.Caption(), "");
    EXPECT_EQ(f.Label10.Caption(), "");
    EXPECT_EQ(f.Label13.Caption(), "");
    EXPECT_FALSE(f.Label11.Visible());
    EXPECT_FALSE(f.Command3.Enabled());
    EXPECT_FALSE(f.Command4.Enabled());
    EXPECT_EQ(state().loads.radialLoad, -500);
    EXPECT_EQ(state().loads.radialLoadLbf, -500);

    // A negative axial load of a four-point bearing likewise; a negative radial load is taken.
    f.Hide();
    backend.messages.clear();
    Bearing("K10013XP0");
    Loads(-300, -200, 0, 0);
    Show();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "Negative Axial Load");
    EXPECT_FALSE(f.HasResult());
    EXPECT_EQ(state().loads.axialLoad, -200);
}

TEST_F(Form19Test, StaleAbortFlagNeverHidesTheWindow) {
    Bearing("K10013XP0");
    Loads(300, 200, 0, 0);
    state().solverOut.isSolverAborted = -1;  // left by a search
    Form19& f = Show();
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(f.HasResult());
    EXPECT_EQ(state().solverOut.isSolverAborted, 0);
}

TEST_F(Form19Test, UnsolvedRunKeepsTheWindowWithNoResult) {
    Bearing("K10013XP0");
    Loads(300, 200, 0, 0);
    Form19& f = Show();
    ASSERT_TRUE(f.HasResult());
    f.Hide();
    backend.messages.clear();
    // A pair with a wide clearance under a thousandth of a pound has its equilibrium (it was
    // refused with "run-time error 11").
    Bearing("K10013BP0A");
    state().bearing.fitupLowIn = state().bearing.fitupHighIn = 0.002f;
    Loads(0.001f, 0, 0, 0);
    Show();
    EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    EXPECT_TRUE(f.HasResult());
    f.Hide();
    // A load the bearing would not survive for a revolution is refused, and the message says so in words.
    Loads(1e13f, 0, 0, 0);
    Show();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].prompt,
              "The ball loads of this bearing could not be solved for this load case (the loads are too large for the "
              "bearing: it would not last one revolution). Please check the loads and try again.");
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(f.HasResult());
    EXPECT_EQ(f.Label8.Caption(), "NO RESULT: " + backend.messages[0].prompt);
    EXPECT_FALSE(f.Command3.Enabled());
    // The next activation solves again.
    f.Hide();
    backend.messages.clear();
    Loads(300, 200, 0, 0);
    Show();
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(f.HasResult());
}

TEST_F(Form19Test, OptionalButtonsFollowTheSwitches) {
    struct Case {
        const char* style;
        std::int16_t ballPlot, lube, contact, details;
        bool command5, command6, command7, command7Enabled, command8;
    };
    // The switches only ever turn on, so the cases add to one another.
    const std::vector<Case> cases = {
        {"K10013CP0", 0, 0, 0, 0, false, false, false, false, false},
        {"K10013XP0", 0, 0, -1, 0, false, false, true, true, false},
        {"K10013CP0", 0, 0, -1, 0, false, false, true, false, false},
        {"K10013XP0", -1, 0, -1, 0, true, false, true, true, false},
        {"K10013CP0", -1, -1, -1, -1, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + std::to_string(c.ballPlot) + std::to_string(c.lube) +
                     std::to_string(c.contact) + std::to_string(c.details));
        program.form<Form19>().Hide();
        Bearing(c.style);
        Loads(300, 100, 0, 0);
        state().extras.showBallLoadPlot = c.ballPlot;
        state().extras.showLubeFilmCheck = c.lube;
        state().extras.showContactStress = c.contact;
        state().extras.showInternalDetails = c.details;
        Form19& f = Show();
        ASSERT_TRUE(f.HasResult());
        EXPECT_EQ(f.Command5.Visible(), c.command5);
        EXPECT_EQ(f.Command6.Visible(), c.command6);
        EXPECT_EQ(f.Command7.Visible(), c.command7);
        EXPECT_EQ(f.Command7.Enabled(), c.command7Enabled);
        EXPECT_EQ(f.Command8.Visible(), c.command8);
    }
}

TEST_F(Form19Test, AltquistShowsTheSolverDataButtonAndItOpensTheDataScreen) {
    install.Write("Extras.txt", "ALTQUIST\r\n");
    StartProgram(program);
    EXPECT_EQ(state().extras.showSolverResults, -1);
    Form19& f = program.form<Form19>();
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(f.Command8.Visible());

    Bearing("K10013CP0");
    Loads(500, 0, 0, 0);
    Show();
    ASSERT_TRUE(f.HasResult());
    const std::string life = f.Label8.Caption();
    f.Command8.Click();
    EXPECT_TRUE(program.form<DataForm>().Visible());
    EXPECT_TRUE(f.Visible());
    // Back from the data screen with the inputs as they were: nothing is recomputed.
    f.Label8.SetCaption("as left");
    f.Show();
    EXPECT_EQ(f.Label8.Caption(), "as left");
    EXPECT_EQ(state().life.isReturnFromAnalysis, 0);
    f.Label8.SetCaption(life);
    // Back from it after the loads were changed meanwhile: the run kept is no longer theirs, and
    // the window solves the new loads.
    f.Command8.Click();
    Loads(900, 0, 0, 0);
    f.Show();
    EXPECT_NE(f.Label8.Caption(), life);
    EXPECT_EQ(f.Label4.Caption(), "RADIAL = 900 pounds");
    EXPECT_EQ(state().life.isReturnFromAnalysis, 0);
}

// Escape closes the windows reached from the results as their Return or close box does, wherever
// it is pressed: the film check and the ball tables are hidden, the load input goes back to the
// main menu with the loads read. On the solver data screen it empties the box and the screen
// stays. Alt+R is the film check's Return.
TEST_F(Form19Test, EscapeClosesTheWindowsReachedFromTheResults) {
    state().extras.showInternalDetails = -1;
    state().extras.showLubeFilmCheck = -1;
    Bearing("K10013CP0");
    Loads(500, 0, 0, 1500);
    Form19& f = Show();
    ASSERT_TRUE(f.HasResult());
    auto& data = program.form<DataForm>();
    auto& tables = program.form<pivorixform>();
    auto& film = program.form<loadlife::Form27>();
    auto& loads = program.form<selection::Form14>();
    auto& menu = program.form<shell::Form3>();
    const auto openData = [&] { f.Command8.Click(); };
    const auto openTables = [&] {
        f.Command8.Click();
        data.Command1.Click();  // More
    };
    const auto openFilm = [&] { f.Command6.Click(); };
    const auto openLoads = [&] {
        f.Command1.Click();  // Previous
        loads.Text1.SetText("500");
    };
    struct Case {
        const char* what;
        std::function<void()> open;
        std::function<void()> press;
        ui::Form* window;
        bool stays;
    };
    const auto escape = [](ui::Control& c) { return [&c] { c.PressKey(ui::KeyEscape, 0, ui::KeyEscape); }; };
    const Case cases[] = {
        {"film, in the gravity box", openFilm, escape(film.Text1), &film, false},
        {"film, on Calculate", openFilm, escape(film.Command2), &film, false},
        {"film, Alt+R", openFilm, [&] { film.Text2.PressKey('R', ui::AltMask); }, &film, false},
        {"ball tables, on a grid", openTables, escape(tables.MSFlexGrid3), &tables, false},
        {"ball tables, on the window", openTables, [&] { tables.PressKey(0, 0, ui::KeyEscape); }, &tables, false},
        {"solver data, in the radial box", openData, escape(data.Text14), &data, true},
        {"load input, in the speed box", openLoads, escape(loads.Text4), &loads, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show();
        c.open();
        ASSERT_TRUE(c.window->Visible());
        c.press();
        EXPECT_EQ(c.window->Visible(), c.stays);
        EXPECT_TRUE(c.window->IsLoaded());
        if (c.window == &data) {
            EXPECT_EQ(data.Text14.Text(), "");
        }
        EXPECT_TRUE(backend.messages.empty()) << backend.messages[0].prompt;
        backend.messages.clear();
        c.window->Hide();
    }
    // The load input left as Main Menu leaves it.
    EXPECT_TRUE(menu.Visible());
    EXPECT_EQ(state().loads.isLoadLifeMode, 0);
}

// The solver data screen closed with its close box and opened again shows the last run, never a
// control's name, and moving through its boxes leaves the run's loads as they were.
TEST_F(Form19Test, SolverDataScreenReopenedShowsTheLastRunAndClickingThroughKeepsTheLoads) {
    state().extras.showInternalDetails = -1;
    Bearing("K10013XP0");
    Loads(300, 200, 50, 0);
    Form19& f = Show();
    ASSERT_TRUE(f.HasResult());
    f.Command8.Click();
    ASSERT_TRUE(program.form<DataForm>().Visible());
    program.form<DataForm>().Close();
    EXPECT_FALSE(program.form<DataForm>().Visible());
    f.Command8.Click();
    DataForm& d = program.form<DataForm>();
    ASSERT_TRUE(d.Visible());
    for (const ui::Control* c : d.controls()) {
        if (c->kind() != ui::ControlKind::TextBox) continue;
        const std::string& text = static_cast<const ui::TextBox*>(c)->Text();
        EXPECT_NE(text, c->Name());
        EXPECT_EQ(text.find("ext"), std::string::npos) << c->Name() << ": " << text;
    }
    EXPECT_EQ(d.Text22.Text(), "K10013XP0");
    EXPECT_EQ(d.Text48.Text(), "200");
    EXPECT_EQ(d.Text50.Text(), "889.6");  // 200 pounds in newtons

    // Through every load box and the boxes no run writes, as Tab or a click moves the focus.
    for (ui::TextBox* box : {&d.Text24, &d.Text14, &d.Text20, &d.Text48, &d.Text50, &d.Text49, &d.Text51, &d.Text13,
                             &d.Text66, &d.Text63, &d.Text64, &d.Text1})
        box->SetFocus();
    const SolverInputs& in = state().solverIn;
    EXPECT_EQ(in.appliedRadialLoadLbf, 300.0f);
    EXPECT_EQ(in.appliedAxialLoadLbf, 200.0f);
    EXPECT_EQ(in.appliedMomentInLbf, 50.0f);
    EXPECT_EQ(d.Text48.Text(), "200");
}

// A catalogue search runs the solver for each of its candidates while the load-life windows stay
// open. Afterwards the ball-load graph, the solver data screen and the figures that the results'
// printout and the export read still belong to the current bearing's own run, never to the last
// candidate's.
TEST_F(Form19Test, AnalysesLeftOpenDuringASearchKeepTheCurrentBearingsRun) {
    State& s = state();
    s.extras.showBallLoadPlot = -1;
    s.extras.showInternalDetails = -1;
    Bearing("K10013CP0");
    Loads(500, 0, 0, 1500);
    Form19& f = Show();
    ASSERT_TRUE(f.HasResult());
    f.Command8.Click();
    DataForm& d = program.form<DataForm>();
    ASSERT_TRUE(d.Visible());
    const std::string ownBalls = d.Text3.Text(), ownLife = d.Text25.Text();
    f.Command5.Click();
    auto& graph = program.form<loadlife::pivorixballloads>();
    ASSERT_TRUE(graph.Visible());
    const int ownScale = graph.VScroll2.Value();
    const int ownBallCount = graph.view.ballCount;
    const SolverResults ownRun = s.solverOut;
    const LifeResults ownLifeResults = s.life;
    const float ownAngle = s.solverIn.freeContactAngleDeg;

    // The wizard's search, of other bearings under another load and speed.
    ASSERT_GT(SearchOtherBearings(), 1);
    ASSERT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;

    graph.Show();
    EXPECT_EQ(graph.VScroll2.Value(), ownScale);
    EXPECT_EQ(graph.view.ballCount, ownBallCount);
    EXPECT_EQ(s.solverOut.maxBallLoadLbf, ownRun.maxBallLoadLbf);
    EXPECT_EQ(s.solverOut.ballLoadsLbf.balls(), ownRun.ballLoadsLbf.balls());
    EXPECT_EQ(s.solverIn.freeContactAngleDeg, ownAngle);
    EXPECT_EQ(s.life.l10LifeRevs, ownLifeResults.l10LifeRevs);
    EXPECT_EQ(s.life.staticSafetyFactor, ownLifeResults.staticSafetyFactor);
    EXPECT_EQ(s.life.startingTorqueInLbf, ownLifeResults.startingTorqueInLbf);
    d.Show();
    EXPECT_EQ(d.Text22.Text(), "K10013CP0");
    EXPECT_EQ(d.Text3.Text(), ownBalls);
    EXPECT_EQ(d.Text25.Text(), ownLife);
}

// The ball-load graph and the contact view left open while another part number is processed:
// brought to the front again they show nothing of the earlier bearing's run under the new one's
// name, but close and say why. Opened from the new bearing's own results they draw its run.
TEST_F(Form19Test, AnalysesLeftOpenForAnotherBearingCloseAndSayWhy) {
    State& s = state();
    s.extras.showBallLoadPlot = -1;
    s.extras.showContactStress = -1;
    Bearing("K10013XP0");
    Loads(300, 200, 50, 0);
    Form19& f = Show();
    ASSERT_TRUE(f.HasResult());
    f.Command5.Click();
    f.Command7.Click();
    auto& graph = program.form<loadlife::pivorixballloads>();
    auto& view = program.form<loadlife::form30>();
    ASSERT_TRUE(graph.Visible());
    ASSERT_TRUE(view.Visible());
    ASSERT_TRUE(backend.messages.empty());

    Bearing("K12008XP0");
    backend.messages.clear();
    graph.Show();
    EXPECT_FALSE(graph.Visible());
    EXPECT_FALSE(view.Visible());
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].prompt,
              "This window showed the last load-life calculation, which was of K10013XP0. There is none of "
              "K12008XP0 yet: please calculate its life first.");
    // The results screen, in front again as they closed, calculated for the bearing in force: its
    // run is what the contact view now shows.
    EXPECT_TRUE(f.HasResult());
    EXPECT_EQ(f.Caption(), "LOAD-LIFE CALCULATION FOR K12008XP0");
    view.Show();
    EXPECT_TRUE(view.Visible());
    EXPECT_EQ(view.Caption(), "Compressive Stress for K12008XP0");
    view.Hide();

    backend.messages.clear();
    Show();
    ASSERT_TRUE(f.HasResult());
    f.Command5.Click();
    EXPECT_TRUE(graph.Visible());
    EXPECT_EQ(graph.view.ballCount, s.solverIn.ballCountRow1);
    f.Command7.Click();
    EXPECT_TRUE(view.Visible());
    EXPECT_EQ(view.Caption(), "Compressive Stress for K12008XP0");
    EXPECT_TRUE(backend.messages.empty());
}

// A metric run with a moment load: the solver data screen gives each load in both units, the
// metric ones as the user entered them.
TEST_F(Form19Test, SolverDataScreenOfAMetricRunGivesTheMomentInNewtonMetres) {
    state().extras.showInternalDetails = -1;
    Bearing("K10013XP0", "METRIC");
    Loads(1300, 900, 11, 1500);
    Form19& f = Show();
    ASSERT_TRUE(f.HasResult());
    f.Command8.Click();
    DataForm& d = program.form<DataForm>();
    ASSERT_TRUE(d.Visible());
    // 1 in-lb is 0.11298 N-m and 1 lb is 4.448 N: 11 N-m is 97.36 in-lb, 900 N is 202.3 lb.
    EXPECT_NEAR(rt::Val(d.Text49.Text()), 97.36, 0.01) << d.Text49.Text();
    EXPECT_NEAR(rt::Val(d.Text51.Text()), 11, 0.001) << d.Text51.Text();
    EXPECT_NEAR(rt::Val(d.Text48.Text()), 202.3, 0.1) << d.Text48.Text();
    EXPECT_NEAR(rt::Val(d.Text50.Text()), 900, 0.1) << d.Text50.Text();
}

// A speed so slow that the life cannot be given in hours is refused with a message, through the
// load screen as the user types it: no " INF" hours are shown.
TEST_F(Form19Test, ASpeedTooSlowToGiveTheLifeInHoursIsRefused) {
    Bearing("K10013CP0");
    Loads(20, 0, 0, 1500);
    Form19& f = Show();
    ASSERT_TRUE(f.HasResult());
    f.Command1.Click();  // Previous: the load input in load-life mode
    auto& loads = program.form<selection::Form14>();
    loads.Text1.SetText("20");
    loads.Text4.SetText("1E-30");
    loads.Command1.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "Please correct Speed");
    EXPECT_NE(backend.messages[0].prompt.find("1E-30 RPM"), std::string::npos) << backend.messages[0].prompt;
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(f.HasResult());
    EXPECT_EQ(f.Label9.Caption(), "");

    // A slow speed that gives hours is taken.
    backend.messages.clear();
    f.Command1.Click();
    loads.Text4.SetText("0.001");
    loads.Command1.Click();
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_TRUE(f.HasResult());
    EXPECT_EQ(f.Label9.Caption().find("INF"), std::string::npos) << f.Label9.Caption();
    EXPECT_EQ(f.Label9.Caption().substr(0, 11), "L10 LIFE = ");
}

// A load typed above 0 that single precision holds as 0 (4.9E-324 N) is a load too small to give a
// life, as one that is 0 only in pounds is: never "You must enter a Radial Load" or "At least one
// load must be entered!", neither through Next nor through the main menu's Static + Dynamic Life.
TEST_F(Form19Test, ALoadTypedAbove0ThatSinglePrecisionCannotHoldIsTooSmall) {
    const std::string tooSmall =
        "The ball loads of this bearing could not be solved for this load case (the loads are too small to "
        "give a life: the balls carry almost nothing). Please check the loads and try again.";
    const struct {
        const char* partNumber;
        const char* radial;
        const char* axial;
    } cases[] = {
        {"K10013CP0", "4.9e-324", ""}, {"K10013XP0", "4.9e-324", "0"}, {"K10013XP0", "0", "4.9e-324"}};
    auto& loads = program.form<selection::Form14>();
    auto& menu = program.form<shell::Form3>();
    for (const auto& c : cases) {
        for (const bool viaMenu : {false, true}) {
            SCOPED_TRACE(std::string(c.partNumber) + " " + c.radial + " " + c.axial +
                         (viaMenu ? " menu" : " Next"));
            Bearing(c.partNumber, "METRIC");
            Loads(20, 0, 0, 1500);
            Form19& f = Show();
            ASSERT_TRUE(f.HasResult());
            f.Command1.Click();  // Previous: the load input in load-life mode
            loads.Text1.SetText(c.radial);
            if (loads.Text2.Visible()) loads.Text2.SetText(c.axial);
            if (viaMenu) {
                loads.Command3.Click();  // Main Menu, then Static + Dynamic Life
                menu.Command14.Click();
            } else {
                loads.Command1.Click();
            }
            ASSERT_EQ(backend.messages.size(), 1u);
            EXPECT_EQ(backend.messages[0].prompt, tooSmall);
            EXPECT_FALSE(f.HasResult());
            backend.messages.clear();
            f.Hide();
        }
    }
}

// A speed typed above 0 that single precision holds as 0 (4.9E-324 rpm) is too low, in the words of
// one just above 0 (1E-45 rpm), never a run without a speed; and typed as 0 afterwards, the run is
// made without a speed, not refused again as the speed before.
TEST_F(Form19Test, ASpeedTypedAbove0ThatSinglePrecisionCannotHoldIsTooLow) {
    const struct {
        const char* typed;
        const char* said;
    } cases[] = {{"4.9e-324", "4.94065645841247E-324"}, {"1e-45", "1.401298E-45"}};
    auto& loads = program.form<selection::Form14>();
    auto& menu = program.form<shell::Form3>();
    for (const auto& c : cases) {
        for (const bool viaMenu : {false, true}) {
            SCOPED_TRACE(std::string(c.typed) + (viaMenu ? " menu" : " Next"));
            Bearing("K10013CP0");
            Loads(20, 0, 0, 1500);
            Form19& f = Show();
            ASSERT_TRUE(f.HasResult());
            f.Command1.Click();  // Previous: the load input in load-life mode
            loads.Text1.SetText("20");
            loads.Text4.SetText(c.typed);
            if (viaMenu) {
                loads.Command3.Click();  // Main Menu, then Static + Dynamic Life
                menu.Command14.Click();
            } else {
                loads.Command1.Click();
            }
            ASSERT_EQ(backend.messages.size(), 1u);
            EXPECT_EQ(backend.messages[0].prompt,
                      std::string("At a speed of ") + c.said +
                          " RPM the L10 life of this bearing cannot be given in hours: the speed is too low. "
                          "Please enter a higher speed.");
            EXPECT_EQ(backend.messages[0].title, "Please correct Speed");
            EXPECT_FALSE(f.HasResult());
            backend.messages.clear();

            f.Command1.Click();
            loads.Text4.SetText("0");
            loads.Command1.Click();
            EXPECT_TRUE(backend.messages.empty()) << backend.messages[0].prompt;
            EXPECT_TRUE(f.HasResult());
            EXPECT_FALSE(f.Label7.Visible());  // no speed line
            backend.messages.clear();
            f.Hide();
        }
    }
}

TEST_F(Form19Test, NavigationAndTheLoadLifeMode) {
    Bearing("K10013CP0");
    Loads(500, 0, 0, 0);
    auto& menu = program.form<shell::Form3>();
    Form19& f = Show();
    state().loads.isLoadLifeMode = -1;
    f.Command2.Click();
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(menu.Visible());
    EXPECT_EQ(state().loads.isLoadLifeMode, 0);

    Show();
    f.Close();  // the close box hides it and shows the menu
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(menu.Visible());

    Show();
    EXPECT_EQ(state().loads.isLoadLifeMode, 0);
    f.Command1.Click();  // Previous: the load input in load-life mode
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(state().loads.isLoadLifeMode, -1);
    EXPECT_TRUE(program.form<selection::Form14>().Visible());
    program.form<selection::Form14>().Hide();

    Show();
    f.PressKey(27, 0, 27);
    EXPECT_FALSE(f.Visible());
}

TEST_F(Form19Test, LoadInputRoadInLoadLifeMode) {
    Bearing("K10013CP0");
    Loads(500, 0, 0, 1500);
    Form19& f = Show();
    ASSERT_TRUE(f.HasResult());
    const std::string before = f.Label8.Caption();
    f.Command1.Click();  // Previous: the load input in load-life mode
    auto& loads = program.form<selection::Form14>();
    ASSERT_TRUE(loads.Visible());
    EXPECT_FALSE(loads.Command2.Visible());  // no Previous there in load-life mode
    loads.Text1.SetText("900");
    loads.Command1.Click();  // Next comes back here and solves the new loads
    EXPECT_FALSE(loads.Visible());
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(f.HasResult());
    EXPECT_EQ(f.Label4.Caption(), "RADIAL = 900 pounds");
    EXPECT_NE(f.Label8.Caption(), before);
    EXPECT_EQ(state().loads.isLoadLifeMode, 0);
}

// A radial contact bearing is solved for its radial load alone: after a four-point run with an
// axial and a moment load, its results state no axial or moment load beside them, on the screen,
// the printout or the saved document, and the load case keeps what the user entered: the
// four-point bearing entered again gives its own results as before.
TEST_F(Form19Test, RadialContactResultsStateNoLoadTheyIgnoredAndKeepTheLoadCase) {
    Bearing("K10013XP0");
    Loads(90, 90, 50, 1000);
    Form19& f = Show();
    ASSERT_TRUE(f.HasResult());
    EXPECT_EQ(f.Label5.Caption(), "AXIAL  = 90 pounds");
    EXPECT_TRUE(f.Label5.Visible() && f.Label6.Visible());
    const std::string fourPointLife = f.Label8.Caption();
    Bearing("K10013CP0");
    program.form<shell::Form3>().Show();  // Static + Dynamic Life from the main menu
    Show();
    ASSERT_TRUE(f.HasResult());
    EXPECT_EQ(f.Label4.Caption(), "RADIAL = 90 pounds");
    EXPECT_FALSE(f.Label5.Visible());
    EXPECT_FALSE(f.Label6.Visible());
    EXPECT_EQ(state().loads.axialLoad, 90);
    EXPECT_EQ(state().loads.momentLoad, 50);
    EXPECT_EQ(state().loads.axialLoadLbf, 90);
    EXPECT_EQ(state().loads.momentLoadInLbf, 50);

    f.Command3.Click();
    auto* device = dynamic_cast<ui::HeadlessPrintDevice*>(backend.printDevice.get());
    ASSERT_TRUE(device != nullptr && !device->documents.empty());
    std::string printed;
    for (const ui::DrawItem& item : device->documents.back().pages.at(0))
        if (auto* t = std::get_if<ui::TextItem>(&item)) printed += t->text + "|";
    EXPECT_NE(printed.find("|Radial Load =|90 pounds|"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Axial Load"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Moment Load"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("inch-lbs.|"), printed.rfind("inch-lbs.|")) << "only the torque is in inch-lbs.";

    const fs::path target = root / "save" / "radial.rtf";
    fs::create_directories(target.parent_path());
    backend.saveAnswers.push_back(ui::FileDialogAnswer{target, 1});
    f.Command4.Click();
    ASSERT_TRUE(fs::exists(target));
    std::ifstream in(target, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("Radial Load"), std::string::npos);
    EXPECT_EQ(saved.find("Axial Load"), std::string::npos);
    EXPECT_EQ(saved.find("Moment Load"), std::string::npos);

    Bearing("K10013XP0");
    program.form<shell::Form3>().Show();
    Show();
    ASSERT_TRUE(f.HasResult());
    EXPECT_EQ(f.Label5.Caption(), "AXIAL  = 90 pounds");
    EXPECT_EQ(f.Label6.Caption(), "MOMENT = 50 inch-lbs.");
    EXPECT_EQ(f.Label8.Caption(), fourPointLife);
}

// A run that failed says why once, in a message, and the window says it each time it shows that
// run again (brought forward, Previous then Next with the same loads, Static + Dynamic Life, other
// units), from what the run kept: it is not run again to say it twice. A run of other inputs is
// another run, and says why it failed.
TEST_F(Form19Test, AFailedRunGivesItsReasonEachTimeItIsShown) {
    auto& menu = program.form<shell::Form3>();
    auto& loads = program.form<selection::Form14>();
    struct Case {
        const char* partNumber;
        const char* radial;  // typed on the load screen, with an axial load of "0" or as given
        const char* axial;
        const char* reason;  // in the message and the window
    };
    const Case cases[] = {
        {"K10013XP0", "90", "-90", "The axial load is negative."},
        {"K10013CP0", "1E+13", "0", "it would not last one revolution"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.partNumber);
        backend.messages.clear();
        Bearing(c.partNumber);
        Loads(90, 0, 0, 1000);
        Form19& f = Show();
        ASSERT_TRUE(f.HasResult());
        f.Command1.Click();  // Previous: the load input in load-life mode
        loads.Text1.UserSetText(c.radial);
        loads.Text2.UserSetText(c.axial);
        loads.Text3.UserSetText("0");
        loads.Text4.UserSetText("1000");
        backend.messages.clear();
        loads.Command1.Click();
        ASSERT_TRUE(f.Visible());
        ASSERT_FALSE(f.HasResult());
        ASSERT_EQ(backend.messages.size(), 1u);
        const std::string said = backend.messages[0].prompt;
        ASSERT_NE(said.find(c.reason), std::string::npos) << said;
        const std::string stated = "NO RESULT: " + said;
        EXPECT_EQ(f.Label8.Caption(), stated);

        const std::pair<const char*, std::function<void()>> showings[] = {
            {"brought forward", [&] {
                 menu.Show();
                 f.Show();
             }},
            {"Previous, then Next", [&] {
                 f.Command1.Click();
                 ASSERT_TRUE(loads.Visible());
                 loads.Command1.Click();
             }},
            {"Main Menu, then Static + Dynamic Life", [&] {
                 f.Command2.Click();
                 menu.Command14.Click();
             }},
            {"other units", [&] {
                 f.Command2.Click();
                 auto& units = program.form<shell::Form6>();
                 units.Show();
                 units.Option2.Click();  // SI
                 units.Command1.Click();
                 menu.Command14.Click();
             }},
        };
        for (const auto& [name, show] : showings) {
            SCOPED_TRACE(name);
            show();
            EXPECT_TRUE(f.Visible());
            EXPECT_FALSE(f.HasResult());
            EXPECT_EQ(f.Label8.Caption(), stated);
            EXPECT_EQ(backend.messages.size(), 1u);
        }
        f.Command1.Click();
        loads.Text4.UserSetText("999");
        loads.Command1.Click();
        EXPECT_EQ(backend.messages.size(), 2u);
        f.Hide();
        loads.Hide();
    }
}

// A run the user stopped at "Do you want to keep trying?" has no result and says how to try
// again; each time its life is asked for again (Static + Dynamic Life, Previous then Next, a change
// of units) the solver runs again, and once it is let run it solves. A failure the same inputs
// must repeat is not run again (Form19Test.AFailedRunGivesItsReasonEachTimeItIsShown).
TEST_F(Form19Test, ARunStoppedAtTheQuestionRunsAgainWhenAskedAgain) {
    auto& menu = program.form<shell::Form3>();
    auto& loads = program.form<selection::Form14>();
    Bearing("K10013XP0");
    Loads(900, 200, 500, 1000);
    int asked = 0;
    bool stop = true;
    backend.onMsgBox = [&](const ui::MsgBoxRequest& r) {
        if (r.prompt != "Do you want to keep trying?") return ui::vbOK;
        ++asked;
        return stop ? ui::vbNo : ui::vbYes;
    };
    std::optional<LoweredPassLimit> limit(std::in_place, 2);
    loadlife::ShowLoadLifeResults(program);
    Form19& f = program.form<Form19>();
    ASSERT_EQ(asked, 1);
    ASSERT_FALSE(f.HasResult());
    EXPECT_EQ(f.Label8.Caption(),
              "NO RESULT: Solving this load case was stopped before the ball loads balanced. To solve it again, "
              "calculate its life again (Static + Dynamic Life, or Next on the load input).");

    const std::pair<const char*, std::function<void()>> askings[] = {
        {"Static + Dynamic Life", [&] {
             f.Command2.Click();
             menu.Command14.Click();
         }},
        {"Previous, then Next with the same loads", [&] {
             f.Command1.Click();
             const char* typed[] = {"900", "200", "500", "1000"};
             ui::TextBox* boxes[] = {&loads.Text1, &loads.Text2, &loads.Text3, &loads.Text4};
             for (int i = 0; i < 4; ++i) boxes[i]->UserSetText(typed[i]);
             loads.Command1.Click();
         }},
        {"other units", [&] {
             f.Command2.Click();
             auto& units = program.form<shell::Form6>();
             units.Show();
             units.Option2.Click();  // SI
             units.Command1.Click();
             menu.Command14.Click();
         }},
    };
    for (const auto& [name, ask] : askings) {
        SCOPED_TRACE(name);
        const int before = asked;
        ask();
        EXPECT_EQ(asked, before + 1) << "the solver was not run again";
        EXPECT_FALSE(f.HasResult());
    }
    // Let run to its end, the same load case solves.
    limit.reset();
    stop = false;
    f.Command2.Click();
    menu.Command14.Click();
    EXPECT_TRUE(f.HasResult()) << f.Label8.Caption();
}

// A load far beyond what the bearing can take, refused by the run, is stated in exponent form
// inside the loads frame; with no bearing current the window shows no sizes or style picture of
// the last bearing.
TEST_F(Form19Test, HugeLoadsFitTheirFrameAndNoBearingShowsNoSizes) {
    Bearing("K10013XP0", "METRIC");
    Loads(1e20f, 0, 0, 0);
    Form19& f = Show();
    EXPECT_EQ(f.Label4.Caption(), "RADIAL = 1.000E+20 N");
    Loads(2000, 0, 0, 0);
    program.form<shell::Form3>().Show();
    Show();
    EXPECT_EQ(f.Label4.Caption(), "RADIAL = 2,000 N");
    EXPECT_FALSE(f.Image1.picture().IsEmpty());

    program.form<shell::Form3>().New.Click();  // File > New
    backend.messages.clear();
    program.form<shell::Form3>().Show();
    Show();
    EXPECT_FALSE(f.HasResult());
    EXPECT_EQ(f.Label1.Caption(), "BORE");
    EXPECT_EQ(f.Label2.Caption(), "O. D.");
    EXPECT_EQ(f.Label3.Caption(), "HEIGHT");
    EXPECT_TRUE(f.Image1.picture().IsEmpty());
    EXPECT_EQ(f.Frame3.Caption(), "BEARING STYLE");
}

// With no bearing current the window shows no style: a style clicked on the wizard's style screen
// since is no bearing's, and no run is drawn under its caption or picture.
TEST_F(Form19Test, NoBearingCurrentShowsNoStyleOfTheWizards) {
    Bearing("K10013XP0");
    Loads(300, 200, 100, 1000);
    Form19& f = Show();
    ASSERT_EQ(f.Frame3.Caption(), "Four-Point Contact");
    f.Hide();
    auto& menu = program.form<shell::Form3>();
    menu.Show();
    menu.Command4.Click();  // the style screen
    auto& style = program.form<selection::Form16>();
    style.Areas()[4]->Click();  // radial contact
    style.Command2.Click();     // Main Menu: the style is taken, no part number is current
    ASSERT_TRUE(state().bearing.partNumber.empty());
    Show();
    EXPECT_FALSE(f.HasResult());
    EXPECT_EQ(f.Frame3.Caption(), "BEARING STYLE");
    EXPECT_TRUE(f.Image1.picture().IsEmpty());
    EXPECT_TRUE(f.Picture1.picture().IsEmpty());
}

// A load too light for the frame's whole units is still stated as the load the run used, not as 0
// above a life computed from it.
TEST_F(Form19Test, TheLightestLoadIsStatedAsTheLoadUsed) {
    Bearing("K02008CP0");
    Loads(1e-6f, 0, 0, 1000);
    Form19& f = Show();
    ASSERT_TRUE(f.HasResult());
    EXPECT_EQ(f.Label4.Caption(), "RADIAL = 1.000E-06 pounds");
    Loads(0.4f, 0, 0, 1000);
    program.form<shell::Form3>().Show();
    Show();
    EXPECT_EQ(f.Label4.Caption(), "RADIAL = 4.000E-01 pounds");
    Loads(2, 0, 0, 1000);
    program.form<shell::Form3>().Show();
    Show();
    EXPECT_EQ(f.Label4.Caption(), "RADIAL = 2 pounds");
}

// Print and Save clicked while the results stand on screen for inputs changed meanwhile (a load
// case stored, File > New) print and save nothing and say why; the graph's Print does the same.
TEST_F(Form19Test, PrintAndSaveRefuseARunThatIsNotCurrent) {
    state().extras.showBallLoadPlot = -1;
    Bearing("K10013CP0");
    Loads(500, 0, 0, 1500);
    Form19& f = Show();
    ASSERT_TRUE(f.HasResult());
    f.Command5.Click();
    auto& graph = program.form<loadlife::pivorixballloads>();
    ASSERT_TRUE(graph.Visible());
    auto* device = dynamic_cast<ui::HeadlessPrintDevice*>(backend.printDevice.get());
    ASSERT_NE(device, nullptr);
    const fs::path target = root / "save" / "stale.rtf";
    fs::create_directories(target.parent_path());

    Loads(2000, 0, 0, 1500);  // stored by the load screen without a run
    for (ui::CommandButton* b : {&f.Command3, &f.Command4, &graph.Command3}) {
        SCOPED_TRACE(b->form().Name() + "." + b->Name());
        backend.messages.clear();
        backend.saveAnswers.push_back(ui::FileDialogAnswer{target, 1});
        b->Click();
        backend.saveAnswers.clear();
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(backend.messages[0].prompt,
                  "This window showed the last load-life calculation of K10013CP0, which was made for another load "
                  "case than the one now entered: please calculate its life first.");
    }
    EXPECT_TRUE(device->documents.empty());
    EXPECT_FALSE(fs::exists(target));

    // File > New: no bearing is current, and the message says so.
    program.form<shell::Form3>().New.Click();
    backend.messages.clear();
    graph.Command3.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].prompt,
              "This window showed the last load-life calculation of K10013CP0. No bearing is current now: please "
              "enter a part number first.");
    EXPECT_TRUE(device->documents.empty());
}

// The solver data screen shows none of what the run on show did not form: no row-2 lives where
// row 2 carries no load, no axial deflection or tilt beside a radial-contact run (the values held
// are an earlier run's), and a conformity to the precision it was formed in.
TEST_F(Form19Test, SolverDataScreenShowsOnlyWhatThisRunFormed) {
    DataForm& d = program.form<DataForm>();
    Bearing("K05013XP0");
    Loads(1000, 0, 0, 0);
    program.form<shell::Form3>().Show();
    ASSERT_TRUE(Show().HasResult());
    ASSERT_NE(d.Text55.Text(), "");
    ASSERT_NE(d.Text56.Text(), "");
    Bearing("K10013XP0E");
    Loads(0, 500, 0, 0);
    program.form<shell::Form3>().Show();
    ASSERT_TRUE(Show().HasResult());
    EXPECT_EQ(d.Text55.Text(), "");
    EXPECT_EQ(d.Text56.Text(), "");

    Bearing("K15020XP2", "METRIC");
    Loads(3000, 1000, 100, 0);
    program.form<shell::Form3>().Show();
    ASSERT_TRUE(Show().HasResult());
    ASSERT_NE(d.Text53.Text(), "");
    ASSERT_NE(d.Text54.Text(), "");
    for (const ui::TextBox* conformity : {&d.Text5, &d.Text6})
        EXPECT_EQ(rt::Trim(conformity->Text()), "53") << conformity->Name();
    Bearing("K18020CP6", "METRIC");
    program.form<shell::Form3>().Show();
    ASSERT_TRUE(Show().HasResult());
    EXPECT_NE(d.Text52.Text(), "");
    EXPECT_EQ(d.Text53.Text(), "");
    EXPECT_EQ(d.Text54.Text(), "");
    for (const ui::TextBox* conformity : {&d.Text5, &d.Text6})
        EXPECT_EQ(rt::Trim(conformity->Text()), "53") << conformity->Name();
    d.Option2.Click();  // metric output
    EXPECT_EQ(d.Text53.Text(), "");
    EXPECT_EQ(d.Text54.Text(), "");
}

// The individual ball tables left open and brought forward after another part number or File >
// New close as the ball-load graph does, with the one message saying whose balls they showed.
TEST_F(Form19Test, BallTablesOfAnEarlierBearingCloseWhenBroughtForward) {
    auto& tables = program.form<pivorixform>();
    struct Step {
        const char* name;
        std::function<void()> change;
        const char* message;
    };
    const std::vector<Step> steps{
        {"another part number", [&] { Bearing("K10013XP0"); },
         "This window showed the last load-life calculation, which was of K10013CP0. There is none of K10013XP0 "
         "yet: please calculate its life first."},
        {"File > New", [&] { program.form<shell::Form3>().New.Click(); },
         "This window showed the last load-life calculation of K10013CP0. No bearing is current now: please "
         "enter a part number first."},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        backend.messages.clear();
        Bearing("K10013CP0");
        Loads(500, 0, 0, 1500);
        program.form<shell::Form3>().Show();
    ASSERT_TRUE(Show().HasResult());
        program.form<DataForm>().Command1.Click();  // More
        ASSERT_TRUE(tables.Visible());
        step.change();
        backend.messages.clear();
        program.form<shell::Form3>().Show();
        tables.Show();
        EXPECT_FALSE(tables.Visible());
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(backend.messages[0].prompt, step.message);
    }
}

// The contact view and the ball tables left open while the user enters a new load case: as the
// load screen goes, one message says why they close (not one for each window), and the run of the
// new loads follows.
TEST_F(Form19Test, AnalysesLeftOpenForANewLoadCaseCloseWithOneMessage) {
    State& s = state();
    s.extras.showInternalDetails = -1;
    s.extras.showContactStress = -1;
    Bearing("K10013XP0");
    Loads(300, 200, 50, 1500);
    Form19& f = Show();
    ASSERT_TRUE(f.HasResult());
    auto& view = program.form<loadlife::form30>();
    auto& tables = program.form<pivorixform>();
    auto& loads = program.form<selection::Form14>();
    for (int order = 0; order < 2; ++order) {
        SCOPED_TRACE(order == 0 ? "tables opened last" : "view opened last");
        const auto openTables = [&] {
            f.Command8.Click();
            program.form<DataForm>().Command1.Click();  // More
        };
        const auto openView = [&] { f.Command7.Click(); };
        if (order == 0) {
            openView();
            openTables();
        } else {
            openTables();
            openView();
        }
        ASSERT_TRUE(view.Visible());
        ASSERT_TRUE(tables.Visible());
        ASSERT_TRUE(backend.messages.empty()) << backend.messages[0].prompt;
        f.Command1.Click();  // Previous
        ASSERT_TRUE(loads.Visible());
        loads.Text1.UserSetText(order == 0 ? "700" : "600");
        loads.Command1.Click();  // Next
        EXPECT_FALSE(view.Visible());
        EXPECT_FALSE(tables.Visible());
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_NE(backend.messages[0].prompt.find("made for another load case"), std::string::npos)
            << backend.messages[0].prompt;
        EXPECT_TRUE(f.Visible());
        EXPECT_TRUE(f.HasResult());
        EXPECT_EQ(f.Label4.Caption(), order == 0 ? "RADIAL = 700 pounds" : "RADIAL = 600 pounds");
        backend.messages.clear();
    }
}

// The solver data screen left open in front of the graph, the contact view and the ball tables
// while the user enters a new load case: brought forward as the load screen goes, it closes with
// all of them, and one message, its own, says why (not one for each window, nor none).
TEST_F(Form19Test, TheSolverDataScreenLeftOpenForANewLoadCaseClosesAllWithOneMessage) {
    State& s = state();
    s.extras.showInternalDetails = -1;
    s.extras.showContactStress = -1;
    s.extras.showBallLoadPlot = -1;
    Bearing("K10013XP0");
    Loads(300, 200, 50, 1500);
    Form19& f = Show();
    ASSERT_TRUE(f.HasResult());
    auto& data = program.form<DataForm>();
    std::vector<ui::Form*> windows{&program.form<loadlife::pivorixballloads>(),
                                   &program.form<loadlife::form30>(), &program.form<pivorixform>(), &data};
    f.Command5.Click();  // the ball-load graph
    f.Command7.Click();  // the contact view
    f.Command8.Click();
    data.Command1.Click();  // More: the ball tables
    f.Command8.Click();     // the solver data screen in front
    for (ui::Form* w : windows) ASSERT_TRUE(w->Visible()) << w->Name();
    ASSERT_EQ(program.ActiveForm(), &data);
    ASSERT_TRUE(backend.messages.empty()) << backend.messages[0].prompt;

    f.Command1.Click();  // Previous
    auto& loads = program.form<selection::Form14>();
    ASSERT_TRUE(loads.Visible());
    loads.Text1.UserSetText("700");
    loads.Command1.Click();  // Next
    for (ui::Form* w : windows) EXPECT_FALSE(w->Visible()) << w->Name();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].prompt,
              "This window showed the last load-life calculation of K10013XP0, which was made for another "
              "load case "
              "than the one now entered: please calculate its life first.");
    EXPECT_EQ(backend.messages[0].title, "Solver Data");
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(f.HasResult());
    EXPECT_EQ(f.Label4.Caption(), "RADIAL = 700 pounds");
    // Brought forward again, the windows of the new run say nothing more.
    for (ui::Form* w : windows) w->Show();
    EXPECT_EQ(backend.messages.size(), 1u);
}

}  // namespace
}  // namespace tmm::testing
