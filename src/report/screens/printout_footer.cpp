/*
 * Resets the printer's font to plain black 8-point Times New Roman, then prints the version and
 * footer text at the left and the print time at the right, both at the same top.
 */
#include "report/screens/printout_footer.h"

#include <string>

#include "report/rtf_writer.h"
#include "runtime/clock.h"
#include "ui/constants.h"

namespace tmm::report {

void PrintPageFooter(ui::Printer& printer, const State& s, FooterPlace at, FooterText text) {
    printer.SetFontName("TIMES NEW ROMAN");
    printer.SetFontSize(8);
    printer.SetFontBold(false);
    printer.SetFontItalic(false);
    printer.SetFontUnderline(false);
    printer.SetForeColor(ui::vbBlack);
    printer.SetCurrentX(at.left);
    printer.SetCurrentY(at.top);
    printer.Print(std::string(kVersionText) + (text == FooterText::WithFooterText ? s.extras.footerText : ""));
    // The time comes from the state's clock, so a fixed clock prints a fixed time.
    const rt::DateTime now = s.clock().Now();
    printer.SetCurrentX(at.right);
    printer.SetCurrentY(at.top);
    printer.Print("Printed: " + FooterDateTime(now));
}

}  // namespace tmm::report
