/*
 * Writes the search results as an RTF report through a report-file writer that runs WriteDocument
 * as its body. WriteDocument writes the RTF header, then a heading block with the conditions and
 * column titles, then one line per result row via BearingLine. After each full page it adds a page
 * break and the heading again, and it ends with the footer. All output goes through the shared
 * rt::Files to kRtfFile, so these calls must run in this order inside the writer.
 */
#include "selection/search_report.h"

#include <string>

#include "report/report_files.h"
#include "report/rtf_text.h"
#include "report/rtf_writer.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "shared/unit_settings.h"

namespace tmm::selection {
namespace {

namespace fs = std::filesystem;
using report::kRtfFile;

// A heading is repeated only when more rows follow: 29 rows give one page, and 30 give two with
// the 30th under a second heading.
constexpr int kRowsPerPage = 29;

void HeadingBlock(State& s) {
    rt::Files& f = s.files;
    const UnitSettings& u = s.units;
    // The conditions the rows were searched for, as the search kept them.
    const SearchConditions& c = s.search.conditions;
    // Lengths carry their unit label here; load values get theirs where they are printed, because
    // axial and moment loads use different labels.
    auto length = [&](float v) { return LengthValue(u, v) + " " + u.unitLabelLength; };
    auto load = [&](float v) { return LoadValue(u, v); };
    f.PrintLine(kRtfFile, "{\\f1\\par\\par}");
    f.PrintLine(kRtfFile, "\\pard");
    f.PrintLine(kRtfFile, "\\par\\par\\par");
    f.Print(kRtfFile, "{\\fs28\\cf1\\b RESULTS OF BEARING SEARCH FOR : ");
    f.PrintLine(kRtfFile, "\\ul " + report::RtfEscape(c.styleTitle) + "}");
    f.PrintLine(kRtfFile, "\\plain");
    f.PrintLine(kRtfFile, "\\par\\");
    f.Print(kRtfFile, "{\\fs24\\cf1 Minimum Bore = \\tab " + length(c.sizeMinBore));
    f.Print(kRtfFile, "\\tab\\tab Radial Load =");
    f.PrintLine(kRtfFile, "\\tab\\tab " + load(c.radialLoad) + " " + u.unitLabelForce + "}");
    // A load the search did not use is left out, label and value, as the speed is without one.
    auto endWithLoad = [&](const std::string& label, float value, const std::string& unit) {
        // The closing brace is printed either way, so a left-out load still leaves the RTF group
        // balanced.
        if (c.statesAxialAndMoment) f.Print(kRtfFile, label + load(value) + " " + unit);
        f.PrintLine(kRtfFile, "}");
    };
    f.Print(kRtfFile, "{\\par\\fs24\\cf1 Maximum O.D. =\\tab " + length(c.sizeMaxOd));
    endWithLoad("\\tab\\tab Axial Load =\\tab\\tab ", c.axialLoad, u.unitLabelForce);
    f.Print(kRtfFile, "{\\par\\fs24\\cf1 Minimum Height =\\tab " + length(c.sizeMinHeight));
    endWithLoad("\\tab\\tab\\tab Moment Load =\\tab ", c.momentLoad, u.unitLabelMoment);
    f.Print(kRtfFile, "{\\par\\fs24\\cf1 Maximum Height =\\tab " + length(c.sizeMaxHeight));
    // With no speed, the speed is left out here and the hours column below, which matches
    // BearingLine's two branches.
    if (c.speedRpm == 0)
        f.PrintLine(kRtfFile, "}");
    else
        f.PrintLine(kRtfFile, "\\tab\\tab\\tab\\fs24\\ Speed = \\tab\\tab " + load(c.speedRpm) + " rpm}");
    f.PrintLine(kRtfFile, "\\par\\par");
    f.Print(kRtfFile, "{\\fs24\\b\\cf2 BEARING\\tab\\tab\\ L\\sub 10 \\nosupersub  LIFE\\tab\\tab\\");
    if (c.speedRpm != 0) f.Print(kRtfFile, " L\\sub 10 \\nosupersub  LIFE\\tab\\tab\\ ");
    f.PrintLine(kRtfFile, "   Basic Bearing}");
    f.PrintLine(kRtfFile, "\\par");
    f.Print(kRtfFile, "{\\fs24\\b\\cf2 NUMBER\\tab\\tab\\ (revolutions)\\tab\\tab\\ ");
    if (c.speedRpm != 0) f.Print(kRtfFile, "(hours)\\tab\\tab\\");
    f.PrintLine(kRtfFile, " Stock Availability}");
    f.PrintLine(kRtfFile, "\\par\\par");
}

void BearingLine(State& s, int row) {
    rt::Files& f = s.files;
    const auto& cells = s.search.searchResults[row];
    std::string part = cells[1];
    const SearchConditions& c = s.search.conditions;
    // Family A parts keep their first six characters plus BR0 when the style title starts with
    // BACK, else FR0.
    if (c.styleFamily == "A") part = rt::Left(part, 6) + (rt::Left(c.styleTitle, 4) == "BACK" ? "BR0" : "FR0");
    auto sci = [](const std::string& cell) { return rt::Format(rt::Val(cell), "0.000E+00"); };
    f.Print(kRtfFile, "{\\cf1 " + report::RtfEscape(part) + "\\tab\\tab\\ " + sci(cells[3]));
    const float speed = c.speedRpm;
    if (speed != 0) {
        f.Print(kRtfFile, "\\tab\\tab\\ " + sci(cells[4]));
        f.Print(kRtfFile, "\\tab\\tab\\tab\\ " + cells[8]);
        // A row whose column 2 value is below the search speed is flagged, e.g. 500 against a
        // search speed of 600 rpm.
        f.PrintLine(kRtfFile, rt::Val(cells[2]) < speed ? "\\tab\\tab\\tab\\cf6 Over Speed!}" : "}");
    } else {
        f.PrintLine(kRtfFile, "\\tab\\tab\\tab\\ " + cells[8] + "}");
    }
    f.PrintLine(kRtfFile, "\\par");
}

void WriteDocument(State& s) {
    report::WriteRtfHeader(s);
    HeadingBlock(s);
    // Row 0 is not printed; a count of 1 or less leaves only the heading and the footer.
    const int n = s.search.resultRowCount - 1;
    int onPage = 0;
    for (int r = 1; r <= n; ++r) {
        BearingLine(s, r);
        if (++onPage == kRowsPerPage && r < n) {
            report::WriteRtfPageBreak(s);
            HeadingBlock(s);
            onPage = 0;
        }
    }
    report::ReportFooter(s, report::ReportStatus::Saved, report::kRtfFooterClosePaged);
}

}  // namespace

void WriteSearchReport(State& state, const fs::path& target) {
    report::WriteRtfReportFile(state, target, [&state] { WriteDocument(state); });
}

}  // namespace tmm::selection
