/*
 * Turns the last solver run's ball loads into a list of lines and labels for the ball-load graph.
 * ProjectBallLoads draws the axes first, then the angle labels' position in that list, the ring of
 * ball positions from ProjectRingPoint, and for each row a bar per ball and an envelope through
 * the bar tops. LoadScaleBar sizes the scale control from the largest load.
 */
#include "loadlife/ball_load_graph.h"

#include <algorithm>
#include <cmath>

namespace tmm::loadlife {
namespace {
constexpr double kPi = 3.14159265359;
}

// The rotation shifts the angle in x only, and the tilt shrinks y by cos(tau), so at a tilt of 90
// degrees the ring flattens onto the x axis.
RingPoint ProjectRingPoint(const BallLoadGraphView& view, double s, double theta) {
    const double rho = view.rotationDeg * kPi / 180, tau = view.tiltDeg * kPi / 180;
    return {s * std::cos(rho + theta), s * std::sin(theta) * std::cos(tau)};
}

BallLoadGraph ProjectBallLoads(const BallLoadGraphView& view, const SolverResults& results) {
    BallLoadGraph g;
    const double s = std::max<double>(view.loadScale, kMinimumGraphScale);
    g.scale = s;
    const double rho = view.rotationDeg * kPi / 180, tau = view.tiltDeg * kPi / 180;
    const double phi = view.pitchAngleRad;
    const int n = std::min<int>(view.ballCount, results.ballLoadsLbf.balls());
    auto line = [&](double x1, double y1, double x2, double y2, int width, GraphColour c) {
        g.lines.push_back({x1, y1, x2, y2, width, c});
    };

    line(-1.1 * s * std::cos(rho), 0, 1.1 * s * std::cos(rho), 0, 2, GraphColour::Axes);
    line(-1.1 * s * std::sin(rho), 1.1 * s * std::cos(tau), 1.1 * s * std::sin(rho), -1.1 * s * std::cos(tau), 2,
         GraphColour::Axes);
    line(0, 0.1 * s, 0, -0.1 * s, 2, GraphColour::Axes);
    // The three axis lines come before the labels, so labelsAfter is 3 here.
    g.labelsAfter = g.lines.size();
    g.labels = {{1.15 * s * std::cos(rho), -0.04 * s, "0\u00B0"},
                {1.2 * s * std::sin(rho) - 0.01 * s, -1.3 * s * std::cos(tau) - 0.01 * s, "90\u00B0"},
                {-1.3 * s * std::cos(rho), -0.04 * s, "180\u00B0"},
                {-1.2 * s * std::sin(rho) - 0.01 * s, 1.2 * s * std::cos(tau) + 0.01 * s, "270\u00B0"}};
    if (n < 1) return g;

    std::vector<RingPoint> ring(n + 1);
    // The ring is indexed from 1, and slot 0 stays unused; the last ring segment ends at angle
    // n*phi, which is ball 1 again when phi is 2 pi over n.
    for (int i = 1; i <= n; ++i) ring[i] = ProjectRingPoint(view, s, (i - 1) * phi);
    for (int i = 1; i <= n; ++i) {
        const RingPoint next = ProjectRingPoint(view, s, i * phi);
        line(ring[i].x, ring[i].y, next.x, next.y, 2, GraphColour::Ring);
    }
    for (int row = 1; row <= (view.drawRow2 ? 2 : 1); ++row) {
        const double sign = row == 1 ? -1 : 1;  // row 1 rises, row 2 hangs
        const GraphColour colour = row == 1 ? GraphColour::Row1 : GraphColour::Row2;
        auto q = [&](int i) { return results.ballLoadsLbf(row, i); };
        for (int i = 1; i <= n; ++i) line(ring[i].x, ring[i].y, ring[i].x, ring[i].y + sign * q(i), 1, colour);
        for (int i = 1; i < n; ++i) {
            // A segment between two unloaded balls is left out, and the envelope is closed from
            // ball n back to ball 1 unless both of those are unloaded.
            if (q(i) == 0 && q(i + 1) == 0) continue;
            line(ring[i].x, ring[i].y + sign * q(i), ring[i + 1].x, ring[i + 1].y + sign * q(i + 1), 2, colour);
        }
        if (!(q(1) == 0 && q(n) == 0))
            line(ring[1].x, ring[1].y + sign * q(1), ring[n].x, ring[n].y + sign * q(n), 2, colour);
    }
    return g;
}

ScaleBarRange LoadScaleBar(float maxBallLoadLbf) {
    // The load is floored and kept within 0 to 16383; for example, 1234.7 gives 1234, a range of
    // 123 to 2468, and a start of 1234.
    const int s0 = static_cast<int>(std::min(std::floor(std::max(0.0f, maxBallLoadLbf)), 16383.0f));
    return {static_cast<int>(std::floor(0.1 * s0)), 2 * s0, s0};
}

}  // namespace tmm::loadlife
