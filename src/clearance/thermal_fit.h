#pragma once
// The thermal fit-up calculation: shaft and housing sizes at room temperature (68 deg F) that keep
// the current bearing free between a high and a low temperature, and the lines of the graph of
// part sizes against temperature. Inches and degrees Fahrenheit throughout; pure functions.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/bearing_record.h"
#include "shared/entered_values.h"

namespace tmm::clearance {

inline constexpr double kRoomTempDegF = 68;

// One entry of the material lists: its list text and its coefficient per deg F (US) and per deg C
// (metric, a constant of its own). "Other" has no coefficient: the box is emptied.
struct ThermalFitMaterial {
    const char* name;
    const char* coeffPerDegF;
    const char* coeffPerDegC;
};
inline constexpr std::array<ThermalFitMaterial, 6> ThermalFitMaterials{{
    {"52100 Steel", "7.0E-6", "1.26E-5"},
    {"440C steel", "5.6E-6", "1.008E-5"},
    {"6061 Aluminum", "1.3E-5", "2.34E-5"},
    {"7075 Aluminum", "1.31E-5", "2.358E-5"},
    {"Ti6Al4V", "5.3E-6", "9.54E-6"},
    {"Other", nullptr, nullptr},
}};

// The text a material's coefficient box shows: the coefficient formatted "0.00E+00" in the unit
// system's column, "" for "Other" (or an index out of the list).
std::string MaterialCoefficientText(int index, bool metric);
// What a coefficient box holds when its list shows the material `index`: that text, with the
// material's own coefficient of the unit system behind it, which the text may show rounded
// ("1.01E-05" for 1.008E-05 per deg C); for "Other", an empty box.
EnteredText MaterialCoefficientEntry(int index, bool metric);

// The fit basis: bearing outer diameter D, smallest bore d and the clearance C the fits may use up.
struct ThermalFitBasis {
    double D = 0;
    double d = 0;
    double C = 0;
};
// By fit-up code: blank (no letter) the standard clearance, up to "J" the fit-up clearance, "K" and
// later the preload fit diameters with no clearance; "Z" is refused (no value).
std::optional<ThermalFitBasis> SelectThermalFitBasis(std::string_view fitupCode, const BearingRecord& bearing);

// Which temperature a fit was sized at.
enum class Governing { Low, High };

struct ThermalFitResult {
    double ds = 0;  // shaft diameter at 68 deg F
    double Dh = 0;  // housing bore at 68 deg F
    double bL = 0;  // part of C left for the housing at the low temperature
    double bH = 0;  // ... at the high temperature
    double g = 0;   // shaft-to-bore gap at the shaft's other temperature (positive: loose)
    Governing shaftAt = Governing::Low;
    Governing housingAt = Governing::High;
    // True when the housing was sized at the other temperature than the expansion coefficients
    // point to, because there the two fits together would have taken more than the clearance.
    bool housingMoved = false;
};

// The sizes. The shaft's interference equals C at the temperature where the shaft grips the ring
// hardest (high when it expands more than the ring, else low). The housing takes what the shaft
// leaves of C at the temperature where it grips hardest by its coefficient; when, so sized, the
// two fits together would take more than C at the other temperature, the housing is sized there
// instead, so that the bearing stays free at both. The divisors 1 + alpha dT must be positive
// (CheckThermalFitEntries). ds is taken at single precision before the gap is formed.
ThermalFitResult ComputeThermalFit(double Th, double Tl, double as, double ah, double ar, double D, double d,
                                   double C);

// Absolute zero, in deg F and deg C: no temperature lies below it.
inline constexpr double kAbsoluteZeroDegF = -459.67;
inline constexpr double kAbsoluteZeroDegC = -273.15;

// The largest size, in inches, a part may reach at a temperature: the fits are differences of
// sizes at temperature, judged to the rounding allowance of the calculation (1e-9 in), which
// 64-bit arithmetic resolves only for sizes up to about a million inches.
double LargestSizeAtTemperatureIn();

// Why entries cannot be computed with, or nothing when they can: a part or the ring that would
// have no size (1 + alpha dT not above 0), or a size beyond LargestSizeAtTemperatureIn, at either
// temperature: the shaft sized by the bearing's bore, the housing and the bearing by its outer
// diameter (inches). The temperature and size are worded in the unit system shown (deg C and mm
// when `metric`).
std::optional<std::string> CheckThermalFitEntries(double Th, double Tl, double as, double ah, double ar,
                                                  double boreIn, double outerDiameterIn, bool metric);

// The graph: its user scale (x in deg F, y in inches, 0 at the bottom) and its lines in drawing
// order. Colours are 0xBBGGRR, or kTooltipBackground for the system's tooltip background colour.
inline constexpr std::uint32_t kTooltipBackground = 0x80000018;
struct GraphLine {
    double x1, y1, x2, y2;
    std::uint32_t colour;
};
struct ThermalFitGraph {
    double xmin = 0, xmax = 0, ymax = 0;
    bool widened = false;  // the plain range had no width or left a temperature line off the plot
    std::vector<GraphLine> lines;
};
ThermalFitGraph DrawThermalFitGraph(double Th, double Tl, double as, double ah, double ar, double D, double d,
                                    double ds, double Dh, double outerDiameterIn);

// The window's texts of the results (display length = inches x factor).
std::string ShaftSizeCaption(float ds, float factorLength);
std::string HousingSizeCaption(float Dh, float odToleranceIn, float factorLength);
std::string ThermalFitComment(double C);

}  // namespace tmm::clearance
