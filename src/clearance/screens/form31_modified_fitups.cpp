/*
 * The "Modified Fitups" window. The constructor lays out the controls, and loading fills both
 * material lists. Each activation either resets the entries to defaults or puts back the entries
 * the current bearing's stored thermal-fit results came from, converted to the unit system now in
 * force. Calculate checks the four entries, converts them to °F and per-°F single floats, and
 * computes the shaft and housing sizes. It stores them in the shared State with their entry texts
 * and a basis, then draws the graph. Every tracked edit that leaves the boxes unlike the recorded
 * basis clears the shown sizes, except while settingEntries_ is set. Print and Save refuse
 * whenever WhySizesNotCurrent gives a reason.
 */
#include "clearance/screens/form31_modified_fitups.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "clearance/thermal_fit.h"
#include "report/rtf_writer.h"
#include "report/screens/document_save.h"
#include "report/screens/form17_data_sheet_viewer.h"
#include "report/screens/printout_footer.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "shared/converted_text.h"
#include "shared/result_basis.h"
#include "shared/state.h"
#include "shell/screens/form2_document_viewer.h"

namespace tmm::clearance {
namespace fs = std::filesystem;

namespace {

constexpr const char* kTitle = "Modified Fitups";

// A runtime error gives its description and number, for example "... (error 6)"; any other
// exception gives only what().
std::string Describe(const std::exception& e) {
    if (auto* r = dynamic_cast<const rt::RuntimeError*>(&e))
        return r->description() + " (error " + std::to_string(r->number()) + ")";
    return e.what();
}

void Place(ui::Control& c, int left, int top, int width, int height) {
    c.Move(left, top, width, height);
}

// Auto-size comes before the move, so the move keeps the size the caption produced and only sets
// the position.
void LabelAt(ui::Label& l, const char* text, int left, int top) {
    l.SetCaption(text);
    l.SetAutoSize(true);
    l.Move(left, top, l.Width(), l.Height());
}

}  // namespace

Form31::Form31(ui::App& app) : ui::Form(app, "Form31") {
    SetCaption(kTitle);
    SetBorderStyle(ui::BorderFixedSingle);
    SetMaxButton(false);
    Move(0, 0, 9210, 10470);

    Frame2.SetCaption("Shaft Data");
    Place(Frame2, 120, 120, 4440, 1095);
    LabelAt(Label5, "Material", 240, 360);
    Combo1.SetStyle(2);
    Place(Combo1, 240, 600, 1695, 315);
    // Wide enough for a coefficient of seven figures in exponent form ("5.611111E-06", as an entry
    // converted from the other unit system shows).
    Place(Text3, 2040, 600, 1335, 285);
    // Unit captions start empty because Form_Activate fills them for the unit system in force.
    LabelAt(Label6, "", 3480, 600);
    Frame3.SetCaption("Housing Data");
    Place(Frame3, 4620, 120, 4515, 1095);
    LabelAt(Label8, "Material", 240, 360);
    Combo2.SetStyle(2);
    Place(Combo2, 240, 600, 1695, 315);
    Place(Text4, 2040, 600, 1335, 285);
    LabelAt(Label9, "", 3480, 600);

    Frame1.SetCaption("Temperature Extremes");
    Place(Frame1, 120, 1320, 4440, 1215);
    LabelAt(Label1, "High Temperature", 240, 360);
    Place(Text1, 1680, 360, 735, 285);
    LabelAt(Label2, "", 2640, 360);
    LabelAt(Label3, "Low Temperature", 240, 720);
    Place(Text2, 1680, 720, 735, 285);
    LabelAt(Label4, "", 2640, 720);
    Frame4.SetCaption("Suggested Shaft and Housing Sizes at Room Temperature");
    Place(Frame4, 4620, 1320, 4515, 1215);
    LabelAt(Label10, "", 120, 360);
    LabelAt(Label11, "", 120, 720);

    Picture1.SetToolTipText("Size of parts vs. Temperature");
    Picture1.SetBackColor(ui::vbWhite);
    Place(Picture1, 360, 2640, 8775, 4815);
    // A narrow strip left of the graph; Form_Load gives it its picture.
    Place(Picture2, 0, 4200, 295, 525);
    Label20.SetCaption("Temperature increasing to the right");
    Place(Label20, 3000, 7560, 2700, 195);

    Frame6.SetCaption("Legend");
    Place(Frame6, 120, 7800, 9015, 975);
    struct Sample {
        ui::Line& line;
        ui::Label& label;
        const char* text;
        ui::Color colour;
        int left, top;
    };
    for (const Sample& s : {Sample{Line1, Label13, "Bearing bore", ui::vbBlack, 120, 360},
                            Sample{Line2, Label14, "Bearing OD", ui::SysInfoBackground, 120, 720},
                            Sample{Line3, Label15, "Shaft", ui::RGB(255, 0, 255), 2280, 360},
                            Sample{Line4, Label16, "Housing", ui::RGB(128, 255, 255), 2280, 720},
                            Sample{Line5, Label17, "Room Temp", ui::RGB(0, 255, 0), 4800, 480},
                            Sample{Line6, Label18, "High Temp", ui::RGB(255, 0, 0), 6960, 360},
                            Sample{Line7, Label19, "Low Temp", ui::RGB(0, 0, 255), 6960, 720}}) {
        s.line.SetBorderWidth(2);
        s.line.SetBorderColor(s.colour);
        s.line.SetPoints(s.left, s.top + 90, s.left + 600, s.top + 90);
        LabelAt(s.label, s.text, s.left + 720, s.top);
    }
    Frame5.SetCaption("Comments");
    Place(Frame5, 120, 8880, 9015, 855);
    Label12.SetWordWrap(true);
    Place(Label12, 240, 240, 8415, 495);

    Command1.SetCaption("&Calculate");
    Command1.SetToolTipText("Perform Calculation");
    Place(Command1, 120, 9840, 1215, 495);
    Command3.SetCaption("&Print");
    Command3.SetToolTipText("Print Results of Calculations");
    Place(Command3, 2760, 9840, 1215, 495);
    Command4.SetCaption("&Save");
    Command4.SetToolTipText("Save Results to file");
    Place(Command4, 5160, 9840, 1215, 495);
    Command2.SetCaption("&Main Menu");
    Command2.SetToolTipText("Return to Main Menu");
    Place(Command2, 7920, 9840, 1215, 495);

    // Edits to any of the four boxes are checked against the recorded basis, which may drop the
    // shown sizes.
    for (ui::TextBox* t : {&Text1, &Text2, &Text3, &Text4})
        entered_.Track(*t, [this] { DropSizesOfOtherEntries(); });
    Combo1.OnClick = [this] { Combo1_Click(); };
    Combo2.OnClick = [this] { Combo2_Click(); };
    Command1.OnClick = [this] { Command1_Click(); };
    Command2.OnClick = [this] { Command2_Click(); };
    Command3.OnClick = [this] { Command3_Click(); };
    Command4.OnClick = [this] { Command4_Click(); };
}

void Form31::Form_Load() {
    CenterOnScreen();
    Picture2.SetPicture(app().ScreenPicture(app().state().install.Resolve("\\bkground\\SIZE.BMP")));
    // Both lists follow the order of ThermalFitMaterials, so a list index is a material index as
    // MaterialCoefficientEntry and ShowEntriesOfResults use it.
    for (const ThermalFitMaterial& m : ThermalFitMaterials) {
        Combo1.AddItem(m.name);
        Combo2.AddItem(m.name);
    }
}

void Form31::Form_Activate() {
    State& s = app().state();
    // Unit captions are set on every activation because the unit system can change while the
    // window is hidden.
    const bool metric = s.units.unitSystem == "METRIC";
    for (ui::Label* l : {&Label2, &Label4}) l->SetCaption(metric ? "\u00B0C." : "\u00B0F.");
    for (ui::Label* l : {&Label6, &Label9}) l->SetCaption(metric ? "m/m/\u00B0C." : "in/in/\u00B0F.");
    // Sizes of another bearing are not this bearing's: the entries reset to their defaults.
    // Sizes on show that are no longer of the bearing in force go, and the window says whose they were.
    const bool hadSizes = leftOpen_ && !Label10.Caption().empty();
    leftOpen_ = true;
    // Held through the writes below so they don't trigger DropSizesOfOtherEntries.
    settingEntries_ = true;
    if (!HasThermalFitFor(s)) {
        // The two defaults are the same temperature: (68 - 32) / 1.8 = 20.
        Text1.SetText(metric ? "20" : "68");
        Text2.SetText(metric ? "20" : "68");
        Combo1.SetListIndex(0);
        Combo2.SetListIndex(0);
        // The coefficients follow the unit system even where the list already showed the entry.
        Combo1_Click();
        Combo2_Click();
        // Cleared before ClearResults; the branch returns without showing any sizes.
        settingEntries_ = false;
        ClearResults();
        // The message only appears when sizes were actually dropped and a basis was recorded to
        // explain them.
        if (hadSizes && s.thermalFit.basis.recorded)
            app().MsgBox(NotCurrentText(s.thermalFit.basis, s,
                                        {"thermal fit-up calculation", "please press Calculate first"},
                                        s.thermalFit.basis.entries),
                         ui::OkOnly + ui::Exclamation, "Thermal Fit-Up");
        return;
    }
    // This bearing's sizes stand beside the entries they were calculated from, all in the units
    // now in force.
    ShowEntriesOfResults();
    settingEntries_ = false;
    const ThermalFitResults& r = s.thermalFit;
    // Sizes are stored in inches; factorLength scales them to the length unit in force.
    Label10.SetCaption(ShaftSizeCaption(r.suggestedShaftDiameterIn, s.units.factorLength));
    Label11.SetCaption(HousingSizeCaption(r.suggestedHousingBoreIn, s.bearing.odToleranceIn, s.units.factorLength));
}

void Form31::ShowEntriesOfResults() {
    ThermalFitResults& r = app().state().thermalFit;
    const bool metric = app().state().units.unitSystem == "METRIC";
    const std::string units = metric ? "METRIC" : "US";
    // Conversion runs only when the results were entered in the other system. entryUnits is then
    // updated, so each switch of units converts once.
    if (r.entryUnits != units) {
        // Calculated in the other unit system: each entry in this one, the exact value behind its
        // text, and the text typed back in the units it was typed in. A material from a list
        // shows its own coefficient.
        const std::string from = r.entryUnits;
        auto read = [](const std::string& text) { return rt::CDbl(text); };
        // Converts from the old system into the new one. For example, 68 °F becomes (68 - 32) /
        // 1.8 = 20 °C, and 20 °C becomes 20 * 1.8 + 32 = 68 °F.
        auto degrees = [metric](double t) { return metric ? (t - 32) / 1.8 : t * 1.8 + 32; };
        // A coefficient per °F times 1.8 gives per °C. For example, 6.5E-06 per °F becomes
        // 1.17E-05 per °C.
        auto perDegree = [metric](double a) { return metric ? a * 1.8 : a / 1.8; };
        r.highTempText.ConvertUnits(degrees, from, units, RoomOf(Text1), read);
        r.lowTempText.ConvertUnits(degrees, from, units, RoomOf(Text2), read);
        auto coefficient = [&](EnteredText& entry, int material, const ui::TextBox& box) {
            // An entry equal to the list material's coefficient in the old system is replaced by
            // that material's coefficient in the new system, not by arithmetic. The box then shows
            // the table value, not a rounded conversion.
            if (entry == MaterialCoefficientEntry(material, from == "METRIC"))
                entry = MaterialCoefficientEntry(material, metric);
            else
                entry.ConvertUnits(perDegree, from, units, RoomOf(box), read);
        };
        coefficient(r.shaftCoeffText, r.shaftMaterial, Text3);
        coefficient(r.housingCoeffText, r.housingMaterial, Text4);
        r.entryUnits = units;
    }
    // Each list shows the material it showed when the sizes were calculated ("Other" where none
    // is known); the box keeps the coefficient the sizes came from.
    auto material = [](int chosen) {
        // The last list item is "Other". Any index outside the named materials maps to it. With
        // five materials, other is 4, and both -1 and 4 give 4.
        const int other = static_cast<int>(ThermalFitMaterials.size()) - 1;
        return chosen >= 0 && chosen < other ? chosen : other;
    };
    Combo1.SetListIndex(material(r.shaftMaterial));
    Combo2.SetListIndex(material(r.housingMaterial));
    entered_.Write(Text1, r.highTempText);
    entered_.Write(Text2, r.lowTempText);
    entered_.Write(Text3, r.shaftCoeffText);
    entered_.Write(Text4, r.housingCoeffText);
    // The reports take the entries as they stand beside the sizes now.
    r.unitLabelFitTemperature = Label2.Caption();
    r.unitLabelExpansionCoeff = Label6.Caption();
    r.basis.entries = EntriesNow();
}

std::string Form31::EntriesNow() const {
    // A text with a value behind it is another entry than the same text typed.
    auto entry = [this](const ui::TextBox& box) {
        // When an entry has an exact value behind its text, that value is appended as a hex float.
        // For example, text "20" with an exact 20 behind it gives "20=0x1.4p+4", which differs
        // from a typed "20".
        const EnteredText e = entered_.Entry(box);
        if (!e.Behind()) return e.Text();
        char exact[40];
        std::snprintf(exact, sizeof exact, "=%a", e.Behind()->exact);
        return e.Text() + exact;
    };
    return JoinedEntries(entry(Text1), entry(Text2), entry(Text3), entry(Text4));
}

void Form31::DropSizesOfOtherEntries() {
    // Does nothing while the screen writes its own entries or when no sizes are shown.
    if (settingEntries_ || Label10.Caption().empty()) return;
    const State& s = app().state();
    // Clears when this bearing has no results or the boxes no longer match the entries the sizes
    // were recorded from.
    if (!HasThermalFitFor(s) || EntriesNow() != s.thermalFit.basis.entries) ClearResults();
}

std::string Form31::WhySizesNotCurrent() const {
    const State& s = app().state();
    return NotCurrentText(s.thermalFit.basis, s, {"thermal fit-up calculation", "please press Calculate first"},
                          EntriesNow());
}

// Print and Save call this first. When it returns true the message has already been shown.
bool Form31::RefuseSizesOfOtherEntries() {
    const std::string why = WhySizesNotCurrent();
    if (why.empty()) return false;
    app().MsgBox(why, ui::OkOnly + ui::Exclamation, "Thermal Fit-Up");
    return true;
}

void Form31::ClearResults() {
    for (ui::Label* l : {&Label10, &Label11, &Label12}) l->SetCaption("");
    Picture1.canvas().Cls();
    Picture1.Refresh();
}

void Form31::Combo1_Click() {
    // Writing through entered_ counts as an entry change, so picking another material drops the
    // sizes unless settingEntries_ is set.
    entered_.Write(Text3,
                   MaterialCoefficientEntry(Combo1.ListIndex(), app().state().units.unitSystem == "METRIC"));
}

void Form31::Combo2_Click() {
    entered_.Write(Text4,
                   MaterialCoefficientEntry(Combo2.ListIndex(), app().state().units.unitSystem == "METRIC"));
}

void Form31::Command1_Click() {
    State& s = app().state();
    const bool metric = s.units.unitSystem == "METRIC";

    // Every entry must be a number before anything changes.
    struct Entry {
        ui::TextBox& box;
        const char* what;
        double value = 0;
    };
    Entry entries[] = {{Text1, "high temperature"},
                       {Text2, "low temperature"},
                       {Text3, "shaft material's expansion coefficient"},
                       {Text4, "housing material's expansion coefficient"}};
    // Boxes are checked in order: high temperature, low temperature, shaft coefficient, housing
    // coefficient. Focus goes to the first one that is not a number, and nothing in State has
    // changed yet.
    for (Entry& e : entries) {
        try {
            e.value = entered_.Value(e.box, [](const std::string& text) { return rt::CDbl(text); });
        } catch (const rt::RuntimeError&) {
            app().MsgBox("Please enter a number for the " + std::string(e.what) + ".",
                         ui::OkOnly + ui::Exclamation, "Entry is not a number");
            e.box.SetFocus();
            return;
        }
    }
    // Nothing is colder than absolute zero.
    for (int i : {0, 1}) {
        const double absoluteZero = metric ? kAbsoluteZeroDegC : kAbsoluteZeroDegF;
        const std::string unit = metric ? "\u00B0C" : "\u00B0F";
        if (entries[i].value < absoluteZero) {
            app().MsgBox("The " + std::string(entries[i].what) + " " + rt::Trim(entries[i].box.Text()) + " " + unit +
                             " is below absolute zero (" + rt::GeneralText(absoluteZero) + " " + unit +
                             "): please enter a temperature of absolute zero or above.",
                         ui::OkOnly + ui::Exclamation, "Entry out of range");
            entries[i].box.SetFocus();
            return;
        }
    }
    double high = entries[0].value, low = entries[1].value;
    // The boxes swap too, exact values included, under settingEntries_ so the swap itself doesn't
    // drop sizes. For example, high 20 and low 100 become high 100 and low 20.
    if (high < low) {
        const EnteredText was1 = entered_.Entry(Text1), was2 = entered_.Entry(Text2);
        settingEntries_ = true;
        entered_.Write(Text1, was2);
        entered_.Write(Text2, was1);
        settingEntries_ = false;
        std::swap(high, low);
    }

    float Th, Tl, as, ah;
    try {
        // The calculation works in °F and per °F. For example, 100 °C becomes 100 * 1.8 + 32 =
        // 212. A value outside single-float range throws and is caught below.
        Th = rt::CSngValue(metric ? high * 1.8 + 32 : high);
        Tl = rt::CSngValue(metric ? low * 1.8 + 32 : low);
        as = rt::CSngValue(metric ? entries[2].value / 1.8 : entries[2].value);
        ah = rt::CSngValue(metric ? entries[3].value / 1.8 : entries[3].value);
    } catch (const rt::RuntimeError&) {
        app().MsgBox("The temperatures and coefficients must be within the range of ordinary numbers.",
                     ui::OkOnly + ui::Exclamation, "Entry out of range");
        return;
    }
    const float ar = s.bearing.ringExpansionCoeff;
    // A reason from the check stops the calculation before anything is stored.
    if (auto why = CheckThermalFitEntries(Th, Tl, as, ah, ar, s.bearing.boreIn, s.bearing.outerDiameterIn, metric)) {
        app().MsgBox(*why + " Please check the temperatures and coefficients.", ui::OkOnly + ui::Exclamation,
                     "Cannot Calculate");
        return;
    }
    // With no basis for the bearing's fitup code, no fit is computed, and the branch that clears
    // sizes runs after the temperatures are stored.
    const std::optional<ThermalFitBasis> basis = SelectThermalFitBasis(s.bearing.fitupCode, s.bearing);
    // Sizes at room temperature beyond what can be computed (a part that nearly vanishes at a
    // temperature would need a huge one) are refused before anything is stored.
    std::optional<ThermalFitResult> fit;
    if (basis) {
        fit = ComputeThermalFit(Th, Tl, as, ah, ar, basis->D, basis->d, basis->C);
        for (const auto& [part, size] : {std::pair{"shaft", fit->ds}, std::pair{"housing", fit->Dh}}) {
            // A NaN fails the comparison and is refused too. It is reported as "beyond any
            // number", just like an infinite size.
            if (size > 0 && size <= LargestSizeAtTemperatureIn()) continue;
            app().MsgBox(std::string("With these temperatures and coefficients the suggested ") + part +
                             " size cannot be computed: it would be " +
                             (std::isfinite(size) ? rt::Format(size * s.units.factorLength, "0.0E+00") + " " +
                                                        s.units.unitLabelLength
                                                  : std::string("beyond any number")) +
                             ". Please check the temperatures and coefficients.",
                         ui::OkOnly + ui::Exclamation, "Cannot Calculate");
            return;
        }
    }

    // The graph is cleared only after every check passes, so a refused Calculate leaves the
    // previous graph in place.
    Picture1.canvas().Cls();
    ThermalFitResults& r = s.thermalFit;
    // Stored in °F and per °F whatever units are in force.
    r.fitHighTempDegF = Th;
    r.fitLowTempDegF = Tl;
    r.shaftExpansionCoeff = as;
    r.housingExpansionCoeff = ah;

    if (!basis) {
        // No sizes for this bearing: neither the window nor the reports keep an earlier one's.
        r.suggestedShaftDiameterIn = 0;
        r.suggestedHousingBoreIn = 0;
        r.hasEntryTexts = false;
        r.partNumber.clear();
        // The basis is recorded as not computed, with the current entries.
        r.basis = RecordBasis(s, basis::kBearing, false, EntriesNow());
        ClearResults();
        app().MsgBox("Cannot Calculate with 'Z' Fitup", ui::OkOnly + ui::Critical,
                     "Fitup information is required for this option");
        return;
    }
    r.suggestedShaftDiameterIn = static_cast<float>(fit->ds);
    r.suggestedHousingBoreIn = static_cast<float>(fit->Dh);
    r.hasEntryTexts = true;
    r.partNumber = s.bearing.partNumber;
    // The entry texts keep any exact values behind them, and entryUnits says which system they
    // were typed in. ShowEntriesOfResults needs both to convert later.
    r.highTempText = entered_.Entry(Text1);
    r.lowTempText = entered_.Entry(Text2);
    r.shaftCoeffText = entered_.Entry(Text3);
    r.housingCoeffText = entered_.Entry(Text4);
    r.entryUnits = metric ? "METRIC" : "US";
    // The list indices are kept so activation can restore the same materials.
    r.shaftMaterial = Combo1.ListIndex();
    r.housingMaterial = Combo2.ListIndex();
    r.unitLabelFitTemperature = Label2.Caption();
    r.unitLabelExpansionCoeff = Label6.Caption();
    // Recorded after any swap, so the basis matches the boxes as they now stand.
    r.basis = RecordBasis(s, basis::kBearing, true, EntriesNow());

    Label10.SetCaption(ShaftSizeCaption(r.suggestedShaftDiameterIn, s.units.factorLength));
    Label11.SetCaption(HousingSizeCaption(r.suggestedHousingBoreIn, s.bearing.odToleranceIn, s.units.factorLength));
    Label12.SetCaption(ThermalFitComment(basis->C));

    const ThermalFitGraph graph = DrawThermalFitGraph(Th, Tl, as, ah, ar, basis->D, basis->d, r.suggestedShaftDiameterIn,
                                                      r.suggestedHousingBoreIn, s.bearing.outerDiameterIn);
    ui::Canvas& c = Picture1.canvas();
    // The top-left corner maps to (xmin, ymax) and the bottom-right to (xmax, 0), so sizes rise
    // upward from zero at the bottom.
    c.Scale(graph.xmin, graph.ymax, graph.xmax, 0);
    c.SetDrawWidth(2);
    for (const GraphLine& l : graph.lines) c.Line(l.x1, l.y1, l.x2, l.y2, static_cast<ui::Color>(l.colour));
    Picture1.Refresh();
}

void Form31::Command2_Click() {
    // Cleared so the next activation counts as a fresh opening and shows no message about dropped
    // sizes.
    leftOpen_ = false;
    Hide();
}

ThermalFitEntries Form31::BoxEntries() const {
    // The raw box texts and the window's unit captions, not the exact values behind the texts.
    return {Text1.Text(), Text2.Text(), Text3.Text(), Text4.Text(), Label2.Caption(), Label6.Caption()};
}

void Form31::Command3_Click() {
    if (RefuseSizesOfOtherEntries()) return;
    // Cancelling the printer dialog prints nothing.
    if (!CommonDialog1.AskPrinter()) return;
    PrintResults(CommonDialog1.PrintDevice());
}

void Form31::PrintResults(const std::shared_ptr<ui::PrintDevice>& device) {
    State& s = app().state();
    // Report values come from State and the box entries together.
    const ThermalFitReportValues v = ThermalFitValues(s, ReportEntries(s, BoxEntries()));
    ui::Printer p(device);
    p.SetTextMetrics(app().backend().CanvasTextMetrics());
    try {
        p.Scale(0, 0, 11550, 15000);
        const ui::Picture& logo = app().form<report::Form17>().Picture3.picture();
        // The logo's left edge depends on orientation: 8400 in portrait, otherwise 7900. It is
        // drawn only when the data sheet viewer holds one.
        const double logoLeft = p.Orientation() == ui::PrinterOrientation::Portrait ? 8400 : 7900;
        if (!logo.IsEmpty()) p.PaintPicture(logo, logoLeft, 575, 2863, 937);
        p.Line(0, 0, 1, 1, ui::vbBlack);
        p.SetFontName("TIMES NEW ROMAN");

        p.SetFontSize(14);
        p.SetFontBold(true);
        p.SetForeColor(ui::vbBlack);
        p.SetCurrentX(400);
        p.SetCurrentY(2300);
        p.Print("RESULTS OF THERMAL FITUP CALCULATION FOR : ", false);
        p.SetFontUnderline(true);
        p.Print(v.partNumber);
        p.SetFontUnderline(false);
        p.SetFontSize(12);
        p.SetFontBold(false);
        // at sets the x position and prints. Passing end as false keeps the next print on the same
        // line.
        auto at = [&p](double x, const std::string& text, bool end) {
            p.SetCurrentX(x);
            p.Print(text, end);
        };
        // Names start at 400 and values at x: 1800 for the short size names, 3500 for the longer
        // ones.
        auto pair = [&](const std::string& name, double x, const std::string& value) {
            at(400, name, false);
            at(x, value, true);
        };
        p.Print("");
        p.Print("");
        pair("Bore =", 1800, v.bore + " " + v.lengthLabel);
        pair("Outer Dia. =", 1800, v.outerDiameter + " " + v.lengthLabel);
        p.Print("");
        pair("Minimum Temperature =", 3500, v.lowTemp + " " + v.temperatureLabel);
        pair("Maximum Temperature =", 3500, v.highTemp + " " + v.temperatureLabel);
        p.Print("");
        pair("Shaft Thermal Coefficient =", 3500, v.shaftCoeff + " " + v.coefficientLabel);
        pair("Housing Thermal Coefficient =", 3500, v.housingCoeff + " " + v.coefficientLabel);
        p.Print("");
        p.SetFontBold(true);
        p.SetForeColor(ui::RGB(0, 0, 255));
        at(400, "Suggested shaft and housing sizes", true);
        p.SetFontBold(false);
        // The shaft gets a plus tolerance of zero and the housing a minus tolerance of zero; only
        // the other side carries the reported tolerance.
        at(400, "Shaft size =   " + v.shaftSize + " + 0.0000 / " + v.shaftMinusTolerance + " " + v.lengthLabel, true);
        at(400, "Housing size =   " + v.housingSize + " + " + v.housingPlusTolerance + " / - 0.0000 " + v.lengthLabel,
           true);
        p.Print("");
        p.Print("");
        p.SetFontBold(true);
        p.SetForeColor(ui::vbBlack);
        at(400, "Notes:", true);
        p.SetFontBold(false);
        p.Print("");
        for (const std::string& line : PrintedNoteLines(v)) at(400, line, true);

        report::PrintPageFooter(p, s, {.left = 400, .right = 9300, .top = 14700});
        p.SetFontSize(12);
        p.EndDoc();
    } catch (const std::exception& e) {
        p.KillDoc();
        app().MsgBox("The results were not printed: " + Describe(e) + ".", ui::OkOnly + ui::Exclamation,
                     "Print Results");
    }
}

void Form31::Command4_Click() {
    // Save refuses first, like Print. The file name defaults to the part number with
    // "-tempfit.rtf".
    if (RefuseSizesOfOtherEntries()) return;
    State& s = app().state();
    report::SaveDocument(app(), CommonDialog1,
                         {.filter = "Rich Text Files (*.rtf)|*.rtf",
                          .fileName = s.bearing.partNumber + "-tempfit.rtf",
                          .notSaved = "The results were not saved",
                          .messageTitle = "Save Results",
                          .busy = &app().form<shell::Form2>(),
                          .write = [&](const fs::path& target, int) {
                              // Report values are built when the write runs, from State and the
                              // boxes as they stand then.
                              SaveThermalFitDocument(s, ThermalFitValues(s, ReportEntries(s, BoxEntries())), target);
                          }});
}

}  // namespace tmm::clearance
