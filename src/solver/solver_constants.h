#pragma once
// The solver's own constants: pi as the solver has always taken it, and the metric twins.
namespace tmm::solver {

inline constexpr double kPi = 3.14159265359;
inline constexpr double kTwoPi = 6.28318530718;
inline constexpr double kNewtonsPerPound = 4.448;
inline constexpr double kNmPerInLbf = 0.11298;  // newton-metres per inch-pound
inline constexpr double kMpaPerPsi = 0.006895;
inline constexpr double kMmPerInch = 25.4;

}  // namespace tmm::solver
