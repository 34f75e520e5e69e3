#pragma once
// Arc cosine as the solver defines it. A private copy until the solver's own one is linked in:
// the processor needs it for the free contact angle of preloaded pairs.

namespace tmm::catalogue::detail {

// The angle in [0, pi/2] whose cosine is |x|: atan(sqrt(x^-2 - 1)). x = 0 raises run-time error
// 11 and |x| > 1 error 5; x is left unchanged.
double ComputeArcCos(double& x);

}  // namespace tmm::catalogue::detail
