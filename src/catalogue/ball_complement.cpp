/*
 * Works out a bearing's ball count from its separator code, then its contact angle, moment arm and
 * static and dynamic ratings, writing them into state.bearing and returning the data sheet's ball
 * line. The count is settled first because every rating scales with it. The dynamic ratings come
 * from ComputeDynamicLoadRatings and are then reshaped per style letter. Two-row sets (F, B, T)
 * halve the drawing scale before the ratings and double width, its tolerance, weight and the shown
 * ball count after them.
 */
#include "catalogue/ball_complement.h"

#include <cmath>
#include <string>

#include "catalogue/load_ratings.h"
#include "runtime/checked.h"
#include "runtime/numbers.h"

namespace tmm::catalogue {

namespace {

// Thirty degrees in radians (30·π/180), the nominal angle of every style but C.
constexpr double kThirtyDegrees = 94.2477796077 / 180;

// A separator constant by ball diameter (0.15625, 0.25, 0.375 in); 0 for any other diameter.
double ByBall(float dw, double small, double medium, double large) {
    // Exact float compares, so only the three catalogue ball sizes match.
    if (dw == 0.15625f) return small;
    if (dw == 0.25f) return medium;
    if (dw == 0.375f) return large;
    return 0.0;
}

bool IsSet(const std::string& style) {
    return style == "F" || style == "B" || style == "T";
}

// Separators whose count the data sheet prefixes with "Approximately".
bool Approximate(const std::string& sep) {
    return sep == "W" || sep == "F" || sep == "M" || sep == "ZP" || sep == "ZV" || sep == "ZS";
}

}  // namespace

std::int16_t BallCountForSeparator(const std::string& sep, const std::string& family, float pitchDiameterIn,
                                   float ballDiameterIn, std::int16_t tableCount) {
    const double dpw = pitchDiameterIn;
    const double dw = ballDiameterIn;
    const double around = kPi * dpw;
    const float w = ballDiameterIn;
    // Separators without a rule, and W outside family A, keep the table's count.
    double count = tableCount;
    if (sep == "F") {
        // Every rule divides the pitch circumference by a per-ball pitch; for S with a 2.3125 in
        // pitch and 0.15625 in balls, 7.265/0.3125 = 23.25, plus 1 gives 24 balls.
        count = rt::Int(rt::Div(around, dw));
    } else if (sep == "M") {
        // Adding 0.95 before truncating rounds up any fraction above 0.05.
        count = rt::Int(rt::Div(around, ByBall(w, 0.171, 0.278, 0.413)) + 0.95);
    } else if (sep == "W" && family == "A") {
        count = rt::Int(rt::Div(around, ByBall(w, 0.171, 0.2717, 0.362)) + 0.95);
    } else if (sep == "S") {
        count = rt::Int(rt::Div(around, 2 * dw) + 1);
    } else if (sep == "ZV" || sep == "ZP") {
        double t = sep == "ZP" ? ByBall(w, 0.252, 0.433, 0.624) : ByBall(w, 0.252, 0.42, 0.624);
        // Balls are counted in pairs per pitch of dw + t, so the result is always even.
        count = 2 * rt::Int(rt::Div(around, dw + t));
    } else if (sep == "ZS") {
        count = rt::Int(rt::Div(around, dw + ByBall(w, 0.15125, 0.2344, 0.3594)));
    } else if (sep == "ZT") {
        count = rt::Int(rt::Div(around, ByBall(w, 0.329, 0.503, 0.807)));
    } else if (sep == "J") {
        // J and N leave one ball diameter of the circumference unused before dividing.
        count = rt::Int(rt::Div(around - dw, ByBall(w, 0.228, 0.307, 0.472)));
    } else if (sep == "N") {
        count = rt::Int(rt::Div(around - dw, ByBall(w, 0.311, 0.5, 0.752)));
    }
    return rt::CInt(count);
}

std::string ComputeBallComplementAndRatings(State& state) {
    BearingRecord& b = state.bearing;
    const std::string& style = b.styleLetter;
    const bool set = IsSet(style);

    // Halves the scale and rounds to hundredths: 0.75 gives Int(38)/100 = 0.38.
    if (set)
        b.drawingScale = rt::CSngValue(rt::Int(static_cast<double>(b.drawingScale) * 100 / 2 + 0.5) / 100);

    // Must precede the ratings, which read b.ballCount as z.
    b.ballCount = BallCountForSeparator(b.separatorCode, b.partStyleFamily, b.pitchDiameterIn,
                                        b.ballDiameterIn, b.ballCount);

    // Ball diameter shown in the user's length unit via factorLength.
    const std::string ball = rt::Format(b.ballDiameterIn * state.units.factorLength, "##.000");
    const std::string approx = Approximate(b.separatorCode) ? "Approximately " : "";
    std::string line = approx + std::to_string(b.ballCount) + " Balls, Ø " + ball + " Nominal";

    std::string family = "A";
    if (style == "C") {
        b.nominalContactAngleRad = 0;
        b.momentArmDiameterIn = 0;
        family = "C";
    } else if (style == "X") {
        b.nominalContactAngleRad = kThirtyDegrees;
        b.momentArmDiameterIn = b.pitchDiameterIn;
        family = "X";
    } else {
        b.nominalContactAngleRad = kThirtyDegrees;
        if (style != "B" && style != "F") b.momentArmDiameterIn = 0;
    }

    const double a = b.nominalContactAngleRad;
    const double dw = b.ballDiameterIn;
    const double z = b.ballCount;
    // Static radial base 2280·f·z·dw² and axial base five times that; with f = 1, 36 balls of
    // 0.15625 in give r0 ≈ 2004 lbf and a0 ≈ 10020 lbf.
    const double r0 = static_cast<double>(b.staticRatingFactor * 2280.0f) * z * (dw * dw);
    const double a0 = static_cast<double>(b.staticRatingFactor * 11400.0f) * z * (dw * dw);
    ComputeDynamicLoadRatings(b.pitchDiameterIn, b.momentArmDiameterIn, b.ballDiameterIn, b.ballCount,
                              b.nominalContactAngleRad, b.grooveRadiusIn, family, b.dynRadialRatingLbf,
                              b.dynAxialRatingLbf, b.dynMomentRatingInLbf, b.contactConstantCiCo,
                              b.dynamicRatingFactor);

    // About 1.625, applied to the dynamic ratings of two-row sets only.
    const double pairFactor = std::pow(2.0, 0.7);
    const double arm = b.momentArmDiameterIn;
    if (style == "C") {
        b.staticRadialRatingLbf = rt::CSngValue(r0);
        b.staticAxialRatingLbf = 0;
        b.staticMomentRatingInLbf = 0;
    } else if (style == "X") {
        b.staticRadialRatingLbf = rt::CSngValue(r0);
        b.staticAxialRatingLbf = rt::CSngValue(a0 * std::sin(a));
        b.staticMomentRatingInLbf = rt::CSngValue(r0 * b.pitchDiameterIn * std::sin(a));
    } else if (style == "A" || style == "U") {
        b.staticRadialRatingLbf = rt::CSngValue(r0 * std::cos(a));
        b.staticAxialRatingLbf = rt::CSngValue(a0 * std::sin(a));
        b.staticMomentRatingInLbf = 0;
        b.dynMomentRatingInLbf = 0;
    } else if (style == "B" || style == "F") {
        // Both moment ratings from the single-row radial ratings, before the pair factors.
        b.staticRadialRatingLbf = rt::CSngValue(2 * r0 * std::cos(a));
        // B and F keep the single-row axial rating; only T below doubles it.
        b.staticAxialRatingLbf = rt::CSngValue(a0 * std::sin(a));
        b.staticMomentRatingInLbf = rt::CSngValue(r0 * std::cos(a) * arm * std::tan(a));
        b.dynMomentRatingInLbf = rt::CSngValue(b.dynRadialRatingLbf * arm * std::tan(a));
        b.dynRadialRatingLbf = rt::CSngValue(b.dynRadialRatingLbf * pairFactor);
    } else {  // T
        // Any style letter not matched above lands here, not just T.
        b.staticRadialRatingLbf = rt::CSngValue(2 * r0 * std::cos(a));
        b.staticAxialRatingLbf = rt::CSngValue(2 * a0 * std::sin(a));
        b.staticMomentRatingInLbf = 0;
        b.dynRadialRatingLbf = rt::CSngValue(b.dynRadialRatingLbf * pairFactor);
        b.dynAxialRatingLbf = rt::CSngValue(b.dynAxialRatingLbf * pairFactor);
        b.dynMomentRatingInLbf = 0;
    }

    if (set) {
        b.widthToleranceIn *= 2;
        b.widthIn *= 2;
        b.weightLb *= 2;
        // Only the text counts both rows; b.ballCount stays per row.
        std::int16_t balls = rt::CInt(2.0 * b.ballCount);
        line = approx + std::to_string(balls) + " Balls per Set, Ø" + ball + " Nominal";
    }
    return line;
}

}  // namespace tmm::catalogue
