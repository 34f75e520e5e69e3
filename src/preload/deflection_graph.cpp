#include "preload/deflection_graph.h"

#include <cmath>
#include <string>

#include "runtime/errors.h"
#include "runtime/numbers.h"

namespace tmm::preload {

namespace {

// v times 10^k, dividing by an exact power of ten for a negative k.
double TimesPowerOfTen(double v, int k) {
    return k >= 0 ? v * std::pow(10.0, k) : v / std::pow(10.0, -k);
}

void CheckData(double v) {
    if (!(v > 0) || !std::isfinite(v)) rt::Raise(rt::err::InvalidCall, "The curve has no values to scale the graph by");
}

double MajorUnit(double max, int m) {
    return m >= 4 ? max / m : max / (2.0 * m);
}

}  // namespace

GraphAxis AutomaticXAxis(double xd) {
    CheckData(xd);
    GraphAxis a;
    const double lg = std::log10(xd);
    if (xd < 1) {
        a.decade = static_cast<int>(rt::Int(lg));
        a.leading = static_cast<int>(rt::Int(TimesPowerOfTen(xd, -a.decade) + 1));
        a.max = TimesPowerOfTen(a.leading, a.decade);
    } else {
        a.decade = static_cast<int>(rt::Int(lg + 0.5));
        a.leading = static_cast<int>(rt::Int(TimesPowerOfTen(xd, 1 - a.decade))) + 1;
        a.max = TimesPowerOfTen(a.leading, a.decade - 1);
    }
    a.majorUnit = MajorUnit(a.max, a.leading);
    return a;
}

GraphAxis AutomaticYAxis(double yd) {
    CheckData(yd);
    GraphAxis a;
    a.decade = static_cast<int>(std::nearbyint(std::log10(yd)));  // halves to even
    if (yd < 1)
        a.leading = static_cast<int>(rt::Int(TimesPowerOfTen(yd, -a.decade) + 1));
    else
        a.leading = static_cast<int>(rt::Int(TimesPowerOfTen(yd, -a.decade))) + 1;
    a.max = TimesPowerOfTen(a.leading, a.decade);
    a.majorUnit = MajorUnit(a.max, a.leading);
    return a;
}

bool SetUpDeflectionGraphAxes(GraphAxes& g, std::int16_t& resultRowCount) {
    if (g.hasCustomAxes == "N") {
        try {
            const GraphAxis x = AutomaticXAxis(g.graphXDataMax);
            const GraphAxis y = AutomaticYAxis(g.graphYDataMax);
            g.graphXAxisMax = x.max;
            g.graphXMajorUnit = x.majorUnit;
            g.graphYAxisMax = y.max;
            g.graphYMajorUnit = y.majorUnit;
            resultRowCount = static_cast<std::int16_t>(y.decade);
        } catch (const rt::RuntimeError&) {
            return false;
        }
    }
    for (double v : {g.graphXAxisMax, g.graphXMajorUnit, g.graphYAxisMax, g.graphYMajorUnit})
        if (!(v > 0) || !std::isfinite(v)) return false;
    return true;
}

}  // namespace tmm::preload
