/*
 * Reads the catalogue tables a part number needs and copies the matching row into state.bearing. A
 * missing or unusable row throws PartNumberRejected carrying the message and title to show.
 * Dimension, precision and coating rows are found by bore through LineOf, and separator and fit
 * rows by code. ApplyCoatingTable converts bore and outside diameter from millimetres to inches
 * and overwrites the tolerances ReadPrecisionTable set. It must therefore run after both readers:
 * run earlier, their bore lookups would see inches.
 */
#include "catalogue/catalogue_tables.h"

#include "catalogue/rejection.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace tmm::catalogue {
namespace {

// Text of a millimetre value as PrintText prints it, trimmed, for messages.
std::string Mm(float value) {
    return rt::Trim(rt::PrintText(value));
}

// A sound row's values, read into the record.
void TakeRowValues(BearingRecord& b, const DimensionRow& r) {
    b.availabilityCode = r.availability;
    b.nominalBoreMm = r.boreMm;
    // Values are stored as the table gives them (mm, kg) despite the field names; only bore and
    // outside diameter are later divided by 25.4, in ApplyCoatingTable.
    b.outerDiameterIn = r.odMm;
    b.refDiameter1In = r.ref1Mm;
    b.refDiameter2In = r.ref2Mm;
    b.refDiameter3In = r.ref3Mm;
    b.weightLb = r.massKg;
    b.speedSizeIndex = r.speedSizeIndex;
    b.ballCount = r.ballCount;
}

}  // namespace

void ReadDimensionTable(State& state, const std::string& fileName) {
    BearingRecord& b = state.bearing;
    // The cross section is truncated to whole millimetres to select the table's section.
    const int section = static_cast<int>(b.crossSectionMm);
    const DimensionTable t = ReadDimensionRows(state, fileName, section, b.partStyleFamily);
    b.cornerFilletRadiusIn = t.filletMm;
    b.widthIn = t.widthMm;
    // The bore's one sound row is its bearing; a bore named by two rows is refused.
    const DimensionRow* r = LineOf(t.rows, b.boreIn, "the bore of " + Mm(b.boreIn) + " mm");
    if (r == nullptr) throw PartNumberRejected("Bore size not found", "Retry Data Entry");
    TakeRowValues(b, *r);
}

void ReadPrecisionTable(State& state, const std::string& fileName) {
    BearingRecord& b = state.bearing;
    const PrecisionTable table = ReadPrecisionRows(state, fileName);
    // Looked up by the still-metric bore; the refusal names the table file read.
    const PrecisionRow* r = LineOf(table.rows, b.boreIn, "the bore of " + Mm(b.boreIn) + " mm");
    if (r == nullptr)
        throw PartNumberRejected("Error in precision tables: \"" + table.file +
                                     "\" gives no tolerances for the bore of " + Mm(b.boreIn) + " mm",
                                 "Bore data not found");
    b.nominalBoreMm = r->boreMm;
    // Nine columns mapped by position; the width tolerance is doubled later for two-row sets by
    // the ball-complement stage.
    b.boreToleranceIn = r->values[0];
    b.odToleranceIn = r->values[1];
    b.innerRadialRunoutIn = r->values[2];
    b.innerAxialRunoutIn = r->values[3];
    b.outerRadialRunoutIn = r->values[4];
    b.outerAxialRunoutIn = r->values[5];
    b.stdClearanceMinIn = r->values[6];
    b.stdClearanceMaxIn = r->values[7];
    b.widthToleranceIn = r->values[8];
}

void ReadSeparatorTable(State& state) {
    BearingRecord& b = state.bearing;
    const SeparatorTable table =
        ReadSeparatorRows(state, b.partStyleFamily == "A" ? "ASEPARATOR.CSV" : "XSEPARATOR.CSV");
    const SeparatorRow* r = SeparatorRowOf(table, b.separatorCode);
    if (r == nullptr)
        throw PartNumberRejected("SEPARATOR NOT PERMITTED FOR THIS BEARING", "WRONG SEPARATOR CODE");
    CheckSeparatorDrawing(state, table, *r, b.styleLetter);
    b.separatorText = r->text;
    b.separatorDrawingStem = r->drawingStem;
}

void ReadFitTable(State& state) {
    BearingRecord& b = state.bearing;
    const FitTable table = ReadFitRows(state);
    const FitRow* r = FitRowOf(table, b.fitupCode);
    if (r == nullptr)
        throw PartNumberRejected("Unavailable fitup", "Please correct Part Number",
                                 msgbox::OkOnly | msgbox::Critical);
    b.fitupLowIn = r->lowIn;
    b.fitupHighIn = r->highIn;
    b.fitupKind = r->kind;
}

void ApplyCoatingTable(State& state) {
    BearingRecord& b = state.bearing;
    const std::string& p = b.precisionClass;
    // Precision classes 4 and 6 have their own coating tables; any other class uses the class 0
    // table.
    const char* name = p == "4" ? "CLS4N.csv" : p == "6" ? "CLS6N.csv" : "CLS0N.csv";
    const CoatingTable table = ReadCoatingRows(state, name);
    // A bore that is not listed is not coated; but one whose row is damaged, or may be, is refused.
    const CoatingRow* r = LineOf(table.rows, b.boreIn, "the coating of the bore of " + Mm(b.boreIn) + " mm");
    if (r != nullptr) {
        b.nominalBoreMm = r->boreMm;
        // c2 shifts the bore in inches and c2 + c3 is its tolerance; c4 shifts the outside
        // diameter and c5 − c4 is its tolerance.
        const auto [c2, c3, c4, c5] = r->terms;
        // From here boreIn is in inches, while nominalBoreMm keeps the row's metric bore.
        b.boreIn = rt::CSngValue(b.boreIn / 25.4 + c2);
        b.boreToleranceIn = c2 + c3;
        b.outerDiameterIn = rt::CSngValue(b.outerDiameterIn / 25.4 + c4);
        b.odToleranceIn = c5 - c4;
        return;
    }
    // Not listed: the uncoated sizes and the precision table's tolerances stay.
    b.boreIn = rt::CSngValue(b.boreIn / 25.4);
    b.outerDiameterIn = rt::CSngValue(b.outerDiameterIn / 25.4);
}

}  // namespace tmm::catalogue
