/*
 * Checks the lubricant film under the heaviest-loaded ball of the last load-life run. Activation
 * shows the current bearing's geometry and that run's loading, and hides any earlier results.
 * Calculate reads the specific gravity and viscosity, confirms the run still matches the bearing
 * and load case in force, then passes everything to ComputeLubeFilm. It shows the results and
 * records in shown_ the inputs and entries they came from. Any later edit to an entry, unit or
 * lubricant compares against shown_ and hides results that no longer match.
 */
#include "loadlife/screens/form27_lube_film_check.h"

#include <cmath>

#include "loadlife/load_life.h"
#include "loadlife/lube_film.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "shared/state.h"

namespace tmm::loadlife {
namespace {

// Title of every message box this window raises.
constexpr const char* kTitle = "Lube Film Check";

// Lays the labels out as a column at left 120, each 255 high and 285 below the last; top is a
// copy, so the caller's value is untouched.
void Stack(std::initializer_list<ui::Label*> labels, int top, int width) {
    for (ui::Label* l : labels) {
        l->Move(120, top, width, 255);
        top += 285;
    }
}

// An entry as a number above zero, or why it is not one: empty, not a number or not above zero,
// or too large or too small for the single-precision value the calculation takes.
struct PositiveEntry {
    std::optional<float> value;
    bool tooLarge = false;
    bool tooSmall = false;
};
// Parses with CDbl, then narrows to single precision; the result carries a value, a too-large or
// too-small flag, or nothing for an empty, non-numeric, zero or negative entry.
PositiveEntry ReadPositiveEntry(const std::string& text) {
    try {
        const double typed = rt::CDbl(text);
        // A positive entry that single precision would hold as zero is flagged too small rather
        // than passing as not above zero.
        if (typed > 0 && rt::SingleHoldsAsZero(typed)) return {std::nullopt, false, true};
        const float v = rt::CSngValue(typed);
        // Only a finite value above zero is returned; zero, negatives and anything non-finite fall
        // through to the empty result.
        if (v > 0 && std::isfinite(v)) return {v};
    } catch (const rt::RuntimeError& e) {
        // A negative number beyond the range is not above zero either way.
        const std::string typed = rt::Trim(text);
        // An Overflow from text that does not start with '-' after trimming is flagged too large.
        // Any other runtime error, such as non-numeric text, falls through to the empty result.
        if (e.number() == rt::err::Overflow && !typed.empty() && typed.front() != '-') return {std::nullopt, true};
    }
    // Neither flag set: the caller asks for a number above zero.
    return {};
}

}  // namespace

// Builds the layout; the lubricant options write their gravity into Text1, and every entry, unit
// or lubricant change goes through EntryChanged.
Form27::Form27(ui::App& app) : ui::Form(app, "Form27") {
    SetCaption("Lube Film Thickness Check");
    SetBorderStyle(ui::BorderFixedSingle);
    SetMaxButton(false);
    Move(0, 0, 8655, 6420);

    Frame1.SetCaption("Geometry Parameters");
    Frame1.Move(120, 120, 4095, 2040);
    Label1.SetCaption("Ball Diameter");
    Label2.SetCaption("Pitch Diameter");
    Label3.SetCaption("Contact Angle");
    Label4.SetCaption("Conformity");
    Label5.SetCaption("Ball Surface Finish");
    Label6.SetCaption("Path Surface Finish");
    Stack({&Label1, &Label2, &Label3, &Label4, &Label5, &Label6}, 270, 3855);

    Frame2.SetCaption("Loading Parameters");
    Frame2.Move(4320, 120, 4215, 1140);
    Label7.SetCaption("Maximum Ball Load");
    Label8.SetCaption("Inner Race Rotation Speed");
    Label9.SetCaption("Outer Race Rotation Speed");
    Stack({&Label7, &Label8, &Label9}, 270, 3975);

    Frame3.SetCaption("Lubricant Viscosity");
    Frame3.Move(4320, 1320, 4215, 1200);
    Option1.SetCaption("SSU");
    Option1.Move(120, 270, 1000, 255);
    Option2.SetCaption("centistokes");
    Option2.Move(1200, 270, 1500, 255);
    Label11.SetCaption("Lubricant Viscosity");
    Label11.Move(120, 690, 1600, 255);
    Text2.SetText("100");
    Text2.Move(1800, 630, 1095, 315);
    Label16.SetCaption("SSU");
    Label16.Move(3000, 690, 1100, 255);

    Frame5.SetCaption("Lubricant Density");
    Frame5.Move(120, 2220, 4095, 1740);
    Option3.SetCaption("Mineral Oil");
    Option3.SetToolTipText("Natural oil");
    Option3.Move(120, 270, 1800, 255);
    Option4.SetCaption("Synthetic Hydrocarbon");
    Option4.SetToolTipText("Man-made oil");
    Option4.Move(1980, 270, 2000, 255);
    Option5.SetCaption("PFPE");
    Option5.SetToolTipText("Perfluoro-polyether oil");
    Option5.Move(120, 600, 1800, 255);
    Option6.SetCaption("MAC");
    Option6.SetToolTipText("multipleaclylanated cylcopenzane oil");
    Option6.Move(1980, 600, 2000, 255);
    Label10.SetCaption("Specific Gravity");
    Label10.SetToolTipText("General approximate value");
    Label10.Move(120, 1080, 1500, 255);
    Text1.SetToolTipText("General approximate value");
    Text1.Move(1680, 1020, 1095, 315);
    Label15.SetCaption("grams/cc.");
    Label15.Move(2880, 1080, 1100, 255);

    Frame4.SetCaption("Results");
    Frame4.Move(120, 4020, 8415, 1680);
    Label12.SetToolTipText("lube film thickness under heaviest loaded ball");
    Label13.SetToolTipText("lube thickness divided by surface finish");
    Label14.SetToolTipText("L10 multiple");
    Label17.SetToolTipText("Estimates of performance");
    Stack({&Label12, &Label13, &Label14, &Label17, &Label18}, 270, 8175);

    Command2.SetCaption("&Calculate");
    Command2.SetToolTipText("Yes, Calculate");
    Command2.Move(4320, 2640, 1935, 495);
    Command1.SetCaption("&Return");
    Command1.SetCancel(true);
    Command1.SetToolTipText("Return to Load Life Screen");
    Command1.Move(6600, 5820, 1935, 495);
    // SSU is the starting unit, matching Label16's caption and the default viscosity of 100 in
    // Text2.
    Option1.SetValue(true);

    Command1.OnClick = [this] { Command1_Click(); };
    Command2.OnClick = [this] { Command2_Click(); };
    // The unit label follows only the button that became set; both paths call EntryChanged because
    // the unit is part of Entries().
    Option1.OnClick = [this] {
        if (Option1.Value()) Label16.SetCaption("SSU");
        EntryChanged();
    };
    Option2.OnClick = [this] {
        if (Option2.Value()) Label16.SetCaption("centistokes");
        EntryChanged();
    };
    // Both text boxes share one handler, so editing either can hide stale results.
    Text1.OnChange = Text2.OnChange = [this] { EntryChanged(); };
    // Each lubricant writes its approximate gravity, as text, only when its button becomes set.
    Option3.OnClick = [this] { Option_Click(Option3, "0.9"); };
    Option4.OnClick = [this] { Option_Click(Option4, "0.92"); };
    Option5.OnClick = [this] { Option_Click(Option5, "1.85"); };
    Option6.OnClick = [this] { Option_Click(Option6, "0.85"); };
}

// Centres the window on the screen at its fixed size.
void Form27::Form_Load() {
    Move((app().screen().Width() - Width()) / 2, (app().screen().Height() - Height()) / 2, Width(), Height());
}

void Form27::Form_Activate() {
    const State& s = app().state();
    const UnitSettings& u = s.units;
    const BearingRecord& b = s.bearing;
    SetCaption("Lube Film Thickness Check for " + b.partNumber + " Restricted use!");
    // With no bearing current the record still holds the last one's geometry: none is shown.
    if (b.partNumber.empty()) {
        Label1.SetCaption("Ball Diameter");
        Label2.SetCaption("Pitch Diameter");
        Label3.SetCaption("Contact Angle");
    } else {
        Label1.SetCaption("Ball Diameter = " + rt::Format(b.ballDiameterIn * u.factorLength, "#.000") + " " +
                          u.unitLabelLength);
        Label2.SetCaption("Pitch Diameter = " + rt::Format(b.pitchDiameterIn * u.factorLength, "#.000") + " " +
                          u.unitLabelLength);
        // Converts radians to whole degrees for display, e.g. 0.2618 rad shows as 15.
        Label3.SetCaption("Contact Angle = " + rt::Format(b.nominalContactAngleRad * 180 / 3.14159265359, "0") +
                          " Degrees");
    }
    Label4.SetCaption("Conformity = 53 %");
    // Any unit system other than "US" gets the micrometre finishes and the gravity unit without
    // its trailing period.
    if (u.unitSystem != "US") {
        Label5.SetCaption("Ball Surface Finish = 0.05 um");
        Label6.SetCaption("Path Surface Finish = 0.41 um");
        Label15.SetCaption("grams/cc");
    } else {
        Label5.SetCaption("Ball Surface Finish = 2AA");
        Label6.SetCaption("Path Surface Finish = 16AA");
    }
    // The window opens on Synthetic Hydrocarbon, whose click writes its gravity; after that the
    // lubricant chosen and the gravity typed stay as the user left them, in either unit system.
    if (!Option3.Value() && !Option4.Value() && !Option5.Value() && !Option6.Value()) Option4.SetValue(true);
    // The loading shown is the current load case's, not that of an earlier calculation.
    ShowLoading();
    // Results from an earlier visit are never left on show when the window comes back.
    HideResults();
}

// Fills the loading labels from the last run: the stored ball load is divided by factorForce into
// display units, and the outer race speed is always stated as 0.
void Form27::ShowLoading() {
    const State& s = app().state();
    const UnitSettings& u = s.units;
    // Only the load-life run of the bearing and load case in force gives their loading.
    if (!WhyNoRunResult(s).empty()) {
        // Without a current run the labels fall back to their bare names.
        Label7.SetCaption("Maximum Ball Load");
        Label8.SetCaption("Inner Race Rotation Speed");
        Label9.SetCaption("Outer Race Rotation Speed");
        return;
    }
    Label7.SetCaption("Maximum Ball Load = " + rt::Format(s.life.maxBallLoadLbf / u.factorForce, "0.000") + " " +
                      u.unitLabelForce);
    Label8.SetCaption("Inner Race Rotation Speed = " + rt::GeneralText(s.life.maxBallLoadSpeedRpm) + " RPM");
    Label9.SetCaption("Outer Race Rotation Speed = 0 RPM");
}

// Only hides the five result labels; their captions stay until the next successful Calculate
// rewrites them.
void Form27::HideResults() {
    for (ui::Label* l : {&Label12, &Label13, &Label14, &Label17, &Label18}) l->SetVisible(false);
}

// Ignores the click unless it set the option, so a button being cleared does not overwrite the
// gravity.
void Form27::Option_Click(ui::OptionButton& option, const char* gravity) {
    if (option.Value()) Text1.SetText(gravity);
}

void Form27::Command1_Click() {
    Hide();
}

// Checks in order: the gravity, the viscosity's range, its conversion, whether the run is current,
// then the ball load. The first failure gives one message and returns with results hidden.
void Form27::Command2_Click() {
    const State& s = app().state();
    const UnitSettings& u = s.units;
    // A refused entry leaves no results on show: they would pass for the entries now in the boxes.
    HideResults();
    const PositiveEntry gravity = ReadPositiveEntry(Text1.Text());
    if (!gravity.value) {
        const std::string typed = "The specific gravity " + rt::Trim(Text1.Text());
        app().MsgBox(gravity.tooLarge   ? typed + " is too large to calculate with: please enter a smaller number."
                     : gravity.tooSmall ? typed + " is too small to calculate with: please enter a larger number."
                                        : std::string("Please enter the specific gravity of the lubricant as a "
                                                      "number above zero."),
                     ui::OkOnly + ui::Exclamation, kTitle);
        return;
    }
    const PositiveEntry entry = ReadPositiveEntry(Text2.Text());
    const bool ssu = Option1.Value();
    // The range flags are tested before the value, since a too-large or too-small entry carries no
    // value.
    if (entry.tooLarge || entry.tooSmall) {
        app().MsgBox("A viscosity of " + rt::Trim(Text2.Text()) + (ssu ? " SSU" : " centistokes") +
                         (entry.tooLarge ? " is too large to calculate with: please enter a lower viscosity."
                                         : " is too small to calculate with: please enter a higher viscosity."),
                     ui::OkOnly + ui::Exclamation, kTitle);
        return;
    }
    // nu is 0 when there is no value, so the next test catches both a missing entry and a
    // conversion that gives no positive viscosity.
    const double nu = entry.value ? KinematicViscosityStokes(*entry.value, ssu) : 0;
    if (!entry.value || !(nu > 0)) {
        app().MsgBox(entry.value ? "A viscosity of " + Text2.Text() +
                                       " SSU is below the range of the conversion to centistokes: please enter a "
                                       "higher viscosity."
                                 : "Please enter the viscosity of the lubricant as a number above zero.",
                     ui::OkOnly + ui::Exclamation, kTitle);
        return;
    }
    // Tested after the entries, so an entry problem is reported before a stale run.
    if (const std::string why = WhyNoRunResult(s); !why.empty()) {
        app().MsgBox(why, ui::OkOnly + ui::Exclamation, kTitle);
        return;
    }
    // Written as !(x > 0) so a NaN load is refused as well as zero.
    if (!(s.life.maxBallLoadLbf > 0)) {
        app().MsgBox("No ball carries load in the last load-life calculation, so there is no film to check.",
                     ui::OkOnly + ui::Exclamation, kTitle);
        return;
    }
    LubeFilmInputs in;
    in.ballDiameterIn = s.bearing.ballDiameterIn;
    in.pitchDiameterIn = s.bearing.pitchDiameterIn;
    in.contactAngleRad = s.bearing.nominalContactAngleRad;
    in.maxBallLoadLbf = s.life.maxBallLoadLbf;
    in.innerSpeedRpm = s.life.maxBallLoadSpeedRpm;
    in.specificGravity = *gravity.value;
    in.viscosityStokes = nu;
    LubeFilmResult r;
    // A runtime error from the calculation is reported and leaves results hidden; other exceptions
    // are not caught here.
    try {
        r = ComputeLubeFilm(in);
    } catch (const rt::RuntimeError& e) {
        app().MsgBox("The film could not be computed for this bearing: " + e.description() + ".",
                     ui::OkOnly + ui::Exclamation, kTitle);
        return;
    }
    // The life factor is kept in a member after each successful calculation.
    lubeLifeFactor = r.lifeFactor;
    // Left empty when the calculation gives no minimum viscosity; the value is scaled by 100 for
    // display in centistokes.
    Label18.SetCaption(r.minViscosityStokes
                           ? "Minimum recommended viscosity is = " + rt::Format(100 * *r.minViscosityStokes, "0.00") +
                                 " centiStokes"
                           : "");
    // Refreshes the loading labels so they show the same run the results were computed from.
    ShowLoading();
    Label12.SetCaption("Min. Iso Lube Film = " + rt::Format(r.filmIn * u.factorLength, "0.00E+00") + " " +
                       u.unitLabelLength);
    Label13.SetCaption("Film/Finish Ratio 'Lambda' = " + LambdaText(r.lambda));
    Label14.SetCaption("L10 life factor is = " + rt::Format(lubeLifeFactor, "0.00"));
    Label17.SetCaption(r.comment);
    for (ui::Label* l : {&Label12, &Label13, &Label14, &Label17, &Label18}) l->SetVisible(true);
    // Records the run's inputs, the units and the entry text, so EntryChanged can tell when the
    // results stop matching.
    shown_ = RecordBasis(s, kLoadLifeInputs | basis::kUnits, true, Entries());
}

// Joins gravity text, viscosity text and unit with '|', e.g. "0.92|100|SSU"; the texts are taken
// raw, so an edit that leaves the number the same still counts as a change.
std::string Form27::Entries() const {
    return Text1.Text() + '|' + Text2.Text() + '|' + (Option1.Value() ? "SSU" : "cSt");
}

// Label12's visibility marks results on show; only then are the entries compared against shown_.
void Form27::EntryChanged() {
    // The results on show belong to the entries they were calculated from.
    if (Label12.Visible() && !IsCurrent(shown_, app().state(), Entries())) HideResults();
}

}  // namespace tmm::loadlife
