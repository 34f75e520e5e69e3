#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tmm {

// The request-for-proposal form's fields, in the order of the lines of its data file (15 to 66),
// and the filled flags of its inputs, which the completeness lights on the form's tabs count.
struct ApplicationFormData {
    std::string appFormApplication;
    std::string appFormProjectName;
    std::string appFormQuantity;
    std::string appFormProjectType;
    std::string appFormUsage;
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

    // One flag per input of the form (1 filled, 0 not), indices 1 to 59; index 0 is not used.
    std::array<std::int16_t, 60> appFormFilledFlags{};

    // An answer with a unit that a change of units rewrote: the text it was written as, the exact
    // value behind it (a number's), and the answer as the user left it with the unit system it was
    // typed in; by the answer's place among the form's answers with a unit (loads, moments, runouts
    // and plays, temperatures, sizes, in data-file order).
    struct ConvertedAnswer {
        std::string text;
        std::optional<double> exact;
        std::string typed;
        bool typedInUs = false;
    };
    static constexpr int kAnswersWithUnit = 22;
    std::array<std::optional<ConvertedAnswer>, kAnswersWithUnit> convertedAnswers{};
};

}  // namespace tmm
