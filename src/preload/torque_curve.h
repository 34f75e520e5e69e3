#pragma once
// The unmounted starting torque of the current bearing against preload: 50 preload steps of
// 0.0001 in (0.0001 to 0.0050 in) for the four-point (X), radial (C) and duplex (B, F) styles.
// Inches, pounds and inch-pounds throughout; display units enter only the graph and the reports.
#include <array>

#include "shared/bearing_record.h"
#include "shared/graph_records.h"
#include "shared/state.h"

namespace tmm::preload {

inline constexpr int kTorquePoints = 50;
inline constexpr double kPreloadStepIn = 0.0001;

struct TorqueCurve {
    // Rows 1 to 50: preload (inches, as a 32-bit float), starting torque (inch-pounds); rows 0 and
    // 51 stay zero. The layout of GraphSeries::torqueCurve.
    std::array<std::array<float, 2>, GraphSeries::kTorqueRows> points{};
    // Rows 1 to 50: the operating contact angle of the point in radians (B, F: the pair's searched
    // angle; X: 30 degrees; C: 0).
    std::array<double, kTorquePoints + 1> contactAngleRad{};
    // The working cells of the last point: the preload of X and C (0.005 in), the half preload of
    // B and F (0.0025 in).
    double lastPreloadIn = 0;
    float lastHalfPreloadIn = 0;
    // False for a style other than B, F, C or X: nothing was computed.
    bool computed = false;
};

// The curve of `bearing` by its style letter. Reads the bore, outer diameter, pitch and ball
// diameters, ball count, Ci + Co, ring sections and widths, and the separator code (B and F).
// Raises run-time error 5 when an iteration reaches its step limit or a point is not a finite
// positive torque (a bearing record without usable geometry): the curve is then not used.
TorqueCurve ComputeTorqueCurve(const BearingRecord& bearing);

// The curve of the current bearing into the graph state: `torqueCurve` rows 1 to 50 (always
// kTorquePoints of them), and the working cells `preloadIn` (X, C) or `preloadTargetIn` (B, F) of
// the bearing record. The load-life screen's starting torque is not touched. A style other than
// B, F, C or X changes nothing. On failure (see above) nothing is changed, and the error is raised
// again.
void ComputePreloadTorqueCurve(State& s);

// --- The pair's contact-angle search, exposed for checking ---

// The constants of a duplex pair's contact-angle equation, per bearing of the pair.
struct PairContactModel {
    double ballDiameterIn = 0;
    double ballCount = 0;
    float ringCompliance = 0;  // Rs = Ri + Ro
    float hertzTerm = 0;       // Kq = (B / (K c))^(3/2)
};
PairContactModel MakePairContactModel(const BearingRecord& bearing);

// The residual R = F + A (F^2)^(1/3) - G of the contact-angle equation at angle `beta` (radians)
// under the half preload `halfPreloadIn`, with F, which must not be negative at a solution.
struct PairResidual {
    double residual = 0;
    double f = 0;
};
PairResidual PairContactResidual(const PairContactModel& model, double beta, double halfPreloadIn);

// The contact angle: from 30 degrees forward in steps of 0.1 degree, each overshoot (F and R not
// negative, |R| above 0.01) stepping back and refining the step tenfold, until |R| <= 0.01.
// Raises run-time error 5 when it has not converged within its step limit.
double SolvePairContactAngle(const PairContactModel& model, double halfPreloadIn);

}  // namespace tmm::preload
