/*
 * Finds the computed point under the pointer on either clearance graph and builds the callout that
 * marks it, in the plot units the graph windows draw in. ReadOut turns the pointer's x into a row,
 * checks that the pointer is near that row's plotted point, and hands the point to PlaceCallout.
 * PlottedY and Row keep the plotted height and the row lookup the same for every caller.
 */
#include "clearance/axial_play_readout.h"

#include <cmath>

#include "runtime/numbers.h"

namespace tmm::clearance {

namespace {

// Rows are addressed by number as given; column 1 holds the clearance, 2 the axial play and 3 the
// tilt.
const std::array<float, 4>& Row(const AxialPlayResults& r, int row) {
    return r.axialPlayPoints[static_cast<std::size_t>(row)];
}

}  // namespace

double PlottedY(const AxialPlayResults& r, PlayGraph graph, int row) {
    const auto& p = Row(r, row);
    return graph == PlayGraph::AxialPlay ? 0.5 + static_cast<double>(r.graphScaleY) * p[2]
                                         : 0.5 + static_cast<double>(r.tiltGraphScaleY) * p[3];
}

std::optional<Callout> ReadOut(const AxialPlayResults& r, PlayGraph graph, float factorLength, double x, double y) {
    const double perInch = static_cast<double>(r.graphScaleX) * factorLength;
    if (!(perInch > 0)) return std::nullopt;
    // Rounds to the nearest row and adds one, so that x = 0.75, the plot's left edge, lands on row
    // 1: floor(0 + 0.5) + 1 = 1.
    const double steps = std::floor((x - 0.75) / perInch * 10000 + 0.5) + 1;
    // The negated test also turns away a NaN step count and keeps the row within both 122 and the
    // computed points.
    if (!(steps >= 1 && steps <= 122 && steps <= r.axialPlayPointCount)) return std::nullopt;
    const int index = static_cast<int>(steps);
    const double px = 0.75 + static_cast<double>(r.graphScaleX) * Row(r, index)[1];
    const double py = PlottedY(r, graph, index);
    if (!(std::hypot(px - x, py - y) < 0.5)) return std::nullopt;
    // Points at height 4 or more get their callout below-left, so it stays inside the 5-unit-high
    // picture.
    return PlaceCallout(r, graph, px, py, index, py < 4);
}

Callout PlaceCallout(const AxialPlayResults& r, PlayGraph graph, double px, double py, int index, bool aboveRight) {
    const double s = aboveRight ? 1 : -1;
    const double tx = px + 0.1 * s, ty = py + 0.1 * s;
    Callout c;
    c.aboveRight = aboveRight;
    c.index = index;
    c.segments = {{{px - 0.1, py, px + 0.1, py},
                   {px, py - 0.1, px, py + 0.1},
                   {tx, ty, tx + 0.127 * s, ty + 0.073 * s},
                   {tx, ty, tx + 0.073 * s, ty + 0.127 * s},
                   {tx + 0.073 * s, ty + 0.127 * s, tx + 0.127 * s, ty + 0.073 * s},
                   {tx + 0.1 * s, ty + 0.1 * s, tx + 0.4 * s, ty + 0.4 * s}}};
    const auto& p = Row(r, index);
    c.caption = rt::Format(p[1], "0.0000") + " , " +
                (graph == PlayGraph::AxialPlay ? rt::Format(p[2], "0.0000") : rt::Format(p[3], "0.00000"));
    c.labelLeft = aboveRight ? tx : tx - 1;
    c.labelTop = aboveRight ? ty + 0.6 : ty - 0.4;
    return c;
}

}  // namespace tmm::clearance
