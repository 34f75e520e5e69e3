// The deflection graph: the automatic axes over a table of data maxima, the graph window drawn
// from a thumbnail click, the adjustment dialog's accepted and refused values, the saved RTF
// report of each curve against its golden file, the bitmap and the printout.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "preload/deflection_graph.h"
#include "preload/screens/form24_deflection_constants.h"
#include "preload/screens/form25_graph_adjustment.h"
#include "preload/screens/form26_deflection_graph.h"
#include "preload_screen_fixture.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "support/files.h"
#include "support/golden.h"
#include "ui/headless.h"
#include "ui/printer.h"

namespace tmm::testing {
using namespace ::tmm::preload;
namespace {

namespace fs = std::filesystem;

struct AxisCase {
    double data;
    double max;
    double unit;
    int decade;
};

TEST(DeflectionGraphAxes, XAxisFollowsThePowerOfTenRule) {
    for (const AxisCase& c : {AxisCase{1234, 1300, 100, 3}, {3200, 4000, 1000, 4}, {0.0123, 0.02, 0.005, -2},
                              {1000, 1100, 100, 3}, {1, 1.1, 0.1, 0}, {0.001, 0.002, 0.0005, -3}, {0.1, 0.2, 0.05, -1},
                              {0.3, 0.4, 0.1, -1}, {99999, 100000, 10000, 5}, {5, 6, 1, 1}}) {
        SCOPED_TRACE(c.data);
        const GraphAxis a = AutomaticXAxis(c.data);
        EXPECT_NEAR(a.max, c.max, 1e-12 * c.max);
        EXPECT_NEAR(a.majorUnit, c.unit, 1e-12 * c.max);
        EXPECT_EQ(a.decade, c.decade);
        EXPECT_GT(a.max, c.data);
        const double steps = a.max / a.majorUnit;
        EXPECT_GE(steps, 4 - 1e-9);
        EXPECT_LE(steps, 32 + 1e-9);
    }
}

// Every two-decimal data maximum from 1.00 to 3.16 (decade 0): the rule divides by 10^-1, the
// double nearest 0.1, so m is the whole tenths plus one except where xd / 0.1 falls a hair below a
// whole number; there m is the tenths themselves and the maximum is m times 0.1, a hair above xd.
TEST(DeflectionGraphAxes, XAxisOfDataFromOneToTheRootOfTenDividesByATenth) {
    const std::map<int, double> hairBelow = {{120, 1.2000000000000002}, {140, 1.4000000000000001},
                                             {190, 1.9000000000000001}, {230, 2.3000000000000003},
                                             {240, 2.4000000000000004}, {280, 2.8000000000000003},
                                             {290, 2.9000000000000004}};
    for (int hundredths = 100; hundredths <= 316; ++hundredths) {
        const double xd = hundredths / 100.0;  // the double nearest the decimal
        SCOPED_TRACE(xd);
        const GraphAxis a = AutomaticXAxis(xd);
        EXPECT_EQ(a.decade, 0);
        const auto below = hairBelow.find(hundredths);
        if (below != hairBelow.end()) {
            EXPECT_EQ(a.leading, hundredths / 10);
            EXPECT_EQ(a.max, below->second);
        } else {
            EXPECT_EQ(a.leading, hundredths / 10 + 1);
            EXPECT_NEAR(a.max, (hundredths / 10 + 1) / 10.0, 1e-15);
        }
        EXPECT_GE(a.max, xd);
        EXPECT_NEAR(a.majorUnit, 0.1, 1e-15);
    }
    EXPECT_EQ(AutomaticXAxis(3.17).decade, 1);
    EXPECT_EQ(AutomaticXAxis(3.17).max, 4);
}

TEST(DeflectionGraphAxes, YAxisRoundsItsDecadeToTheNearest) {
    for (const AxisCase& c : {AxisCase{0.00123, 0.002, 0.0005, -3}, {5678, 10000, 5000, 4}, {1000, 2000, 500, 3},
                              {0.0001, 0.0002, 0.00005, -4}, {std::sqrt(10.0), 4, 1, 0}, {0.5, 1, 0.5, 0},
                              {0.000999, 0.001, 0.0005, -3}}) {
        SCOPED_TRACE(c.data);
        const GraphAxis a = AutomaticYAxis(c.data);
        EXPECT_NEAR(a.max, c.max, 1e-12 * c.max);
        EXPECT_NEAR(a.majorUnit, c.unit, 1e-12 * c.max);
        EXPECT_EQ(a.decade, c.decade);
        EXPECT_GT(a.max, c.data);
    }
}

TEST(DeflectionGraphAxes, DataWithoutSizeGiveNoAxesAndLeaveTheStoredOnes) {
    for (double bad : {0.0, -1.0, std::nan(""), double(INFINITY)}) {
        EXPECT_THROW(AutomaticXAxis(bad), rt::RuntimeError);
        EXPECT_THROW(AutomaticYAxis(bad), rt::RuntimeError);
    }
    GraphAxes g;
    g.hasCustomAxes = "N";
    g.graphXDataMax = 0;  // a curve of zeros
    g.graphYDataMax = 0;
    g.graphXAxisMax = 7;
    std::int16_t counter = 3;
    EXPECT_FALSE(SetUpDeflectionGraphAxes(g, counter));
    EXPECT_EQ(g.graphXAxisMax, 7);
    EXPECT_EQ(counter, 3);
    g.graphXDataMax = 1234;  // a single point is enough
    g.graphYDataMax = 0.00123;
    EXPECT_TRUE(SetUpDeflectionGraphAxes(g, counter));
    EXPECT_EQ(counter, -3);
    g.hasCustomAxes = "Y";
    g.graphYMajorUnit = 0;  // user axes that cannot be drawn
    EXPECT_FALSE(SetUpDeflectionGraphAxes(g, counter));
}

bool HasText(const ui::DisplayList& items, const std::string& text) {
    for (const auto& item : items)
        if (auto* t = std::get_if<ui::TextItem>(&item); t && t->text == text) return true;
    return false;
}

std::vector<ui::Color> CurveColours(const ui::DisplayList& items) {
    std::vector<ui::Color> out;
    for (const auto& item : items)
        if (auto* l = std::get_if<ui::LineItem>(&item))
            if (l->pen.color == ui::RGB(255, 0, 0) || l->pen.color == ui::RGB(0, 128, 0) ||
                l->pen.color == ui::RGB(0, 0, 255))
                out.push_back(l->pen.color);
    return out;
}

class DeflectionGraph : public PreloadScreenTest {
protected:
    // The curve of thumbnail `which` (1 radial, 2 axial, 3 moment) of `pn` at 0.001 in.
    Form26& Show(const std::string& pn, int which, int level = 2) {
        Enter(pn);
        Form24& f = program.form<Form24>();
        f.Show();
        f.Combo2.UserSelect(level);
        f.Command3.Click();
        (which == 1 ? f.Picture1 : which == 2 ? f.Picture2 : f.Picture3).Click();
        return program.form<Form26>();
    }
    ui::HeadlessPrintDevice& Printer() { return static_cast<ui::HeadlessPrintDevice&>(*backend.printDevice); }
};

TEST_F(DeflectionGraph, WindowDrawsTheCurveRedThenGreenWithAutomaticAxesShownInTheDialog) {
    Form26& w = Show("K10013BP0L", 1);
    ASSERT_TRUE(w.Visible());
    EXPECT_EQ(w.Caption(), "Deflection Graph");
    const GraphAxes& g = state().deflectionGraph.axes;
    const auto& items = w.Picture1.canvas().Items();
    EXPECT_TRUE(HasText(items, "RADIAL DEFLECTION AT 0.001 INCHES PRELOAD"));
    EXPECT_TRUE(HasText(items, "FREE RACE ANALYSIS"));
    EXPECT_TRUE(HasText(items, "RADIAL LOAD IN POUNDS"));
    EXPECT_EQ(g.graphXAxisMax, AutomaticXAxis(g.graphXDataMax).max);
    EXPECT_EQ(state().deflectionGraph.yDecade, AutomaticYAxis(g.graphYDataMax).decade);
    EXPECT_EQ(state().search.resultRowCount, 0);  // the search list's counter is not the graph's
    const auto colours = CurveColours(items);
    ASSERT_EQ(colours.size(), 50u);
    EXPECT_EQ(colours.front(), ui::RGB(255, 0, 0));
    // Green from the first point whose whole part reaches the relief load's.
    const auto& pts = state().deflectionGraph.points;
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(colours[static_cast<size_t>(i)],
                  std::floor(pts[i][0]) >= std::floor(g.graphReliefX) || (i > 0 && colours[i - 1] == ui::RGB(0, 128, 0))
                      ? ui::RGB(0, 128, 0)
                      : ui::RGB(255, 0, 0))
            << i;
    EXPECT_LT(g.graphReliefX, g.graphXDataMax);
    EXPECT_EQ(colours.back(), ui::RGB(0, 128, 0));
    const Form25& d = program.form<Form25>();
    EXPECT_EQ(static_cast<float>(rt::Val(d.Text1.Text())), static_cast<float>(g.graphXAxisMax));
    EXPECT_EQ(static_cast<float>(rt::Val(d.Text4.Text())), static_cast<float>(g.graphYMajorUnit));
    EXPECT_EQ(g.graphPlotWidthIn, 7.0f);
}

// The graph holds its own curve: its colours follow the preload level it was calculated at, and
// neither another calculation of the constants nor the preload torque screen changes them.
TEST_F(DeflectionGraph, ItsColoursFollowItsOwnCurvesLevel) {
    Form26& w = Show("K10013BP0L", 1);
    ASSERT_TRUE(w.Visible());
    const auto drawn = CurveColours(w.Picture1.canvas().Items());
    ASSERT_EQ(drawn.front(), ui::RGB(255, 0, 0));
    Form24& f = program.form<Form24>();
    f.Show();
    f.Combo2.UserSelect(0);  // no preload, calculated: the constants window's curves are all green
    f.Command3.Click();
    w.Show();
    ASSERT_TRUE(w.Visible());
    EXPECT_EQ(CurveColours(w.Picture1.canvas().Items()), drawn);
    state().bearing.preloadIn = 0.005;  // as the preload torque curve leaves the record's cell
    w.Show();
    EXPECT_EQ(CurveColours(w.Picture1.canvas().Items()), drawn);
}

// The user's axes belong to the curve on show: the constants window used meanwhile leaves them,
// and the next curve handed over gets its automatic axes.
TEST_F(DeflectionGraph, TheUsersAxesStayWithTheCurveOnShow) {
    Form26& w = Show("K10013XP0", 1);
    w.Command3.Click();
    Form25& d = program.form<Form25>();
    d.Text1.SetText("5000");
    d.Command1.Click();  // OK
    w.Show();
    EXPECT_EQ(state().deflectionGraph.axes.graphXAxisMax, 5000);
    Form24& f = program.form<Form24>();
    f.Show();  // the constants window brought forward, then the graph again
    w.Show();
    EXPECT_EQ(state().deflectionGraph.axes.hasCustomAxes, "Y");
    EXPECT_EQ(state().deflectionGraph.axes.graphXAxisMax, 5000);
    f.Show();
    f.Picture2.Click();  // another curve: automatic axes
    EXPECT_EQ(state().deflectionGraph.axes.hasCustomAxes, "N");
    EXPECT_EQ(state().deflectionGraph.axes.graphXAxisMax, AutomaticXAxis(state().deflectionGraph.axes.graphXDataMax).max);
}

// A graph limit typed without Calculate: the thumbnails, drawn to the old limits, go until Calculate
// draws them again, as they go for a typed level. Back from the graph window, the limit typed stays
// beside the curves drawn to it, and they stay.
TEST_F(DeflectionGraph, ATypedLimitClearsTheThumbnailsTheDefaultLimitsDoNot) {
    Form26& w = Show("K10013BP0L", 1);
    Form24& f = program.form<Form24>();
    w.Command2.Click();  // Previous
    f.Show();
    ASSERT_TRUE(f.Picture1.Enabled());
    const std::string limit = f.Text15.Text();
    f.Text15.UserSetText("100");
    for (ui::PictureBox* p : {&f.Picture1, &f.Picture2, &f.Picture3}) {
        EXPECT_FALSE(p->Enabled());
        EXPECT_TRUE(p->canvas().Items().empty());
    }
    f.Command3.Click();  // Calculate: drawn to the typed limit
    ASSERT_TRUE(f.Picture2.Enabled());
    f.Picture2.Click();
    ASSERT_TRUE(w.Visible());
    EXPECT_EQ(state().deflectionGraph.axes.graphXDataMax, 100);
    w.Command2.Click();
    f.Show();
    EXPECT_EQ(f.Text15.Text(), "100");
    EXPECT_NE(limit, "100");
    EXPECT_TRUE(f.Picture2.Enabled());
    EXPECT_FALSE(f.Picture2.canvas().Items().empty());
}

TEST_F(DeflectionGraph, DialogAcceptsPositiveNumbersAndRefusesTheRest) {
    Form26& w = Show("K10013XP0", 2);
    w.Command3.Click();
    Form25& d = program.form<Form25>();
    ASSERT_TRUE(d.Visible());
    EXPECT_EQ(d.SSTab1.TabCaption(0), "X Axis");
    EXPECT_EQ(d.SSTab1.TabCaption(1), "Y Axis");
    GraphAxes& g = state().deflectionGraph.axes;
    const double xMax = g.graphXAxisMax;
    struct Case {
        ui::TextBox Form25::*box;
        const char* text;
        const char* prompt;
    };
    for (const Case& c : {Case{&Form25::Text1, "abc", "data error"}, Case{&Form25::Text2, "", "data error"},
                          Case{&Form25::Text3, "0", "The maximum of the Y axis must be a number above 0."},
                          Case{&Form25::Text4, "-0.001", "The major unit of the Y axis must be a number above 0."}}) {
        SCOPED_TRACE(c.text);
        backend.messages.clear();
        const std::string old = (d.*c.box).Text();
        (d.*c.box).SetText(c.text);
        d.Command1.Click();
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(backend.messages[0].prompt, c.prompt);
        EXPECT_EQ(backend.messages[0].title, "Invalid input");
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(g.hasCustomAxes, "N");
        EXPECT_EQ(g.graphXAxisMax, xMax);
        (d.*c.box).SetText(old);
    }
    // A major unit that cuts its axis into more than 100 steps is refused on its tab; 100 are taken.
    struct Steps {
        const char* max;
        const char* unit;
        int tab;
        const char* prompt;
    };
    for (const Steps& c :
         {Steps{"500", "0.001", 0,
                "The major unit of the X axis gives more grid lines than the graph can show (at most "
                "100 steps up to the maximum). Please enter a major unit of at least 5."},
          Steps{"1", "0.0099", 1,
                "The major unit of the Y axis gives more grid lines than the graph can show (at most "
                "100 steps up to the maximum). Please enter a major unit of at least .01."}}) {
        SCOPED_TRACE(c.unit);
        backend.messages.clear();
        ui::TextBox& max = c.tab == 0 ? d.Text1 : d.Text3;
        ui::TextBox& unit = c.tab == 0 ? d.Text2 : d.Text4;
        const std::string oldMax = max.Text(), oldUnit = unit.Text();
        max.SetText(c.max);
        unit.SetText(c.unit);
        d.SSTab1.SelectTab(1 - c.tab);
        d.Command1.Click();
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(backend.messages[0].prompt, c.prompt);
        EXPECT_EQ(d.SSTab1.Tab(), c.tab);
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(g.hasCustomAxes, "N");
        max.SetText(oldMax);
        unit.SetText(oldUnit);
    }
    backend.messages.clear();
    d.Text1.SetText("1,500");
    d.Text2.SetText("5E2");
    d.Combo2.UserSelect(1);
    d.Command1.Click();
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_FALSE(d.Visible());
    EXPECT_EQ(g.hasCustomAxes, "Y");
    EXPECT_EQ(g.graphXAxisMax, 1500);
    EXPECT_EQ(g.graphXMajorUnit, 500);
    EXPECT_EQ(g.formatGraphYAxis, "0.####0");
    w.Show();  // redrawn with the user's axes
    EXPECT_EQ(g.graphXAxisMax, 1500);
    EXPECT_TRUE(HasText(w.Picture1.canvas().Items(), "1,500"));

    w.Command3.Click();
    d.SSTab1.SelectTab(0);
    d.Combo1.UserSelect(1);
    d.Command2.Click();  // Cancel: automatic axes again, the picked format stays
    EXPECT_EQ(g.hasCustomAxes, "N");
    EXPECT_EQ(g.formatGraphXAxis, "#,###.0");

    // Exactly 100 steps are taken on either axis, also with a major unit of 0.01, which no
    // binary number holds exactly.
    w.Command3.Click();
    ASSERT_TRUE(d.Visible());
    backend.messages.clear();
    d.Text1.SetText("500");
    d.Text2.SetText("5");
    d.Text3.SetText("1");
    d.Text4.SetText("0.01");
    d.Command1.Click();
    for (const auto& m : backend.messages) ADD_FAILURE() << m.prompt;
    EXPECT_FALSE(d.Visible());
    EXPECT_EQ(g.hasCustomAxes, "Y");
    EXPECT_EQ(g.graphXAxisMax, 500);
    EXPECT_EQ(g.graphXMajorUnit, 5);
    EXPECT_EQ(g.graphYAxisMax, 1);
    EXPECT_FLOAT_EQ(static_cast<float>(g.graphYMajorUnit), 0.01f);
    w.Show();  // drawn on those axes without a word
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_TRUE(HasText(w.Picture1.canvas().Items(), "0.99000"));  // in the format picked above
    EXPECT_TRUE(HasText(w.Picture1.canvas().Items(), "1.00000"));
}

TEST_F(DeflectionGraph, AxisLabelsKeepClearOfEachOtherAndOfTheAxisTitle) {
    // 14 and 28 steps of a 1,400-pound axis ran the x labels together; the y labels touched the
    // y-axis title at the window's edge.
    Form26& w = Show("K10013XP0", 1);
    Form25& d = program.form<Form25>();
    for (const char* unit : {"100", "50"}) {
        SCOPED_TRACE(unit);
        w.Command3.Click();
        d.Text1.SetText("1400");
        d.Text2.SetText(unit);
        d.Command1.Click();
        ASSERT_FALSE(d.Visible());
        w.Show();
        ui::Canvas& c = w.Picture1.canvas();
        const double axisY = c.ToDeviceY(5.75 - 0.125), titleRight = c.ToDeviceX(1.0 - 0.05);
        double lastEnd = -1, yTitleEnd = 0;
        std::vector<double> centres;  // of the x labels
        for (const auto& item : c.Items()) {
            auto* t = std::get_if<ui::TextItem>(&item);
            if (!t) continue;
            c.SetFontName(t->font.name);
            c.SetFontSize(t->font.size);
            const double end = t->at.x + c.LengthXToDevice(c.TextWidth(t->text));
            if (t->text.size() == 1 && t->at.x < c.ToDeviceX(0.5)) {
                yTitleEnd = std::max(yTitleEnd, end);  // the y-axis title, a character a line
            } else if (std::abs(t->at.y - axisY) < 1) {
                EXPECT_GT(t->at.x, lastEnd) << t->text << " runs into the label before it";
                lastEnd = end;
                centres.push_back((t->at.x + end) / 2);
            } else if (t->at.x < titleRight && t->font.size == 6) {
                EXPECT_LT(end, titleRight) << t->text;
                EXPECT_GT(t->at.x, yTitleEnd + 45) << t->text << " touches the y-axis title";  // 3 px apart
            }
        }
        ASSERT_GE(centres.size(), 4u);
        for (std::size_t i = 2; i < centres.size(); ++i)  // every n-th tick, evenly
            EXPECT_NEAR(centres[i] - centres[i - 1], centres[1] - centres[0], 2) << i;
        EXPECT_GT(yTitleEnd, 0);
    }
}

TEST_F(DeflectionGraph, ACurveWithoutValuesDrawsNoAxesAndNeverHangs) {
    Form26& w = Show("K10013XP0", 1);
    state().deflectionGraph.points = {};
    state().deflectionGraph.axes.graphXDataMax = 0;
    state().deflectionGraph.axes.graphYDataMax = 0;
    program.form<Form24>().Show();
    w.Show();
    EXPECT_TRUE(HasText(w.Picture1.canvas().Items(), "No curve to show: calculate one first."));
    w.Command1.Click();  // the printout says why it prints nothing
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_NE(backend.messages[0].prompt.find("was not printed"), std::string::npos);
    EXPECT_TRUE(Printer().documents.empty());
}

TEST_F(DeflectionGraph, SavedReportOfEachCurveMatchesItsGoldenFile) {
    const char* names[] = {"radial", "axial", "moment"};
    for (int which = 1; which <= 3; ++which) {
        SCOPED_TRACE(which);
        Form26& w = Show("K10013XP0", which);
        const fs::path target = root / (std::string("deflection-") + names[which - 1] + ".rtf");
        backend.saveAnswers.push_back(ui::FileDialogAnswer{target, 1});
        w.Command4.Click();
        EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
        EXPECT_EQ(backend.saveDialogs.back().fileName, std::string("K10013XP0 ") + names[which - 1] + " def");
        EXPECT_TRUE(MatchesGolden(ReadBytes(target),
                                  GoldenPath(std::string("deflection_") + names[which - 1] + "_us.rtf")));
        EXPECT_EQ(state().lastSavedFileName, target.string());
        EXPECT_EQ(state().search.resultRowCount, 0);
        EXPECT_EQ(state().files.OpenCount(), 0);
        w.Hide();
    }
    EXPECT_EQ(backend.saveDialogs[0].title, "Save Deflection Graph As");
    EXPECT_EQ(backend.saveDialogs[0].filter, "Rich Text File (*.rtf)|*.rtf|BitMap File(*.bmp)|*.bmp|");
}

TEST_F(DeflectionGraph, BitmapSaveAndAFailedSave) {
    Form26& w = Show("K10013XP0", 3);
    backend.saveAnswers.push_back(ui::FileDialogAnswer{root / "graph.bmp", 2});
    w.Command4.Click();
    EXPECT_EQ(ReadBytes(root / "graph.bmp").substr(0, 2), "BM");
    backend.saveAnswers.push_back(ui::FileDialogAnswer{root / "no such folder" / "graph.rtf", 1});
    w.Command4.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_NE(backend.messages[0].prompt.find("was not saved"), std::string::npos);
    EXPECT_EQ(state().lastSavedFileName, (root / "graph.bmp").string());
    EXPECT_EQ(state().files.OpenCount(), 0);
}

TEST_F(DeflectionGraph, PrintoutHasTitlesNotesAndTheMakersContact) {
    state().extras.footerText = " Footer";
    Form26& w = Show("K10013XP0", 2);
    w.Command1.Click();
    EXPECT_TRUE(backend.messages.empty()) << backend.messages.front().prompt;
    ASSERT_EQ(Printer().documents.size(), 1u);
    const ui::DisplayList& page = Printer().documents[0].pages.at(0);
    for (const char* t : {"K10013XP0", "AXIAL DEFLECTION AT 0.001 INCHES PRELOAD", "FREE RACE ANALYSIS", "Notes:",
                          "1.) The curve shown is based on nominal bearing tolerances.",
                          "3.) For mounted deflection values, contact Velmar Engineering at (555) 010-4873.",
                          "Tarnova-MM version 1.00 Footer", "0.00E00"})
        EXPECT_TRUE(HasText(page, t)) << t;
    EXPECT_EQ(state().deflectionGraph.axes.graphPlotWidthIn, 6.75f);  // the printout's layout until the next drawing
    EXPECT_TRUE(w.Command2.HasFocus());
}

// The stacked y title of the printout ends above the plot's bottom edge, clear of the x title and
// the double rule beneath, in metric units too ("DEFLECTION IN MILLIMETERS", 25 letters).
TEST_F(DeflectionGraph, PrintedYTitleEndsAboveThePlotsBottom) {
    for (const char* units : {"US", "METRIC"}) {
        SCOPED_TRACE(units);
        Units(units);
        Form26& w = Show("K10013XP0", 1);
        const std::string title = state().deflectionGraph.axes.graphYAxisTitle;
        const std::size_t before = Printer().documents.size();
        w.Command1.Click();
        ASSERT_EQ(Printer().documents.size(), before + 1);
        const ui::DisplayList& page = Printer().documents.back().pages.at(0);
        // The title's letters: single letters printed one under another at one x.
        std::vector<const ui::TextItem*> letters;
        for (const auto& item : page) {
            auto* t = std::get_if<ui::TextItem>(&item);
            if (!t || t->text.size() != 1) continue;
            if (!letters.empty() && t->at.x != letters.front()->at.x) {
                std::string run;
                for (const ui::TextItem* l : letters) run += l->text;
                if (run == title) break;
                letters.clear();
            }
            letters.push_back(t);
        }
        std::string run;
        for (const ui::TextItem* l : letters) run += l->text;
        ASSERT_EQ(run, title);
        const double lineHeight = letters[1]->at.y - letters[0]->at.y;
        const double bottom = letters.back()->at.y + lineHeight;  // y grows down the page
        double plotBottom = 0, xTitleTop = 0;
        for (const auto& item : page) {
            if (auto* r = std::get_if<ui::RectItem>(&item); r && r->outline)
                plotBottom = std::max({plotBottom, r->corner1.y, r->corner2.y});
            if (auto* t = std::get_if<ui::TextItem>(&item); t && t->text == state().deflectionGraph.axes.graphXAxisTitle)
                xTitleTop = t->at.y;
        }
        ASSERT_GT(plotBottom, 0);
        ASSERT_GT(xTitleTop, plotBottom);
        EXPECT_LE(bottom, plotBottom);
        EXPECT_GT(lineHeight, 0);
        w.Hide();
    }
}

}  // namespace
}  // namespace tmm::testing
