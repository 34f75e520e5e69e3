/*
 * Arc cosine of |x| as atan(sqrt(1/x² − 1)); x is never written.
 */
#include "catalogue/arccos.h"

#include <cmath>

#include "runtime/checked.h"

namespace tmm::catalogue::detail {

double ComputeArcCos(double& x) {
    return std::atan(rt::Sqr(rt::Div(1.0, x * x) - 1.0));
}

}  // namespace tmm::catalogue::detail
