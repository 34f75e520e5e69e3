// The individual ball tables after real solver runs, and the grid control they are drawn with.
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "solver_screens_fixture.h"
#include "ui/flex_grid.h"

namespace tmm::testing {
namespace {

using BallTables = SolverScreensTest;

TEST_F(BallTables, RadialRunFillsRowOneAndLeavesRowTwoEmpty) {
    ASSERT_TRUE(Radial(SmallC(), 150).solved());
    pivorixform& t = tables();
    EXPECT_FALSE(t.Visible());  // a run does not show the tables; the user does
    t.Show();
    EXPECT_EQ(t.Caption(), "INDIVIDUAL BALL DATA");
    const ui::FlexGrid& g = t.MSFlexGrid1;
    const SolverResults& r = state.solverOut;
    ASSERT_EQ(g.Rows(), 36 + 2);
    EXPECT_EQ(g.Cols(), 10);
    EXPECT_EQ(g.FixedRows(), 2);
    EXPECT_EQ(g.FixedCols(), 1);

    const int widths[] = {400, 800, 800, 700, 950, 950, 850, 850, 850, 850};
    const char* head0[] = {"Ball",         "Ball",  "Normal",       "Contact", "Max. Hertz",
                           "Stress (PSI)", "Inner", "Ellipse (in)", "Outer",   "Ellipse (in)"};
    const char* head1[] = {"No.",        "Defl. (in)", "Force (lb)", "Angle",     "Inner Race",
                           "Outer Race", "Major Dia",  "Minor Dia",  "Major Dia", "Minor Dia"};
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(g.ColWidth(c), widths[c]);
        EXPECT_EQ(g.TextMatrix(0, c), head0[c]);
        EXPECT_EQ(g.TextMatrix(1, c), head1[c]);
        EXPECT_EQ(g.ColAlignment(c), c == 0 ? ui::flexAlignGeneral : ui::flexAlignCenterCenter);
    }
    EXPECT_EQ(g.EffectiveAlignment(0, 4), ui::flexAlignRightTop);
    EXPECT_EQ(g.EffectiveAlignment(0, 5), ui::flexAlignLeftCenter);
    EXPECT_EQ(g.EffectiveAlignment(0, 8), ui::flexAlignRightBottom);
    EXPECT_EQ(g.EffectiveAlignment(1, 4), ui::flexAlignCenterCenter);

    // Ball 1 carries the heaviest load (23.5796 lb), rounded as the data screen rounds it; the last
    // ball lies opposite the load and carries none.
    EXPECT_EQ(g.TextMatrix(2, 0), "1");
    EXPECT_EQ(g.TextMatrix(2, 1), ".000261");
    EXPECT_NEAR(r.ballLoadsLbf(1, 1), 23.5796, 0.0001);
    EXPECT_EQ(g.TextMatrix(2, 2), "23.58");
    EXPECT_EQ(data().Text29.Text(), "23.58");
    EXPECT_EQ(g.TextMatrix(2, 4), "248,687");
    EXPECT_EQ(g.TextMatrix(2, 6), "0.0392");
    EXPECT_EQ(g.TextMatrix(37, 0), "36");
    const int idle = 36 / 2 + 1;
    ASSERT_EQ(r.ballLoadsLbf(1, idle), 0.0);
    EXPECT_EQ(g.TextMatrix(idle + 1, 1), ".000000");
    EXPECT_EQ(g.TextMatrix(idle + 1, 2), "0");
    EXPECT_EQ(g.TextMatrix(idle + 1, 4), "");
    EXPECT_EQ(g.TextMatrix(idle + 1, 5), "");
    for (int c = 6; c <= 9; ++c) EXPECT_EQ(g.TextMatrix(idle + 1, c), "0.0000");
    for (int b = 1; b <= 36; ++b) EXPECT_EQ(g.TextMatrix(b + 1, 3), "") << b;  // no angle texts

    const ui::FlexGrid& g2 = t.MSFlexGrid3;
    EXPECT_EQ(g2.Rows(), 38);
    EXPECT_EQ(g2.TextMatrix(0, 0), "Ball");
    EXPECT_EQ(g2.TextMatrix(1, 9), "Minor Dia");
    for (int row = 2; row < 38; ++row)
        for (int c = 0; c < 10; ++c) EXPECT_EQ(g2.TextMatrix(row, c), "");
}

TEST_F(BallTables, CombinedRunFillsBothRowsAndARadialRunKeepsRowTwoBallNumbers) {
    // Shown (after a first run: with none they have nothing to show), every run writes the tables
    // at once.
    ASSERT_TRUE(Radial(SmallC(), 150).solved());
    tables().Show();
    ASSERT_TRUE(Combined(MediumX(), 500, 300, 400).solved());
    const SolverResults& r = state.solverOut;
    const ui::FlexGrid& g2 = tables().MSFlexGrid3;
    ASSERT_EQ(g2.Rows(), 56);
    EXPECT_EQ(g2.TextMatrix(2, 0), "1");
    EXPECT_EQ(g2.TextMatrix(2, 3), r.ballContactAngleTexts(2, 1));
    EXPECT_EQ(tables().MSFlexGrid1.TextMatrix(55, 3), r.ballContactAngleTexts(1, 54));
    EXPECT_FALSE(g2.TextMatrix(2, 3).empty());

    // A later radial run of a smaller bearing empties the quantities of row 2; the ball numbers
    // an earlier run wrote stay.
    ASSERT_TRUE(Radial(SmallC(), 150).solved());
    ASSERT_EQ(g2.Rows(), 38);
    EXPECT_EQ(g2.TextMatrix(37, 0), "36");
    for (int c = 1; c < 10; ++c) EXPECT_EQ(g2.TextMatrix(37, c), "") << c;
}

// The load keeps to five characters, rounded as the data screen rounds the heaviest ball: a
// heaviest ball of 18.1468 lb is 18.15 lb on both screens, not 18.14 in the table.
TEST_F(BallTables, NormalLoadIsRoundedToFiveCharactersAsTheDataScreenRoundsIt) {
    ASSERT_TRUE(Radial(SmallC(), 150).solved());
    const std::pair<double, const char*> cases[] = {
        {12.3456, "12.35"}, {123.4567, "123.5"}, {0.5, ".5"},       {18.1468, "18.15"}, {18.1449, "18.14"},
        {99.996, "100.0"},  {0.123456, ".1235"}, {0.99996, "1.000"}, {12345.6, "12346"}, {0.0000123, ".0000"},
        {1234.56, "1235."}, {0, "0"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        state.solverOut.ballLoadsLbf(1, static_cast<int>(i) + 1) = cases[i].first;
    tables().FillIndividualBallTables();
    tables().Show();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(tables().MSFlexGrid1.TextMatrix(static_cast<int>(i) + 2, 2), cases[i].second) << cases[i].first;
}

TEST_F(BallTables, FortyBallsGiveFortyTwoRows) {
    BearingCase b = LargeC();
    b.balls = 40;
    ASSERT_TRUE(Radial(b, 800).solved());
    tables().Show();
    const ui::FlexGrid& g = tables().MSFlexGrid1;
    EXPECT_EQ(g.Rows(), 42);
    EXPECT_EQ(g.TextMatrix(2, 0), "1");
    EXPECT_EQ(g.TextMatrix(41, 0), "40");
}

// Hidden tables are written when shown, with the values of the last run that filled them: not
// with what the results hold by then, nor with an earlier run's.
TEST_F(BallTables, HiddenTablesShowTheLastFilledRunWhenOpened) {
    ASSERT_TRUE(Radial(LargeC(), 800).solved());
    ASSERT_TRUE(Radial(SmallC(), 150).solved());
    // Ball 1's load and ball 2's deformation in the small bearing's run.
    const std::string load = "23.58", deformation = ".000253";
    EXPECT_EQ(tables().MSFlexGrid1.Rows(), 2);  // nothing written yet
    state.solverOut.ballLoadsLbf(1, 1) = 999;   // a later change the tables never saw

    tables().Show();
    const ui::FlexGrid& g = tables().MSFlexGrid1;
    ASSERT_EQ(g.Rows(), 36 + 2);
    EXPECT_EQ(g.TextMatrix(2, 2), load);
    EXPECT_EQ(g.TextMatrix(3, 1), deformation);

    // Hidden again, a combined run waits; shown, it is written with its angle texts.
    tables().Hide();
    ASSERT_TRUE(Combined(MediumX(), 500, 300, 400).solved());
    EXPECT_EQ(g.Rows(), 38);
    const std::string angle = state.solverOut.ballContactAngleTexts(2, 1);
    tables().Show();
    EXPECT_EQ(g.Rows(), 56);
    EXPECT_EQ(tables().MSFlexGrid3.TextMatrix(2, 3), angle);
    EXPECT_FALSE(angle.empty());
}

// The close box hides the tables as the solver data screen's does: shown again, they hold the
// last run, and the next run goes on filling them.
TEST_F(BallTables, TheCloseBoxKeepsTheLastRun) {
    ASSERT_TRUE(Radial(SmallC(), 150).solved());
    tables().Show();
    const std::string load = tables().MSFlexGrid1.TextMatrix(2, 2);
    ASSERT_EQ(load, "23.58");
    tables().Close();
    EXPECT_FALSE(tables().Visible());
    EXPECT_TRUE(app.IsLoaded<pivorixform>());
    tables().Show();
    EXPECT_EQ(tables().MSFlexGrid1.Rows(), 36 + 2);
    EXPECT_EQ(tables().MSFlexGrid1.TextMatrix(2, 2), load);
}

// The tables show the balls of the run that filled them: a ball count edited on the solver data
// screen since (the next run's input) neither adds rows nor drops any.
TEST_F(BallTables, ShowTheBallsOfTheirRunNotACountEditedSince) {
    ASSERT_TRUE(Combined(MediumX(), 500, 300, 400).solved());
    data().Show();
    for (const int edited : {60, 20}) {
        data().Text3.SetFocus();
        data().Text3.UserSetText(std::to_string(edited));
        data().Text24.SetFocus();
        ASSERT_EQ(state.solverIn.ballCountRow1, edited);
        data().Command1.Click();  // "More"
        for (const ui::FlexGrid* g : {&tables().MSFlexGrid1, &tables().MSFlexGrid3}) {
            EXPECT_EQ(g->Rows(), 54 + 2) << edited;
            EXPECT_EQ(g->TextMatrix(55, 0), "54") << edited;
            EXPECT_NE(g->TextMatrix(55, 2), "") << edited;
        }
        tables().Hide();
    }
}

class GridHost : public ui::Form {
public:
    explicit GridHost(ui::App& a) : ui::Form(a, "GridHost") {}
    ui::FlexGrid Grid{*this, "Grid"};
};

TEST(FlexGrid, KeepsCellsWhenResizedAndRejectsCellsOutside) {
    ui::HeadlessBackend backend;
    ui::App app(backend);
    ui::FlexGrid& g = app.form<GridHost>().Grid;
    g.SetCols(3);
    g.SetRows(4);
    g.SetTextMatrix(3, 2, "c");
    g.SetTextMatrix(1, 1, "b");
    const auto before = g.Revision();
    g.SetTextMatrix(1, 1, "b");  // no change, no redraw
    EXPECT_EQ(g.Revision(), before);
    g.SetCols(5);
    EXPECT_EQ(g.TextMatrix(3, 2), "c");
    EXPECT_EQ(g.TextMatrix(1, 1), "b");
    EXPECT_EQ(g.TextMatrix(3, 4), "");
    g.SetRows(3);
    g.SetRows(6);
    EXPECT_EQ(g.TextMatrix(3, 2), "");  // dropped with its row
    EXPECT_EQ(g.TextMatrix(1, 1), "b");
    EXPECT_GT(g.Revision(), before);

    auto error = [&](auto fn) {
        try {
            fn();
        } catch (const rt::RuntimeError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(error([&] { g.SetTextMatrix(6, 0, "x"); }), 9);
    EXPECT_EQ(error([&] { (void)g.TextMatrix(0, 5); }), 9);
    EXPECT_EQ(error([&] { g.SetColWidth(-1, 100); }), 9);
    EXPECT_EQ(error([&] { g.SetFixedRows(7); }), 5);
    g.SetFixedRows(2);
    EXPECT_EQ(error([&] { g.SetRows(1); }), 5);
}

}  // namespace
}  // namespace tmm::testing
