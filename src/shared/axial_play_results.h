#pragma once
// The axial clearance screen's results: axial play and tilt of axis against diametral clearance
// for the current bearing. Written by its activation, read by its read-out, printout and document.
#include <array>
#include <cstdint>

namespace tmm {

struct AxialPlayResults {
    float clearanceRangeMinIn = 0;  // the bearing's clearance range, shaded on the graphs
    float clearanceRangeMaxIn = 0;
    float curveXMaxIn = 0;  // largest clearance of the curves: 0.006 or 0.012
    // Rows 1 to 122 and columns 1 to 3 are used (row and column 0 unused, so the code reads as
    // the table is numbered): clearance and axial play in display length units, tilt in radians.
    std::array<std::array<float, 4>, 123> axialPlayPoints{};
    std::int16_t axialPlayPointCount = 0;  // rows in use: 61 or 121
    float graphScaleX = 0;      // plot units per display length unit
    float graphScaleY = 0;      // plot units per display length unit of axial play
    float tiltGraphScaleY = 0;  // plot units per radian
    float axialPlayAtMinClearance = 0;
    float axialPlayAtMaxClearance = 0;
    float tiltAtMinClearance = 0;
    float tiltAtMaxClearance = 0;
};

}  // namespace tmm
