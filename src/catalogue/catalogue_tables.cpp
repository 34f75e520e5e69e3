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
    const std::vector<PrecisionRow>& rows = table.rows;
    for (const PrecisionRow& r : rows) {
        // A damaged row refuses the bearing of its own bore, and only that one.
        if (r.damage) {
            if (r.boreMm != 0 && r.boreMm == b.boreIn) throw *r.damage;
            continue;
        }
        b.nominalBoreMm = r.boreMm;
        b.boreToleranceIn = r.values[0];
        b.odToleranceIn = r.values[1];
        b.innerRadialRunoutIn = r.values[2];
        b.innerAxialRunoutIn = r.values[3];
        b.outerRadialRunoutIn = r.values[4];
        b.outerAxialRunoutIn = r.values[5];
        b.stdClearanceMinIn = r.values[6];
        b.stdClearanceMaxIn = r.values[7];
        b.widthToleranceIn = r.values[8];
        if (b.nominalBoreMm == b.boreIn) return;
    }
    // The bore's row may be a damaged one whose bore cannot be read or was mistyped.
    if (const auto damaged = FirstDamagedRow(rows)) throw LostBore(*damaged, b.boreIn);
    throw PartNumberRejected("Error in precision tables: \"" + table.file + "\" gives no tolerances for the bore of " +
                                 Mm(b.boreIn) + " mm",
                             "Bore data not found");
}

void ReadSeparatorTable(State& state) {
    BearingRecord& b = state.bearing;
    const CatalogueTable t = CatalogueTable::Read(state, b.partStyleFamily == "A" ? "ASEPARATOR.CSV" : "XSEPARATOR.CSV");
    // An empty table would refuse every separator as not permitted.
    if (t.lines().empty()) throw t.WholeProblem("lists no separators");
    for (std::size_t i = 0; i < t.lines().size(); ++i) {
        t.NeedFields(i, 3);
        const std::string& code = t.Text(i, 0);
        b.separatorText = t.Text(i, 1);
        b.separatorDrawingStem = t.Text(i, 2);
        if (code == b.separatorCode) return;
    }
    throw PartNumberRejected("SEPARATOR NOT PERMITTED FOR THIS BEARING", "WRONG SEPARATOR CODE");
}

void ReadFitTable(State& state) {
    BearingRecord& b = state.bearing;
    const CatalogueTable t = CatalogueTable::Read(state, "Fitnumber.doc");
    if (t.lines().empty()) throw t.WholeProblem("lists no fit-up letters");
    for (std::size_t i = 0; i < t.lines().size(); ++i) {
        t.NeedFields(i, 4);
        const std::string& letter = t.Text(i, 0);
        b.fitupLowIn = t.Single(i, 1);
        b.fitupHighIn = t.Single(i, 2);
        b.fitupKind = t.Text(i, 3);
        if (letter == b.fitupCode) return;
    }
    throw PartNumberRejected("Unavailable fitup", "Please correct Part Number", msgbox::OkOnly | msgbox::Critical);
}

void ApplyCoatingTable(State& state) {
    BearingRecord& b = state.bearing;
    const std::string& p = b.precisionClass;
    const CatalogueTable t = CatalogueTable::Read(state, p == "4" ? "CLS4N.csv" : p == "6" ? "CLS6N.csv" : "CLS0N.csv");
    if (t.lines().empty()) throw t.WholeProblem("has no header row");
    for (std::size_t i = 1; i < t.lines().size(); ++i) {
        t.NeedFields(i, 5);
        b.nominalBoreMm = t.Single(i, 0);
        const float c2 = t.Single(i, 1);
        const float c3 = t.Single(i, 2);
        const float c4 = t.Single(i, 3);
        const float c5 = t.Single(i, 4);
        if (b.nominalBoreMm == b.boreIn) {
            b.boreIn = rt::CSngValue(b.boreIn / 25.4 + c2);
            b.boreToleranceIn = c2 + c3;
            b.outerDiameterIn = rt::CSngValue(b.outerDiameterIn / 25.4 + c4);
            b.odToleranceIn = c5 - c4;
            return;
        }
    }
    // Not listed: the uncoated sizes and the precision table's tolerances stay.
    b.boreIn = rt::CSngValue(b.boreIn / 25.4);
    b.outerDiameterIn = rt::CSngValue(b.outerDiameterIn / 25.4);
}

}  // namespace tmm::catalogue
