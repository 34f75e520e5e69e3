#pragma once
// The graph state: curves, titles, axis settings and drawing scales of the graph windows.
//
// Each field has one writer. The deflection constants calculation writes the three deflection
// curves and the axial data table; the preload torque curve writes `torqueCurve`, and the torque
// screen the axes of `State::graphAxes` it draws from. A report fills `chartPoints` and reads them
// back within the one call that writes its chart. The deflection graph window draws from a record
// of its own (DeflectionGraphRecord): the curve handed to it, its axes and how it was made, so that no
// other window's graph changes what it shows, prints or saves. No graph uses the search list's
// row counter.
//
// Field widths matter: 32-bit fields are float, 64-bit fields double, integers and flags int16.
// Arrays are indexed [row][column] as the curves are numbered; rows outside the stated range are
// never read.
#include <array>
#include <cstdint>
#include <string>

#include "shared/result_basis.h"

namespace tmm {

// One point of an RTF chart, in display units.
struct ChartPoint {
    float x = 0;
    float y = 0;
};

struct GraphSeries {
    static constexpr int kCurveRows = 55;   // rows 0 to 54 (the curves fill 0 to 50)
    static constexpr int kTorqueRows = 52;  // rows 0 to 51 (the curve fills 1 to 50)
    static constexpr int kChartRows = 122;  // rows 1 to 122
    using CurveTable = std::array<std::array<double, 2>, kCurveRows>;

    // Non-linear axial load-deflection table, rows 0 to axialDataPointCount: axial load (pounds),
    // contact angle (degrees), axial deflection (inches).
    std::array<std::array<double, 3>, kCurveRows> axialDataPoints{};
    std::int16_t axialDataPointCount = 0;  // index of the last filled row
    // Rows 0 to 50: load (pounds) or moment (inch-pounds), deflection (inches) or tilt (radians).
    CurveTable radialDeflectionCurve{};
    CurveTable axialDeflectionCurve{};
    CurveTable momentDeflectionCurve{};
    // Rows 1 to 50: preload (inches, row i = i / 10000), unmounted starting torque (inch-pounds).
    std::array<std::array<float, 2>, kTorqueRows> torqueCurve{};
    // RTF chart points in display units, rows 1 to the point count; element 0 is unused so the
    // code reads as numbered (the chart writer takes the span from element 1).
    std::array<ChartPoint, kChartRows + 1> chartPoints{};
};

struct GraphAxes {
    // "N": the deflection graph window computes its axes from the data; "Y": it keeps the user's.
    std::string hasCustomAxes;
    std::string graphTitle;
    std::string graphSubtitle;
    std::string graphYAxisTitle;
    std::string graphXAxisTitle;
    // Page layout in inches on an 8.5 by 11 inch page, y measured up from the bottom edge.
    float graphTopMarginIn = 0;
    float graphLeftMarginIn = 0;
    float graphPlotHeightIn = 0;
    float graphPlotWidthIn = 0;
    // Axes in display units (the torque graph's x step is in inches).
    double graphXAxisMax = 0;
    double graphYAxisMax = 0;
    double graphXDataMax = 0;
    double graphYDataMax = 0;
    float graphReliefX = 0;
    double graphXMajorUnit = 0;
    double graphYMajorUnit = 0;
    std::string formatGraphXAxis;
    std::string formatGraphYAxis;
    // Plot inches per unit of the chart last drawn or written.
    float graphScaleX = 0;
    float graphScaleY = 0;
    // X range in inches of the torque graph and the axial clearance graphs.
    float curveXMaxIn = 0;
    // -1 only while a vertical text box (a y-axis title) is written.
    std::int16_t isVerticalText = 0;
};

// The deflection graph window's own record: one curve of a deflection constants calculation as
// it was handed over (a thumbnail clicked), and the axes the window draws it on. Written by that
// handover, by the window itself and by its adjustment dialog; read by the window, its printout
// and its saved report.
struct DeflectionGraphRecord {
    // Titles, data maxima, relief load, axes and formats, and "N" / "Y" for automatic or the
    // user's axes.
    GraphAxes axes;
    // Rows 0 to 50 in display units.
    GraphSeries::CurveTable points{};
    // The curve's preload level was above 0: it is drawn in its first colour up to the relief load.
    bool preloaded = false;
    // Decade of the automatic y axis last set up.
    std::int16_t yDecade = 0;
    // What the curve was computed from: the deflection constants calculation it was taken from,
    // handed over in the units then in force.
    ResultBasis basis;
};

}  // namespace tmm
