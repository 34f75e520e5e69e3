#include "catalogue/speed_tables.h"

#include <array>

#include "catalogue/catalogue_tables.h"
#include "catalogue/load_ratings.h"
#include "catalogue/table_reader.h"
#include "runtime/checked.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"

namespace tmm::catalogue {

namespace {

constexpr int kGroup = 24;
constexpr int kGrease = 0;
constexpr int kOil = 4;
constexpr int kMist = 8;

// Index 1 to 24 of a value group; anything else is a table fault (subscript out of range).
int ValueIndex(const BearingRecord& b, int lubrication) {
    double c = static_cast<double>(b.speedColumnOffset) + b.speedSizeIndex + lubrication;
    if (c < 1 || c > kGroup) rt::Raise(rt::err::SubscriptOutOfRange);
    return static_cast<int>(c);
}

// The blank-led digits of a table speed: coefficient x 1000 / bore, whole rpm.
std::string TableSpeedText(double rpm) {
    return rt::PrintText(rt::Int(rpm));
}

// A separator its speed table holds no record of has no speeds: its bearing is refused, naming the
// table, rather than shown with the speeds the bearing before it left.
TableProblem NoRecordOf(const SpeedTable& table, const std::string& code, bool pairs) {
    return {table.file, std::string(pairs ? "has no record pair keyed" : "has no record keyed") + " \"" + code + "\""};
}

// "SPEEDC.CSV" and "SPEEDA.CSV": key group, value group. The record of the separator lands in
// speedTableRow.
void ReadSingleGroupTable(State& state, const std::string& name) {
    BearingRecord& b = state.bearing;
    const SpeedTable table = ReadSpeedRecords(state, name, SpeedLayout::Records);
    const SpeedRecord* r = SpeedRecordOf(table, b.separatorCode);
    if (r == nullptr) throw NoRecordOf(table, b.separatorCode, false);
    for (int i = 1; i <= kGroup; ++i) b.speedTableRow[i] = rt::CSngValue(r->values[i]);
    auto text = [&](int lubrication) {
        float rpm = b.speedTableRow[ValueIndex(b, lubrication)] * 1000.0f / b.boreIn;
        return rt::PrintText(static_cast<float>(rt::Int(rt::CSngValue(rpm))));
    };
    b.speedTextGrease = text(kGrease);
    b.speedTextOil = text(kOil);
    b.speedTextMist = text(kMist);
}

// "SPEEDX.CSV": pairs of a record for a purely axial load (passed over) and one for any other,
// both keyed by the separator, whose speeds are taken.
void ReadFourPointTable(State& state) {
    BearingRecord& b = state.bearing;
    const SpeedTable table = ReadSpeedRecords(state, "SPEEDX.CSV", SpeedLayout::Pairs);
    const SpeedRecord* r = SpeedRecordOf(table, b.separatorCode);
    if (r == nullptr) throw NoRecordOf(table, b.separatorCode, true);
    auto text = [&](int lubrication) {
        return TableSpeedText(rt::Div(r->values[ValueIndex(b, lubrication)] * 1000.0, b.boreIn));
    };
    b.speedTextXGrease = text(kGrease);
    b.speedTextXOil = text(kOil);
    b.speedTextXMist = text(kMist);
}

}  // namespace

std::string FixedSpeedText(double numerator, float pitchDiameterIn) {
    return rt::Format(rt::Div(numerator, kPi * pitchDiameterIn), "##,##0");
}

void ReadSpeedTables(State& state) {
    BearingRecord& b = state.bearing;
    b.speedColumnOffset = 0;
    b.speedFactor = 1.0f;
    if (b.precisionClass == "2" || b.precisionClass == "6") b.speedColumnOffset = 12;

    const std::string fullComplement = FixedSpeedText(600.0, b.pitchDiameterIn);
    const std::string spacers = FixedSpeedText(6000.0, b.pitchDiameterIn);
    const std::string& sep = b.separatorCode;

    if (b.styleLetter == "X") {
        if (sep == "F" || sep == "ZS" || sep == "S" || sep == "ZT") {
            b.speedTextXGrease = sep == "F" ? fullComplement : spacers;
            b.speedTextXOil = "0";
            b.speedTextXMist = "0";
        } else {
            ReadFourPointTable(state);
        }
        return;
    }
    // The angular family counts the toroids as spacers; radial contact looks them up.
    bool spacer = b.styleLetter == "C" ? (sep == "ZS" || sep == "S" || sep == "ZT")
                                       : (sep == "ZP" || sep == "S" || sep == "ZV" || sep == "ZS");
    if (sep == "F" || spacer) {
        b.speedTextGrease = sep == "F" ? fullComplement : spacers;
        b.speedTextOil = "0";
        b.speedTextMist = "0";
    } else {
        ReadSingleGroupTable(state, b.styleLetter == "C" ? "SPEEDC.CSV" : "SPEEDA.CSV");
    }
}

}  // namespace tmm::catalogue
