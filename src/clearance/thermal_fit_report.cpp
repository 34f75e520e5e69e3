/*
 * Gathers what the thermal fit-up printout and RTF document show, and writes the document.
 * HasThermalFitFor decides whether the stored calculation belongs to the current bearing.
 * ReportEntries and ThermalFitValues then use either the stored entries and sizes, or the window's
 * boxes with zero sizes. NoteFor maps the part number's last character to one of three notes,
 * which PrintedNoteLines and the document body word differently. SaveThermalFitDocument writes the
 * header and then the body, which ends with the footer.
 */
#include "clearance/thermal_fit_report.h"



#include "report/report_files.h"
#include "report/rtf_text.h"
#include "report/rtf_writer.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace tmm::clearance {
namespace fs = std::filesystem;

bool HasThermalFitFor(const State& state) {
    const ThermalFitResults& r = state.thermalFit;
    // Both stored entry texts and a basis that IsCurrent accepts are needed. The basis is checked
    // against the entries it recorded itself, not the window's boxes.
    return r.hasEntryTexts && IsCurrent(r.basis, state, r.basis.entries);
}

std::string JoinedEntries(const std::string& high, const std::string& low, const std::string& shaft,
                          const std::string& housing) {
    // Joins the entries in fixed order, for example "150|-40|7.00E-06|1.30E-05".
    return high + "|" + low + "|" + shaft + "|" + housing;
}

ThermalFitEntries ReportEntries(const State& state, const ThermalFitEntries& boxes) {
    const ThermalFitResults& r = state.thermalFit;
    // Without a current calculation, the boxes and their labels are shown as they stand.
    if (!HasThermalFitFor(state)) return boxes;
    return {r.highTempText.Text(),     r.lowTempText.Text(),      r.shaftCoeffText.Text(),
            r.housingCoeffText.Text(), r.unitLabelFitTemperature, r.unitLabelExpansionCoeff};
}

namespace {

// Non-numeric text is shown as typed. A number is reformatted the way the coefficient boxes show
// it, and if CDbl fails the raw text is kept rather than the report stopping.
std::string Coefficient(const std::string& text) {
    if (!rt::IsNumeric(text)) return text;
    try {
        return rt::Format(rt::CDbl(text), "0.00E+00");
    } catch (const rt::RuntimeError&) {
        return text;
    }
}

}  // namespace

ThermalFitReportValues ThermalFitValues(const State& state, const ThermalFitEntries& e) {
    const BearingRecord& b = state.bearing;
    const UnitSettings& u = state.units;
    const ThermalFitResults& r = state.thermalFit;
    ThermalFitReportValues v;
    v.partNumber = b.partNumber;
    // Lengths are stored in inches and scaled to the display unit with the unit settings' own
    // format.
    v.bore = rt::Format(b.boreIn * u.factorLength, u.formatLength);
    v.outerDiameter = rt::Format(b.outerDiameterIn * u.factorLength, u.formatLength);
    v.lengthLabel = u.unitLabelLength;
    const bool current = HasThermalFitFor(state);
    // Sizes print as 0 unless HasThermalFitFor holds, so another bearing's sizes never appear.
    v.shaftSize = rt::Format(current ? r.suggestedShaftDiameterIn * u.factorLength : 0.0f, "0.0000");
    v.shaftMinusTolerance = rt::Format(0.0f, "0.0000");
    v.housingSize = rt::Format(current ? r.suggestedHousingBoreIn * u.factorLength : 0.0f, "0.0000");
    // As in HousingSizeCaption, the plus tolerance is the negated OD tolerance.
    v.housingPlusTolerance = rt::Format(-b.odToleranceIn * u.factorLength, "0.0000");
    v.shaftCoeff = Coefficient(e.shaftCoeff);
    v.housingCoeff = Coefficient(e.housingCoeff);
    v.highTemp = e.highTemp;
    v.lowTemp = e.lowTemp;
    v.temperatureLabel = e.temperatureLabel;
    v.coefficientLabel = e.coefficientLabel;
    // An empty part number gives a blank letter, which NoteFor treats as the clearance note.
    v.noteLetter = b.partNumber.empty() ? ' ' : b.partNumber.back();
    return v;
}

ThermalFitNote NoteFor(char letter) {
    // "Z" is tested first, because it sorts above "J" and would otherwise fall into the
    // no-interference case.
    if (letter == 'Z') return ThermalFitNote::None;
    if (letter == ' ' || letter <= 'J') return ThermalFitNote::Clearance;
    return ThermalFitNote::NoInterference;
}

std::vector<std::string> PrintedNoteLines(const ThermalFitReportValues& v) {
    // The printout breaks its lines at its own points, and its no-interference note quotes the
    // letter and adds two assumptions that the document omits. "Z" yields no lines.
    switch (NoteFor(v.noteLetter)) {
    case ThermalFitNote::Clearance:
        return {"Shaft and Housing sizes set so that at temperature limits, maximum interference will equal the "
                "minimum",
                "clearance in the bearing(s)."};
    case ThermalFitNote::NoInterference:
        return {"Shaft and Housing sizes set so that at maximum material conditions and at temperature limits,",
                "there will be no interference with the bearing bore or outer diameter.  The original \"" +
                    std::string(1, v.noteLetter) + "\" fitup will not",
                "be affected by the temperature changes.  It is further assumed that the clamping of the bearing",
                "is compliant enough to permit relative radial movement so that this is possible."};
    case ThermalFitNote::None:
        break;
    }
    return {};
}

namespace {

// Writes through the numbered RTF file, which must already be open, so this runs only inside
// SaveThermalFitDocument's writer callback. Labels and typed entries pass through RtfEscape, while
// numbers from Format are written as they are.
void WriteBody(State& state, const ThermalFitReportValues& v) {
    using report::RtfEscape;
    rt::Files& f = state.files;
    const int n = report::kRtfFile;
    const std::string len = " " + RtfEscape(v.lengthLabel);
    const std::string temp = " " + RtfEscape(v.temperatureLabel);
    const std::string coeff = " " + RtfEscape(v.coefficientLabel);
    f.PrintLine(n, "{\\f1\\par\\par}");
    f.PrintLine(n, "\\pard");
    f.PrintLine(n, "\\par");
    f.PrintLine(n, "{\\fs28\\cf1\\b RESULTS OF THERMAL FITUP CALCULATION FOR : \\ul " + RtfEscape(v.partNumber) +
                       "}");
    f.PrintLine(n, "\\plain");
    f.PrintLine(n, "\\par\\par");
    f.PrintLine(n, "{\\fs24\\cf1 Bore = \\tab " + v.bore + len + "}");
    f.PrintLine(n, "{\\par\\fs24\\cf1 Outer Dia. =\\tab " + v.outerDiameter + len + "}");
    f.PrintLine(n, "{\\par\\fs24\\cf1 Minimum Temperature = \\tab\\tab " + RtfEscape(v.lowTemp) + temp + "}");
    f.PrintLine(n, "{\\par\\fs24\\cf1 Maximum Temperature = \\tab\\tab " + RtfEscape(v.highTemp) + temp + "}");
    f.PrintLine(n, "{\\par\\fs24\\cf1 Shaft Thermal Coefficient = \\tab\\tab " + RtfEscape(v.shaftCoeff) + coeff +
                       "}");
    f.PrintLine(n, "{\\par\\fs24\\cf1 Housing Thermal Coefficient = \\tab " + RtfEscape(v.housingCoeff) + coeff +
                       "}");
    f.PrintLine(n, "\\par\\par");
    f.PrintLine(n, "{\\par\\fs24\\cf2\\b Suggested Shaft and housing sizes }");
    f.PrintLine(n, "{\\par\\fs24\\cf2 Shaft size = " + v.shaftSize + " + 0.0000 / " + v.shaftMinusTolerance + len +
                       "}");
    f.PrintLine(n, "{\\par\\fs24\\cf2 Housing size = " + v.housingSize + " + " + v.housingPlusTolerance +
                       " / - 0.0000" + len + "}");
    f.PrintLine(n, "\\par\\par");
    f.PrintLine(n, "{\\par\\fs24\\cf1 Notes: }");
    f.PrintLine(n, "\\par");
    const char r = v.noteLetter;
    switch (NoteFor(r)) {
    case ThermalFitNote::Clearance:
        f.PrintLine(n, std::string("{\\par\\fs24\\cf1 Shaft and Housing sizes set so that at temperature limits, "
                                   "maximum interference will equal the minimum") +
                           (r == ' ' ? " }" : "}"));
        f.PrintLine(n, "{\\par\\fs24\\cf1 clearance in the bearing(s).}");
        break;
    case ThermalFitNote::NoInterference:
        f.PrintLine(n, "{\\par\\fs24\\cf1 Shaft and Housing sizes set so that at temperature limits, there will be "
                       "no interference with the }");
        f.PrintLine(n, "{\\par\\fs24\\cf1 bearing bore or outer diameter.}");
        break;
    case ThermalFitNote::None:
        break;
    }
    f.PrintLine(n, "\\par");
    // The footer is written last, inside the same file, so the body must not close the file
    // itself.
    report::ReportFooter(state, report::ReportStatus::Saved);
}

}  // namespace

void SaveThermalFitDocument(State& state, const ThermalFitReportValues& v, const fs::path& path) {
    // The header must come before the body, because the body's font and colour numbers refer to
    // tables the header writes.
    report::WriteRtfReportFile(state, path, [&] {
        report::WriteRtfHeader(state);
        WriteBody(state, v);
    });
}

}  // namespace tmm::clearance
