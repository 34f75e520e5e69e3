#pragma once
// Checked arithmetic: the operations that raise a run-time error instead of giving an infinity or
// a NaN (division by zero is error 11, 0/0 and overflow error 6, a negative number to a
// fractional power or the root of a negative number error 5).
namespace tmm::rt {

double Div(double a, double b);
double Pow(double base, double exponent);
double Sqr(double x);
double Log(double x);
double Exp(double x);
// Raises error 6 when x is not finite; returns x otherwise.
double Finite(double x);

}  // namespace tmm::rt
