#pragma once
#include <string>

namespace tmm {

// The request-for-proposal form's fields.
struct ApplicationFormData {
    std::string appFormProjectType;
    std::string appFormUsage;
    std::string appFormApplication;
    std::string appFormProjectName;
    std::string appFormQuantity;
    std::string appFormStaticRadialLoad;
    std::string appFormStaticThrustLoad;
    std::string appFormStaticMomentLoad;
    std::string appFormDynamicRadialLoad;
    std::string appFormDynamicThrustLoad;
    std::string appFormDynamicMomentLoad;
    std::string appFormShockPresent;
    std::string appFormShockDetails;
    std::string appFormSafetyFactor;
    std::string appFormSafetyFactorIncluded;
    std::string appFormMaxRpm;
    std::string appFormMinRpm;
    std::string appFormOscillates;
    std::string appFormOscillationAngle;
    std::string appFormOscillationFreq;
    std::string appFormPrecisionClass;
    std::string appFormRadialRunoutInner;
    std::string appFormRadialRunoutOuter;
    std::string appFormAxialRunoutInner;
    std::string appFormAxialRunoutOuter;
    std::string appFormRadialPlay;
    std::string appFormAxialPlay;
    std::string appFormMinLifeHours;
    std::string appFormAvgLifeHours;
    std::string appFormOtherLifeReq;
    std::string appFormOperatingTemp;
    std::string appFormMinTemp;
    std::string appFormMaxTemp;
    std::string appFormTempDifferential;
    std::string appFormLubricant;
    std::string appFormLubricationMethod;
    std::string appFormPreferredBore;
    std::string appFormPreferredOd;
    std::string appFormPreferredWidth;
    std::string appFormEnvelopeMinBore;
    std::string appFormEnvelopeMaxOd;
    std::string appFormEnvelopeMaxWidth;
    std::string appFormPreferredType;
    std::string appFormAxisOrientation;
    std::string appFormRotatingRace;
    std::string appFormShaftMaterial;
    std::string appFormHousingMaterial;
    std::string appFormAllowableTorque;
    std::string appFormSealing;
    std::string appFormCoating;
    std::string appFormOtherRequirements;
    std::string appFormRemarks;
};

}  // namespace tmm
