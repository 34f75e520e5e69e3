#pragma once
// The current bearing: one instance for the whole run, filled by the part-number processor and
// read by every analysis, report and export. Lengths in inches, forces in pounds, moments in
// inch-pounds, speeds in rpm (the millimetre keys, the contact angle in radians and the solver
// angle in degrees excepted). Field widths matter: single fields are float, integers int16.
#include <array>
#include <cstdint>
#include <string>

namespace tmm {

struct PartNumberCode {
    std::string partNumber;
    std::string materialCode;
    std::string materialText;
    std::string partStyleFamily;
    float crossSectionMm = 0;
    std::string crossSectionText;
    std::string styleLetter;
    std::string styleText;
    std::string fitupCode;
    std::string fitupText;
    std::string fitupKind;
    std::string precisionClass;
    std::string precisionText;
    std::int16_t availabilityCode = 0;
    std::string availabilityText;
    std::string separatorCode;
    std::string separatorText;
    std::string separatorLimitedFlag;
    std::string zSeparatorOption;
    std::string separatorDrawingStem;
};

struct BearingGeometry {
    float boreIn = 0;
    float nominalBoreMm = 0;
    float outerDiameterIn = 0;
    float widthIn = 0;
    float cornerFilletRadiusIn = 0;
    float refDiameter1In = 0;
    float refDiameter2In = 0;
    float refDiameter3In = 0;
    float weightLb = 0;
    std::int16_t ballCount = 0;
    float ballDiameterIn = 0;
    float grooveRadiusIn = 0;
    float drawingScale = 0;
    float innerRingWidthIn = 0;
    float outerRingWidthIn = 0;
    float innerRingSectionIn = 0;
    float outerRingSectionIn = 0;
    float pitchDiameterIn = 0;
    float momentArmDiameterIn = 0;
    double nominalContactAngleRad = 0;
    float solverClearanceIn = 0;
    float solverContactAngleDeg = 0;
};

struct ToleranceData {
    float boreToleranceIn = 0;
    float odToleranceIn = 0;
    float innerRadialRunoutIn = 0;
    float innerAxialRunoutIn = 0;
    float outerRadialRunoutIn = 0;
    float outerAxialRunoutIn = 0;
    float stdClearanceMinIn = 0;
    float stdClearanceMaxIn = 0;
    float fitupLowIn = 0;
    float fitupHighIn = 0;
    float widthToleranceIn = 0;
    float shaftFit1AIn = 0;
    float shaftFit1BIn = 0;
    float housingFit1AIn = 0;
    float housingFit1BIn = 0;
    float shaftFit2AIn = 0;
    float shaftFit2BIn = 0;
    float housingFit2AIn = 0;
    float housingFit2BIn = 0;
    float preloadFitBoreIn = 0;
    float preloadFitOdIn = 0;
    float ringExpansionCoeff = 0;
    // Duplex pairs with a preload fit-up code: target and reached axial preload of the load search.
    double preloadTargetIn = 0;
    double preloadIn = 0;
};

struct LoadRatings {
    float dynamicRatingFactor = 0;
    float staticRatingFactor = 0;
    float contactConstantCiCo = 0;
    float dynRadialRatingLbf = 0;
    float dynAxialRatingLbf = 0;
    float dynMomentRatingInLbf = 0;
    float staticRadialRatingLbf = 0;
    float staticAxialRatingLbf = 0;
    float staticMomentRatingInLbf = 0;
};

struct SpeedRatings {
    std::int16_t speedSizeIndex = 0;
    float speedColumnOffset = 0;
    float speedFactor = 0;
    // Indices 1 to 24 are used; element 0 is unused so the code reads as the tables are numbered.
    std::array<float, 25> speedTableRow{};
    std::string speedTextXGrease;
    std::string speedTextXOil;
    std::string speedTextXMist;
    std::string speedTextGrease;
    std::string speedTextOil;
    std::string speedTextMist;
    float limitSpeedGreaseRpm = 0;
    float limitSpeedOilRpm = 0;
    float limitSpeedMistRpm = 0;
    float preloadPercent = 0;
};

// The sections are a grouping of meaning; every field is reachable directly
// (state.bearing.boreIn), as every reader may read any of them.
struct BearingRecord : PartNumberCode, BearingGeometry, ToleranceData, LoadRatings, SpeedRatings {};

}  // namespace tmm
