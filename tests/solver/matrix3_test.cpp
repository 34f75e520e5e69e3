/*
 * Checks the three-by-three solver matrix routines on storage indexed from 1, with index 0 unused.
 * Inversion should give exact inverses of identity and diagonal matrices, and products with the
 * original near the identity. It should fail with a runtime error number whenever a pivot is zero,
 * even for an invertible matrix. The matrix and matrix-vector products should write only indices 1
 * to 3 and raise Overflow when a product leaves the double range.
 */
#include <gtest/gtest.h>

#include "runtime/errors.h"
#include "solver/solver.h"

namespace tmm::testing {
namespace {

// Fills rows and columns from 1, as the solver indexes them; the value-initialised row and column
// 0 stay zero.
SolverMatrix Make(std::initializer_list<std::initializer_list<double>> rows) {
    SolverMatrix m{};
    int i = 1;
    for (const auto& row : rows) {
        int j = 1;
        for (double v : row) m[i][j++] = v;
        ++i;
    }
    return m;
}

TEST(InvertMatrix, ExactInverses) {
    struct Case {
        SolverMatrix a, expected;
    };
    const Case cases[] = {
        {Make({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}), Make({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}})},
        {Make({{2, 0, 0}, {0, 4, 0}, {0, 0, 8}}), Make({{0.5, 0, 0}, {0, 0.25, 0}, {0, 0, 0.125}})},
    };
    for (const auto& c : cases) {
        SolverMatrix inv;
        for (auto& row : inv) row.fill(7);  // stale values are cleared, row and column 0 included
        InvertMatrix(c.a, inv);
        EXPECT_EQ(inv, c.expected);
    }
}

TEST(InvertMatrix, ProductWithTheInverseIsTheIdentity) {
    const SolverMatrix a = Make({{4, -2, 1}, {3, 6, -4}, {2, 1, 8}});
    SolverMatrix inv, product;
    InvertMatrix(a, inv);
    MultiplyMatrices(a, inv, product);
    // The tolerance of 1e-15 allows only rounding in the elimination.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_NEAR(product[i][j], i == j ? 1.0 : 0.0, 1e-15) << i << j;
}

// No row exchange: a zero pivot fails even when the matrix is invertible.
TEST(InvertMatrix, ZeroPivotsFail) {
    struct Case {
        const char* name;
        SolverMatrix a;
        int error;
    };
    const Case cases[] = {
        {"permutation", Make({{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}), rt::err::DivisionByZero},
        // U(3,3) is exactly 0: fails in the back substitution of the first column.
        {"rank two", Make({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}), rt::err::DivisionByZero},
        // U(2,2) is 0 and L(3,2) is 0 / 0.
        {"all ones", Make({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}), rt::err::Overflow},
    };
    for (const auto& c : cases) {
        SolverMatrix inv{};
        try {
            InvertMatrix(c.a, inv);
            // Reached only when inversion returns without throwing, which these cases must not do.
            ADD_FAILURE() << c.name;
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), c.error) << c.name;
        }
    }
}

TEST(MultiplyMatrices, ProductsLeaveIndexZeroAlone) {
    const SolverMatrix a = Make({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    const SolverMatrix b = Make({{1, 0, 2}, {0, 1, 0}, {3, 0, 1}});
    SolverMatrix c;
    for (auto& row : c) row.fill(-1);
    MultiplyMatrices(a, b, c);
    SolverMatrix expected = Make({{10, 2, 5}, {22, 5, 14}, {34, 8, 23}});
    // Row and column 0 keep their -1 fill. For example, c[1][1] = 1·1 + 2·0 + 3·3 = 10.
    for (int k = 0; k <= 3; ++k) expected[0][k] = expected[k][0] = -1;
    EXPECT_EQ(c, expected);

    SolverVector y{};
    y.fill(-1);
    // Element 0 of the input (99) takes no part, and y[0] keeps its -1. For example, y[1] = 1·1 +
    // 2·(−1) + 3·2 = 5.
    MultiplyMatrixVector(a, SolverVector{99, 1, -1, 2}, y);
    EXPECT_EQ(y, (SolverVector{-1, 5, 11, 17}));
}

TEST(MultiplyMatrixVector, OverflowRaises) {
    const SolverMatrix a = Make({{1e300, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    SolverVector y{};
    try {
        // 1e300 · 1e300 is beyond the double range, so the product must raise rt::err::Overflow
        // rather than return.
        MultiplyMatrixVector(a, SolverVector{0, 1e300, 0, 0}, y);
        ADD_FAILURE();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::err::Overflow);
    }
}

}  // namespace
}  // namespace tmm::testing
