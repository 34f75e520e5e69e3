#pragma once
// Two filled applications for the document tests: a standard precision class with vibration
// and oscillation, in US units, and class 8 with neither, in metric units (with text that needs
// escaping).
#include <string>

#include "shared/state.h"
#include "shared/unit_settings.h"

namespace tmm::testing {

inline void FillSender(State& s) {
    s.user.userName = "Ada Quill";
    s.user.userJobTitle = "Design Engineer";
    s.user.userCompanyName = "Orrin Robotics";
    s.user.userAddressLine1 = "12 Kestrel Way";
    s.user.userAddressLine2 = "Fenwick, WA 98999";
    s.user.userPhone = "(555) 010-2211";
    s.user.userFax = "(555) 010-2212";
}

inline void FillCommon(ApplicationFormData& d) {
    d.appFormApplication = "Radar pedestal";
    d.appFormProjectName = "Skyline";
    d.appFormQuantity = "40";
    d.appFormProjectType = "PROTOTYPE";
    d.appFormUsage = "O.E.M.";
    d.appFormStaticRadialLoad = "900";
    d.appFormStaticThrustLoad = "450";
    d.appFormStaticMomentLoad = "1200";
    d.appFormDynamicRadialLoad = "300";
    d.appFormDynamicThrustLoad = "150";
    d.appFormDynamicMomentLoad = "400";
    d.appFormSafetyFactor = "2";
    d.appFormSafetyFactorIncluded = "IS NOT";
    d.appFormMaxRpm = "60";
    d.appFormMinRpm = "5";
    d.appFormMinLifeHours = "20000";
    d.appFormAvgLifeHours = "30000";
    d.appFormOtherLifeReq = "10 years";
    d.appFormOperatingTemp = "70";
    d.appFormMinTemp = "-40";
    d.appFormMaxTemp = "160";
    d.appFormTempDifferential = "+10";
    d.appFormLubricant = "Grease";
    d.appFormLubricationMethod = "Initial fill";
    d.appFormPreferredBore = "6.000";
    d.appFormPreferredOd = "7.000";
    d.appFormPreferredWidth = "0.500";
    d.appFormEnvelopeMinBore = "5.9";
    d.appFormEnvelopeMaxOd = "7.2";
    d.appFormEnvelopeMaxWidth = "0.6";
    d.appFormPreferredType = "4-Point Contact";
    d.appFormAxisOrientation = "VERTICAL";
    d.appFormRotatingRace = "OUTER";
    d.appFormShaftMaterial = "Aluminium 6061";
    d.appFormHousingMaterial = "Steel";
    d.appFormAllowableTorque = "5 inch-lbs.";
    d.appFormSealing = "Yes";
    d.appFormCoating = "Thin Dense Chrome";
    d.appFormOtherRequirements = "None";
    d.appFormRemarks = "Please quote by March.";
}

// Class 3, vibration and oscillation, US units, a part number, a style and loads.
inline void FillStandardClass(State& s) {
    s.units.unitSystem = "US";
    ApplyUnitSystem(s.units, "US");
    FillSender(s);
    FillCommon(s.appForm);
    ApplicationFormData& d = s.appForm;
    d.appFormShockPresent = "YES";
    d.appFormShockDetails = "2 g at 30 Hz";
    d.appFormOscillates = "YES";
    d.appFormOscillationAngle = "45";
    d.appFormOscillationFreq = "2";
    d.appFormPrecisionClass = "3";
    for (std::string* f : {&d.appFormRadialRunoutInner, &d.appFormRadialRunoutOuter, &d.appFormAxialRunoutInner,
                           &d.appFormAxialRunoutOuter, &d.appFormRadialPlay, &d.appFormAxialPlay})
        *f = "Catalog";
    s.bearing.partNumber = "K06013XP3";
    s.bearing.styleLetter = "X";
    s.style.styleTitle = "4-POINT CONTACT";
    s.loads.radialLoad = 250;
    s.loads.axialLoad = -12.5f;
    s.loads.momentLoad = 0.25f;
}

// Class 8 with its own runouts, no vibration, no oscillation, metric units, no part number, and
// values with RTF's special characters, a character outside code page 1252 and line breaks.
inline void FillOwnClass(State& s) {
    s.units.unitSystem = "METRIC";
    ApplyUnitSystem(s.units, "METRIC");
    FillSender(s);
    FillCommon(s.appForm);
    ApplicationFormData& d = s.appForm;
    d.appFormShockPresent = "NO";
    d.appFormOscillates = "NO";
    d.appFormPrecisionClass = "8";
    d.appFormRadialRunoutInner = "0.005";
    d.appFormRadialRunoutOuter = "0.006";
    d.appFormAxialRunoutInner = "0.007";
    d.appFormAxialRunoutOuter = "0.008";
    d.appFormRadialPlay = "0.010";
    d.appFormAxialPlay = "0.020";
    d.appFormProjectName = "Skyline {phase \\2}";
    d.appFormShaftMaterial = "Ti-6Al-4V \xCE\xB1\xE2\x80\x93\xCE\xB2";  // alpha, en dash, beta
    d.appFormRemarks = "Line one\r\nLine two\tafter a tab";
}

}  // namespace tmm::testing
