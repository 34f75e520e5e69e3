#pragma once
// The automatic axes of the deflection graph window: a maximum above the largest data value and a
// major unit, by a power-of-ten rule.
#include <cstdint>

#include "shared/graph_records.h"

namespace tmm::preload {

struct GraphAxis {
    double max = 0;
    double majorUnit = 0;
    int decade = 0;   // e of the rule
    int leading = 0;  // m of the rule: the maximum is m steps of the decade
};

// X axis from the largest X value xd: below 1, e = Int(log10 xd), m = Int(xd 10^-e + 1), maximum
// m 10^e; from 1 up, e = Int(log10 xd + 0.5), m = Int(xd / 10^(e-1)) + 1, maximum m 10^(e-1).
// Major unit maximum / m for m >= 4, else maximum / (2 m). Raises run-time error 5 unless xd is
// a finite number above 0.
GraphAxis AutomaticXAxis(double xd);
// Y axis from the largest Y value yd: e = log10 yd to the nearest whole number (halves to even);
// below 1 m = Int(yd 10^-e + 1), from 1 up m = Int(yd / 10^e) + 1; maximum m 10^e; major unit as
// for X. Raises run-time error 5 unless yd is a finite number above 0.
GraphAxis AutomaticYAxis(double yd);

// Sets the graph's axes from its data maxima when `hasCustomAxes` is "N" and leaves the Y decade
// in `yDecade`. Returns whether the axes (computed or the user's) can be drawn: both
// maxima and major units finite and above 0. Raises nothing; data that give no axes leave the
// stored axes as they were and return false.
bool SetUpDeflectionGraphAxes(GraphAxes& axes, std::int16_t& yDecade);

}  // namespace tmm::preload
