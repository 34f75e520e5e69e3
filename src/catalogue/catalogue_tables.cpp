#include "catalogue/catalogue_tables.h"

#include "catalogue/rejection.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace tmm::catalogue {
namespace {

std::string Mm(float value) {
    return rt::Trim(rt::PrintText(value));
}

// A bore no sound row gives, where a damaged row may have been meant for it.
TableProblem LostBore(const TableProblem& damaged, float boreMm) {
    return {damaged.file, "is damaged, and no sound row gives the bore of " + Mm(boreMm) + " mm", damaged.line};
}

// A sound row's values, read into the record.
void TakeRowValues(BearingRecord& b, const DimensionRow& r) {
    b.availabilityCode = r.availability;
    b.nominalBoreMm = r.boreMm;
    b.outerDiameterIn = r.odMm;
    b.refDiameter1In = r.ref1Mm;
    b.refDiameter2In = r.ref2Mm;
    b.refDiameter3In = r.ref3Mm;
    b.weightLb = r.massKg;
    b.speedSizeIndex = r.speedSizeIndex;
    b.ballCount = r.ballCount;
}

// The first damaged row meant for the bore, or nothing.
const DimensionRow* DamagedRowMeantFor(const DimensionTable& t, float boreMm) {
    for (const DimensionRow& r : t.rows)
        if (r.damage && r.IsMeantFor(boreMm)) return &r;
    return nullptr;
}

// The first damaged row meant for no bore that can be told, or nothing: it may be the row of any
// bore without one.
const DimensionRow* DamagedRowOfUnknownBore(const DimensionTable& t) {
    for (const DimensionRow& r : t.rows)
        if (r.damage && r.meantForMm.empty()) return &r;
    return nullptr;
}

// Refuses a bore that has no sound row: by the damaged row meant for it, else by a damaged row that
// may be its, else as not in the table.
[[noreturn]] void RefuseBoreWithoutSoundRow(const DimensionTable& t, float boreMm) {
    if (const DimensionRow* r = DamagedRowMeantFor(t, boreMm)) throw *r->damage;
    if (const DimensionRow* r = DamagedRowOfUnknownBore(t)) throw LostBore(*r->damage, boreMm);
    throw PartNumberRejected("Bore size not found", "Retry Data Entry");
}

}  // namespace

void ReadDimensionTable(State& state, const std::string& fileName) {
    BearingRecord& b = state.bearing;
    const int section = static_cast<int>(b.crossSectionMm);
    const DimensionTable t = ReadDimensionRows(state, fileName, section, b.partStyleFamily);
    b.cornerFilletRadiusIn = t.filletMm;
    b.widthIn = t.widthMm;
    // The bore's first sound row is its bearing, wherever a damaged row of it stands; the scan reads
    // each sound row into the record on its way there.
    for (const DimensionRow& r : t.rows) {
        if (r.damage) continue;
        TakeRowValues(b, r);
        if (b.nominalBoreMm == b.boreIn) return;
    }
    RefuseBoreWithoutSoundRow(t, b.boreIn);
}

void ReadPrecisionTable(State& state, const std::string& fileName) {
    BearingRecord& b = state.bearing;
    const PrecisionTable table = ReadPrecisionRows(state, fileName);
    // A damaged row refuses the bearing of its own bore, and only that one; a bore no sound row
    // gives may be on any damaged row (its bore cannot be read or was mistyped).
    const PrecisionRow* r = SoundLineOf(
        table.rows, [&](const PrecisionRow& row) { return row.boreMm != 0 && row.boreMm == b.boreIn; },
        [](const PrecisionRow&) { return true; }, "the bore of " + Mm(b.boreIn) + " mm");
    if (r == nullptr)
        throw PartNumberRejected("Error in precision tables: \"" + table.file +
                                     "\" gives no tolerances for the bore of " + Mm(b.boreIn) + " mm",
                                 "Bore data not found");
    b.nominalBoreMm = r->boreMm;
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
    b.separatorText = r->text;
    b.separatorDrawingStem = r->drawingStem;
}

void ReadFitTable(State& state) {
    BearingRecord& b = state.bearing;
    const std::vector<FitRow> rows = ReadFitRows(state);
    const FitRow* r = FitRowOf(rows, b.fitupCode);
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
    const char* name = p == "4" ? "CLS4N.csv" : p == "6" ? "CLS6N.csv" : "CLS0N.csv";
    const std::vector<CoatingRow> rows = ReadCoatingRows(state, name);
    // A bore that is not listed is not coated; but one whose row lost its bore cannot be told from it.
    const CoatingRow* r = SoundLineOf(
        rows, [&](const CoatingRow& row) { return row.boreMm != 0 && row.boreMm == b.boreIn; },
        [](const CoatingRow& row) { return row.boreMm == 0; },
        "the coating of the bore of " + Mm(b.boreIn) + " mm");
    if (r != nullptr) {
        b.nominalBoreMm = r->boreMm;
        const auto [c2, c3, c4, c5] = r->terms;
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
