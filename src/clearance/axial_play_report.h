#pragma once
// The axial clearance document: two pages, the axial play chart and the tilt of axis chart, each
// with a double rule and the notes, drawn through the chart writer with the shared graph state.
#include <string>

#include "shared/state.h"

namespace tmm::clearance {

// The y maximum of a chart whose last value is v: 5 x Int(m + 1) x 10^e for v / 5 written as
// m E e with one decimal (0.0123: 2.5E-03, so 0.015).
double AxialChartYMax(double v);

// The x maximum and major unit of both charts, in display units, by unit system and curve range.
struct AxialChartXAxis {
    double xMax, xStep;
};
AxialChartXAxis AxialChartXAxisFor(bool metric, float curveXMaxIn);

// Writes the whole document to file 1, which the caller has open; opens its own drawing log as
// file 4 and deletes it, also on failure. Sets the shared graph state as the charts use it.
void WriteAxialPlayDocument(State& state);

}  // namespace tmm::clearance
