#pragma once
// The ball-load graph as data: every ball's load of the last solver run as a vertical bar on the
// ring of ball positions, in a perspective turned about the vertical axis and tilted, with the
// three axes and their angle labels. Coordinates are the picture's, in pounds: x from -1.3 s at
// the left to 1.3 s at the right, y from -1.3 s at the top to 1.3 s at the bottom (y down), with s
// the load scale (the ring's radius).
#include <cstddef>
#include <string>
#include <vector>

#include "shared/solver_records.h"

namespace tmm::loadlife {

// Which colour box a line or label takes.
enum class GraphColour { Axes, Ring, Row1, Row2 };

struct GraphLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int width = 1;  // pixels
    GraphColour colour = GraphColour::Axes;
};

struct GraphLabel {
    double x = 0, y = 0;  // top-left corner of the text
    std::string text;
};

struct BallLoadGraph {
    double scale = 0;  // the scale the picture is set to
    std::vector<GraphLine> lines;  // in drawing order
    std::vector<GraphLabel> labels;
    // The labels are printed after this many lines (the axes), so that the ring, the bars and the
    // envelopes are drawn over them.
    std::size_t labelsAfter = 0;
};

struct BallLoadGraphView {
    float loadScale = 0;      // s, pounds
    float rotationDeg = 0;
    float tiltDeg = 80;
    float pitchAngleRad = 0;  // angle between neighbouring balls
    int ballCount = 0;
    bool drawRow2 = true;     // every style but radial contact
};

// The smallest load scale the picture is drawn at: a scale below one pound (an unloaded run, or
// the scale bar at 0) would give the picture no size.
inline constexpr double kMinimumGraphScale = 1;

// The projection of ball i (from 1) of the ring and the tops of its bars.
struct RingPoint {
    double x = 0, y = 0;
};
RingPoint ProjectRingPoint(const BallLoadGraphView& view, double scale, double angleRad);

BallLoadGraph ProjectBallLoads(const BallLoadGraphView& view, const SolverResults& results);

// The scale bar's range for a largest ball load: its minimum, maximum and starting value. The bar
// holds 16-bit values, so a load of 16384 lbf and more is capped at the bar's top.
struct ScaleBarRange {
    int min = 0, max = 0, value = 0;
};
ScaleBarRange LoadScaleBar(float maxBallLoadLbf);

}  // namespace tmm::loadlife
