/*
 * Prints the application form's answers, the sender's details and the unit labels from State onto
 * the printer, as a title block followed by one block per topic. A local Page sets the text styles
 * and passes each value to a FlowingPage. FlowingPage queues the items given to At and prints them
 * only at End, each wrapped inside its own column. When a line would pass kFooterTop, FlowingPage
 * prints the footer of the page it leaves and starts a new page, while the last page's footer is
 * printed at the end of PrintApplicationForm.
 */
#include "forms/screens/application_printout.h"

#include <functional>
#include <string>

#include "forms/application_form_units.h"
#include "forms/screens/flowing_page.h"
#include "report/rtf_writer.h"
#include "report/screens/printout_footer.h"
#include "runtime/clock.h"
#include "runtime/numbers.h"
#include "shared/maker_contact.h"

namespace tmm::forms {
namespace {

constexpr ui::Color kNavy = ui::RGB(0, 0, 128);
constexpr ui::Color kDarkRed = ui::RGB(128, 0, 0);
// Text lines end above this (the footer's line is at 14700).
constexpr double kFooterTop = 14650;

class Page {
public:
    // Page and its FlowingPage share one printer, so the styles set here are the ones FlowingPage
    // measures and wraps with, and the ones it carries over to a new page.
    Page(ui::Printer& p, std::function<void()> footer) : p_(p), flow_(p, kFooterTop, std::move(footer)) {}

    void Style(double size, bool bold, ui::Color colour) {
        p_.SetFontSize(size);
        p_.SetFontBold(bold);
        p_.SetForeColor(colour);
    }
    void Title() { Style(16, true, kNavy); }
    void Attention() { Style(12, true, kDarkRed); }
    void HeadingStyle() { Style(12, true, kNavy); }
    void Body() { Style(10, false, ui::vbBlack); }

    // The heading's word at column 5, then the body style for the rest of the line.
    void Heading(const std::string& word) {
        HeadingStyle();
        // The room is checked before the heading word is printed, so a heading that would reach
        // the footer starts the new page instead of staying at the bottom of the old one.
        flow_.EnsureRoom();
        p_.Tab(5);
        p_.Print(word, false);
        // The heading word is printed without a line end; switching back to the body style here
        // makes the items printed on the same line at End use 10-point regular black.
        Body();
    }
    // A heading word at the left edge (the second line of a two-line heading).
    void HeadingAtLeft(const std::string& word) {
        HeadingStyle();
        flow_.EnsureRoom();
        p_.SetCurrentX(0);
        p_.Print(word, false);
        Body();
    }
    // Items at their columns, each kept between its column and the next item's (or the page's
    // right edge), then the line end.
    void At(int column, const std::string& text) { flow_.At(column, text); }
    void End() { flow_.End(); }

private:
    ui::Printer& p_;
    FlowingPage flow_;
};

void PrintFooter(const State& s, ui::Printer& printer) {
    // The footer's line at 14700 lies below kFooterTop (14650), so wrapped text always ends above
    // it.
    report::PrintPageFooter(printer, s, {.left = 400, .right = 9300, .top = 14700});
}

}  // namespace

void PrintApplicationForm(const State& s, ui::Printer& printer) {
    const ApplicationFormData& d = s.appForm;
    const UserInfo& u = s.user;
    const UnitSettings& units = s.units;
    // Each unit label starts with a blank so that, when U appends it after an answer, the unit is
    // separated from the number by one blank.
    const std::string force = " " + units.unitLabelForce;
    const std::string moment = " " + units.unitLabelMoment;
    const std::string length = " " + units.unitLabelLength;
    const std::string temperature = " " + units.unitLabelTemperature;
    // The unit in force after an answer, unless the answer names its own ("100 to 200 pounds").
    auto U = [](const std::string& answer, const std::string& unit) { return UnitAfterAnswer(answer, unit); };
    // The footer callback captures the state and the printer by reference; both outlive pg, which
    // lives only for this call, and FlowingPage calls it each time it turns the page.
    Page pg(printer, [&] { PrintFooter(s, printer); });

    // With this scale every x and y below (1640, the footer's 14700, kFooterTop) is in units of an
    // 11550-by-15000 page.
    printer.Scale(0, 0, 11550, 15000);
    printer.Line(0, 0, 1, 1);
    printer.SetFontName("TIMES NEW ROMAN");
    printer.SetCurrentX(0);
    printer.SetCurrentY(0);

    pg.Title();
    // An End with no queued items prints an empty line, here in the 16-point title style, before
    // the title is printed at x 1640.
    pg.End();
    printer.SetCurrentX(1640);
    printer.Print("REQUEST FOR BEARING PROPOSAL DATA FORM");
    pg.HeadingStyle();
    pg.End();
    pg.Attention();
    pg.At(35, "Attention: Velmar Sales");
    pg.End();
    pg.Body();
    pg.End();
    pg.End();

    // The heading word goes at column 5 and the items at column 30 on the same line; End moves the
    // items to the next line only when the heading ends too close to column 30 to leave a blank.
    pg.Heading("TO");
    pg.At(30, "Velmar Corporation");
    pg.End();
    pg.At(30, std::string(kMakerPostalAddress));
    pg.End();
    pg.At(30, "Fax: " + std::string(kMakerFax) + "   Phone: " + std::string(kMakerTelephone));
    pg.End();
    pg.End();

    pg.Heading("FROM");
    // With two items on a line, the value at column 30 wraps before column 80 less one blank's
    // width, and the value at column 80 wraps at the page's right edge.
    pg.At(30, u.userName);
    pg.At(80, u.userJobTitle);
    pg.End();
    pg.At(30, u.userCompanyName);
    pg.At(80, "Phone " + u.userPhone);
    pg.End();
    pg.At(30, u.userAddressLine1);
    pg.At(80, "Fax " + u.userFax);
    pg.End();
    pg.At(30, u.userAddressLine2);
    pg.End();
    pg.End();
    pg.At(30, "Application " + d.appFormApplication + "    Project  " + d.appFormProjectName);
    pg.End();
    pg.At(30, "Type = " + d.appFormProjectType);
    pg.At(60, "Usage = " + d.appFormUsage);
    pg.End();
    pg.End();

    pg.Heading("LOADS");
    pg.At(30, "Static Radial Max: " + d.appFormStaticRadialLoad + U(d.appFormStaticRadialLoad, force));
    pg.At(70, "Dynamic Radial avg.: " + d.appFormDynamicRadialLoad + U(d.appFormDynamicRadialLoad, force));
    pg.End();
    pg.At(30, "Static Axial Max: " + d.appFormStaticThrustLoad + U(d.appFormStaticThrustLoad, force));
    pg.At(70, "Dynamic Axial avg.: " + d.appFormDynamicThrustLoad + U(d.appFormDynamicThrustLoad, force));
    pg.End();
    pg.At(30, "Static Moment Max: " + d.appFormStaticMomentLoad + U(d.appFormStaticMomentLoad, moment));
    pg.At(70, "Dynamic Moment avg.: " + d.appFormDynamicMomentLoad + U(d.appFormDynamicMomentLoad, moment));
    pg.End();
    // The vibration line is printed only for the answer "YES"; "NO", an empty answer or any other
    // text leave it out.
    if (d.appFormShockPresent == "YES") {
        pg.End();
        pg.At(30, "VIBRATION OR SHOCK IS PRESENT PER " + d.appFormShockDetails);
        pg.End();
    }
    pg.End();
    pg.At(30, "FACTOR OF SAFETY OF " + d.appFormSafetyFactor + " " + d.appFormSafetyFactorIncluded +
                  " INCLUDED IN LOADS ABOVE");
    pg.End();
    pg.End();

    pg.Heading("SPEED");
    pg.At(30, "RPM (max) " + d.appFormMaxRpm);
    pg.At(60, "RPM (min) " + d.appFormMinRpm);
    pg.End();
    pg.End();

    if (d.appFormOscillates == "YES") {
        pg.Heading("OSCILLATION");
        pg.At(30, "Angle : " + d.appFormOscillationAngle + " degrees");
        pg.At(60, "Frequency : " + d.appFormOscillationFreq);
        pg.End();
        pg.End();
    }

    pg.Heading("ACCURACY");
    // A precision class code below 8 (the form offers 0, 1, 2, 3, 4 and 6) is printed as the class
    // itself, so "6" gives "Velmar Precision Class 6"; the code 8 prints the six runout and
    // looseness answers instead, in pairs at columns 30 and 90.
    if (rt::Val(d.appFormPrecisionClass) < 8) {
        pg.At(30, "Velmar Precision Class " + d.appFormPrecisionClass);
        pg.End();
    } else {
        pg.At(30, "Permissible Radial Runout for Inner " + d.appFormRadialRunoutInner + U(d.appFormRadialRunoutInner, length));
        pg.At(90, "Outer " + d.appFormRadialRunoutOuter + U(d.appFormRadialRunoutOuter, length));
        pg.End();
        pg.At(30, "Permissible Axial Runout for Inner   " + d.appFormAxialRunoutInner + U(d.appFormAxialRunoutInner, length));
        pg.At(90, "Outer " + d.appFormAxialRunoutOuter + U(d.appFormAxialRunoutOuter, length));
        pg.End();
        pg.At(30, "Permissible Looseness in Radial Direction " + d.appFormRadialPlay + U(d.appFormRadialPlay, length));
        pg.At(90, "Axial " + d.appFormAxialPlay + U(d.appFormAxialPlay, length));
        pg.End();
    }
    pg.End();

    pg.Heading("LIFE");
    pg.At(30, "Minimum Hours " + d.appFormMinLifeHours);
    pg.At(60, "Average Hours " + d.appFormAvgLifeHours);
    pg.End();
    pg.At(30, "Comments: " + d.appFormOtherLifeReq);
    pg.End();
    pg.End();

    pg.Heading("TEMPERATURE");
    pg.At(30, "Normal Operating Temp = " + d.appFormOperatingTemp + U(d.appFormOperatingTemp, temperature));
    pg.At(70, "Minimum Temp = " + d.appFormMinTemp + U(d.appFormMinTemp, temperature));
    pg.At(100, "Maximum Temp = " + d.appFormMaxTemp + U(d.appFormMaxTemp, temperature));
    pg.End();
    pg.At(30, "Differential between shaft and housing is " + d.appFormTempDifferential + U(d.appFormTempDifferential, temperature));
    pg.End();
    pg.End();

    pg.Heading("LUBRICATION");
    pg.At(30, "Proposed Lubricant is " + d.appFormLubricant + "   via  " + d.appFormLubricationMethod);
    pg.End();
    pg.End();

    pg.Heading("BEARING");
    pg.At(30, "Preferred Size :");
    pg.At(50, "Bore " + d.appFormPreferredBore + U(d.appFormPreferredBore, length));
    pg.At(75, "O.D. " + d.appFormPreferredOd + U(d.appFormPreferredOd, length));
    pg.At(100, "Width " + d.appFormPreferredWidth + U(d.appFormPreferredWidth, length));
    pg.End();
    pg.At(30, "Envelope Size :");
    pg.At(50, "Min. Bore " + d.appFormEnvelopeMinBore + U(d.appFormEnvelopeMinBore, length));
    pg.At(75, "Max. O.D. " + d.appFormEnvelopeMaxOd + U(d.appFormEnvelopeMaxOd, length));
    pg.At(100, "Max. Width " + d.appFormEnvelopeMaxWidth + U(d.appFormEnvelopeMaxWidth, length));
    pg.End();
    pg.At(30, "Preferred type is " + d.appFormPreferredType);
    pg.End();
    pg.At(30, "Bearing axis is " + d.appFormAxisOrientation + " with the " + d.appFormRotatingRace +
                  " race rotation relative to load");
    pg.End();
    pg.End();

    pg.Heading("MATERIAL");
    pg.At(30, "Shaft " + d.appFormShaftMaterial);
    pg.At(60, "Housing " + d.appFormHousingMaterial);
    pg.End();
    pg.End();

    pg.Heading("SPECIAL");
    pg.At(30, "Allowable Bearing Torque: " + d.appFormAllowableTorque);
    pg.End();
    // The second word of the two-line heading SPECIAL REQUIREMENTS, printed at x 0 on the line
    // after the torque.
    pg.HeadingAtLeft("REQUIREMENTS");
    pg.At(30, "Sealing: " + d.appFormSealing);
    pg.End();
    pg.At(30, "Protective Coating: " + d.appFormCoating);
    pg.End();
    pg.At(30, "Other: " + d.appFormOtherRequirements);
    pg.End();
    pg.End();

    // The remarks are free text of any length, wrapped and flowing on as every value does.
    pg.Heading("REMARKS");
    pg.At(30, d.appFormRemarks);
    pg.End();

    // Earlier pages get their footer from FlowingPage when it turns the page; the last page gets
    // it only here.
    PrintFooter(s, printer);
}

}  // namespace tmm::forms
