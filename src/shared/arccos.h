#pragma once

namespace tmm {

// Arc cosine as the arc tangent of the root of x^-2 - 1, for 0 < |x| <= 1; a negative x gives the
// angle of |x|. x = 0 raises run-time error 11, |x| > 1 error 5. x is not changed.
double ComputeArcCos(double& x);

}  // namespace tmm
