#pragma once
// Checked arithmetic: the operations that raise a run-time error instead of giving an infinity or
// a NaN (division by zero is error 11, 0/0 and overflow error 6, a negative number to a
// fractional power or the root of a negative number error 5). All but Pow are inline: the solver
// calls them a few thousand times a run.
#include <cmath>

#include "runtime/errors.h"

namespace tmm::rt {

// Raises error 6 when x is not finite; returns x otherwise.
inline double Finite(double x) {
    if (!std::isfinite(x)) [[unlikely]]
        Raise(err::Overflow);
    return x;
}

inline double Div(double a, double b) {
    if (b == 0.0) [[unlikely]]
        Raise(a == 0.0 ? err::Overflow : err::DivisionByZero);
    return Finite(a / b);
}

// Out of line on purpose: inlined, a constant argument would let the compiler evaluate the power
// itself, and its rounding need not be the library's.
double Pow(double base, double exponent);

inline double Sqr(double x) {
    if (x < 0.0) [[unlikely]]
        Raise(err::InvalidCall);
    return std::sqrt(x);
}

double Log(double x);
double Exp(double x);

}  // namespace tmm::rt
