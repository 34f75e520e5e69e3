#include "shared/unit_settings.h"

namespace tmm {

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
