#pragma once
// The preload torque graph drawn on a canvas in page-like inches with y upward: the screen's
// picture (plot from y 0.5) and the printed page (plot from y 5) differ only in the layout below.
#include <string>

#include "preload/torque_graph.h"
#include "shared/state.h"
#include "ui/canvas.h"

namespace tmm::preload {

// The 16-colour palette entries the graph uses.
inline constexpr ui::Color kPaletteBlue = ui::RGB(0, 0, 128);
inline constexpr ui::Color kPaletteRed = ui::RGB(128, 0, 0);
inline constexpr ui::Color kPaletteGrey = ui::RGB(128, 128, 128);
inline constexpr ui::Color kPaletteLightRed = ui::RGB(255, 0, 0);
inline constexpr ui::Color kBandColour = ui::RGB(224, 224, 224);

struct TorqueGraphLayout {
    double plotBottom = 0.5;  // the plot runs from here up 4 inches
    double partNumberSize = 16;
    double partNumberX = 3.43, partNumberY = 5.0;
    double titleX = 1.25, titleY = 4.75;
    double xTitleX = 3.0, xTitleY = 0.2;
    double yTitleY = 5.0;
    double legendX = 5.4, legendY = 0.2;
    int frameWidth = 2;
    int curveWidth = 2;
    int bandWidth = 0;             // 0: the pen as it stands
    bool resetWidths = true;       // width 1 after the frame and after the curve
    double yGridOvershoot = 0.1;   // the y grid runs to the maximum plus this many major units
    const char* yLabelTens = "#,###";  // the y label pattern at decades of 1 and up
    std::string xAxisTitle;
    std::string yAxisTitle;
};

TorqueGraphLayout ScreenTorqueLayout(const UnitSettings& units);
TorqueGraphLayout PrintedTorqueLayout(const UnitSettings& units);

inline constexpr const char* kTorqueGraphTitle = "UNMOUNTED STARTING TORQUE DUE TO PRELOAD";

// Sets the screen's graph fields (x range and step, largest torque, y axis, scales) from the
// curve in `s.graphSeries.torqueCurve` and the unit system. Raises run-time error 5 when the
// curve has no positive largest torque.
void SetUpTorqueGraphAxes(State& s);

// Draws titles, band and legend, frame, curve and grid with the graph fields as they stand,
// into a canvas already scaled with y upward.
void DrawTorqueGraph(ui::Canvas& c, const State& s, const TorqueGraphLayout& layout);

}  // namespace tmm::preload
