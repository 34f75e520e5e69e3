/*
 * Writes the two-page axial clearance document in RTF, with one chart per page: axial play first,
 * then tilt, each followed by blank paragraphs and the notes. WriteAxialPlayDocument fixes the x
 * axis once, so both charts share it. WriteChart derives each y axis from that chart's last point
 * and copies the points into the shared chart series before writing, so once the document is done
 * the series holds the tilt points.
 */
#include "clearance/axial_play_report.h"

#include <cmath>
#include <span>

#include "report/report_files.h"
#include "report/rtf_text.h"
#include "report/rtf_writer.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace tmm::clearance {

// Relies on the text being one digit, a point, a digit and then a three-character exponent. For
// example, 0.06 / 5 gives 1.2E-02, so m = 1.2 and e = -2, and the maximum is 5 x Int(2.2) x 0.01 =
// 0.1.
double AxialChartYMax(double v) {
    const std::string text = rt::Format(v / 5, "#.0E+00");
    const double m = rt::Val(rt::Left(text, 3));
    const double e = rt::Val(rt::Right(text, 3));
    return 5 * rt::Int(m + 1) * std::pow(10.0, e);
}

AxialChartXAxis AxialChartXAxisFor(bool metric, float curveXMaxIn) {
    // A curve range above 0.006 inch picks the wider axis; the first pair of each choice is the
    // metric display.
    const bool wide = curveXMaxIn > 0.006f;
    if (metric) return wide ? AxialChartXAxis{0.3, 0.025} : AxialChartXAxis{0.15, 0.015};
    return wide ? AxialChartXAxis{0.012, 0.001} : AxialChartXAxis{0.006, 0.0005};
}

namespace {

// Builds n RTF \par words on one line, so a single PrintLine adds n empty paragraphs.
std::string Pars(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "\\par";
    return s;
}

void WriteNotes(rt::Files& f) {
    const int out = report::kRtfFile;
    f.PrintLine(out, "{\\fs28\\cf1\\ul\\b Notes:}");
    f.PrintLine(out, "\\plain");
    f.PrintLine(out, "\\par\\par");
    f.PrintLine(out, "{\\fs24\\ The values show above are for Engineering Reference Only!  If specific target values for}");
    f.PrintLine(out, "\\par");
    f.PrintLine(out, "{\\fs24\\ axial play or tilt of axis are required, Velmar's Engineering department must be "
                     "consulted.}");
    f.PrintLine(out, "\\par\\par");
    f.PrintLine(out, "{\\fs24\\ The internal clearance shown above is the total diametral clearance.  It is the sum of "
                     "the}");
    f.PrintLine(out, "\\par");
    f.PrintLine(out, "{\\fs24\\ radial clearance contained on both sides of the bearing.  The clearance in the bearing "
                     "is}");
    f.PrintLine(out, "\\par");
    f.PrintLine(out, "{\\fs24\\ assumed to be equally distributed around the bearing so that the races can translate "
                     "along}");
    f.PrintLine(out, "\\par");
    f.PrintLine(out, "{\\fs24\\ the rotational axis evenly.}");
    f.PrintLine(out, "{\\cgrid0");
    f.PrintLine(out, "\\par");
}

// The charts' plot size in page inches. The axes and points of a chart are this report's own:
// the graph windows' shared axes are not touched.
constexpr float kPlotWidthIn = 6.8f;  // held in single precision, as the chart has always taken it
constexpr float kPlotHeightIn = 4.0f;

void WriteChart(State& s, int column, const AxialChartXAxis& x) {
    const AxialPlayResults& r = s.axialPlay;
    const bool metric = s.units.IsMetric();
    const int n = r.axialPlayPointCount;
    // The y axis is rounded up from the value in row n, the last computed point, and its major
    // unit is a tenth of that maximum.
    const double yMax = AxialChartYMax(r.axialPlayPoints[static_cast<std::size_t>(n)][static_cast<std::size_t>(column)]);
    auto& points = s.graphSeries.chartPoints;
    // Rows 1 to n go into the same slots; slot 0 is left untouched, and the span handed to the
    // chart starts at slot 1.
    for (int i = 1; i <= n; ++i) {
        const auto& row = r.axialPlayPoints[static_cast<std::size_t>(i)];
        points[static_cast<std::size_t>(i)] = {row[1], row[static_cast<std::size_t>(column)]};
    }
    // Column 2 is the axial play chart; any other column is titled as tilt.
    const std::string title =
        column == 2 ? "AXIAL PLAY DUE TO DIAMETRAL CLEARANCE" : "TILT OF AXIS DUE TO DIAMETRAL CLEARANCE";
    const std::string yTitle =
        column == 3 ? "TILT IN RADIANS" : (metric ? "AXIAL MOVEMENT IN mm" : "AXIAL MOVEMENT IN INCHES");
    report::WriteRtfChart(s, s.bearing.partNumber, title, "", metric ? "CLEARANCE IN mm" : "CLEARANCE IN INCHES",
                          yTitle, 4.5, 0.9, kPlotWidthIn, kPlotHeightIn, x.xMax, yMax, x.xStep, yMax / 10,
                          std::span(points).subspan(1), n);
    // Two rules drawn 0.05 apart form the double rule under the chart.
    report::WriteRtfLine(s, 0.25, 3.5, 7.75, 3.5, 0, 9525);
    report::WriteRtfLine(s, 0.25, 3.45, 7.75, 3.45, 0, 9525);
}

}  // namespace

void WriteAxialPlayDocument(State& s) {
    rt::Files& f = s.files;
    const int out = report::kRtfFile;
    report::WriteRtfHeader(s);
    // The drawing log stays open for the whole document; Close ends it only after the footer is
    // written.
    report::TemporaryDrawingLog log(s);
    // Computed once, so the tilt chart uses exactly the x axis of the play chart.
    const AxialChartXAxis x = AxialChartXAxisFor(s.units.IsMetric(), s.axialPlay.curveXMaxIn);

    WriteChart(s, 2, x);
    f.PrintLine(out, "{\\f1\\par\\par}");
    f.PrintLine(out, "\\pard");
    // These 40 blank paragraphs (7 + 13 + 10 + 10) carry the notes below the chart; the tilt page
    // uses 33.
    f.PrintLine(out, Pars(7));
    f.PrintLine(out, Pars(13));
    f.PrintLine(out, Pars(10));
    f.PrintLine(out, Pars(10));
    WriteNotes(f);
    // A page break; the logo then heads the second page.
    f.PrintLine(out, report::kRtfPageBreakText);
    report::WriteRtfLogo(s);

    WriteChart(s, 3, x);
    f.PrintLine(out, "{\\fs20\\f1\\par\\par}");
    f.PrintLine(out, "\\pard");
    f.PrintLine(out, Pars(7));
    f.PrintLine(out, Pars(13));
    f.PrintLine(out, Pars(10));
    f.PrintLine(out, Pars(3));
    WriteNotes(f);
    // The footer closes the paged document, so the log is closed only after it.
    report::ReportFooter(s, report::ReportStatus::Printed, report::kRtfFooterClosePaged);
    log.Close();
}

}  // namespace tmm::clearance
