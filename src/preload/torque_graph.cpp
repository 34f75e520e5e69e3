/*
 * Works out the preload torque graph's figures from the unit settings, a bearing record and the
 * torque curve: the x axis, a y axis scaled to the largest torque, the fit-up code's preload band,
 * the read-out's point and label, and the RTF chart's y maximum. Each function stands alone and
 * shares no state.
 */
#include "preload/torque_graph.h"

#include <cmath>

#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace tmm::preload {

namespace {

// Metric band ends are millimetres converted to inches, so they can miss a curve point by
// rounding; this is the match tolerance in inches.
constexpr double kHalfPreloadStepIn = 0.00005;

// 10^e, exact for the decades a graph meets.
double PowerOfTen(int e) {
    return e >= 0 ? std::pow(10.0, e) : 1.0 / std::pow(10.0, -e);
}

// m / 10^e computed so that a value at an exact decade gives its exact leading digits
// (0.3 / 10^-1 is 3, not 2.9999999999999996).
double LeadingDigits(double m, int e) {
    return e >= 0 ? m / std::pow(10.0, e) : m * std::pow(10.0, -e);
}

}  // namespace

TorqueXAxis TorqueGraphXAxis(const UnitSettings& units) {
    if (units.IsMetric()) return {static_cast<float>(0.13 / units.factorLength), 0.01 / units.factorLength};
    return {0.005f, 0.0005};
}

TorqueYAxis TorqueGraphYAxis(double m) {
    if (!(m > 0) || !std::isfinite(m)) rt::Raise(rt::err::InvalidCall, "The torque graph has no torque to show");
    TorqueYAxis a;
    int e = static_cast<int>(rt::Int(std::log10(m)));
    // The logarithm may land a hair beside an exact decade; the leading digits settle it.
    if (LeadingDigits(m, e) < 1) --e;
    if (LeadingDigits(m, e) >= 10) ++e;
    a.decade = e;
    a.leadingCount = static_cast<int>(rt::Int(LeadingDigits(m, e))) + 1;
    // For m = 10: decade 1, digits 1, count 2, maximum 20.
    a.axisMax = e >= 0 ? a.leadingCount * PowerOfTen(e) : a.leadingCount / PowerOfTen(-e);
    // Counts of 2 or 3 get half steps, so the axis still has 4 or 6 divisions (20 above gives a
    // major unit of 5).
    a.majorUnit = a.leadingCount >= 4 ? a.axisMax / a.leadingCount : a.axisMax / (2 * a.leadingCount);
    return a;
}

PreloadBand FindPreloadBand(const BearingRecord& b, const UnitSettings& units,
                            const decltype(GraphSeries::torqueCurve)& curve) {
    PreloadBand band;
    // A plain string comparison, so only codes sorting strictly between "J" and "Z" show a band.
    if (!(b.fitupCode > "J" && b.fitupCode < "Z")) return band;
    band.shown = true;
    band.letter = b.fitupCode.front();
    band.lowIn = static_cast<float>(rt::Val(rt::Mid(b.fitupText, 4, 5)));
    band.highIn = static_cast<float>(rt::Val(rt::Mid(b.fitupText, 10, 5)));
    const bool metric = units.IsMetric() && units.factorLength != 0;
    if (metric) {
        band.lowIn = static_cast<float>(band.lowIn / units.factorLength);
        band.highIn = static_cast<float>(band.highIn / units.factorLength);
    }
    auto matches = [&](float preload, float end) {
        return metric ? std::abs(double(preload) - end) < kHalfPreloadStepIn : preload == end;
    };
    // Only points 1 to 50 are searched; when several points match an end, the last one sets its
    // torque.
    for (int i = 1; i <= 50; ++i) {
        if (matches(curve[i][0], band.lowIn)) band.lowTorque = curve[i][1];
        if (matches(curve[i][0], band.highIn)) band.highTorque = curve[i][1];
    }
    return band;
}

int ReadoutPointIndex(double x, float graphScaleX) {
    // Rounds to the nearest point by adding 0.5 before Int, taking 0.75 as the plot's left edge.
    const double k = rt::Int((x - 0.75) / graphScaleX * 10000 + 0.5);
    if (!std::isfinite(k) || k < -1) return -1;
    if (k > 51) return 51;
    return static_cast<int>(k);
}

std::string ReadoutText(const decltype(GraphSeries::torqueCurve)& curve, int k, const UnitSettings& units) {
    return rt::Format(static_cast<float>(units.factorLength * curve[k][0]), "0.0000") + " , " +
           rt::Format(static_cast<float>(curve[k][1] / units.factorMoment), "0.0");
}

double TorqueChartYMax(double t) {
    if (!(t > 0) || !std::isfinite(t)) rt::Raise(rt::err::InvalidCall, "The torque chart has no torque to show");
    const std::string s = rt::Format(t / 5, "#.0E+00");
    const double m = rt::Val(rt::Left(s, 3));
    const double e = rt::Val(rt::Right(s, 3));
    // For t = 1.15, t / 5 formats as 2.3E-01, so m is 2.3 and e is -1, giving 5 × 3 × 0.1 = 1.5.
    return 5 * rt::Int(m + 1) * std::pow(10.0, e);
}

}  // namespace tmm::preload
