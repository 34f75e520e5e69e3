/*
 * Computes the room-temperature shaft and housing sizes for which the fits at two temperatures
 * together use no more than a bearing's clearance. It also supplies the texts, checks, graph lines
 * and captions around that calculation. SelectThermalFitBasis takes D, d and C from the bearing
 * record by the fit-up letter. CheckThermalFitEntries refuses entries whose sizes at temperature
 * would be non-positive or too large, which keeps the divisors of ComputeThermalFit positive.
 * ComputeThermalFit sizes the shaft first and passes what it leaves of C to the housing, and
 * DrawThermalFitGraph plots the sizes it returns.
 */
#include "clearance/thermal_fit.h"

#include <cmath>
#include <limits>

#include "runtime/numbers.h"

namespace tmm::clearance {
namespace {

// Differences below this (inches) are rounding of the arithmetic, not a fit.
constexpr double kRoundingAllowanceIn = 1e-9;

// Size at temperature T of a part whose size at 68 deg F is `size`.
double At(double size, double alpha, double dT) {
    // Linear expansion from 68 deg F. For example, 2 in of a part at 7.0E-6 per deg F heated by
    // 100 deg F becomes 2 x (1 + 0.0007) = 2.0014 in.
    return size * (1 + alpha * dT);
}

}  // namespace

// Gives empty text for an index outside the list or for the entry whose coefficient columns are
// null. Otherwise the stored string is parsed and reformatted to two mantissa decimals, so
// 1.008E-5 shows as 1.01E-05.
std::string MaterialCoefficientText(int index, bool metric) {
    if (index < 0 || index >= static_cast<int>(ThermalFitMaterials.size())) return {};
    const ThermalFitMaterial& m = ThermalFitMaterials[static_cast<std::size_t>(index)];
    const char* value = metric ? m.coeffPerDegC : m.coeffPerDegF;
    if (value == nullptr) return {};
    return rt::Format(rt::CDbl(value), "0.00E+00");
}

// Empty text carries no converted value, so the box is just cleared.
EnteredText MaterialCoefficientEntry(int index, bool metric) {
    std::string text = MaterialCoefficientText(index, metric);
    if (text.empty()) return EnteredText(std::move(text));
    // The index is in range here, because a non-empty text is only produced for a valid index.
    const ThermalFitMaterial& m = ThermalFitMaterials[static_cast<std::size_t>(index)];
    const double own = rt::CDbl(metric ? m.coeffPerDegC : m.coeffPerDegF);
    return EnteredText(text, ConvertedEntry{own, text, metric ? "METRIC" : "US"});
}

// Only the first character of the code counts, and an empty code counts as a blank. The
// comparisons are string_view orderings, so any single character sorting at or below "J" takes the
// fit-up clearance, and anything above it other than "Z" takes the preload diameters with C = 0.
std::optional<ThermalFitBasis> SelectThermalFitBasis(std::string_view fitupCode, const BearingRecord& b) {
    const std::string_view code = fitupCode.empty() ? std::string_view(" ") : fitupCode.substr(0, 1);
    if (code == "Z") return std::nullopt;
    // The smallest bore is the nominal bore, widened to double, plus its tolerance. The preload
    // branch adds the same tolerance to its own bore.
    const double bore = static_cast<double>(b.boreIn) + b.boreToleranceIn;
    if (code == " ") return ThermalFitBasis{b.outerDiameterIn, bore, b.stdClearanceMinIn};
    if (code <= "J") return ThermalFitBasis{b.outerDiameterIn, bore, b.fitupLowIn};
    return ThermalFitBasis{b.preloadFitOdIn, static_cast<double>(b.preloadFitBoreIn) + b.boreToleranceIn, 0};
}

// 1e-9 / (4 x 2.22e-16) is about 1.13e6 inches. Beyond that, one unit in the last place of a size
// exceeds the allowance.
double LargestSizeAtTemperatureIn() {
    // Two sizes compared carry up to two units of their last place each.
    return kRoundingAllowanceIn / (4 * std::numeric_limits<double>::epsilon());
}

// Tries shaft, housing and bearing, each at the high and then the low temperature, and reports
// only the first failure found.
std::optional<std::string> CheckThermalFitEntries(double Th, double Tl, double as, double ah, double ar,
                                                  double boreIn, double outerDiameterIn, bool metric) {
    struct Part {
        const char* name;
        double alpha;
        double sizeIn;
    };
    // Temperatures stay in deg F internally. Metric display converts (F - 32) / 1.8, so 212 shows
    // as 100 deg C, rounded to float for display.
    auto temperature = [metric](double degF) {
        return metric ? rt::GeneralText(static_cast<float>((degF - 32) / 1.8)) + " \u00B0C"
                      : rt::GeneralText(static_cast<float>(degF)) + " \u00B0F";
    };
    for (const Part& p :
         {Part{"shaft", as, boreIn}, Part{"housing", ah, outerDiameterIn}, Part{"bearing", ar, outerDiameterIn}}) {
        for (const double T : {Th, Tl}) {
            const double factor = 1 + p.alpha * (T - kRoomTempDegF);
            // isfinite comes first, so an overflowing alpha x dT or a NaN is reported as having no
            // size before any size is formed.
            if (!std::isfinite(factor) || factor <= 0)
                return std::string("With these temperatures and coefficients the ") + p.name +
                       " would have no size at " + temperature(T) + ".";
            const double size = p.sizeIn * factor;
            if (size > LargestSizeAtTemperatureIn())
                return std::string("With these temperatures and coefficients the ") + p.name + " would measure " +
                       rt::Format(metric ? size * 25.4 : size, "0.0E+00") + (metric ? " mm" : " inches") + " at " +
                       temperature(T) + ", too large for its fit to be computed.";
        }
    }
    return std::nullopt;
}

ThermalFitResult ComputeThermalFit(double Th, double Tl, double as, double ah, double ar, double D, double d,
                                   double C) {
    const double dTh = Th - kRoomTempDegF, dTl = Tl - kRoomTempDegF;
    ThermalFitResult r;

    // Shaft: interference C at the temperature where it grips hardest.
    const bool shaftHigh = as > ar;
    r.shaftAt = shaftHigh ? Governing::High : Governing::Low;
    const double dTs = shaftHigh ? dTh : dTl;  // governing
    const double dTo = shaftHigh ? dTl : dTh;  // the other
    // Solves ds(1 + as dTs) = d(1 + ar dTs) + C, so at the governing temperature the shaft exceeds
    // the bore by exactly C. With d = 1, ar = 7e-6, as = 1.3e-5, dTh = 100 and C = 0.0005: ds =
    // 1.0012 / 1.0013, which is about 0.9999001.
    r.ds = (At(d, ar, dTs) + C) / (1 + as * dTs);
    const double dsSingle = static_cast<float>(r.ds);
    // The gap uses the float-rounded shaft, so g can differ from an exact value by float rounding,
    // about 1e-7 relative.
    r.g = At(d, ar, dTo) - At(dsSingle, as, dTo);
    // A negative g means the shaft still grips at the other temperature, and that interference
    // comes out of C there. For example, C = 0.0005 and g = -0.0002 leave 0.0003 for the housing.
    // At the governing temperature the shaft has used all of C, so the housing gets 0.
    const double otherAllowance = r.g < 0 ? C + r.g : C;
    r.bL = shaftHigh ? otherAllowance : 0;
    r.bH = shaftHigh ? 0 : otherAllowance;

    // Housing: interference equal to what the shaft leaves, at the temperature where it grips
    // hardest; moved to the other temperature when there the fits would take more than C.
    auto housingAt = [&](Governing at) {
        const double dT = at == Governing::Low ? dTl : dTh;
        const double b = at == Governing::Low ? r.bL : r.bH;
        // Solves Dh(1 + ah dT) = D(1 + ar dT) - b: at that temperature the housing bore is smaller
        // than the ring's outer diameter by exactly b.
        return (At(D, ar, dT) - b) / (1 + ah * dT);
    };
    // A housing that expands more than the ring grips hardest when cold.
    r.housingAt = ah > ar ? Governing::Low : Governing::High;
    r.Dh = housingAt(r.housingAt);
    const Governing other = r.housingAt == Governing::Low ? Governing::High : Governing::Low;
    const double dTother = other == Governing::Low ? dTl : dTh;
    const double bOther = other == Governing::Low ? r.bL : r.bH;
    // This is the interference at the other temperature of the housing just sized. If it exceeds
    // the allowance there by more than rounding, the housing is re-sized at that temperature, so
    // its allowance becomes the bound.
    const double interference = At(D, ar, dTother) - At(r.Dh, ah, dTother);
    if (interference - bOther > kRoundingAllowanceIn) {
        r.housingAt = other;
        r.Dh = housingAt(other);
        r.housingMoved = true;
    }
    return r;
}

ThermalFitGraph DrawThermalFitGraph(double Th, double Tl, double as, double ah, double ar, double D, double d,
                                    double ds, double Dh, double outerDiameterIn) {
    ThermalFitGraph g;
    g.xmin = Tl - 0.25 * (Th - Tl);
    g.xmax = Th + 0.25 * (Th + Tl);
    // The range runs left to right and shows both temperature lines; otherwise it is widened.
    const double lo = std::min(Th, Tl), hi = std::max(Th, Tl);
    // The default range is kept only if it has positive width and contains both temperatures.
    // Otherwise it is rebuilt as the span plus a quarter on each side, so 0 and 200 give -50 to
    // 250.
    if (!(g.xmax > g.xmin && g.xmin <= lo && hi <= g.xmax)) {
        g.widened = true;
        g.xmin = lo - 0.25 * (hi - lo);
        g.xmax = hi + 0.25 * (hi - lo);
        if (!(g.xmax > g.xmin)) {  // equal temperatures: the width of the default graph, 34 deg F
            g.xmin = lo - 17;
            g.xmax = hi + 17;
        }
    }
    const double w = g.xmax - g.xmin;
    // The height scales with outer diameter and range width. A 2 in OD over 250 deg F gives 2.25 x
    // 2 x 1.3E-05 x 250 = 0.014625.
    g.ymax = 2.25 * outerDiameterIn * 1.3E-05 * w;
    if (!(g.ymax > 0) || !std::isfinite(g.ymax)) g.ymax = 1;  // no bearing size to scale by

    const double ymax = g.ymax;
    // ys - yb equals At(ds, as, dT) - At(d, ar, dT) exactly, and yh - yo likewise equals the
    // housing minus the ring diameter. So the vertical gap between paired lines is the fit at that
    // temperature. The ring lines span the whole range, while shaft and housing span only Tl to
    // Th.
    auto yb = [&](double x) { return 0.4 * ymax + d * ar * (x - kRoomTempDegF); };
    auto yo = [&](double x) { return 0.6 * ymax + D * ar * (x - kRoomTempDegF); };
    auto ys = [&](double x) { return 0.4 * ymax + (ds - d) + ds * as * (x - kRoomTempDegF); };
    auto yh = [&](double x) { return 0.6 * ymax + (Dh - D) + Dh * ah * (x - kRoomTempDegF); };
    g.lines = {
        {Tl, 0, Tl, ymax, 0xFF0000},                            // low temperature, blue
        {Th, 0, Th, ymax, 0x0000FF},                            // high temperature, red
        {kRoomTempDegF, 0, kRoomTempDegF, ymax, 0x00FF00},      // room temperature, green
        {g.xmin, yb(g.xmin), g.xmax, yb(g.xmax), 0x000000},     // bearing bore, black
        {g.xmin, yo(g.xmin), g.xmax, yo(g.xmax), kTooltipBackground},  // bearing outer diameter
        {Tl, ys(Tl), Th, ys(Th), 0xFF00FF},                     // shaft, magenta
        {Tl, yh(Tl), Th, yh(Th), 0xFFFF00},                     // housing, cyan
    };
    return g;
}

std::string ShaftSizeCaption(float ds, float factorLength) {
    // The size is shown to seven decimals, followed by a fixed upper tolerance and a zero lower
    // tolerance formatted on its own.
    return "Shaft size " + rt::Format(ds * factorLength, "0.0000000") + " + 0.0000, " +
           rt::Format(0.0f, "0.0000");
}

std::string HousingSizeCaption(float Dh, float odToleranceIn, float factorLength) {
    // The upper tolerance is the negated OD tolerance, so a tolerance of -0.0003 shows as +0.0003.
    return "Housing size " + rt::Format(Dh * factorLength, "0.0000000") + " +" +
           rt::Format(-odToleranceIn * factorLength, "0.0000") + " -0.0000";
}

std::string ThermalFitComment(double C) {
    // C above zero picks the clearance wording. Zero or negative C, which the preload basis always
    // gives, picks the no-interference wording.
    if (C > 0)
        return "Shaft and Housing sizes set so that at temperature limits, maximum interference will equal the "
               "minimum clearance in the bearing(s)";
    return "Shaft and Housing sizes set so that at temperature limits, there will be no interfernece with the "
           "bearing bore or outer diameter";
}

}  // namespace tmm::clearance
