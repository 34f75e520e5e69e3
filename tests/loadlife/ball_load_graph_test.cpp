// The ball-load graph: the projection as data for a few rotations and tilts, the bars and their
// envelope, the scale bar's range and its cap, a scale below one pound; and the window driven
// headless from a four-point run (scroll bars, colour boxes, activation, hiding).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "loadlife/ball_load_graph.h"
#include "loadlife/screens/form19_load_life_results.h"
#include "loadlife/screens/pivorixballloads_ball_load_graph.h"
#include "loadlife_fixture.h"
#include "solver/screens/data_form_solver_data.h"
#include "runtime/numbers.h"

namespace tmm::testing {
namespace {

using namespace ::tmm::loadlife;

// Four balls: row 1 loads 10, 0, 0, 5; row 2 loads 0, 0, 0, 0 unless given.
SolverResults FourBalls() {
    SolverResults r;
    r.ballLoadsLbf.Allocate(4);
    r.ballLoadsLbf(1, 1) = 10;
    r.ballLoadsLbf(1, 4) = 5;
    return r;
}

BallLoadGraphView View(float rotation, float tilt, bool row2 = true) {
    BallLoadGraphView v;
    v.loadScale = 100;
    v.rotationDeg = rotation;
    v.tiltDeg = tilt;
    v.ballCount = 4;
    v.pitchAngleRad = static_cast<float>(6.28318530718 / 4);
    v.drawRow2 = row2;
    return v;
}

std::vector<GraphLine> Of(const BallLoadGraph& g, GraphColour c, int width) {
    std::vector<GraphLine> out;
    for (const GraphLine& l : g.lines)
        if (l.colour == c && l.width == width) out.push_back(l);
    return out;
}

TEST(BallLoadGraphProjection, RotationsAndTilts) {
    struct Case {
        float rotation, tilt;
    };
    for (const Case& c : std::vector<Case>{{0, 0}, {0, 80}, {30, 45}, {-60, 90}, {90, 10}}) {
        SCOPED_TRACE(std::to_string(c.rotation) + " / " + std::to_string(c.tilt));
        const BallLoadGraphView v = View(c.rotation, c.tilt);
        const double rho = c.rotation * M_PI / 180, tau = c.tilt * M_PI / 180;
        for (double theta : {0.0, 0.7, 2.0, 4.5}) {
            const RingPoint p = ProjectRingPoint(v, 100, theta);
            // Turned about the vertical axis: x is the rotated circle's, y the tilted circle's.
            EXPECT_NEAR(p.x, 100 * std::cos(rho + theta), 1e-6);
            EXPECT_NEAR(p.y, 100 * std::sin(theta) * std::cos(tau), 1e-6);
        }
    }
    // Tilt 0, rotation 0: a full circle of radius s; tilt 90 flattens it onto the centre line.
    const RingPoint flat = ProjectRingPoint(View(0, 90), 100, M_PI / 2);
    EXPECT_NEAR(flat.y, 0, 1e-6);
    const RingPoint round = ProjectRingPoint(View(0, 0), 100, 1.0);
    EXPECT_NEAR(std::hypot(round.x, round.y), 100, 1e-6);
}

TEST(BallLoadGraphProjection, BarsEnvelopeAndRows) {
    const SolverResults r = FourBalls();
    const BallLoadGraph g = ProjectBallLoads(View(0, 0), r);
    EXPECT_EQ(Of(g, GraphColour::Ring, 2).size(), 4u);  // the ring closed by n chords
    const auto bars = Of(g, GraphColour::Row1, 1);
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_NEAR(bars[0].y2 - bars[0].y1, -10, 1e-9);  // row 1 rises on the screen (y down)
    EXPECT_EQ(bars[1].y2, bars[1].y1);                // an unloaded ball: a bar of no length
    // Envelope: 1-2 (10, 0) drawn, 2-3 (0, 0) left out, 3-4 (0, 5) drawn, closing 1-4 drawn.
    EXPECT_EQ(Of(g, GraphColour::Row1, 2).size(), 3u);
    // Row 2 has no load: bars of no length and no envelope; for radial contact no row 2 at all.
    EXPECT_EQ(Of(g, GraphColour::Row2, 1).size(), 4u);
    EXPECT_TRUE(Of(g, GraphColour::Row2, 2).empty());
    EXPECT_TRUE(Of(ProjectBallLoads(View(0, 0, false), r), GraphColour::Row2, 1).empty());
    // Axes and labels at rotation 0, tilt 80.
    const BallLoadGraph t = ProjectBallLoads(View(0, 80), r);
    ASSERT_EQ(t.labels.size(), 4u);
    EXPECT_EQ(t.labels[0].text, "0\u00B0");
    EXPECT_NEAR(t.labels[0].x, 115, 1e-9);
    EXPECT_NEAR(t.labels[3].y, 120 * std::cos(80 * M_PI / 180) + 1, 1e-6);
    EXPECT_NEAR(t.lines[0].x2, 110, 1e-9);
}

TEST(BallLoadGraphProjection, ScaleBarRangeAndSmallScales) {
    const ScaleBarRange r = LoadScaleBar(95.7f);
    EXPECT_EQ(r.min, 9);
    EXPECT_EQ(r.max, 190);
    EXPECT_EQ(r.value, 95);
    const ScaleBarRange big = LoadScaleBar(50000);
    EXPECT_LE(big.max, 32767);
    EXPECT_EQ(big.value, 16383);
    const ScaleBarRange none = LoadScaleBar(0.4f);
    EXPECT_EQ(none.value, 0);
    // A scale below one pound still draws, at one pound.
    BallLoadGraphView v = View(20, 60);
    v.loadScale = 0;
    const BallLoadGraph g = ProjectBallLoads(v, FourBalls());
    EXPECT_EQ(g.scale, kMinimumGraphScale);
    for (const GraphLine& l : g.lines) EXPECT_TRUE(std::isfinite(l.x1) && std::isfinite(l.y2));
}

class BallLoadGraphWindow : public LoadLifeTest {
protected:
    pivorixballloads& Open(const char* partNumber) {
        Bearing(partNumber);
        Loads(300, 200, 100, 0);
        state().extras.showBallLoadPlot = -1;
        loadlife::ShowLoadLifeResults(program);
        program.form<Form19>().Command5.Click();
        return program.form<pivorixballloads>();
    }
    static int LinesIn(const pivorixballloads& f, ui::Color colour) {
        int n = 0;
        for (const ui::DrawItem& item : f.Picture1.canvas().Items())
            if (auto* l = std::get_if<ui::LineItem>(&item); l && l->pen.color == colour) ++n;
        return n;
    }
};

TEST_F(BallLoadGraphWindow, OpensDrawsAndFollowsItsBars) {
    pivorixballloads& f = Open("K10013XP0");
    ASSERT_TRUE(f.Visible());
    const int balls = state().solverIn.ballCountRow1;
    EXPECT_EQ(f.view.ballCount, balls);
    EXPECT_EQ(f.VScroll2.Value(), static_cast<int>(std::floor(state().solverOut.maxBallLoadLbf)));
    EXPECT_EQ(f.VScroll1.Value(), 80);
    EXPECT_TRUE(f.Picture3.Visible());
    EXPECT_EQ(LinesIn(f, ui::RGB(0, 255, 0)), balls);  // the ring in the default green
    EXPECT_GE(LinesIn(f, ui::RGB(0, 0, 255)), balls);   // row 1 bars in blue
    EXPECT_GE(LinesIn(f, ui::RGB(255, 0, 0)), balls);   // row 2 bars in red

    f.HScroll1.UserScroll(30, false);
    EXPECT_FLOAT_EQ(f.view.rotationDeg, 30);
    f.VScroll1.UserScroll(40, true);
    EXPECT_FLOAT_EQ(f.view.tiltDeg, 40);
    f.VScroll2.UserScroll(f.VScroll2.Max(), true);
    EXPECT_FLOAT_EQ(f.view.loadScale, static_cast<float>(f.VScroll2.Max()));

    // Colours: a cancelled dialog changes nothing; a chosen colour is drawn at once.
    f.Picture4.Click();
    EXPECT_EQ(backend.colorDialogs, 1);
    EXPECT_EQ(f.Picture4.BackColor(), ui::RGB(0, 255, 0));
    backend.colorAnswers.push_back(ui::RGB(10, 20, 30));
    f.Picture4.Click();
    EXPECT_EQ(f.Picture4.BackColor(), ui::RGB(10, 20, 30));
    EXPECT_EQ(LinesIn(f, ui::RGB(10, 20, 30)), balls);

    // Hidden and shown again: the scale returns to the largest load, rotation and colours stay.
    f.Command1.Click();
    EXPECT_FALSE(f.Visible());
    f.Show();
    EXPECT_EQ(f.VScroll2.Value(), static_cast<int>(std::floor(state().solverOut.maxBallLoadLbf)));
    EXPECT_FLOAT_EQ(f.view.rotationDeg, 30);
    EXPECT_EQ(f.Picture4.BackColor(), ui::RGB(10, 20, 30));
    f.Close();  // the close box only hides it
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_FALSE(f.Visible());
}

// A redraw that fails puts all three bars back to where the window started them: rotation 0,
// tilt 80 and the scale of the largest ball load; the picture is then drawn at that view.
TEST_F(BallLoadGraphWindow, AFailedRedrawResetsAllThreeBars) {
    pivorixballloads& f = Open("K10013XP0");
    const int s0 = static_cast<int>(std::floor(state().solverOut.maxBallLoadLbf));
    f.HScroll1.UserScroll(30, false);
    f.VScroll1.UserScroll(40, false);
    f.VScroll2.UserScroll(f.VScroll2.Max(), false);
    ASSERT_NE(f.VScroll2.Value(), s0);
    // A scale the picture cannot be drawn at stands in for any failure inside the redraw.
    f.view.loadScale = std::numeric_limits<float>::quiet_NaN();
    f.HScroll1.UserScroll(45, false);
    EXPECT_EQ(f.HScroll1.Value(), 0);
    EXPECT_EQ(f.VScroll1.Value(), 80);
    EXPECT_EQ(f.VScroll2.Value(), s0);
    EXPECT_FLOAT_EQ(f.view.loadScale, static_cast<float>(s0));
    EXPECT_EQ(LinesIn(f, ui::RGB(0, 255, 0)), state().solverIn.ballCountRow1);  // the ring is drawn again
}

// The drawing order as the picture recorded it: the three axes, the four angle labels, then the
// ring, bars and envelopes over them (A axis line, T label, L any other line).
TEST_F(BallLoadGraphWindow, LabelsComeAfterTheAxesAndUnderTheRingAndBars) {
    const pivorixballloads& f = Open("K10013XP0");
    std::string order;
    for (const ui::DrawItem& item : f.Picture1.canvas().Items()) {
        if (std::holds_alternative<ui::TextItem>(item)) order += 'T';
        if (auto* l = std::get_if<ui::LineItem>(&item))
            order += l->pen.color == ui::RGB(255, 0, 255) ? 'A' : 'L';
    }
    const std::size_t balls = static_cast<std::size_t>(state().solverIn.ballCountRow1);
    ASSERT_GT(order.size(), 7 + 3 * balls);  // ring and both rows' bars at least
    EXPECT_EQ(order.substr(0, 7), "AAATTTT");
    EXPECT_EQ(order.find_first_not_of('L', 7), std::string::npos) << order;
}

TEST_F(BallLoadGraphWindow, RadialContactHasNoRowTwo) {
    Bearing("K10013CP0");
    Loads(300, 0, 0, 0);
    state().extras.showBallLoadPlot = -1;
    loadlife::ShowLoadLifeResults(program);
    program.form<Form19>().Command5.Click();
    pivorixballloads& f = program.form<pivorixballloads>();
    EXPECT_FALSE(f.Picture3.Visible());
    EXPECT_FALSE(f.Label2.Visible());
    EXPECT_EQ(LinesIn(f, ui::RGB(255, 0, 0)), 0);
    f.PressKey(27, 0, 27);
    EXPECT_FALSE(f.Visible());
}

// The graph left open draws its run's balls: a ball count edited on the solver data screen since
// is the next run's input, not this run's.
TEST_F(BallLoadGraphWindow, DrawsTheBallsOfItsRunNotACountEditedSince) {
    state().extras.showInternalDetails = -1;
    pivorixballloads& f = Open("K10013XP0");
    const int balls = state().bearing.ballCount;
    ASSERT_EQ(LinesIn(f, ui::RGB(0, 255, 0)), balls);
    program.form<Form19>().Command8.Click();  // the solver data screen
    DataForm& data = program.form<DataForm>();
    data.Text3.SetFocus();
    data.Text3.UserSetText(std::to_string(balls + 4));
    data.Text24.SetFocus();
    ASSERT_EQ(state().solverIn.ballCountRow1, balls + 4);
    f.Show();
    EXPECT_EQ(f.view.ballCount, balls);
    EXPECT_FLOAT_EQ(f.view.pitchAngleRad, static_cast<float>(6.28318530718 / balls));
    EXPECT_EQ(LinesIn(f, ui::RGB(0, 255, 0)), balls);
}

std::vector<const ui::TextItem*> PrintedTexts(const ui::HeadlessBackend& backend) {
    std::vector<const ui::TextItem*> out;
    auto* device = dynamic_cast<ui::HeadlessPrintDevice*>(backend.printDevice.get());
    if (device == nullptr || device->documents.empty()) return out;
    for (const ui::DrawItem& item : device->documents.back().pages.at(0))
        if (auto* t = std::get_if<ui::TextItem>(&item)) out.push_back(t);
    return out;
}

bool Printed(const ui::HeadlessBackend& backend, const std::string& text) {
    for (const ui::TextItem* t : PrintedTexts(backend))
        if (t->text == text) return true;
    return false;
}

TEST_F(BallLoadGraphWindow, PrintoutOfAFourPointRun) {
    pivorixballloads& f = Open("K10013XP0");
    f.VScroll2.UserScroll(f.VScroll2.Min(), false);  // the scale bar does not change the printout
    f.Command3.Click();
    auto* device = dynamic_cast<ui::HeadlessPrintDevice*>(backend.printDevice.get());
    ASSERT_EQ(device->documents.size(), 1u);
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_TRUE(Printed(backend, "K10013XP0 BALL LOAD GRAPHICAL DISPLAY"));
    EXPECT_TRUE(Printed(backend, "LOAD CASE:"));
    EXPECT_TRUE(Printed(backend, "RADIAL LOAD ="));
    EXPECT_TRUE(Printed(backend, "Printed: 12/12/2026 1:05:09 PM"));
    // Each loaded row's heaviest ball, as printed.
    std::vector<std::string> rows;
    for (const ui::TextItem* t : PrintedTexts(backend))
        if (t->text.rfind("Row ", 0) == 0) rows.push_back(t->text);
    EXPECT_EQ(rows,
              (std::vector<std::string>{"Row 1 Max. Load = 24.0 pounds", "Row 2 Max. Load = 22.2 pounds"}));
    const SolverResults& out = state().solverOut;
    // The graph is drawn at the largest load, whatever the scale bar: the ring spans 2 s across.
    const double s = out.maxBallLoadLbf;
    double left = 1e9, right = -1e9;
    for (const ui::DrawItem& item : device->documents[0].pages[0])
        if (auto* l = std::get_if<ui::LineItem>(&item); l && l->pen.color == ui::RGB(0, 255, 0)) {
            left = std::min({left, l->from.x, l->to.x});
            right = std::max({right, l->from.x, l->to.x});
        }
    EXPECT_NEAR((right - left) / 11520 * std::floor(4 * s), 2 * s, 0.05 * s);

    // A cancelled dialog prints nothing; a failed print says so.
    backend.printAnswers = {false};
    f.Command3.Click();
    EXPECT_EQ(device->documents.size(), 1u);
    device->failNext = true;
    f.Command3.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].title, "Print Ball Load Graph");
}

// The load case lines: each value in its print form, a blank before it (a minus sign when
// negative) and one after it, then a blank and the unit word, so two blanks stand between value and unit.
TEST_F(BallLoadGraphWindow, PrintoutLoadCaseLines) {
    const struct {
        const char* units;
        float radial, axial, moment;
        const char* radialText;
        const char* axialText;
        const char* momentText;
    } cases[] = {
        {"US", 300, 200, 100, " 300  pounds", " 200  pounds", " 100  inch-lbs."},
        {"US", 0.5f, 250, 0, " .5  pounds", " 250  pounds", " 0  inch-lbs."},
        {"METRIC", 1500, 900, 12.5f, " 1500  N", " 900  N", " 12.5  N-m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radialText);
        Bearing("K10013XP0", c.units);
        Loads(c.radial, c.axial, c.moment, 0);
        state().extras.showBallLoadPlot = -1;
        loadlife::ShowLoadLifeResults(program);
        program.form<Form19>().Command5.Click();
        program.form<pivorixballloads>().Command3.Click();
        std::vector<std::string> lines;  // label and value of each load line
        const auto texts = PrintedTexts(backend);
        for (std::size_t i = 0; i + 1 < texts.size(); ++i)
            if (texts[i]->text.size() > 7 && texts[i]->text.substr(texts[i]->text.size() - 7) == " LOAD =")
                lines.push_back(texts[i]->text + "|" + texts[i + 1]->text);
        EXPECT_EQ(lines, (std::vector<std::string>{std::string("RADIAL LOAD =|") + c.radialText,
                                                   std::string("THRUST LOAD =|") + c.axialText,
                                                   std::string("MOMENT LOAD =|") + c.momentText}));
        program.form<pivorixballloads>().Command1.Click();
        program.form<Form19>().Hide();
    }
}

TEST_F(BallLoadGraphWindow, PrintoutOfARadialBearingHasNoRowTwo) {
    Bearing("K10013CP0");
    Loads(300, 200, 100, 0);  // a radial-contact run uses the radial load alone
    state().extras.showBallLoadPlot = -1;
    loadlife::ShowLoadLifeResults(program);
    program.form<Form19>().Command5.Click();
    program.form<pivorixballloads>().Command3.Click();
    bool row1 = false;
    for (const ui::TextItem* t : PrintedTexts(backend)) {
        EXPECT_EQ(t->text.rfind("Row 2", 0), std::string::npos);
        row1 = row1 || t->text.rfind("Row 1 Max. Load = ", 0) == 0;
    }
    EXPECT_TRUE(row1);
    // Its load case is the radial load the run used, none of the loads it did not use.
    std::vector<std::string> loads;
    for (const ui::TextItem* t : PrintedTexts(backend))
        if (t->text.ends_with(" LOAD =")) loads.push_back(t->text);
    EXPECT_EQ(loads, std::vector<std::string>{"RADIAL LOAD ="});
    EXPECT_TRUE(Printed(backend, " 300  pounds"));
}

}  // namespace
}  // namespace tmm::testing
