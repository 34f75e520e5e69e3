/*
 * Writes the saved load-life report as an RTF document. WriteLoadLifeReport hands
 * WriteRtfReportFile a callback that writes the shared header and then the body, so opening,
 * naming and replacing the file stay in that helper. The body reads the load case, bearing record,
 * life results and unit settings as the last run left them, and converts each held value to
 * display units as it prints it. The speed, the hours and the speed-check lines appear only when
 * the run had a speed. The axial and moment loads appear only for styles other than radial
 * contact.
 */
#include "loadlife/load_life_report.h"



#include "loadlife/load_life.h"
#include "report/report_files.h"
#include "report/rtf_text.h"
#include "report/rtf_writer.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "shared/entered_values.h"
#include "shared/state.h"

namespace tmm::loadlife {

namespace fs = std::filesystem;

// Lengths are held in inches and the unit factor converts them. For example, 1.5 in with a factor
// of 25.4 becomes 38.1, written through the length pattern; the caller appends the unit label.
std::string LengthValue(const State& s, float inches) {
    return rt::Format(inches * s.units.factorLength, s.units.formatLength);
}

std::string PrintedNumber(float value) {
    return rt::PrintText(value) + " ";
}

// The proposal is a bare file name with no folder, built from the part number as it stands.
std::string DefaultReportFileName(const State& s) {
    return s.bearing.partNumber + "-load.rtf";
}

namespace {

void WriteBody(State& s) {
    using report::kRtfFile;
    rt::Files& f = s.files;
    const UnitSettings& u = s.units;
    const LoadCase& l = s.loads;
    const LifeResults& life = s.life;
    const BearingRecord& b = s.bearing;
    // (A full-complement bearing is run without a speed.)
    const float speed = RunSpeedRpm(l, b.partNumber);
    // A zero speed drops every speed-dependent line below: the speed itself, the life in hours and
    // the speed-limit message.
    const bool hasSpeed = speed != 0;

    // RTF control words are written verbatim. Of the texts here, only the part number passes
    // through RtfEscape; the fixed texts and the formatted numbers go out as they are.
    f.PrintLine(kRtfFile, "{\\f1\\par\\par}");
    f.PrintLine(kRtfFile, "\\pard");
    f.PrintLine(kRtfFile, "\\par");
    f.PrintLine(kRtfFile, "{\\fs28\\cf1\\b RESULTS OF LOAD-LIFE CALCULATION FOR : \\ul " +
                              report::RtfEscape(b.partNumber) + "}");
    f.PrintLine(kRtfFile, "\\plain");
    f.PrintLine(kRtfFile, "\\par\\par");
    f.PrintLine(kRtfFile, "{\\fs24\\cf1 Bore = \\tab " + LengthValue(s, b.boreIn) + " " + u.unitLabelLength +
                              "\\tab\\tab Radial Load =\\tab\\tab " + LoadValue(u, l.radialLoad) + " " +
                              u.unitLabelForce + "}");
    // A radial contact run states no axial or moment load: it was solved without them.
    const bool statesAll = StatesAxialAndMomentLoads(b.styleLetter);
    // When the axial load is left out, the line still opens and closes its own brace, so the group
    // nesting of the document does not change with the style.
    f.PrintLine(kRtfFile, "{\\par\\fs24\\cf1 Outer Dia. =\\tab " + LengthValue(s, b.outerDiameterIn) + " " +
                              u.unitLabelLength +
                              (statesAll ? "\\tab\\tab Axial Load =\\tab\\tab " + LoadValue(u, l.axialLoad) + " " +
                                               u.unitLabelForce
                                         : std::string()) +
                              "}");
    f.PrintLine(kRtfFile, "{\\par\\fs24\\cf1 Height =\\tab " + LengthValue(s, b.widthIn) + " " +
                              u.unitLabelLength +
                              (statesAll ? "\\tab\\tab Moment Load =\\tab " + LoadValue(u, l.momentLoad) + " " +
                                               u.unitLabelMoment
                                         : std::string()) +
                              "}");
    f.PrintLine(kRtfFile, "\\par\\par");
    if (hasSpeed) {
        f.PrintLine(kRtfFile, "{\\tab\\tab\\tab\\tab\\fs24\\ Speed = " + LoadValue(u, speed) + " RPM}");
        f.PrintLine(kRtfFile, "\\par");
    }
    f.PrintLine(kRtfFile, "\\par");
    f.PrintLine(kRtfFile, "{\\fs24\\b L\\sub 10 \\nosupersub Life in Revolutions = \\tab " +
                              PrintedNumber(life.l10LifeRevs) + "}");
    if (hasSpeed) {
        // Both the rounded hours and the unrounded figure are passed, and HoursValue decides what
        // is shown.
        f.PrintLine(kRtfFile, "{\\fs24\\tab\\b L\\sub 10 \\nosupersub Life in Hours = \\tab " +
                                  HoursValue(u, life.l10LifeHours, life.l10LifeHoursFigure) + "}");
    }
    f.PrintLine(kRtfFile, "\\par\\par");
    f.PrintLine(kRtfFile,
                "{\\fs24\\b\\cf6 Static Safety Factor is =  " + PrintedNumber(life.staticSafetyFactor) + "}");
    // Held in inch-pounds: saved in the units in force.
    f.PrintLine(kRtfFile, "{\\tab\\fs24\\b\\cf1 " + life.startingTorqueCaption +
                              TorqueText(life.startingTorqueInLbf / u.factorMoment) + " " + u.unitLabelMoment +
                              "}");
    f.PrintLine(kRtfFile, "\\par\\par");
    if (hasSpeed) {
        // The check's colour is mapped to the document's colour-table entries: a message coloured
        // 2 (within the limit) prints in entry 4, any other colour in entry 6.
        f.PrintLine(kRtfFile, std::string(life.speedLimitMessageColor == 2 ? "{\\fs20\\cf4\\b " : "{\\fs20\\cf6\\b ") +
                                  life.speedLimitMessage + "}");
        f.PrintLine(kRtfFile, "\\par\\par");
    }
    f.PrintLine(kRtfFile,
                "{\\fs24\\b\\cf6 The Static Safety Factor is based on non-detrimental permanent deformation, and}");
    f.PrintLine(kRtfFile,
                "{\\par\\fs24\\b\\cf6 the assumption that the inner and outer bearing races are radially restrained "
                "by}");
    f.PrintLine(kRtfFile, "{\\par\\fs24\\b\\cf6 a rigid shaft and housing.}");
    f.PrintLine(kRtfFile, "\\par\\par");
    f.PrintLine(kRtfFile,
                "{\\fs24\\b\\cf1 The starting torque is based on light oil lubrication.  Torque values for grease "
                "will}");
    f.PrintLine(kRtfFile,
                "{\\par\\fs24\\b\\cf1 generally be higher.  The effect of grease on bearing torque over "
                "temperature}");
    f.PrintLine(kRtfFile, "{\\par\\fs24\\b\\cf1 can vary significantly and is best found by testing.}");
    f.PrintLine(kRtfFile, "\\par\\par");
    f.PrintLine(kRtfFile,
                "{\\fs24\\b\\cf1 Results shown are for the external load case only and do not include the effect }");
    f.PrintLine(kRtfFile, "{\\fs24\\b\\cf1 of any preload.}");
    // The footer belongs to the body callback, so it is written into the same file as everything
    // above, after the closing remarks.
    report::ReportFooter(s, report::ReportStatus::Saved);
}

}  // namespace

void WriteLoadLifeReport(State& s, const fs::path& target) {
    // The header must be written before the body inside the callback, because the body only
    // appends lines to the open file.
    report::WriteRtfReportFile(s, target, [&s] {
        report::WriteRtfHeader(s);
        WriteBody(s);
    });
}

}  // namespace tmm::loadlife
