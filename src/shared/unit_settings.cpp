#include "shared/unit_settings.h"

#include <algorithm>
#include <cctype>

#include "runtime/numbers.h"

namespace tmm {

namespace {

// `value` in `pattern`, or `exponentValue` in `exponentForm` where the pattern would write `value`
// as 0 (below its last digit) or, with `sevenDigitsAtMost`, with more digits than a 32-bit figure
// holds.
std::string PatternOrExponent(const std::string& pattern, float value, float exponentValue,
                              const char* exponentForm, bool sevenDigitsAtMost = true) {
    const std::string text = rt::Format(value, pattern);
    // The digits written from the first significant one on; a 32-bit figure holds 7 of them.
    const std::size_t first = text.find_first_of("123456789");
    const auto digits = first == std::string::npos
                            ? 0
                            : std::count_if(text.begin() + static_cast<std::ptrdiff_t>(first), text.end(),
                                            [](unsigned char c) { return std::isdigit(c) != 0; });
    if ((value != 0 && digits == 0) || (sevenDigitsAtMost && digits > 7))
        return rt::Format(exponentValue, exponentForm);
    return text;
}

}  // namespace

std::string LoadValue(const UnitSettings& units, float value) {
    return PatternOrExponent(units.formatLoad, value, value, "0.000E+00");
}

std::string LengthValue(const UnitSettings& units, float value) {
    // Sizes keep the pattern's digits otherwise, as they always have.
    return PatternOrExponent(units.formatLength, value, value, "0.000E+00", false);
}

std::string HoursValue(const UnitSettings& units, float hours, float figure) {
    return PatternOrExponent(units.formatLoad, hours, figure, "0.000000E+00");
}

void ApplyUnitSystem(UnitSettings& u, const std::string& name) {
    if (name == "US") {
        u.unitLabelLength = "inches";
        u.unitLabelForce = "pounds";
        u.unitLabelForceShort = "lbs";
        u.unitLabelMoment = "inch-lbs.";
        u.unitLabelMomentShort = "in-lbs";
        u.unitLabelTemperature = "deg. F";
        u.formatLength = "###0.0000";
        u.formatLoad = "#,##0";
        u.formatRunout = "#.00000";
        u.formatTolerance = ".00000";
        u.formatWidthTolerance = ".000";
        u.formatClearance = ".0000";
        u.formatCrossSection = "#.000";
        u.factorForce = 1.0f;
        u.factorLength = 1.0f;
        u.factorMoment = 1.0f;
        u.factorMass = 1.0f;
    }
    if (name == "METRIC") {
        u.unitLabelLength = "mm";
        u.unitLabelForce = "N";
        u.unitLabelForceShort = "N";
        u.unitLabelMoment = "N-m";
        u.unitLabelMomentShort = "N-m";
        u.unitLabelTemperature = "deg. C";
        u.formatLength = "###0.000";
        u.formatLoad = "#,##0";
        u.formatRunout = "0.0000";
        u.formatTolerance = "0.0000";
        u.formatWidthTolerance = "0.00";
        u.formatClearance = "0.000";
        u.formatCrossSection = "#";
        u.factorForce = 0.2248089f;
        u.factorLength = 25.4f;
        u.factorMoment = 8.850744f;
        u.factorMass = static_cast<float>(1.0 / 2.204622);
    }
}

}  // namespace tmm
