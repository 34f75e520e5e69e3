/*
 * Builds and tests result bases. RecordBasis copies the inputs a computation read into a
 * ResultBasis, WhyNotCurrent compares that copy with the values now in State, and NotCurrentText
 * turns the comparison into the message a window shows. The bearing is compared by part number and
 * by a text image of its processed record, so a record processed again under the same part number
 * reads as changed. Loads are compared by their pound values plus the exact entered speed.
 */
#include "shared/result_basis.h"

#include <cstdio>

#include "shared/entered_values.h"
#include "shared/state.h"

namespace tmm {
namespace {

// The part-number processor's record as text, exact to the bit. Fields the analyses write into the
// record after processing (the solver's clearance and angle, the moment arm, the speed factor, and
// the preload that the deflection constants and the preload torque curve leave in it) are not part
// of it.
std::string RecordText(const BearingRecord& b) {
    // Each text field is followed by '|' so that neighbouring fields cannot run together: "AB","C"
    // gives "AB|C|" while "A","BC" gives "A|BC|".
    std::string text;
    for (const std::string* field : {&b.partNumber, &b.materialCode, &b.styleLetter, &b.fitupCode,
                                     &b.fitupKind, &b.precisionClass, &b.separatorCode})
        text += *field + '|';
    const double values[] = {b.boreIn,
                             b.outerDiameterIn,
                             b.widthIn,
                             b.cornerFilletRadiusIn,
                             b.weightLb,
                             static_cast<double>(b.ballCount),
                             b.ballDiameterIn,
                             b.grooveRadiusIn,
                             b.pitchDiameterIn,
                             b.nominalContactAngleRad,
                             b.innerRingWidthIn,
                             b.outerRingWidthIn,
                             b.innerRingSectionIn,
                             b.outerRingSectionIn,
                             b.stdClearanceMinIn,
                             b.stdClearanceMaxIn,
                             b.fitupLowIn,
                             b.fitupHighIn,
                             b.dynRadialRatingLbf,
                             b.staticRadialRatingLbf,
                             b.limitSpeedGreaseRpm,
                             b.limitSpeedOilRpm,
                             b.limitSpeedMistRpm};
    // %a writes each double in hexadecimal floating form, which is exact, so a change in any bit
    // of a value changes the text.
    char buffer[40];
    for (double v : values) {
        std::snprintf(buffer, sizeof buffer, "%a|", v);
        text += buffer;
    }
    return text;
}

// The speed is compared both as the float speedRpm and as the exact entered speed, so a tiny speed
// that single precision stores as 0 does not match no speed.
bool SameLoads(const ResultBasis& r, const LoadCase& l) {
    return r.radialLoadLbf == l.radialLoadLbf && r.axialLoadLbf == l.axialLoadLbf &&
           r.momentLoadInLbf == l.momentLoadInLbf && r.speedRpm == l.speedRpm &&
           r.enteredSpeed == EnteredSpeed(l);
}

// Only "METRIC" is reworded for the messages; any other system name is shown as stored.
std::string UnitsName(const std::string& system) {
    return system == "METRIC" ? "metric" : system;
}

}  // namespace

ResultBasis RecordBasis(const State& s, unsigned inputs, bool succeeded, std::string entries) {
    ResultBasis r;
    r.recorded = true;
    r.succeeded = succeeded;
    r.inputs = inputs;
    // Fields of inputs not named in `inputs` stay at their defaults; WhyNotCurrent checks the same
    // flags, so it never compares them.
    if (inputs & basis::kBearing) {
        r.partNumber = s.bearing.partNumber;
        r.bearingRecord = RecordText(s.bearing);
    }
    if (inputs & basis::kUnits) r.unitSystem = s.units.unitSystem;
    if (inputs & basis::kLoads) {
        r.radialLoadLbf = s.loads.radialLoadLbf;
        r.axialLoadLbf = s.loads.axialLoadLbf;
        r.momentLoadInLbf = s.loads.momentLoadInLbf;
        r.speedRpm = s.loads.speedRpm;
        r.enteredSpeed = EnteredSpeed(s.loads);
    }
    r.entries = std::move(entries);
    return r;
}

Currency WhyNotCurrent(const ResultBasis& r, const State& s, std::string_view entries) {
    // The checks run in a fixed order and the first that fails gives the reason: with both another
    // part number and other loads, the answer is OtherBearing. NotSucceeded comes last, so a
    // failed run is reported as failed only while its inputs are still in force.
    if (!r.recorded) return Currency::NoResult;
    if (r.inputs & basis::kBearing) {
        if (s.bearing.partNumber.empty()) return Currency::NoBearing;
        if (s.bearing.partNumber != r.partNumber) return Currency::OtherBearing;
        if (RecordText(s.bearing) != r.bearingRecord) return Currency::Reprocessed;
    }
    if ((r.inputs & basis::kUnits) && s.units.unitSystem != r.unitSystem) return Currency::OtherUnits;
    if ((r.inputs & basis::kLoads) && !SameLoads(r, s.loads)) return Currency::OtherLoads;
    // Entries are compared whatever the flags; a computation with none records empty text and is
    // asked with empty text.
    if (entries != r.entries) return Currency::OtherEntries;
    if (!r.succeeded) return Currency::NotSucceeded;
    return Currency::Current;
}

std::string NotCurrentText(const ResultBasis& r, const State& s, const ResultName& name,
                           std::string_view entries) {
    const std::string showed = "This window showed the last " + name.what;
    // Empty when the basis named no bearing, so the messages then leave out the " of ..." phrase.
    const std::string of = r.partNumber.empty() ? std::string() : " of " + r.partNumber;
    switch (WhyNotCurrent(r, s, entries)) {
        case Currency::Current:
            return {};
        case Currency::NoResult:
            return "There is no " + name.what + " yet: " + name.remedy + ".";
        case Currency::NoBearing:
            return showed + of + ". No bearing is current now: please enter a part number first.";
        case Currency::OtherBearing:
            return showed + ", which was" + of + ". There is none of " + s.bearing.partNumber +
                   " yet: " + name.remedy + ".";
        case Currency::Reprocessed:
            return showed + of + ", whose record has changed since: " + name.remedy + ".";
        case Currency::NotSucceeded:
            if (!r.failure.empty())
                return "The last " + name.what + of + " gave no result, so there is none to show. " +
                       r.failure;
            return "The last " + name.what + of +
                   " gave no result, so there is none to show: " + name.remedy + ".";
        case Currency::OtherUnits:
            return showed + of + ", which was made in " + UnitsName(r.unitSystem) +
                   " units; the units are now " + UnitsName(s.units.unitSystem) + ": " + name.remedy + ".";
        case Currency::OtherLoads:
            return showed + of +
                   ", which was made for another load case than the one now entered: " + name.remedy + ".";
        case Currency::OtherEntries:
            return showed + of +
                   ", which was made for other entries than those now on its screen: " + name.remedy + ".";
    }
    // Reached only for a value outside the enum's named values.
    return {};
}

}  // namespace tmm
