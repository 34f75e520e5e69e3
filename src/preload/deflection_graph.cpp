/*
 * Turns the largest X and Y values of the deflection graph into an axis maximum and a major unit
 * for each axis by a power-of-ten rule. The computed axes are written into the graph's stored axes
 * only when the user has not set custom ones. AutomaticXAxis and AutomaticYAxis each check their
 * value, take a decade from its base-10 logarithm and round up to a whole leading count of steps.
 * SetUpDeflectionGraphAxes turns any error they raise into a false result, then checks whichever
 * axes stand.
 */
#include "preload/deflection_graph.h"

#include <cmath>
#include <string>

#include "runtime/errors.h"
#include "runtime/numbers.h"

namespace tmm::preload {

namespace {

// The rule's arithmetic, step for step: 10^k as a power (0.1 is then the double nearest to it, so
// 2.3 / 10^-1 is a hair below 23), and the logarithm as ln(v) / ln(10). The axis maxima and the
// ticks follow from exactly these values.
double PowerOfTen(int k) {
    return std::pow(10.0, k);
}
double Log10(double v) {
    return std::log(v) / std::log(10.0);
}

// Written as !(v > 0) so that NaN, which fails every comparison, is refused along with zero and
// negative values.
void CheckData(double v) {
    if (!(v > 0) || !std::isfinite(v)) rt::Raise(rt::err::InvalidCall, "The curve has no values to scale the graph by");
}

// With m of 4 or more each tick is one step of the decade, so there are m ticks. Below 4 the ticks
// are halved to 2m: a maximum of 0.01 with m = 1 gets a unit of 0.005.
double MajorUnit(double max, int m) {
    return m >= 4 ? max / m : max / (2.0 * m);
}

}  // namespace

GraphAxis AutomaticXAxis(double xd) {
    CheckData(xd);
    GraphAxis a;
    const double lg = Log10(xd);
    if (xd < 1) {
        a.decade = static_cast<int>(rt::Int(lg));
        a.leading = static_cast<int>(rt::Int(xd * PowerOfTen(-a.decade) + 1));
        a.max = a.leading * PowerOfTen(a.decade);
    } else {
        // From 1 up, for example xd = 2300: log10 is about 3.36 and adding 0.5 gives e = 3. Then m
        // = Int(2300 / 100) + 1 = 24, so the maximum is 2400 and the major unit is 100.
        a.decade = static_cast<int>(rt::Int(lg + 0.5));
        a.leading = static_cast<int>(rt::Int(xd / PowerOfTen(a.decade - 1))) + 1;
        a.max = a.leading * PowerOfTen(a.decade - 1);
    }
    a.majorUnit = MajorUnit(a.max, a.leading);
    return a;
}

GraphAxis AutomaticYAxis(double yd) {
    CheckData(yd);
    GraphAxis a;
    // For example yd = 0.0037: log10 is about -2.43, so e = -2. Then m = Int(0.37 + 1) = 1, so the
    // maximum is 0.01 and the major unit is 0.005.
    a.decade = static_cast<int>(std::nearbyint(Log10(yd)));  // halves to even
    if (yd < 1)
        a.leading = static_cast<int>(rt::Int(yd * PowerOfTen(-a.decade) + 1));
    else
        a.leading = static_cast<int>(rt::Int(yd / PowerOfTen(a.decade))) + 1;
    a.max = a.leading * PowerOfTen(a.decade);
    a.majorUnit = MajorUnit(a.max, a.leading);
    return a;
}

bool SetUpDeflectionGraphAxes(GraphAxes& g, std::int16_t& yDecade) {
    if (g.hasCustomAxes == "N") {
        try {
            const GraphAxis x = AutomaticXAxis(g.graphXDataMax);
            const GraphAxis y = AutomaticYAxis(g.graphYDataMax);
            g.graphXAxisMax = x.max;
            g.graphXMajorUnit = x.majorUnit;
            g.graphYAxisMax = y.max;
            g.graphYMajorUnit = y.majorUnit;
            yDecade = static_cast<std::int16_t>(y.decade);
        } catch (const rt::RuntimeError&) {
            return false;
        }
    }
    // Runs for custom axes too, so the user's values pass the same finite-and-above-0 test as
    // computed ones.
    for (double v : {g.graphXAxisMax, g.graphXMajorUnit, g.graphYAxisMax, g.graphYMajorUnit})
        if (!(v > 0) || !std::isfinite(v)) return false;
    return true;
}

}  // namespace tmm::preload
