#pragma once
// The footer line of every printed page: in 8-point Times New Roman, plain and black, the version
// text followed directly by the report footer text of the extras file, and further right
// "Printed: " with the date and the time (FooterDateTime):
//
//   Tarnova-MM version 1.00 Velmar West               Printed: 12/12/2026 1:05:09 PM
//
// Each printout places it in its own page scale; the print position is left on the line below.
#include "shared/state.h"
#include "ui/printer.h"

namespace tmm::report {

struct FooterPlace {
    double left = 0;   // x of the version text
    double right = 0;  // x of "Printed: "
    double top = 0;    // y of both
};

// The fax cover prints the version text alone, without the report footer text.
enum class FooterText { WithFooterText, VersionOnly };

void PrintPageFooter(ui::Printer& printer, const State& s, FooterPlace at,
                     FooterText text = FooterText::WithFooterText);

}  // namespace tmm::report
