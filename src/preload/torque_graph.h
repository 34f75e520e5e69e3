#pragma once
// The numbers of the preload torque graph that the screen, its read-out and its reports share:
// the y axis, the recommended preload band of the fit-up code and the read-out's point and text.
#include <string>

#include "shared/bearing_record.h"
#include "shared/graph_records.h"
#include "shared/unit_settings.h"

namespace tmm::preload {

// The graph's x range and tick step in inches and its largest torque in display units.
struct TorqueXAxis {
    float curveXMaxIn = 0;
    double majorUnit = 0;
};
TorqueXAxis TorqueGraphXAxis(const UnitSettings& units);

// The y axis above the largest torque m (display units, greater than 0): decade e = Int(Log10(m)),
// leading count n = Int(m / 10^e) + 1, maximum n 10^e, major unit maximum / n for n >= 4 and
// maximum / (2 n) below (4 to 10 divisions). Worked at exact powers of ten (10 gives 20).
// Raises run-time error 5 for a maximum that is not a finite number greater than 0.
struct TorqueYAxis {
    int decade = 0;
    int leadingCount = 0;
    double axisMax = 0;
    double majorUnit = 0;
};
TorqueYAxis TorqueGraphYAxis(double yDataMax);

// The recommended preload range of a preload fit-up code (K to Y) on the curve: the range's ends
// in inches and the torques of the curve points they match (0 where none matches).
struct PreloadBand {
    bool shown = false;
    char letter = ' ';
    float lowIn = 0, highIn = 0;
    float lowTorque = 0, highTorque = 0;
};
// The ends are the numbers in characters 4 to 8 and 10 to 14 of `fitupText`, in display length
// units. In US units they are inches and match a curve point exactly (32-bit comparison); in
// metric units they are millimetres, converted to inches, and match the curve point within half
// a preload step, so the band marks the same range in both systems.
PreloadBand FindPreloadBand(const BearingRecord& bearing, const UnitSettings& units,
                            const decltype(GraphSeries::torqueCurve)& curve);

// The read-out: the curve point nearest the pointer's x (picture units, plot from x 0.75), 0 or
// above 50 when the pointer is outside the curve's preload range.
int ReadoutPointIndex(double x, float graphScaleX);
// The read-out's label: preload and torque of point k in display units ("0.0005 , 1.2").
std::string ReadoutText(const decltype(GraphSeries::torqueCurve)& curve, int k, const UnitSettings& units);

// The RTF chart's y maximum for the largest torque t (display units): five times the next whole
// number above the leading digits of t / 5, at the decade of t / 5 (t = 1.15 gives 1.5).
double TorqueChartYMax(double largestTorque);

}  // namespace tmm::preload
