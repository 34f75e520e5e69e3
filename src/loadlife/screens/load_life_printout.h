#pragma once
// The load-life printout: one Letter page in a user scale of 11550 by 15000 units (origin top
// left, y down) with the logo, the sizes and loads, life, safety factor, torque, speed message,
// the notes, the style's load diagram with the loads written on it, and the footer.
#include "ui/picture.h"
#include "ui/printer.h"

namespace tmm {
struct State;
}

namespace tmm::loadlife {

// Draws the page and ends the document. A failure raises (run-time error or other exception);
// the caller discards the document and says so.
void PrintLoadLifeResults(const State& s, ui::Printer& printer, const ui::Picture& logo,
                          const ui::Picture& diagram);

}  // namespace tmm::loadlife
