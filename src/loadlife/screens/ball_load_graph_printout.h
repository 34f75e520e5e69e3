#pragma once
// The ball-load graph printout: one page with the logo, the heading, the load case, the graph at
// the window's rotation, tilt and colours scaled to the largest ball load, an arrow and a caption
// at the heaviest ball of each loaded row, and the footer.
#include "loadlife/ball_load_graph.h"
#include "ui/picture.h"
#include "ui/printer.h"

namespace tmm {
struct State;
}

namespace tmm::loadlife {

struct BallLoadGraphColours {
    ui::Color row1 = 0, row2 = 0, ring = 0, axes = 0;
};

// Draws the page and ends the document; a failure raises and the caller discards the document.
void PrintBallLoadGraph(const State& s, ui::Printer& printer, const BallLoadGraphView& view,
                        const BallLoadGraphColours& colours, const ui::Picture& logo);

}  // namespace tmm::loadlife
