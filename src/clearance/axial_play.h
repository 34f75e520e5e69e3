#pragma once
// Axial play and tilt of axis of a radial or four-point contact bearing against its diametral
// clearance, from 0 to 0.006 inch (0.012 for a wider clearance range) in steps of 0.0001 inch.
#include <optional>
#include <string>
#include <string_view>

#include "shared/axial_play_results.h"
#include "shared/bearing_record.h"

namespace tmm::clearance {

// Whether the fit-up code names a clearance range of the fit table ("A" to "J"); otherwise the
// standard radial clearance range applies (no letter, a preload letter, "Z").
bool HasFitupClearanceRange(std::string_view fitupCode);

// Fills every field of `out` from the bearing's clearance range and geometry: the clearance range,
// the curve points (row k at the clearance (k - 1) x 0.0001 inch, taken so, not by a running sum),
// the graph scales and the play and tilt at both ends of the range. Clearance and play in display
// units (inches x factorLength), tilt in radians.
//
// A bearing whose geometry has no axial play (no ball or pitch diameter, a groove radius not above
// half the ball diameter, or a clearance the grooves cannot take) is refused: the reason is
// returned and `out` is left as it was.
std::optional<std::string> ComputeAxialPlay(const BearingRecord& bearing, float factorLength, AxialPlayResults& out);

}  // namespace tmm::clearance
