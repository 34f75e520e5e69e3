#pragma once
// The thermal fit-up calculator's last results: written by its Calculate, read by its printout and
// document. Outlives the window; zero and empty at program start.
#include <string>

#include "shared/entered_values.h"
#include "shared/result_basis.h"

namespace tmm {

struct ThermalFitResults {
    std::string unitLabelFitTemperature;  // printed after the temperatures
    float fitHighTempDegF = 0;
    float fitLowTempDegF = 0;
    float shaftExpansionCoeff = 0;    // per deg F
    float housingExpansionCoeff = 0;  // per deg F
    float suggestedShaftDiameterIn = 0;  // at 68 deg F
    float suggestedHousingBoreIn = 0;    // at 68 deg F
    std::string unitLabelExpansionCoeff;  // printed after the coefficients

    // The part number of the bearing the sizes were computed for: the sizes and entries belong to
    // that bearing only. Empty until a calculation gives sizes.
    std::string partNumber;

    // The entries the sizes were computed from, as the boxes held them after the temperatures
    // were put in order (display units of `entryUnits`), so that the reports never pair older
    // sizes with newer entries; shown in other units, each keeps the exact value behind its
    // converted text and the text typed. Empty until the first calculation that gave sizes.
    bool hasEntryTexts = false;
    EnteredText highTempText;
    EnteredText lowTempText;
    EnteredText shaftCoeffText;
    EnteredText housingCoeffText;
    std::string entryUnits;  // "US" or "METRIC"
    // The materials the lists showed beside them (list indexes; -1 before any), kept as chosen:
    // a coefficient typed over a material's stays the user's.
    int shaftMaterial = -1;
    int housingMaterial = -1;

    // What the sizes were computed from: the bearing, and the four entries above joined by "|"
    // (rewritten with them when the window shows them in other units).
    ResultBasis basis;
};

}  // namespace tmm
