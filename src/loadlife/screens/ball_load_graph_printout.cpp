/*
 * Prints the ball-load graph in two coordinate systems. The first is a fixed page scale for the
 * logo, title, load case and footer. The second is a square scaled to the largest ball load, used
 * for the drawing. Ball positions come from ProjectRingPoint with the window's rotation, tilt and
 * ball pitch, so the printout follows the window's view. Each ball's load is a bar from its ring
 * point, with the two rows drawn in opposite directions and joined into an outline; an arrow and
 * caption mark the heaviest ball. Both exit paths end the page with EndDoc.
 */
#include "loadlife/screens/ball_load_graph_printout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "loadlife/contact_ellipse.h"
#include "loadlife/load_life.h"
#include "loadlife/load_life_report.h"
#include "report/rtf_writer.h"
#include "report/screens/printout_footer.h"
#include "runtime/clock.h"
#include "runtime/numbers.h"
#include "shared/state.h"

namespace tmm::loadlife {
namespace {
constexpr double kPi = 3.14159265359;
}

void PrintBallLoadGraph(const State& st, ui::Printer& p, const BallLoadGraphView& view,
                        const BallLoadGraphColours& colours, const ui::Picture& logo) {
    const SolverResults& out = st.solverOut;
    const UnitSettings& u = st.units;
    const LoadCase& l = st.loads;
    // The window's balls, those of its run (the ball pitch is the window's too).
    const int n = std::min<int>(view.ballCount, out.ballLoadsLbf.balls());
    // The graph is scaled to the largest ball load; below one pound it is drawn at one pound.
    const double s = std::max<double>(out.maxBallLoadLbf, kMinimumGraphScale);
    // Rotation and tilt arrive in degrees and are used in radians to foreshorten the axes and the
    // ring.
    const double rho = view.rotationDeg * kPi / 180, tau = view.tiltDeg * kPi / 180;
    const double phi = view.pitchAngleRad;

    // Page units of 11550 by 15000 place the logo, title and load rows. The graph's Scale call
    // replaces this system, so everything in page units, the footer included, must be printed
    // before it.
    p.SetScaleLeft(0);
    p.SetScaleTop(0);
    p.SetScaleWidth(11550);
    p.SetScaleHeight(15000);
    if (!logo.IsEmpty()) p.PaintPicture(logo, 8400, 575, 2880, 960);
    p.SetFontName("Times New Roman");
    p.SetFontSize(16);
    p.SetForeColor(ui::vbBlack);
    p.SetCurrentX(1800);
    p.SetCurrentY(2000);
    p.Print(st.bearing.partNumber + " BALL LOAD GRAPHICAL DISPLAY");
    p.Print("");
    p.Print("");
    p.SetFontSize(10);
    p.SetFontUnderline(true);
    p.Tab(16);
    p.Print("LOAD CASE:");
    p.SetFontUnderline(false);
    const struct {
        const char* label;
        float value;
        const std::string& unit;
    } rows[] = {{"RADIAL LOAD =", l.radialLoad, u.unitLabelForce},
                {"THRUST LOAD =", l.axialLoad, u.unitLabelForce},
                {"MOMENT LOAD =", l.momentLoad, u.unitLabelMoment}};
    // A radial contact run states its radial load alone: it was solved without the others.
    const bool statesAll = StatesAxialAndMomentLoads(st.bearing.styleLetter);
    for (const auto& row : rows) {
        if (!statesAll && &row != &rows[0]) continue;
        p.Tab(18);
        p.Print(row.label, false);
        p.Tab(40);
        p.Print(PrintedNumber(row.value) + " " + row.unit);  // " 300  pounds"
    }
    report::PrintPageFooter(p, st, {.left = 400, .right = 9300, .top = 14700});

    // The graph system.
    const double side = std::floor(4 * s);
    p.Scale(-2 * s, -2.35 * s, -2 * s + side, -2.35 * s + side);
    p.SetDrawWidth(4);
    p.SetForeColor(colours.axes);
    p.SetFontSize(12);
    const struct {
        double x, y;
        const char* text;
    } labels[] = {{1.15 * s * std::cos(rho), -0.04 * s, "0\u00B0"},
                  {1.2 * s * std::sin(rho) - 0.01 * s, -1.3 * s * std::cos(tau) - 0.01 * s, "90\u00B0"},
                  {-1.3 * s * std::cos(rho), -0.04 * s, "180\u00B0"},
                  {-1.2 * s * std::sin(rho) - 0.01 * s, 1.2 * s * std::cos(tau) + 0.01 * s, "270\u00B0"}};
    for (const auto& label : labels) {
        p.SetCurrentX(label.x);
        p.SetCurrentY(label.y);
        p.Print(label.text, false);
    }
    // The horizontal axis shortens with the cosine of the rotation. The second axis leans by the
    // sine of the rotation and shortens with the cosine of the tilt, matching the label positions
    // above.
    p.Line(-1.1 * s * std::cos(rho), 0, 1.1 * s * std::cos(rho), 0, colours.axes);
    p.Line(-1.1 * s * std::sin(rho), 1.1 * s * std::cos(tau), 1.1 * s * std::sin(rho), -1.1 * s * std::cos(tau),
           colours.axes);
    p.Line(0, 0.1 * s, 0, -0.1 * s, colours.axes);
    // With no balls, only the axes and the page text are printed.
    if (n < 1) {
        p.EndDoc();
        return;
    }
    // Index 0 is unused, so ball i sits at ring[i] at angle (i − 1)·pitch. The last segment from
    // ball n runs to angle n·pitch.
    std::vector<RingPoint> ring(n + 1);
    for (int i = 1; i <= n; ++i) ring[i] = ProjectRingPoint(view, s, (i - 1) * phi);
    for (int i = 1; i <= n; ++i) {
        const RingPoint next = ProjectRingPoint(view, s, i * phi);
        p.Line(ring[i].x, ring[i].y, next.x, next.y, colours.ring);
    }
    const double d = 0.01 * s;
    const bool row2 = st.bearing.styleLetter != "C";
    for (int row = 1; row <= (row2 ? 2 : 1); ++row) {
        // Row 1 bars run to one side of the ring and row 2 bars to the other, so the two rows
        // never overlap. Loads are plotted in pounds, the same units as the scale.
        const double sign = row == 1 ? -1 : 1;
        const ui::Color c = row == 1 ? colours.row1 : colours.row2;
        auto q = [&](int i) { return out.ballLoadsLbf(row, i); };
        p.SetDrawWidth(row == 1 ? 6 : 1);
        p.SetForeColor(c);
        for (int i = 1; i <= n; ++i) p.Line(ring[i].x, ring[i].y, ring[i].x, ring[i].y + sign * q(i), c);
        // The arrow and caption at the heaviest ball; a row without load has neither.
        const int h = HeaviestBall(out, row, n);
        // The arrow's shaft spans 2d to 4d beyond the bar's tip, and its head is a triangle from
        // the tip to 2d, drawn on the side away from the ring.
        if (q(h) > 0) {
            const double tx = ring[h].x, ty = ring[h].y + sign * q(h);
            p.Line(tx, ty + sign * 2 * d, tx, ty + sign * 4 * d, c);
            p.Line(tx, ty, tx - d, ty + sign * 2 * d, c);
            p.Line(tx, ty, tx + d, ty + sign * 2 * d, c);
            p.Line(tx - d, ty + sign * 2 * d, tx + d, ty + sign * 2 * d, c);
            p.SetCurrentX(tx);
            p.SetCurrentY(ty + (row == 1 ? -8 * d : 5 * d));
            p.SetFontSize(8);
            // Dividing by the force factor turns the held pounds into display units for the
            // caption only; the bar itself stays in pounds.
            p.Print("Row " + std::to_string(row) + " Max. Load = " + rt::Format(q(h) / u.factorForce, "##.0") + " " +
                        u.unitLabelForce,
                    false);
        }
        p.SetDrawWidth(2);
        // A segment between two unloaded balls is skipped, so an unloaded arc stays on the ring
        // with no outline over it.
        for (int i = 1; i < n; ++i) {
            if (q(i) == 0 && q(i + 1) == 0) continue;
            p.Line(ring[i].x, ring[i].y + sign * q(i), ring[i + 1].x, ring[i + 1].y + sign * q(i + 1), c);
        }
        // This closes the outline between the last ball and the first, unless both are unloaded.
        if (!(q(1) == 0 && q(n) == 0)) p.Line(ring[1].x, ring[1].y + sign * q(1), ring[n].x, ring[n].y + sign * q(n), c);
    }
    p.EndDoc();
}

}  // namespace tmm::loadlife
