#pragma once
// The saved search report: the result list as an RTF document with the logo, the search
// conditions, a line per bearing and, every 29 bearings, a page break with the logo and the
// heading again, then the footer.
#include <filesystem>

#include "shared/state.h"

namespace tmm::selection {

// Writes the report of SearchResultList rows 1 to resultRowCount - 1 to `target`: the document is
// written beside it first and replaces it only once complete, so a failure (a run-time error,
// raised to the caller) leaves no half-written file and any earlier file as it was. File 1 is the
// document while it is written. lastSavedFileName is left to the caller.
void WriteSearchReport(State& state, const std::filesystem::path& target);

}  // namespace tmm::selection
