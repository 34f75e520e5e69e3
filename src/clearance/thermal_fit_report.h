#pragma once
// What the thermal fit-up printout and document show, and the document itself. Neither computes
// anything: they show the results of the last calculation with the entries it was made from.
#include <filesystem>
#include <string>
#include <vector>

#include "shared/state.h"

namespace tmm::clearance {

// The entries a report shows, as display texts, and the unit labels printed after them.
struct ThermalFitEntries {
    std::string highTemp, lowTemp, shaftCoeff, housingCoeff;
    std::string temperatureLabel, coefficientLabel;
};

// True when the last calculation's sizes belong to the current bearing (the part number and the
// record it was processed into).
bool HasThermalFitFor(const State& state);

// The four entries as one text, as the sizes' basis records them.
std::string JoinedEntries(const std::string& high, const std::string& low, const std::string& shaft,
                          const std::string& housing);

// The entries of the last calculation when there is one for the current bearing (with the labels
// it stored); otherwise `boxes` (the window's entries and unit labels, as the boxes hold them now).
ThermalFitEntries ReportEntries(const State& state, const ThermalFitEntries& boxes);

// The values both outputs show, in display units. The sizes are 0 when no calculation gave sizes
// for the current bearing: another bearing's sizes never show under its part number.
struct ThermalFitReportValues {
    std::string partNumber;
    std::string bore, outerDiameter, lengthLabel;
    std::string shaftSize, shaftMinusTolerance;
    std::string housingSize, housingPlusTolerance;
    std::string shaftCoeff, housingCoeff;  // formatted "0.00E+00" (as typed when not a number)
    std::string highTemp, lowTemp;         // as typed
    std::string temperatureLabel, coefficientLabel;
    char noteLetter = ' ';  // the last character of the part number
};
ThermalFitReportValues ThermalFitValues(const State& state, const ThermalFitEntries& entries);

enum class ThermalFitNote { Clearance, NoInterference, None };
// By the note letter: blank and anything up to "J" the clearance note, "K" and later the
// no-interference note, "Z" none.
ThermalFitNote NoteFor(char letter);

// The printout's note lines.
std::vector<std::string> PrintedNoteLines(const ThermalFitReportValues& v);

// Writes the document to `path`: header, body and footer through numbered file 1, into a scratch
// file beside it that replaces `path` only once complete. On failure the scratch file is removed,
// file 1 is closed and the run-time error goes to the caller; `path` is left as it was.
void SaveThermalFitDocument(State& state, const ThermalFitReportValues& v, const std::filesystem::path& path);

}  // namespace tmm::clearance
