#pragma once
// The display unit system. Internally every length is in inches, force in pounds and moment in
// inch-pounds; the factors convert for display.
#include <string>

namespace tmm {

struct UnitSettings {
    std::string unitSystem;  // "US" or "METRIC"; empty until start-up sets it
    std::string unitLabelLength;
    std::string unitLabelForce;
    std::string unitLabelForceShort;
    std::string unitLabelMoment;
    std::string unitLabelMomentShort;
    std::string unitLabelTemperature;
    std::string formatLength;
    std::string formatLoad;
    std::string formatRunout;
    std::string formatTolerance;
    std::string formatWidthTolerance;
    std::string formatClearance;
    std::string formatCrossSection;
    float factorForce = 0;
    float factorLength = 0;
    float factorMoment = 0;
    float factorMass = 0;

    bool IsMetric() const { return unitSystem == "METRIC"; }
    // True once a unit system has been applied (no factor is zero).
    bool IsApplied() const { return factorLength != 0 && factorForce != 0 && factorMoment != 0; }
};

// A load or speed figure in display units with the load pattern, without its unit. A figure the
// pattern would write as 0 (below its last digit), or with more digits than a 32-bit figure holds,
// is written in exponent form ("1.000E-06", "1.003E+29"): never as a value it is not.
std::string LoadValue(const UnitSettings& units, float value);

// A size in display units with the length pattern, without its unit. A size the pattern would
// write as 0 (below its last digit) is written in exponent form as a load is ("1.000E-06"); any
// other size as the pattern writes it.
std::string LengthValue(const UnitSettings& units, float value);

// An hours figure for a printout or document: `hours` (as the results window rounds them) in the
// load pattern where it writes them with the digits a 32-bit figure holds; otherwise (10 million
// hours or more, or under half an hour) `figure`, the hours before that rounding, in exponent form
// with its own 7 digits ("4.679571E+07", "2.339785E-01", never the rounded .2 as "2.000000E-01").
// A nonzero figure is never written "0".
std::string HoursValue(const UnitSettings& units, float hours, float figure);

// Fills the labels, patterns and factors of `units` for the system named "US" or "METRIC"
// (exact, case-sensitive). Any other name changes nothing. `unitSystem` itself is not changed.
void ApplyUnitSystem(UnitSettings& units, const std::string& systemName);

}  // namespace tmm
