// An x-y line chart written as positioned RTF shapes.
#include <cmath>
#include <string>

#include "report/rtf_writer.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"

namespace tmm::report {

namespace {

constexpr std::int32_t kGrid = 12632256;  // 0xC0C0C0, light grey
constexpr std::int32_t kThin = 9525;      // 0.75 pt
constexpr std::int32_t kThick = 19050;    // 1.5 pt
// More grid lines than this on one axis means a step far too small for the plot: it is refused
// rather than left to run (a step that no longer advances the counter would never end).
constexpr double kMaxGridLines = 10000;

void CheckSteps(double max, double end, double step) {
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(max)) rt::Raise(rt::err::InvalidCall);
    if (end / step > kMaxGridLines) rt::Raise(rt::err::InvalidCall);
}

}  // namespace

void WriteRtfChart(State& state, const std::string& heading, const std::string& title,
                   const std::string& /*ignored*/, const std::string& xAxisTitle,
                   const std::string& yAxisTitle, double bottom, double left, double width, double height,
                   double xMax, double yMax, double xStep, double yStep, std::span<const ChartPoint> points,
                   int count) {
    // Everything is checked before the first shape, so a refused chart leaves no half-drawn grid.
    if (xMax == 0) rt::Raise(rt::err::DivisionByZero);
    if (!(yMax > 0)) rt::Raise(rt::err::InvalidCall);
    const double xEnd = xMax + 0.0001;
    const double yEnd = yMax + 0.01 * yStep;
    CheckSteps(xMax, xEnd, xStep);
    CheckSteps(yMax, yEnd, yStep);
    if (count < 0 || static_cast<size_t>(count) > points.size()) rt::Raise(rt::err::SubscriptOutOfRange);

    const double xs = width / xMax;
    const double ys = height / yMax;
    const bool metric = state.units.unitSystem == "METRIC";
    const bool us = state.units.unitSystem == "US";

    WriteRtfCenteredText(state, left + 1.05, bottom + height + 1.25, left + 5.55, bottom + height + 0.5, 24,
                         "red", heading, 0, "TNR", false);
    WriteRtfCenteredText(state, left + 0.05, bottom + height + 0.85, left + 6.55, bottom + height + 0.5, 14,
                         "blue", title, 0, "TNR", false);
    WriteRtfCenteredText(state, left + 0.05, bottom - 0.2, left + 6.55, bottom - 0.5, 12, "blue", xAxisTitle,
                         0, "TNR", false);
    WriteRtfCenteredText(state, left - 0.8, bottom + height - 0.4, left - 0.4, bottom, 10, "blue", yAxisTitle,
                         0, "TNR", true);

    // X grid and labels; the counter accumulates the step as a counted loop does.
    for (double x = 0; x <= xEnd; x += xStep) {
        double px = left + x * xs;
        double top = (x == 0 || x == xMax) ? bottom : bottom + height;
        WriteRtfLine(state, px, bottom - 0.05, px, top, kGrid, kThin);
        if (x == 0) {
            WriteRtfCenteredText(state, left - 0.16, bottom, left + 0.14, bottom - 0.3, 8, "black", " 0", 0,
                                 "TNR", false);
        } else {
            std::string label;
            if (us)
                label = rt::Format(x, "0.0000");
            else if (metric)
                label = rt::Format(x, "0.000");
            // Any other unit system has no pattern: the label is left empty.
            WriteRtfCenteredText(state, px - 0.35, bottom, px + 0.4, bottom - 0.3, 8, "black", label, 0,
                                 "TNR", false);
        }
    }

    // Y grid and labels, formatted by the decade of the maximum.
    const int e = static_cast<int>(rt::Int(std::log10(yMax)));
    std::string pattern = "0.0000";
    double labelWidth = 0.5;
    if (e >= 1) {
        pattern = "#";
    } else if (e == -2) {
        pattern = "0.000";
    } else if (e == -4) {
        pattern = "0.00000";
        labelWidth = 0.6;
    }
    for (double y = 0; y <= yEnd; y += yStep) {
        double py = bottom + y * ys;
        double right = (y == 0 || y == yMax) ? left : left + width;
        WriteRtfLine(state, left - 0.05, py, right, py, kGrid, kThin);
        std::string label = y == 0 ? std::string(" 0") : rt::Format(y, pattern);
        WriteRtfCenteredText(state, left - labelWidth, py + 0.11, left + 0.05, py - 0.19, 8, "black", label,
                             0, "TNR", false);
    }

    // The curve from the data origin; points beyond the x maximum are skipped.
    double prevX = left, prevY = bottom;
    for (int i = 0; i < count; ++i) {
        const ChartPoint& p = points[static_cast<size_t>(i)];
        if (p.x > xMax) continue;
        double px = left + p.x * xs, py = bottom + p.y * ys;
        WriteRtfLine(state, prevX, prevY, px, py, 255, kThick);
        prevX = px;
        prevY = py;
    }

    WriteRtfLine(state, left, bottom, left + width, bottom, 0, kThick);
    WriteRtfLine(state, left, bottom + height, left + width, bottom + height, 0, kThick);
    WriteRtfLine(state, left, bottom, left, bottom + height, 0, kThick);
    WriteRtfLine(state, left + width, bottom, left + width, bottom + height, 0, kThick);
}

}  // namespace tmm::report
