#pragma once
// The results of the last deflection constants calculation: graph limits, linear spring rates and
// relief loads, non-linear constants and which curves exist. Pounds, inches, inch-pounds and
// radians whatever the unit system. A relief load is -1 when the preload is 0.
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

}  // namespace tmm
