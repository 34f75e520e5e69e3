#pragma once
// The mouse read-out of the axial clearance graphs: the computed point nearest the pointer's
// horizontal position, and the callout (a cross, an arrow and a caption) that marks it when the
// pointer is within half a plot unit of it. Plot units: 8.5 across, 5 up, y pointing up.
#include <array>
#include <optional>
#include <string>

#include "shared/axial_play_results.h"

namespace tmm::clearance {

enum class PlayGraph { AxialPlay, Tilt };

struct Segment {
    double x1, y1, x2, y2;
};

struct Callout {
    bool aboveRight = false;  // above and right of the point (points below 4), else below and left
    int index = 0;            // the row of the point
    // Marker horizontal and vertical bars, arrowhead first and second sides and base, shaft: in
    // the order of the lines Line5, Line6, Line1, Line2, Line3, Line4 (tilt: Line7 .. Line12).
    std::array<Segment, 6> segments{};
    double labelLeft = 0, labelTop = 0;
    std::string caption;
};

// The plotted height of a row on a graph.
double PlottedY(const AxialPlayResults& r, PlayGraph graph, int row);

// The callout for a pointer at (x, y), or nothing (hide the callout).
std::optional<Callout> ReadOut(const AxialPlayResults& r, PlayGraph graph, float factorLength, double x, double y);

// The callout at a point, placed above-right or below-left.
Callout PlaceCallout(const AxialPlayResults& r, PlayGraph graph, double px, double py, int index, bool aboveRight);

}  // namespace tmm::clearance
