#pragma once
// Template definitions of deflection_constants.h.

namespace tmm::preload {

template <class F>
double LoadZoneIntegral(F f) {
    constexpr double h = 3.14159265359 / 180;
    double sum = f(0.0) / 2 + f(180 * h) / 2;
    for (int k = 1; k < 180; ++k) sum += f(k * h);
    return h * sum;
}

}  // namespace tmm::preload
