#pragma once
// Traces a plotter overlay file the way the data sheet's overlay reader draws it: the segments
// it would write, in page inches, and every construct the reader would not draw as intended.
#include <string>
#include <vector>

namespace tmm::testing {

struct Segment {
    double x1, y1, x2, y2;
};

struct OverlayTrace {
    std::vector<Segment> segments;
    std::vector<std::string> problems;  // commands the reader does not draw, unterminated commands...
};

// `text` is the whole file. Plotter units are 1016 to the inch, the plotter origin lies 0.25 in
// from the left and 0.625 in from the bottom edge of the page.
OverlayTrace TraceOverlay(const std::string& text);

}  // namespace tmm::testing
