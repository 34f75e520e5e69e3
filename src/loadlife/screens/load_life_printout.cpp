/*
 * Prints one page of load-life results on a printer scaled to 11550 by 15000 units: the logo, an
 * optional block of internal details, the part number heading, a table of dimensions and loads,
 * the L10 lives, the static safety factor and starting torque, the speed limit message, fixed
 * notes, and the load diagram with its labels. The helpers below either set both coordinates or
 * only X. Where only X is set, placement relies on the line position that earlier Print calls left
 * behind, so the order of the printing steps is also the page layout.
 */
#include "loadlife/screens/load_life_printout.h"

#include <string>

#include "loadlife/load_life.h"
#include "loadlife/load_life_report.h"
#include "report/rtf_writer.h"
#include "report/screens/printout_footer.h"
#include "runtime/clock.h"
#include "runtime/numbers.h"
#include "shared/entered_values.h"
#include "shared/state.h"

namespace tmm::loadlife {
namespace {

constexpr ui::Color kBlack = ui::RGB(0, 0, 0);        // palette colour 0
constexpr ui::Color kGreen = ui::RGB(0, 128, 0);      // palette colour 2
constexpr ui::Color kDarkRed = ui::RGB(128, 0, 0);    // palette colour 4

// Only indexes 2 and 4 get their own colour; any other index, 1 included, prints black.
ui::Color PaletteColour(int index) {
    switch (index) {
    case 2: return kGreen;
    case 4: return kDarkRed;
    default: return kBlack;
    }
}

void At(ui::Printer& p, double x, double y, const std::string& text, bool lineEnd = false) {
    p.SetCurrentX(x);
    p.SetCurrentY(y);
    p.Print(text, lineEnd);
}

// Keeps the current Y, so the text continues on the line the last Print left.
void AtX(ui::Printer& p, double x, const std::string& text, bool lineEnd = false) {
    p.SetCurrentX(x);
    p.Print(text, lineEnd);
}

// "L" with the subscript "10": size 8, 70 units lower, then back to the line and size 12.
void L10(ui::Printer& p) {
    // Y is restored after the subscript so the next text stays on the same baseline. The size is
    // always left at 12, whatever it was before the call.
    p.Print("L", false);
    const double y = p.CurrentY();
    p.SetFontSize(8);
    p.SetCurrentY(y + 70);
    p.Print("10", false);
    p.SetCurrentY(y);
    p.SetFontSize(12);
}

}  // namespace

// Ends with EndDoc, so each call finishes the print job.
void PrintLoadLifeResults(const State& s, ui::Printer& p, const ui::Picture& logo, const ui::Picture& diagram) {
    const UnitSettings& u = s.units;
    const LoadCase& l = s.loads;
    const LifeResults& life = s.life;
    const BearingRecord& b = s.bearing;
    // (A full-complement bearing is run without a speed.)
    const float speed = RunSpeedRpm(l, b.partNumber);
    // Without a speed, the speed row, the life in hours and the speed limit message are left out.
    const bool hasSpeed = speed != 0;

    // All coordinates below are in these units: 11550 across and 15000 down.
    p.SetScaleHeight(15000);
    p.SetScaleWidth(11550);
    if (!logo.IsEmpty()) {
        const double logoX = p.Orientation() == ui::PrinterOrientation::Portrait ? 8400 : 7900;
        p.PaintPicture(logo, logoX, 575, 2863, 937);
    }
    p.Line(0, 0, 1, 1, kBlack);

    if (s.extras.showInternalDetails != 0) {
        // Load level of the run, the dynamic rating the life rests on (the axial one for a purely
        // axial load), and the run's heaviest ball load, in display force units.
        const bool axialOnly = l.radialLoadLbf == 0 && l.momentLoadInLbf == 0 && l.axialLoadLbf != 0;
        // A purely axial load means radial and moment are both 0 and axial is not, for example 0,
        // 0, 500. Only then is the axial rating used. If all three are 0, the radial rating is
        // used.
        const float capacity = (axialOnly ? b.dynAxialRatingLbf : b.dynRadialRatingLbf) / u.factorForce;
        const float heaviest = life.maxBallLoadLbf / u.factorForce;
        At(p, 400, 1000, "Percentage of Dynamic Capacity = " + rt::Format(life.loadLevelPercent, "0.0") + " %");
        At(p, 400, 1300, "Speed factor = " + PrintedNumber(b.speedFactor));
        At(p, 400, 1600, "Maximum Capacity = " + LoadValue(u, capacity) + " " + u.unitLabelForce);
        At(p, 400, 1900, "Maximum Load or Reaction = " + LoadValue(u, heaviest) + " " + u.unitLabelForce);
    }

    p.SetFontName("TIMES NEW ROMAN");
    p.SetFontBold(true);
    p.SetFontSize(14);
    At(p, 400, 2300, "RESULTS OF LOAD-LIFE CALCULATION FOR : ");
    p.SetFontUnderline(true);
    p.Print(b.partNumber);
    p.SetFontUnderline(false);
    p.SetFontBold(false);
    p.SetFontSize(12);
    p.Print("");
    p.Print("");

    // A radial contact run states no axial or moment load: it was solved without them.
    const bool statesAll = StatesAxialAndMomentLoads(b.styleLetter);
    // When the style states no axial or moment load, the third and fourth cells of rows two and
    // three are empty. The loop then prints only the dimension and ends the line there.
    const std::string rows[3][4] = {
        {"Bore =", LengthValue(s, b.boreIn) + " " + u.unitLabelLength, "Radial Load =",
         LoadValue(u, l.radialLoad) + " " + u.unitLabelForce},
        {"Outer Dia. =", LengthValue(s, b.outerDiameterIn) + " " + u.unitLabelLength,
         statesAll ? "Axial Load =" : "", statesAll ? LoadValue(u, l.axialLoad) + " " + u.unitLabelForce : ""},
        {"Height =", LengthValue(s, b.widthIn) + " " + u.unitLabelLength, statesAll ? "Moment Load =" : "",
         statesAll ? LoadValue(u, l.momentLoad) + " " + u.unitLabelMoment : ""},
    };
    for (const auto& row : rows) {
        AtX(p, 400, row[0]);
        // An empty label cell ends the line after the value, so no trailing columns are printed.
        if (row[2].empty()) {
            AtX(p, 1800, row[1], true);
            continue;
        }
        AtX(p, 1800, row[1]);
        AtX(p, 4400, row[2]);
        AtX(p, 6050, row[3], true);
    }
    p.Print("");

    if (hasSpeed) {
        AtX(p, 4000, "Speed =");
        AtX(p, 4900, LoadValue(u, speed) + " RPM", true);
    }
    p.Print("");

    p.SetFontBold(true);
    p.SetCurrentX(400);
    L10(p);
    p.Print(" Life in Revolutions =  " + PrintedNumber(life.l10LifeRevs), false);
    if (hasSpeed) {
        // Draws the same subscripted L10 as the helper, but with leading spaces so it sits after
        // the revolutions on the same line.
        p.Print("         L", false);
        const double y = p.CurrentY();
        p.SetFontSize(8);
        p.SetCurrentY(y + 70);
        p.Print("10", false);
        p.SetCurrentY(y);
        p.SetFontSize(12);
        p.Print(" Life in Hours =  " + HoursValue(u, life.l10LifeHours, life.l10LifeHoursFigure), false);
    }
    p.Print("");
    p.Print("");

    p.SetForeColor(kDarkRed);
    // The ten trailing spaces separate this text from the torque, which the next Print continues
    // on the same line.
    AtX(p, 400, "Static Safety Factor is =  " + PrintedNumber(life.staticSafetyFactor) + std::string(10, ' '));
    p.SetForeColor(kBlack);
    // Held in inch-pounds: printed in the units in force.
    p.Print(life.startingTorqueCaption + TorqueText(life.startingTorqueInLbf / u.factorMoment) + " " +
            u.unitLabelMoment);

    // The colour is set before the blank line, but the message itself is printed only when the run
    // has a speed.
    p.SetForeColor(PaletteColour(life.speedLimitMessageColor));
    p.Print("");
    p.SetFontSize(10);
    if (hasSpeed) AtX(p, 400, life.speedLimitMessage, true);

    p.SetForeColor(kDarkRed);
    p.Print("");
    p.SetFontSize(12);
    AtX(p, 400, "The Static Safety Factor is based on non-detrimental permanent deformation, and the assumption",
        true);
    AtX(p, 400, "that the inner and outer bearing races are radially restrained by a rigid shaft and housing.", true);
    p.Print("");

    p.SetForeColor(kBlack);
    AtX(p, 400, "The starting torque is based on light oil lubrication.  Torque values for grease will generally",
        true);
    AtX(p, 400, "be higher.  The effect of grease on bearing torque over temperature can vary significantly and",
        true);
    AtX(p, 400, "is best found by testing.", true);
    p.Print("");
    AtX(p, 400, "Results shown are for the external load case only and do not include the effect of any preload.",
        true);

    // The diagram and its load labels are placed at fixed offsets below wherever the notes ended,
    // so a longer text block moves them down the page.
    const double y0 = p.CurrentY();
    if (!diagram.IsEmpty()) p.PaintPicture(diagram, 2000, y0);
    At(p, 1000, y0 + 3700, LoadValue(u, l.radialLoad) + " " + u.unitLabelForce);
    // The run's own style decides, not the style the wizard was last given.
    if (statesAll) {
        At(p, 5000, y0 + 900, LoadValue(u, l.axialLoad) + " " + u.unitLabelForce);
        At(p, 5000, y0 + 300, LoadValue(u, l.momentLoad) + " " + u.unitLabelMoment);
    }
    At(p, 5100, y0 + 5600, LoadValue(u, speed) + " RPM");

    // The footer is placed before EndDoc, so it lands on this same page.
    report::PrintPageFooter(p, s, {.left = 400, .right = 9300, .top = 14700});
    p.EndDoc();
}

}  // namespace tmm::loadlife
