#pragma once
// The RTF report writers. Every saved document is hand-made RTF written line by line to numbered
// file 1; every positioned shape is also appended as a drawing-command record to file 4, which the
// data-sheet viewer replays. The callers open and close both files; the writers only write.
//
// Page coordinates are inches on an 8.5 by 11 inch page, x from the left edge and y up from the
// bottom edge. Colours are 0xBBGGRR numbers; line widths are EMU (12700 to the point).
//
// Text arguments may come from a user or a settings file: the writers escape them for RTF ("\",
// "{", "}" and characters above 127) and for the log (a double quote becomes an apostrophe).
//
// A line or text box written with the same arguments as one before is written again from what
// that one wrote, with the next shape number: the bytes are the same, the formatting is saved.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "shared/state.h"

namespace tmm::report {

// --- Report frame ---

// The document header: font table, colour table, style sheet, page settings and the logo in a
// right-aligned paragraph. Leaves the document group and one "{\lang1024" group open.
void WriteRtfHeader(State& state);

// The logo block written right after the page-break text.
void WriteRtfLogo(State& state);

// The page-break text a report writes before WriteRtfLogo.
inline constexpr std::string_view kRtfPageBreakText =
    "\\par }\\pard \\qr\\widctlpar\\adjustright {\\cgrid0  \\page }";
// The page-break text followed by the logo block.
void WriteRtfPageBreak(State& state);

// The program's version text: every report footer and the About box show it.
inline constexpr std::string_view kVersionText = "Tarnova-MM version 1.00";

// The date and time of a footer, documents and printouts alike: the short date, one blank and the
// time ("12/12/2026 1:05:09 PM"; without the blank the date would read as the year 20261).
std::string FooterDateTime(const rt::DateTime& t);

enum class ReportStatus { Saved, Printed };

// Closing lines of the footer: a one-page document, and the reports that break pages.
inline constexpr std::string_view kRtfFooterClose = "}{\\par }}";
inline constexpr std::string_view kRtfFooterClosePaged = "}{\\par }}}}";

// The footer group, the last text of a document: version, footer text, status word, date, time.
void ReportFooter(State& state, ReportStatus status, std::string_view closingLine = kRtfFooterClose);

// --- Lines and circles (each appends its record to file 4 first) ---

void WriteRtfLine(State& state, double x1, double y1, double x2, double y2, std::int32_t colour,
                  std::int32_t width);
// Dash style: 0 solid, 6 dashed, 8 dash-dot; other values are written as given.
void WriteRtfDataSheetLine(State& state, double x1, double y1, double x2, double y2, std::int32_t colour,
                           std::int32_t width, std::int16_t dashStyle);
void WriteRtfCircle(State& state, double x, double y, double radius, std::int32_t colour, std::int32_t width);

// --- Text boxes ---
// Box: top-left (x1, y1) and bottom-right (x2, y2). Size in points. Colour names "RED", "BLUE",
// "GREEN", "BLACK" (and "PURPLE" for the data-sheet text), any case. Font names "TNR", "ARIEL",
// "Courier New", "Book Antiqua", exact. Bold is 1 for bold.

void WriteRtfDataSheetText(State& state, double x1, double y1, double x2, double y2, double size,
                           std::string_view colourName, std::string_view text, std::int16_t bold,
                           std::string_view fontName, bool vertical, bool italic);
void WriteRtfTextWithBox(State& state, double x1, double y1, double x2, double y2, double size,
                         std::string_view colourName, std::string_view text, std::int16_t bold,
                         std::string_view fontName, bool vertical, std::int32_t fillColour, bool italic);
// Not logged.
void WriteRtfCenteredText(State& state, double x1, double y1, double x2, double y2, double size,
                          std::string_view colourName, std::string_view text, std::int16_t bold,
                          std::string_view fontName, bool vertical);
// Logs the box and the back fill colour only.
void WriteRtfTintedTextBox(State& state, double x1, double y1, double x2, double y2, double size,
                           std::string_view colourName, std::string_view text, std::int16_t bold,
                           std::string_view fontName, bool vertical, std::int32_t fillColour, bool italic,
                           std::int32_t backFillColour);

// --- Chart ---

// One point in display units (the graph state's chart points are of this kind).
using ChartPoint = tmm::ChartPoint;

// An x-y line chart: heading, titles, grid with labels, the curve of points[0 .. count-1] in red
// and a black frame. Steps must be greater than 0, the x maximum not 0 and the y maximum greater
// than 0; otherwise run-time error 5 is raised before anything is written (11 for an x maximum
// of 0). Writes through WriteRtfCenteredText and WriteRtfLine, so file 4 must be open.
void WriteRtfChart(State& state, const std::string& heading, const std::string& title,
                   const std::string& ignored, const std::string& xAxisTitle, const std::string& yAxisTitle,
                   double bottom, double left, double width, double height, double xMax, double yMax,
                   double xStep, double yStep, std::span<const ChartPoint> points, int count);

// --- Plotter overlays ---

// Draws the plotter file "<installation folder>\overlays\<fileName>" through
// WriteRtfDataSheetLine and WriteRtfCircle, reading it as file 3. The file is read every time; a
// text drawn before (whatever the file's name) is written again from what that drawing wrote, its
// shape numbers counted on from the document's.
void WriteHpglOverlay(State& state, const std::string& fileName);

}  // namespace tmm::report
