#include "runtime/checked.h"

#include <cmath>

#include "runtime/errors.h"

namespace tmm::rt {

double Finite(double x) {
    if (!std::isfinite(x)) Raise(err::Overflow);
    return x;
}

double Div(double a, double b) {
    if (b == 0.0) Raise(a == 0.0 ? err::Overflow : err::DivisionByZero);
    return Finite(a / b);
}

double Pow(double base, double exponent) {
    if (base < 0.0 && exponent != std::floor(exponent)) Raise(err::InvalidCall);
    if (base == 0.0 && exponent < 0.0) Raise(err::DivisionByZero);
    return Finite(std::pow(base, exponent));
}

double Sqr(double x) {
    if (x < 0.0) Raise(err::InvalidCall);
    return std::sqrt(x);
}

double Log(double x) {
    if (x <= 0.0) Raise(err::InvalidCall);
    return std::log(x);
}

double Exp(double x) { return Finite(std::exp(x)); }

}  // namespace tmm::rt
