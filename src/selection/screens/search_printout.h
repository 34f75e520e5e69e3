#pragma once
// The printed search report: the result list on the printer, 26 bearings a page under the logo,
// the search conditions, the sort order and the column headings, each page with its footer and
// sent as a print document of its own.
#include "ui/app.h"
#include "ui/printer.h"

namespace tmm::selection {

// Prints SearchResultList rows 1 to resultRowCount - 1 on `printer`. The conditions are printed
// with the US length and load formats; the shared formats are as before when it returns or
// raises. Raises what the printer raises.
void PrintSearchResults(ui::App& app, ui::Printer& printer);

}  // namespace tmm::selection
