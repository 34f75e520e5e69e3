/*
 * 3×3 matrix helpers for the solver, indexed 1 to 3 (index 0 is never read): a matrix product, a
 * matrix-vector product and an inverse by LU factorisation. Each multiply-add result passes
 * through rt::Finite before it is stored.
 */
#include "runtime/checked.h"
#include "solver/solver.h"

namespace tmm {

void MultiplyMatrices(const SolverMatrix& a, const SolverMatrix& b, SolverMatrix& c) {
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            // c is zeroed and then built up while a and b are still being read, so c must be a
            // different matrix from a and b.
            c[i][j] = 0;
            for (int k = 1; k <= 3; ++k) c[i][j] = rt::Finite(a[i][k] * b[k][j] + c[i][j]);
        }
    }
}

void MultiplyMatrixVector(const SolverMatrix& a, const SolverVector& x, SolverVector& y) {
    for (int i = 1; i <= 3; ++i) {
        // As with MultiplyMatrices, y must be a different vector from x, or its zeroed entries
        // would be read back as input.
        y[i] = 0;
        for (int k = 1; k <= 3; ++k) y[i] = rt::Finite(a[i][k] * x[k] + y[i]);
    }
}

// Doolittle LU without row exchange, then one forward and one back substitution per column of
// the identity. Pivots are used as they come.
void InvertMatrix(const SolverMatrix& a, SolverMatrix& aInv) {
    aInv = {};
    SolverMatrix u{}, y{}, id{};
    for (int i = 1; i <= 3; ++i) id[i][i] = 1;
    SolverMatrix l = id;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) u[i][j] = a[i][j];

    // A 3×3 matrix needs only two elimination stages; the multipliers go into l below its unit
    // diagonal.
    for (int k = 1; k <= 2; ++k) {
        for (int i = k + 1; i <= 3; ++i) {
            l[i][k] = rt::Div(u[i][k], u[k][k]);
            // j starts at k because the entries left of column k in row i are already eliminated.
            for (int j = k; j <= 3; ++j) u[i][j] = rt::Finite(u[i][j] - l[i][k] * u[k][j]);
        }
    }
    for (int j = 1; j <= 3; ++j) {
        for (int i = 1; i <= 3; ++i) {
            double v = id[i][j];
            // L has a unit diagonal, so forward substitution needs no division.
            for (int k = 1; k < i; ++k) v = rt::Finite(v - l[i][k] * y[k][j]);
            y[i][j] = v;
        }
    }
    for (int j = 1; j <= 3; ++j) {
        // The rows run from 3 down, so each aInv[k][j] with k > i is already solved when it is
        // read.
        for (int i = 3; i >= 1; --i) {
            double v = y[i][j];
            for (int k = i + 1; k <= 3; ++k) v = rt::Finite(v - u[i][k] * aInv[k][j]);
            aInv[i][j] = rt::Div(v, u[i][i]);
        }
    }
}

}  // namespace tmm
