#pragma once
// Fast forms of three powers the solver takes thousands of times a run: x^0.5 with x^1.5, and
// x^3. Each returns exactly what Pow(x, exponent) returns, bit for bit and error for error.
//
// How: the library's pow is accurate to 0.54 of a unit in the last place (ulp), so whenever the
// exact power lies closer than 0.46 ulp to a double, that double is the only one pow can return.
// The power is worked out here from a square root and exact products to far better than that
// (a hundredth of an ulp and better); when it lies within 0.44 ulp of the nearest double, that
// double is the answer. Otherwise (about one power in eight), or outside the range where the exact
// products hold, Pow itself decides.
#include <bit>
#include <cmath>
#include <cstdint>

#include "runtime/checked.h"

namespace tmm::rt {
namespace powers_detail {

// a x b = product + error exactly (no overflow or underflow in the range the callers admit).
// kFused: by a fused multiply-add, for code compiled for processors that have one (see
// FusedMultiplyAdd below); otherwise by splitting each factor into two halves of 26 bits, so that
// every partial product is exact. (The project compiles in ISO mode, so a x b + c is never fused
// behind our back.)
template <bool kFused = false>
inline double ProductError(double a, double b, double product) {
    if constexpr (kFused) {
        return __builtin_fma(a, b, -product);
    } else {
        constexpr double kSplit = 134217729.0;  // 2^27 + 1
        const double ca = kSplit * a, cb = kSplit * b;
        const double ah = ca - (ca - a), al = a - ah;
        const double bh = cb - (cb - b), bl = b - bh;
        return ((ah * bh - product) + ah * bl + al * bh) + al * bl;
    }
}

// True when the exact value, value + offset (offset worked out to a hundredth of an ulp or
// better), lies within 0.44 ulp of `value`: then no double but `value` is within 0.54 ulp of it.
// Powers of two (where the spacing below is half that above) are left to the library.
inline bool ClearlyNearest(double value, double offset) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const std::uint64_t exponent = bits & 0x7ff0000000000000u;
    if ((bits & 0x000fffffffffffffu) == 0) return false;
    const double ulp = std::bit_cast<double>(exponent - (std::uint64_t{52} << 52));
    return std::fabs(offset) < 0.44 * ulp;
}

// The arguments whose powers, products and error terms stay normal doubles far from overflow.
inline bool InFastRange(double x) { return x >= 0x1p-250 && x <= 0x1p250; }

// sqrt(x) = s + offset, to a hundredth of an ulp of s.
template <bool kFused = false>
inline double SqrtOffset(double x, double s) {
    const double square = s * s;
    // x - s^2 is a double and both subtractions are exact.
    const double residual = (x - square) - ProductError<kFused>(s, s, square);
    return residual / (2 * s);
}

}  // namespace powers_detail

// Pow(x, 0.5) and Pow(x, 1.5) from one square root.
struct HalfPowers {
    double half;
    double threeHalves;
};

template <bool kFused = false>
inline HalfPowers PowHalfAndThreeHalves(double x) {
    using namespace powers_detail;
    if (InFastRange(x)) {
        const double s = std::sqrt(x);
        const double offset = SqrtOffset<kFused>(x, s);
        const double high = x * s;
        const double low = ProductError<kFused>(x, s, high) + x * offset;
        const double value = high + low;
        return {ClearlyNearest(s, offset) ? s : Pow(x, 0.5),
                ClearlyNearest(value, (high - value) + low) ? value : Pow(x, 1.5)};
    }
    return {Pow(x, 0.5), Pow(x, 1.5)};
}

// Pow(x, 3).
template <bool kFused = false>
inline double PowCube(double x) {
    using namespace powers_detail;
    if (InFastRange(x)) {
        const double square = x * x;
        const double squareError = ProductError<kFused>(x, x, square);
        const double high = square * x;
        const double low = ProductError<kFused>(square, x, high) + squareError * x;
        const double value = high + low;
        if (ClearlyNearest(value, (high - value) + low)) return value;
    }
    return Pow(x, 3);
}

// Whether this processor has fused multiply-adds: a computation compiled for them (in a function
// with [[gnu::target("fma")]]) may then pass kFused = true to the powers above.
inline bool HasFusedMultiplyAdd() {
    static const bool has = __builtin_cpu_supports("fma");
    return has;
}

}  // namespace tmm::rt
