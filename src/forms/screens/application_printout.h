#pragma once
// The application form on the printer: one page with the title, the addressee and the sender,
// a block per topic and the footer. Remarks too long for the rest of the page go on to further
// pages, each with the footer. The caller shows the Print dialog and ends the document.
#include "shared/state.h"
#include "ui/printer.h"

namespace tmm::forms {

// Draws the page on `printer` (a user scale of 11550 by 15000 units over the printable area).
void PrintApplicationForm(const State& s, ui::Printer& printer);

}  // namespace tmm::forms
