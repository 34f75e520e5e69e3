#pragma once
// The load-life report as an RTF document, and the value texts it shares with the printout. Both
// read the life results, the load case, the bearing record and the unit settings as the last
// load-life run left them; neither recomputes anything.
#include <filesystem>
#include <string>

namespace tmm {
struct State;
}

namespace tmm::loadlife {

// A length in inches in display units ("###0.0000" / "###0.000"), without its unit.
std::string LengthValue(const State& s, float inches);
// A number as the print line writes it: its number text and a blank.
std::string PrintedNumber(float value);

// The file name the Save dialog proposes: the part number followed by "-load.rtf".
std::string DefaultReportFileName(const State& s);

// Writes the saved document to `target` (replacing a file of that name). The document is written
// beside the target under a temporary name and renamed into place, so a failure never leaves a
// half-written report; the failure is raised as a run-time error after file 1 is closed and the
// temporary file removed. Does not touch lastSavedFileName.
void WriteLoadLifeReport(State& s, const std::filesystem::path& target);

}  // namespace tmm::loadlife
