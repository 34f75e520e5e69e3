/*
 * Computes atan(sqrt(x^-2 - 1)) through the checked runtime power function.
 */
#include "shared/arccos.h"

#include <cmath>

#include "runtime/checked.h"

namespace tmm {

double ComputeArcCos(double& x) {
    const double t = rt::Pow(x, -2.0) - 1.0;
    return std::atan(rt::Pow(t, 0.5));
}

}  // namespace tmm
