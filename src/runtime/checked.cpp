/*
 * Power, logarithm and exponential that raise a run-time error instead of giving NaN or infinity.
 */
#include "runtime/checked.h"

namespace tmm::rt {

double Pow(double base, double exponent) {
    if (base < 0.0 && exponent != std::floor(exponent)) Raise(err::InvalidCall);
    // Zero to a negative power would divide by zero.
    if (base == 0.0 && exponent < 0.0) Raise(err::DivisionByZero);
    return Finite(std::pow(base, exponent));
}

double Log(double x) {
    if (x <= 0.0) Raise(err::InvalidCall);
    return std::log(x);
}

double Exp(double x) { return Finite(std::exp(x)); }

}  // namespace tmm::rt
