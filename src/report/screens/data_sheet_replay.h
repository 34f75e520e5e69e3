#pragma once
// Drawing the technical data sheet from its drawing-command log onto a canvas: the viewer's
// drawing area (at the full page or a zoom) or the printer's page. The canvas carries the page
// scale (page inches, y up); the pen, fill and font state carries from one record to the next.
#include "report/drawing_log_reader.h"
#include "ui/canvas.h"

namespace tmm::report {

struct SheetReplayStyle {
    double fontScale = 1;      // the screen draws texts at size x zoom factor
    double fontSizeDelta = 0;  // the printer prints them one point smaller
    int penWidth = 0;          // > 0: every shape drawn this many pixels wide (the printer)
};

// The pen colour of a colour name in a text record; nothing for a name outside the list.
std::optional<ui::Color> SheetColourByName(const std::string& name);

// Draws the records in order. Command words other than the six of the log were skipped when it
// was read.
void ReplayDrawingLog(const report::DrawingLog& log, ui::Canvas& canvas, const SheetReplayStyle& style);

}  // namespace tmm::report
