/*
 * Computes a bearing's axial play and tilt curves from its clearance range and groove geometry,
 * then the plot scales and the values at the range ends. ComputeAxialPlay picks the range with
 * HasFitupClearanceRange and fills a local result, which is copied to `out` only after every check
 * passes.
 */
#include "clearance/axial_play.h"

#include <cmath>

namespace tmm::clearance {

bool HasFitupClearanceRange(std::string_view fitupCode) {
    // Codes compare as strings, so "C" passes while "K" and "Z" fall to the standard range, as do
    // an empty code and a single blank.
    return !fitupCode.empty() && fitupCode != " " && fitupCode <= "J";
}

std::optional<std::string> ComputeAxialPlay(const BearingRecord& b, float f, AxialPlayResults& out) {
    AxialPlayResults r;
    // 1. Clearance range; 2. the clearances of the curves.
    if (HasFitupClearanceRange(b.fitupCode)) {
        r.clearanceRangeMinIn = b.fitupLowIn;
        r.clearanceRangeMaxIn = b.fitupHighIn;
    } else {
        r.clearanceRangeMinIn = b.stdClearanceMinIn;
        r.clearanceRangeMaxIn = b.stdClearanceMaxIn;
    }
    // A range maximum of 0.008 inch gives the 0.012-inch curve; 0.005 gives the 0.006-inch one.
    r.curveXMaxIn = r.clearanceRangeMaxIn > 0.006f ? 0.012f : 0.006f;

    // 3. Distance between the centres of curvature of the two grooves.
    const float D = b.ballDiameterIn, gr = b.grooveRadiusIn;
    // A is the distance between the groove curvature centres. For example, a groove radius of 0.13
    // and a ball of 0.25 give A = 0.01.
    const float A = 2 * gr - D;
    const float A2 = 2 * A;
    const double dm = b.pitchDiameterIn;
    if (!(D > 0) || !(A > 0) || !(dm > 0) || !std::isfinite(A2) || !(f > 0))
        return std::string("the bearing's ball, groove and pitch diameters give it no axial play");
    const double a0 = b.nominalContactAngleRad;

    // 4. Points: row k belongs to the clearance (k - 1) x 0.0001 inch.
    r.axialPlayPoints[1] = {0, 0, 0, 0};
    int k = 1;
    for (int step = 1;; ++step) {
        const double c = step * 0.0001;
        // The loop stops at the curve's end, or once row 122 is filled, whichever comes first.
        if (c > static_cast<double>(r.curveXMaxIn) || k >= 122) break;
        // As the clearance opens, the contact angle grows; e is one ring's axial shift, so the
        // play is 2e and the tilt is 2e over the pitch diameter.
        const double cosA = std::cos(a0) - c / A2;
        if (!(cosA >= -1 && cosA <= 1))
            return std::string("the bearing's grooves cannot take a diametral clearance of ") +
                   std::to_string(c) + " inch";
        const double alpha = std::acos(cosA);
        const double e = A * (std::sin(alpha) - std::sin(a0));
        ++k;
        r.axialPlayPoints[static_cast<std::size_t>(k)] = {0, static_cast<float>(c * f), static_cast<float>(2 * e * f),
                                                          static_cast<float>(2 * e / dm)};
    }
    r.axialPlayPointCount = static_cast<std::int16_t>(k);

    // 5. Scales: the last point reaches the plot's right and top edges.
    const auto& last = r.axialPlayPoints[static_cast<std::size_t>(k)];
    if (!(last[2] > 0) || !(last[3] > 0)) return std::string("the bearing's geometry gives it no axial play");
    r.graphScaleX = 7.25f / (f * r.curveXMaxIn);
    r.graphScaleY = 4 / last[2];
    r.tiltGraphScaleY = 4 / last[3];

    // 6. Values at the range ends: the last step below the end plus 0.00001 inch.
    for (int i = 1; i <= k; ++i) {
        const auto& row = r.axialPlayPoints[static_cast<std::size_t>(i)];
        // The last qualifying row wins. For a minimum of 0.002, the row at 0.002 passes despite
        // float noise, and the row at 0.0021 does not.
        if (static_cast<float>(row[1] / f - r.clearanceRangeMinIn) < 0.00001f) {
            r.axialPlayAtMinClearance = row[2];
            r.tiltAtMinClearance = row[3];
        }
        if (static_cast<float>(row[1] / f - r.clearanceRangeMaxIn) < 0.00001f) {
            r.axialPlayAtMaxClearance = row[2];
            r.tiltAtMaxClearance = row[3];
        }
    }
    out = r;
    return std::nullopt;
}

}  // namespace tmm::clearance
