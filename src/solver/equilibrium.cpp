#include "solver/equilibrium.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "solver/run_common.h"

namespace tmm::solver {
namespace {

// Passes of the safeguarded iteration before it gives up. A root is reached in 5 to 30; under light
// loads on a pair with clearance, where the balls of one side barely touch, in a few hundred.
constexpr int kMaxPasses = 1000;
// Halvings of a Newton step, and growths of the Levenberg-Marquardt damping, before a pass gives up.
constexpr int kMaxStepCuts = 60;
// Halvings of a Newton step from a point that already balances the loads, before the point is taken.
constexpr int kBalancedStepCuts = 4;
// Relative size of the residuals, against the load scale, at which a root is taken at once. Under
// light loads it may lie below the rounding floor of the sums: the iteration then goes on until no
// step lowers the residuals, and takes the point where the sums balance the loads.
constexpr double kRootTolerance = 1e-12;
// A balance: each residual within a millionth of the load scale, however light the loads.
constexpr double kBalanceTolerance = 1e-6;
// Passes over which the residuals must fall by half, else the iteration has stalled: under light
// loads it may settle where the balls of one side alone touch, a minimum of the residuals that is no
// root, and creep along it for the rest of its passes. (The runs that follow the root down from
// heavier loads find it far sooner.)
constexpr int kStallWindow = 20;
constexpr double kStallDecrease = 0.5;

// The one test of a balance, for the iteration's points and for every answer: the force residuals
// in lbf, the moment residual in in-lbf, the load scale in lbf and the moment's lever in inches.
bool Balanced(double axial, double radial, double moment, double scale, double lever) {
    const double force = kBalanceTolerance * scale;
    const double torque = kBalanceTolerance * scale * lever;
    // Written so that a NaN never passes.
    return std::fabs(axial) <= force && std::fabs(radial) <= force && std::fabs(moment) <= torque;
}

// What the balls of the arrangement need that stays the same for every point of a run.
struct Model {
    PassGeometry g;
    double a, ri, dm, kn, lever;  // lever: half the pitch diameter, the moment's scale
    double applied[3];            // axial, radial load; moment over the lever
    const std::vector<double>* cosines;
};

// A point of the iteration: the axial and radial deflection and the tilt times the lever (all
// inches), the residuals (axial and radial force, moment over the lever; all lbf) and their
// Jacobian.
struct Point {
    double x[3] = {};
    double residual[3] = {};
    double jacobian[3][3] = {};
    double norm2 = 0;
    double largestBallLoad = 0;
    bool finite = false;
};

// The ball pass of the contact kernel in closed form, with the exact derivatives of every sum.
// A ball's contact set pushes with Q = Kn x deformation^1.5 along the line of the groove centres,
// of length s, with the radial part Pr = Q r / s and the axial part Pz = Q z / s.
void Evaluate(const Model& m, Point& p) {
    const double da = p.x[0], dr = p.x[1], theta = p.x[2] / m.lever;
    const PassGeometry& g = m.g;
    double sum[3] = {};
    double jac[3][3] = {};
    double largest = 0;
    for (const double c : *m.cosines) {
        for (int k = 0; k < 2; ++k) {
            const double sign = k == 0 ? 1.0 : -1.0;  // the second set pushes the other way
            const double r = k == 0 ? (dr * c + g.r0) - theta * (c * g.h) : theta * (c * g.h) + (dr * c + g.r0);
            const double z = k == 0 ? m.ri * c * theta + (da + g.z1) : (g.z2 - da) - m.ri * c * theta;
            const double s = std::sqrt(r * r + z * z);
            const double d = s - m.a;
            if (!(d > 0)) continue;
            const double root = std::sqrt(d);
            const double q = m.kn * d * root;
            largest = std::max(largest, q);
            const double pr = q * r / s, pz = q * z / s;
            sum[0] += sign * pz;
            sum[1] += c * pr;
            sum[2] += sign * c * (m.dm * pz + g.e * pr) / 2;

            // d(Pr, Pz) / d(r, z), then through r and z to the three unknowns.
            const double s2 = s * s, s3 = s2 * s;
            const double hrr = m.kn * (1.5 * root * r * r / s2 + d * root * z * z / s3);
            const double hrz = m.kn * (1.5 * root / s2 - d * root / s3) * r * z;
            const double hzz = m.kn * (1.5 * root * z * z / s2 + d * root * r * r / s3);
            const double drdx[3] = {0, c, -sign * c * g.h / m.lever};
            const double dzdx[3] = {sign, 0, sign * m.ri * c / m.lever};
            for (int v = 0; v < 3; ++v) {
                const double dpr = hrr * drdx[v] + hrz * dzdx[v];
                const double dpz = hrz * drdx[v] + hzz * dzdx[v];
                jac[0][v] += sign * dpz;
                jac[1][v] += c * dpr;
                jac[2][v] += sign * c * (m.dm * dpz + g.e * dpr) / 2 / m.lever;
            }
        }
    }
    p.residual[0] = sum[0] - m.applied[0];
    p.residual[1] = sum[1] - m.applied[1];
    p.residual[2] = sum[2] / m.lever - m.applied[2];
    p.norm2 = 0;
    p.finite = true;
    for (int i = 0; i < 3; ++i) {
        p.norm2 += p.residual[i] * p.residual[i];
        for (int v = 0; v < 3; ++v) {
            p.jacobian[i][v] = jac[i][v];
            p.finite = p.finite && std::isfinite(jac[i][v]);
        }
    }
    p.finite = p.finite && std::isfinite(p.norm2);
    p.largestBallLoad = largest;
}

// Solves a x = b by Gaussian elimination with partial pivoting; false for a singular a.
bool Solve3(double a[3][3], double b[3], double x[3]) {
    double biggest = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) biggest = std::max(biggest, std::fabs(a[i][j]));
    if (!(biggest > 0)) return false;
    for (int k = 0; k < 3; ++k) {
        int pivot = k;
        for (int i = k + 1; i < 3; ++i)
            if (std::fabs(a[i][k]) > std::fabs(a[pivot][k])) pivot = i;
        if (std::fabs(a[pivot][k]) <= 1e-14 * biggest) return false;
        std::swap(a[k], a[pivot]);
        std::swap(b[k], b[pivot]);
        for (int i = k + 1; i < 3; ++i) {
            const double f = a[i][k] / a[k][k];
            for (int j = k; j < 3; ++j) a[i][j] -= f * a[k][j];
            b[i] -= f * b[k];
        }
    }
    for (int i = 2; i >= 0; --i) {
        double v = b[i];
        for (int j = i + 1; j < 3; ++j) v -= a[i][j] * x[j];
        x[i] = v / a[i][i];
    }
    return std::isfinite(x[0]) && std::isfinite(x[1]) && std::isfinite(x[2]);
}

double LargestResidual(const Point& p) {
    return std::max({std::fabs(p.residual[0]), std::fabs(p.residual[1]), std::fabs(p.residual[2])});
}

double LoadScale(const Model& m, const Point& p) {
    return std::max({std::fabs(m.applied[0]), std::fabs(m.applied[1]), std::fabs(m.applied[2]), p.largestBallLoad});
}

bool PointBalances(const Model& m, const Point& p) {
    return p.finite && Balanced(p.residual[0], p.residual[1], p.residual[2] * m.lever, LoadScale(m, p), m.lever);
}

// The trial point x + t step, taken into `next` when it lowers the residuals enough: by a real
// decrease, since for a short step the sufficient-decrease factor rounds to 1.
bool TryStep(const Model& m, const Point& from, const double step[3], double t, Point& next) {
    for (int v = 0; v < 3; ++v) next.x[v] = from.x[v] + t * step[v];
    Evaluate(m, next);
    return next.finite && next.norm2 < from.norm2 && next.norm2 <= (1 - 1e-4 * t) * from.norm2;
}

// The Newton step, cut in half until it lowers the residuals.
bool NewtonStep(const Model& m, Point& p, int maxCuts) {
    double a[3][3], b[3], step[3];
    for (int i = 0; i < 3; ++i) {
        b[i] = -p.residual[i];
        for (int j = 0; j < 3; ++j) a[i][j] = p.jacobian[i][j];
    }
    if (!Solve3(a, b, step)) return false;
    Point next;
    double t = 1;
    for (int cut = 0; cut < maxCuts; ++cut, t /= 2) {
        if (TryStep(m, p, step, t, next)) {
            p = next;
            return true;
        }
    }
    return false;
}

// A Levenberg-Marquardt step, its damping grown until it lowers the residuals: where the Newton
// step is no descent (a Jacobian nearly singular, or balls coming into or out of contact).
bool DampedStep(const Model& m, Point& p) {
    double jtj[3][3] = {}, jtr[3] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 3; ++k) jtj[i][j] += p.jacobian[k][i] * p.jacobian[k][j];
        }
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) jtr[i] += p.jacobian[k][i] * p.residual[k];
    const double diagonal = std::max({jtj[0][0], jtj[1][1], jtj[2][2]});
    if (!(diagonal > 0)) return false;
    Point next;
    double lambda = 1e-10 * diagonal;
    for (int growth = 0; growth < kMaxStepCuts; ++growth, lambda *= 10) {
        double a[3][3], b[3], step[3];
        for (int i = 0; i < 3; ++i) {
            b[i] = -jtr[i];
            for (int j = 0; j < 3; ++j) a[i][j] = jtj[i][j] + (i == j ? lambda : 0.0);
        }
        if (!Solve3(a, b, step)) continue;
        if (TryStep(m, p, step, 1, next)) {
            p = next;
            return true;
        }
    }
    return false;
}

}  // namespace

bool SumsBalanceTheLoads(const State& state) {
    const SolverInputs& in = state.solverIn;
    const SolverResults& out = state.solverOut;
    const double lever = in.solverPitchDiameterIn / 2.0;
    double largest = 0;
    for (int j = 1; j <= out.perBallArraySize; ++j)
        for (int k = 1; k <= 2; ++k) largest = std::max(largest, out.ballLoadsLbf(k, j));
    const double fa = in.appliedAxialLoadLbf, fr = in.appliedRadialLoadLbf, m = in.appliedMomentInLbf;
    const double scale = std::max({std::fabs(fa), std::fabs(fr), std::fabs(m / lever), largest});
    return Balanced(out.axialForceSumLbf - fa, out.radialForceSumLbf - fr, out.momentSumInLbf - m, scale, lever);
}

int FindCombinedEquilibrium(State& state) {
    const SolverInputs& in = state.solverIn;
    SolverResults& out = state.solverOut;
    Model m{};
    m.g = SetUpPassGeometry(in, out);
    m.a = out.grooveCentreDistanceIn;
    m.ri = out.innerGrooveCentreRadiusIn;
    m.dm = in.solverPitchDiameterIn;
    m.kn = state.contact.loadDeflectionConstantKn;
    m.lever = m.dm / 2;
    m.applied[0] = in.appliedAxialLoadLbf;
    m.applied[1] = in.appliedRadialLoadLbf;
    m.applied[2] = in.appliedMomentInLbf / m.lever;
    m.cosines = &BallPositionCosines(in.ballCountRow1, out.ballSpacingRad);
    if (!(m.lever > 0) || !(m.kn > 0) || !(m.a > 0)) return 0;

    Point p;
    p.x[0] = out.axialDeflectionIn;
    p.x[1] = out.radialDeflectionIn;
    p.x[2] = out.tiltRad * m.lever;
    Evaluate(m, p);
    int found = 0;
    double windowStart = p.norm2;
    for (int pass = 1; pass <= kMaxPasses && p.finite; ++pass) {
        const double largest = LargestResidual(p), scale = LoadScale(m, p);
        if (largest <= kRootTolerance * scale) {
            found = pass;
            break;
        }
        // At a point that already balances the loads, a Newton step that a few halvings cannot make
        // lower the residuals has met their rounding floor: the point is the answer.
        const bool balances = PointBalances(m, p);
        if (!NewtonStep(m, p, balances ? kBalancedStepCuts : kMaxStepCuts) && (balances || !DampedStep(m, p))) {
            // Stalled: no step lowers the residuals any more.
            if (PointBalances(m, p)) found = pass;
            break;
        }
        // At the cap, a point that balances the loads is an answer like any other; so is one where
        // the iteration has stalled.
        if (pass % kStallWindow == 0) {
            if (p.norm2 > kStallDecrease * windowStart) {
                if (PointBalances(m, p)) found = pass;
                break;
            }
            windowStart = p.norm2;
        }
        if (pass == kMaxPasses && PointBalances(m, p)) found = pass;
    }
    out.axialDeflectionIn = p.x[0];
    out.radialDeflectionIn = p.x[1];
    out.tiltRad = p.x[2] / m.lever;
    return found;
}

}  // namespace tmm::solver
