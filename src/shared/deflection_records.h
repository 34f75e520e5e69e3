#pragma once
// The results of the last deflection constants calculation: graph limits, linear spring rates and
// relief loads, non-linear constants and which curves exist. Pounds, inches, inch-pounds and
// radians whatever the unit system. A relief load is -1 when the preload is 0.
#include <array>
#include <optional>
#include <string>

namespace tmm {

struct DeflectionConstants {
    float radialGraphLimitLbf = 0;
    float axialGraphLimitLbf = 0;
    float momentGraphLimitInLbf = 0;
    double radialSpringRate = 0;
    float radialReliefLoadLbf = 0;
    double radialDeflectionConst = 0;
    double axialSpringRate = 0;
    float axialReliefLoadLbf = 0;
    double momentSpringRate = 0;
    float momentReliefLoadInLbf = 0;
    double momentDeflectionConst1 = 0;
    double momentDeflectionConst2 = 0;
    std::string hasRadialDeflection;
    std::string hasAxialDeflection;
    std::string hasMomentDeflection;
    float momentConstAngleDeg = 0;
    // Offset of the non-linear part of the curve last built (the non-linear law's deflection at
    // its relief load less the linear deflection there).
    float reliefDeflection = 0;
};

// The entries the user gave the deflection screen (typed, or a level picked from its list): the
// preload level and the radial, axial and moment graphing limits, each as the text given and the
// unit system it was given in, for the bearing they were given for. They outlive the screen's
// window: a set-up for that bearing shows them again, converted into the units in force, and in
// the units they were given in exactly as given. An entry never given shows its default.
struct DeflectionEntries {
    enum Entry { kLevel, kRadialLimit, kAxialLimit, kMomentLimit, kCount };
    struct Given {
        std::string text;
        std::string unitSystem;
    };
    std::string partNumber;
    std::array<std::optional<Given>, kCount> given{};
};

}  // namespace tmm
