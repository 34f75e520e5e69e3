/*
 * Draws the preload torque graph on a canvas measured in inches with y increasing upward. The two
 * layout builders differ only in the layout fields. DrawTorqueGraph reads the x and y ranges,
 * steps and scales that SetUpTorqueGraphAxes writes into s.graphAxes, so those fields must be set
 * before drawing. Drawing runs in this order: text, grey band, frame, curve, then grid and labels,
 * so the grid lines lie over the band and the curve.
 */
#include "preload/screens/torque_graph_drawing.h"

#include <algorithm>

#include "preload/torque_curve.h"
#include "runtime/numbers.h"

namespace tmm::preload {

namespace {

// Counted loops over the grid stop here whatever the steps hold; a graph has a dozen lines.
constexpr int kMaxGridLines = 1000;

// The font, size and colour are set again on every call because the canvas keeps them from one
// print to the next.
void Text(ui::Canvas& c, double size, ui::Color colour, double x, double y, const std::string& text) {
    c.SetFontName("TIMES NEW ROMAN");
    c.SetFontSize(size);
    c.SetForeColor(colour);
    c.SetCurrentX(x);
    c.SetCurrentY(y);
    c.Print(text);
}

}  // namespace

TorqueGraphLayout ScreenTorqueLayout(const UnitSettings& units) {
    TorqueGraphLayout l;
    l.xAxisTitle = units.IsMetric() ? "PRELOAD IN MILLIMETERS" : "PRELOAD IN INCHES";
    l.yAxisTitle = units.IsMetric() ? "   TORQUE IN NEWTON METERS" : "TORQUE IN INCH POUNDS";
    return l;
}

// The printed page lifts the plot to y 5 and puts its text around it. It keeps pens of width 4,
// runs the y grid only a hundredth of a major unit past the maximum, and gives large y labels one
// decimal.
TorqueGraphLayout PrintedTorqueLayout(const UnitSettings& units) {
    TorqueGraphLayout l;
    l.plotBottom = 5;
    l.partNumberSize = 24;
    l.partNumberY = 9.75;
    l.titleX = 1.9;
    l.titleY = 9.25;
    l.xTitleX = 2.75;
    l.xTitleY = 4.7;
    l.yTitleY = 8.6;
    l.legendX = 5.0;
    l.legendY = 4.7;
    l.frameWidth = 4;
    l.curveWidth = 4;
    l.bandWidth = 4;
    l.resetWidths = false;
    l.yGridOvershoot = 0.01;
    l.yLabelTens = "#,###.0";
    l.xAxisTitle = units.IsMetric() ? "PRELOAD IN MILLIMETERS" : "PRELOAD IN INCHES";
    l.yAxisTitle = units.IsMetric() ? "TORQUE IN NEWTON METERS" : "TORQUE IN INCH POUNDS";
    return l;
}

void SetUpTorqueGraphAxes(State& s) {
    GraphAxes& g = s.graphAxes;
    const auto& curve = s.graphSeries.torqueCurve;
    const TorqueXAxis x = TorqueGraphXAxis(s.units);
    g.graphXMajorUnit = x.majorUnit;
    g.curveXMaxIn = x.curveXMaxIn;
    // Row 50, the last preload point, is taken as the largest torque; metric divides it by
    // factorMoment.
    const float largest = curve[static_cast<size_t>(kTorquePoints)][1];
    g.graphYDataMax = s.units.IsMetric() ? largest / s.units.factorMoment : largest;
    const TorqueYAxis y = TorqueGraphYAxis(g.graphYDataMax);
    // The plot spans 7.25 inches across (x 0.75 to 8) and 4 inches up: curveXMaxIn 0.005 gives
    // 1450 per preload inch, and an axis maximum of 20 gives 0.2 inch per unit.
    g.graphScaleX = 7.25f / g.curveXMaxIn;
    g.graphYAxisMax = y.axisMax;
    g.graphYMajorUnit = y.majorUnit;
    g.graphScaleY = static_cast<float>(4.0 / g.graphYAxisMax);
}

void DrawTorqueGraph(ui::Canvas& c, const State& s, const TorqueGraphLayout& l) {
    const GraphAxes& g = s.graphAxes;
    const auto& curve = s.graphSeries.torqueCurve;
    const UnitSettings& u = s.units;
    const double base = l.plotBottom;
    const double top = base + 4;

    Text(c, l.partNumberSize, kPaletteRed, l.partNumberX, l.partNumberY, s.bearing.partNumber);
    Text(c, 14, kPaletteBlue, l.titleX, l.titleY, kTorqueGraphTitle);
    // The x-axis title ends short of the band's legend beside it (the metric title is the longer).
    const PreloadBand band = FindPreloadBand(s.bearing, u, curve);
    double xTitleX = l.xTitleX;
    if (band.shown) {
        c.SetFontName("TIMES NEW ROMAN");
        c.SetFontSize(10);
        // The font is sized before measuring so the width matches the drawn title: a 2.5-inch
        // title on screen starts at min(3.0, 5.4 - 0.15 - 2.5) = 2.75.
        xTitleX = std::min(xTitleX, l.legendX - 0.15 - c.TextWidth(l.xAxisTitle));
    }
    Text(c, 10, kPaletteBlue, xTitleX, l.xTitleY, l.xAxisTitle);
    // The y-axis title one character under the other down the left edge.
    c.SetCurrentX(0.05);
    c.SetCurrentY(l.yTitleY);
    for (char ch : l.yAxisTitle) {
        c.SetCurrentX(0.05);
        c.Print(std::string(1, ch));
    }

    if (band.shown) {
        if (l.bandWidth > 0) c.SetDrawWidth(l.bandWidth);
        // The band is two filled boxes. One runs from low to high preload, up to the high torque.
        // The other runs from the y axis out to the low preload, between the low and high torques.
        const double bandTop = base + band.highTorque * g.graphScaleY / u.factorMoment;
        c.Line(0.75 + band.lowIn * g.graphScaleX, base, 0.75 + band.highIn * g.graphScaleX, bandTop, kBandColour,
               ui::LineShape::FilledBox);
        c.Line(0.75, base + band.lowTorque * g.graphScaleY / u.factorMoment, 0.75 + band.lowIn * g.graphScaleX,
               bandTop, kBandColour, ui::LineShape::FilledBox);
        Text(c, 10, kPaletteGrey, l.legendX, l.legendY,
             std::string("\"") + band.letter + "\" PRELOAD RANGE IN GREY");
    }

    c.SetDrawWidth(l.frameWidth);
    c.Line(0.75, base, 8, base, ui::vbBlack);
    c.Line(0.75, top, 8, top, ui::vbBlack);
    c.Line(0.75, base, 0.75, top, ui::vbBlack);
    c.Line(8, base, 8, top, ui::vbBlack);
    if (l.resetWidths) c.SetDrawWidth(1);

    c.SetDrawWidth(l.curveWidth);
    // The curve starts at the plot origin. A point past curveXMaxIn, or with a NaN preload, is
    // skipped, so the next segment joins from the last point drawn.
    double px = 0.75, py = base;
    for (int i = 1; i <= 50; ++i) {
        if (!(curve[i][0] <= g.curveXMaxIn)) continue;
        const double x = 0.75 + g.graphScaleX * curve[i][0];
        const double y = base + g.graphScaleY * curve[i][1] / u.factorMoment;
        c.Line(px, py, x, y, kPaletteLightRed);
        px = x;
        py = y;
    }
    if (l.resetWidths) c.SetDrawWidth(1);

    c.SetFontSize(8);
    int lines = 0;
    // The 0.0001 slack lets a step that has built up float error still reach the last tick: a step
    // of 0.001 up to 0.005 gives six lines. A non-positive step draws no grid.
    for (double x = 0; x <= g.curveXMaxIn + 0.0001 && lines < kMaxGridLines && g.graphXMajorUnit > 0;
         x += g.graphXMajorUnit, ++lines) {
        const double gx = 0.75 + g.graphScaleX * x;
        c.Line(gx, base - 0.05, gx, top, kPaletteGrey);
        c.SetForeColor(ui::vbBlack);
        if (x == 0) {
            c.SetCurrentX(0.7);
            c.SetCurrentY(base - 0.1);
            c.Print(" 0 ");
        } else {
            // Labels start 0.2 inch left of their line. Metric labels show the preload times
            // factorLength.
            c.SetCurrentX(g.graphScaleX * x + 0.55);
            c.SetCurrentY(base - 0.1);
            c.Print(u.IsMetric() ? rt::Format(x * u.factorLength, "0.00") : rt::Format(x, "0.0000"));
        }
    }

    // The decade is worked out again from the data maximum and picks the label pattern. With a
    // decade below -1, every label but 0 is left blank.
    const int decade = TorqueGraphYAxis(g.graphYDataMax).decade;
    lines = 0;
    for (double y = 0; y <= g.graphYAxisMax + l.yGridOvershoot * g.graphYMajorUnit && lines < kMaxGridLines &&
                       g.graphYMajorUnit > 0;
         y += g.graphYMajorUnit, ++lines) {
        const double gy = base + g.graphScaleY * y;
        c.Line(0.7, gy, 8, gy, kPaletteGrey);
        c.SetForeColor(ui::vbBlack);
        c.SetCurrentX(0.3);
        c.SetCurrentY(g.graphScaleY * y + base + 0.06);
        if (y == 0) {
            c.Print(" 0 ");
        } else if (decade >= 1) {
            c.Print(rt::Format(y, l.yLabelTens));
        } else if (decade == 0) {
            c.Print(rt::Format(y, "##.0"));
        } else if (decade == -1) {
            c.Print(rt::Format(y, "0.00"));
        }
    }
}

}  // namespace tmm::preload
