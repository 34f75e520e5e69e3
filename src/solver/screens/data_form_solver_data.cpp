#include "solver/screens/data_form_solver_data.h"

#include <stdexcept>
#include <utility>

#include "loadlife/screens/form19_load_life_results.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "shared/converted_text.h"
#include "shared/state.h"
#include "solver/screens/pivorixform_ball_tables.h"
#include "solver/solver_constants.h"

namespace tmm {

namespace {

constexpr ui::Color kWhite = 0xFFFFFF;
constexpr ui::Color kLightCyan = 0xFFFFC0;

// Layout in twips: label, box and unit columns of a frame; one line per row.
constexpr int kRowHeight = 270;
constexpr int kRowPitch = 300;

void Place(ui::Control& c, int left, int top, int width, int height = kRowHeight) {
    c.Move(left, top, width, height);
}

void PlaceLabel(ui::Label& l, std::string_view text, int left, int top, int width,
                int align = ui::AlignLeft) {
    l.SetCaption(text);
    l.SetAlignment(align);
    Place(l, left, top + 30, width);
}

}  // namespace

std::string_view LifeDisplayPattern(float lifeRevs) {
    // Each band includes its lower bound; the bounds are compared as 32-bit values.
    if (lifeRevs >= 1e12f) return "0.000E+00";
    if (lifeRevs >= 1e11f) return "000.0E+00";
    if (lifeRevs >= 1e10f) return "00.00E+00";
    if (lifeRevs >= 1e9f) return "0.000E+00";
    if (lifeRevs >= 1e8f) return "000.0E+00";
    if (lifeRevs >= 1e7f) return "00.00E+00";
    if (lifeRevs >= 1e6f) return "0.000E+00";
    if (lifeRevs >= 1e5f) return "000.0E+00";
    if (lifeRevs >= 1e4f) return "00.00E+00";
    return "####";
}

DataForm::DataForm(ui::App& app) : ui::Form(app, "DataForm") {
    Design();
    KeepWholeTexts();
    Option1.OnClick = [this] { Option1_Click(); };
    Option2.OnClick = [this] { Option2_Click(); };
    Command1.OnClick = [this] { Command1_Click(); };
    Command3.OnClick = [this] { Command3_Click(); };
    ConnectFieldEditing();
}

void DataForm::Design() {
    SetCaption("Pivorix stripped down");
    SetBorderStyle(ui::BorderFixedSingle);
    SetMaxButton(false);
    Move(0, 0, 12120, 8160);
    CenterOnScreen();

    // Bearing data: caption labels from 120, boxes from 2160, units from 3240.
    Frame1.SetCaption("Bearing Data");
    Place(Frame1, 120, 120, 3840, 7080);
    PlaceLabel(Label16, "English Units", 120, 240, 3600, ui::AlignCenter);
    int top = 600;
    auto row = [&](ui::Label& cap, std::string_view text, ui::TextBox& box, ui::Label* unit,
                   std::string_view unitText) {
        PlaceLabel(cap, text, 120, top, 1980, ui::AlignRight);
        Place(box, 2160, top, 1020);
        if (unit) PlaceLabel(*unit, unitText, 3240, top, 540);
        top += kRowPitch;
    };
    auto heading = [&](ui::Label& cap, std::string_view text) {
        PlaceLabel(cap, text, 120, top, 3600);
        top += kRowPitch - 60;
    };
    row(Label1, "Ball Diameter", Text1, &Label18, "in.");
    row(Label2, "Pitch Diameter", Text2, &Label19, "in.");
    row(Label3, "No. of Balls", Text3, nullptr, "");
    row(Label58, "DC (+) or Preload (-)", Text43, &Label59, "in.");
    row(Label4, "Free Contact Angle", Text4, &Label20, "deg.");
    heading(Label5, "Conformity:");
    row(Label6, "Inner Race", Text5, &Label21, "%");
    row(Label7, "Outer Race", Text6, &Label23, "%");
    // The conformities show single-precision values of ten digits ("52.99999618"): wider boxes.
    for (auto [box, unit] : {std::pair{&Text5, &Label21}, std::pair{&Text6, &Label23}}) {
        box->Move(box->Left(), box->Top(), 1095, box->Height());
        unit->Move(3285, unit->Top(), 360, unit->Height());
    }
    heading(Label8, "Race Material");
    row(Label26, "Name", Text7, nullptr, "");
    row(Label9, "Elastic Modulus", Text8, &Label24, "MPsi");
    row(Label10, "Poisson's Ratio", Text9, nullptr, "");
    heading(Label11, "Ball Material");
    row(Label27, "Name", Text10, nullptr, "");
    row(Label12, "Elastic Modulus", Text11, &Label25, "MPsi");
    row(Label13, "Poisson's Ratio", Text12, nullptr, "");
    heading(Label14, "Axial Clearance (+) or Preload (-)");
    row(Label62, "Gap Distance", Text13, &Label28, "in.");
    row(Label82, "Centerline Spacing", Text66, &Label83, "in.");
    heading(Label85, "Coefficient of Friction");
    row(Label86, "Starting", Text63, nullptr, "");
    row(Label87, "Running", Text64, nullptr, "");
    // A sliver of a label that shows nothing: hidden, so that no stroke of its caption shows.
    Label22.SetCaption("Label22");
    Place(Label22, 3780, 600, 15);
    Label22.SetVisible(false);

    // Customer data.
    Frame3.SetCaption("Customer Data");
    Place(Frame3, 4080, 120, 3840, 1080);
    PlaceLabel(Label37, "Part Number", 120, 300, 1080, ui::AlignRight);
    Place(Text22, 1260, 300, 2400);
    PlaceLabel(Label39, "Date", 120, 660, 1080, ui::AlignRight);
    Place(Text24, 1260, 660, 2400);

    // Applied loads: English box (window colour) and metric twin (light cyan).
    Frame8.SetCaption("Applied Loads");
    Place(Frame8, 4080, 1320, 3840, 1380);
    struct LoadRow {
        ui::Label& cap;
        std::string_view text;
        ui::TextBox& english;
        ui::Label& englishUnit;
        std::string_view englishUnitText;
        ui::TextBox& metric;
        ui::Label& metricUnit;
        std::string_view metricUnitText;
    };
    const LoadRow loads[] = {{Label15, "Radial:", Text14, Label29, "lbs.", Text20, Label35, "N"},
                             {Label66, "Axial:", Text48, Label68, "lbs.", Text50, Label69, "N"},
                             {Label67, "Moment:", Text49, Label70, "in-lbs.", Text51, Label71, "N-m"}};
    top = 300;
    for (const LoadRow& r : loads) {
        PlaceLabel(r.cap, r.text, 60, top, 780, ui::AlignRight);
        Place(r.english, 900, top, 1020);
        PlaceLabel(r.englishUnit, r.englishUnitText, 1950, top, 540);
        Place(r.metric, 2460, top, 900);
        r.metric.SetBackColor(kLightCyan);
        PlaceLabel(r.metricUnit, r.metricUnitText, 3390, top, 420);
        top += 345;
    }

    Command1.SetCaption("More");
    Place(Command1, 4560, 2880, 1215, 495);
    Command3.SetCaption("CLose");
    Place(Command3, 6180, 2880, 1215, 495);

    // Results, right column.
    Frame4.SetCaption("Deflections");
    Place(Frame4, 8040, 120, 3960, 1260);
    top = 270;
    for (auto [cap, box] : {std::pair{&Label72, &Text52}, {&Label73, &Text53}, {&Label74, &Text54}}) {
        PlaceLabel(*cap, "", 120, top, 1980, ui::AlignRight);
        Place(*box, 2160, top, 1200);
        top += kRowPitch;
    }

    Frame5.SetCaption("Calculated L10 Fatigue Life: (Revs)");
    Place(Frame5, 8040, 1500, 3960, 1500);
    PlaceLabel(Label41[0], "Row 1", 1800, 240, 1020, ui::AlignCenter);
    PlaceLabel(Label41[1], "Row 2", 2850, 240, 1020, ui::AlignCenter);
    top = 540;
    for (auto [cap, text, row1, row2] : {std::tuple{&Label42, "Inner Race Rotation", &Text25, &Text55},
                                         {&Label43, "Outer Race Rotation", &Text26, &Text56},
                                         {&Label75, "RMC Loads (Lbs)", &Text27, &Text28}}) {
        PlaceLabel(*cap, text, 60, top, 1680, ui::AlignRight);
        Place(*row1, 1800, top, 1020);
        Place(*row2, 2850, top, 1020);
        top += kRowPitch;
    }
    PlaceLabel(Label44, "Row 2", 2850, 540, 1020);

    Frame6.SetCaption("Static Analysis");
    Place(Frame6, 8040, 3120, 3960, 3720);
    PlaceLabel(Label47, "Inner", 1800, 240, 1020, ui::AlignCenter);
    PlaceLabel(Label48, "Outer", 2850, 240, 1020, ui::AlignCenter);
    top = 540;
    auto pair = [&](ui::Label& cap, std::string_view text, ui::TextBox& inner, ui::TextBox& outer) {
        PlaceLabel(cap, text, 60, top, 1680, ui::AlignRight);
        Place(inner, 1800, top, 1020);
        Place(outer, 2850, top, 1020);
        top += kRowPitch;
    };
    pair(Label46, "Max. Ball Load (lbs.)", Text29, Text30);
    pair(Label49, "Capacity", Text31, Text32);
    pair(Label50, "Safety Factor", Text33, Text34);
    PlaceLabel(Label51, "Hertz Stress (PSI)", 60, top, 1680);
    top += kRowPitch - 60;
    pair(Label52, "Maximum", Text35, Text36);
    pair(Label53, "Mean", Text37, Text38);
    PlaceLabel(Label54, "Contact Ellipse (in.)", 60, top, 1680);
    top += kRowPitch - 60;
    pair(Label55, "Major Dia.", Text39, Text40);
    pair(Label56, "Minor Dia.", Text41, Text42);
    PlaceLabel(Label57, "Output Units:", 60, top + 60, 1200);
    Option1.SetCaption("English ");
    Place(Option1, 1320, top + 60, 1080);
    Option2.SetCaption("Metric ");
    Place(Option2, 2460, top + 60, 1080);
    Option1.SetValue(true);  // no handler is connected yet: only the designed state

    Frame7.SetCaption("Checks");
    Place(Frame7, 120, 7320, 11880, 660);
    // One line, each label as wide as its text and the check sum's box wide enough for its 15 digits.
    PlaceLabel(Label79, "Convergence Achieved in:", 15, 270, 1920, ui::AlignRight);
    Place(Text62, 1950, 270, 450);
    PlaceLabel(Label80, "Iterations", 2430, 270, 705);
    PlaceLabel(Label40, "Fr = ", 3135, 270, 390, ui::AlignRight);
    Place(Text57, 3525, 270, 1170);
    PlaceLabel(Label45, "Fa = ", 4710, 270, 405, ui::AlignRight);
    Place(Text58, 5115, 270, 1170);
    PlaceLabel(Label76, "Moment = ", 6300, 270, 810, ui::AlignRight);
    Place(Text59, 7110, 270, 1170);
    PlaceLabel(Label78, "CiCo =", 8295, 270, 540, ui::AlignRight);
    Place(Text61, 8835, 270, 1560);
    PlaceLabel(Label77, "Kn =", 10410, 270, 375, ui::AlignRight);
    Place(Text60, 10785, 270, 1080);

    SetEnglishCaptions();

    // Every box is empty until a run writes it (its name would read as a value, and leaving a
    // load box would store it); the material names start as the one material used.
    Text7.SetText("52100");
    Text10.SetText("52100");

    // Read-only boxes take the focus and keys but no typed text; the checks are greyed.
    for (ui::TextBox* box :
         {&Text1,  &Text2,  &Text3,  &Text5,  &Text6,  &Text7,  &Text8,  &Text9,  &Text10, &Text11,
          &Text12, &Text13, &Text14, &Text20, &Text48, &Text49, &Text50, &Text51, &Text63, &Text64,
          &Text66, &Text25, &Text26, &Text29, &Text30, &Text31, &Text32, &Text33, &Text34, &Text35,
          &Text36, &Text37, &Text38, &Text39, &Text40, &Text41, &Text42})
        box->SetLocked(true);
    for (ui::TextBox* box : {&Text57, &Text58, &Text59, &Text60, &Text61, &Text62}) box->SetEnabled(false);

    Frame4.SetVisible(false);
    Frame5.SetVisible(false);
    Frame6.SetVisible(false);
}

void DataForm::KeepWholeTexts() {
    // Any other change of a box's text (an edit, Esc) makes the text what the box stands for.
    for (ui::Control* c : controls()) {
        if (c->kind() != ui::ControlKind::TextBox) continue;
        auto* box = static_cast<ui::TextBox*>(c);
        box->OnChange = [this, box] {
            if (!writingFigure_) narrowed_.erase(box);
        };
    }
}

void DataForm::WriteFigure(ui::TextBox& box, const std::string& text) {
    std::string shown = text;
    if (!text.empty() && rt::IsNumeric(text) && !box.ShowsWhole(text))
        shown = ConvertedText(rt::CDbl(text), RoomOf(box));
    writingFigure_ = true;
    box.SetText(shown);
    writingFigure_ = false;
    if (shown == text)
        narrowed_.erase(&box);
    else
        narrowed_[&box] = {shown, text};
}

const std::string& DataForm::WholeText(const ui::TextBox& box) const {
    const auto it = narrowed_.find(&box);
    if (it != narrowed_.end() && it->second.shown == box.Text()) return it->second.whole;
    return box.Text();
}

#define TMM_MEMBER_CASE(name) \
    case E::name:             \
        return name;

ui::TextBox& DataForm::Box(DataFormBox box) {
    using E = DataFormBox;
    switch (box) { TMM_DATA_FORM_BOXES(TMM_MEMBER_CASE) }
    throw std::logic_error("DataForm: unknown box");
}

ui::Control& DataForm::Switched(DataFormControl control) {
    using E = DataFormControl;
    switch (control) { TMM_DATA_FORM_SWITCHED_CONTROLS(TMM_MEMBER_CASE) }
    throw std::logic_error("DataForm: unknown control");
}

#undef TMM_MEMBER_CASE

void DataForm::SetResultBackColor(ui::Color c) {
    for (ui::TextBox* box :
         {&Text27, &Text28, &Text29, &Text30, &Text31, &Text32, &Text33, &Text34, &Text35, &Text36, &Text37,
          &Text38, &Text39, &Text40, &Text41, &Text42, &Text52, &Text53, &Text54})
        box->SetBackColor(c);
}

void DataForm::WriteEnglishResults() {
    const SolverResults& out = app().state().solverOut;
    WriteFigure(Text27, rt::Format(out.rmcLoadRow1Lbf, "####.##"));
    // One row of contacts: there is no row-2 load to show.
    WriteFigure(Text28,
                out.contactRowCount == 1 ? std::string("N/A") : rt::Format(out.rmcLoadRow2Lbf, "####.##"));
    WriteFigure(Text29, rt::Format(out.maxBallLoadLbf, "####.##"));
    WriteFigure(Text30, rt::Format(out.maxBallLoadLbf, "####.##"));
    WriteFigure(Text31, rt::Format(out.innerStaticCapacityLbf, "####.##"));
    WriteFigure(Text32, rt::Format(out.outerStaticCapacityLbf, "####.##"));
    WriteFigure(Text33, rt::Format(out.innerSafetyFactor, "####.00"));
    WriteFigure(Text34, rt::Format(out.outerSafetyFactor, "####.00"));
    WriteFigure(Text35, rt::Format(out.innerMaxStressPsi, "#,###,###"));
    WriteFigure(Text36, rt::Format(out.outerMaxStressPsi, "#,###,###"));
    WriteFigure(Text37, rt::Format(out.innerMeanStressPsi, "#,###,###"));
    WriteFigure(Text38, rt::Format(out.outerMeanStressPsi, "#,###,###"));
    WriteFigure(Text39, rt::Format(out.innerMajorAxisIn, "#.0000"));
    WriteFigure(Text40, rt::Format(out.outerMajorAxisIn, "#.0000"));
    WriteFigure(Text41, rt::Format(out.innerMinorAxisIn, "#.0000"));
    WriteFigure(Text42, rt::Format(out.outerMinorAxisIn, "#.0000"));
    WriteFigure(Text52, rt::FormatZeroUnsigned(out.radialDeflectionIn, "#.000000"));
    // A run that did not form them shows no axial deflection or tilt: the values held are an
    // earlier run's.
    const bool formed = out.formedAxialDeflectionAndTilt;
    WriteFigure(Text53, formed ? rt::FormatZeroUnsigned(out.axialDeflectionIn, "#.000000") : std::string());
    WriteFigure(Text54,
                formed ? rt::Left(rt::FormatZeroUnsigned(out.tiltRad * 180 / solver::kPi, "###.000000"), 7)
                       : std::string());
}

void DataForm::WriteMetricResults() {
    const SolverResults& out = app().state().solverOut;
    WriteFigure(Text27, rt::Format(out.rmcLoadRow1N, "####.#"));
    WriteFigure(Text28,
                out.contactRowCount == 1 ? std::string("N/A") : rt::Format(out.rmcLoadRow2N, "####.#"));
    WriteFigure(Text29, rt::Format(out.maxBallLoadN, "####.#"));
    WriteFigure(Text30, rt::Format(out.maxBallLoadN, "####.#"));
    WriteFigure(Text31, rt::Format(out.innerStaticCapacityN, "####"));
    WriteFigure(Text32, rt::Format(out.outerStaticCapacityN, "####"));
    WriteFigure(Text33, rt::Format(out.innerSafetyFactor, "####.00"));
    WriteFigure(Text34, rt::Format(out.outerSafetyFactor, "####.00"));
    WriteFigure(Text35, rt::Format(out.innerMaxStressMpa, "######"));
    WriteFigure(Text36, rt::Format(out.outerMaxStressMpa, "######"));
    WriteFigure(Text37, rt::Format(out.innerMeanStressMpa, "######"));
    WriteFigure(Text38, rt::Format(out.outerMeanStressMpa, "######"));
    WriteFigure(Text39, rt::Format(out.innerMajorAxisMm, "0.0000"));
    WriteFigure(Text40, rt::Format(out.outerMajorAxisMm, "0.0000"));
    WriteFigure(Text41, rt::Format(out.innerMinorAxisMm, "0.0000"));
    WriteFigure(Text42, rt::Format(out.outerMinorAxisMm, "0.0000"));
    WriteFigure(Text52, rt::FormatZeroUnsigned(out.radialDeflectionIn * solver::kMmPerInch, "#.000000"));
    const bool formed = out.formedAxialDeflectionAndTilt;
    WriteFigure(Text53, formed
                            ? rt::FormatZeroUnsigned(out.axialDeflectionIn * solver::kMmPerInch, "#.000000")
                            : std::string());
    WriteFigure(Text54,
                formed ? rt::Left(rt::FormatZeroUnsigned(out.tiltRad, "##.000000"), 7) : std::string());
}

void DataForm::SetEnglishCaptions() {
    Label46.SetCaption("Max. Ball Load (lbs.)");
    Label51.SetCaption("Hertz Stress (PSI)");
    Label54.SetCaption("Contact Ellipse (in.)");
    Label72.SetCaption("Radial (in.)");
    Label73.SetCaption("Axial (in.)");
    Label74.SetCaption("Tilt (degrees)");
    Label75.SetCaption("RMC Loads (Lbs)");
}

void DataForm::Option1_Click() {
    SetEnglishCaptions();
    SetResultBackColor(kWhite);
    WriteEnglishResults();
}

void DataForm::Option2_Click() {
    Label46.SetCaption("Max. Ball Load (N)");
    Label51.SetCaption("Hertz Stress (MPa)");
    Label54.SetCaption("Contact Ellipse (mm)");
    Label72.SetCaption("Radial (mm)");
    Label73.SetCaption("Axial (mm)");
    Label74.SetCaption("Tilt (radians)");
    Label75.SetCaption("RMC loads (N)");
    SetResultBackColor(kLightCyan);
    WriteMetricResults();
}

void DataForm::Command1_Click() {
    // The ball tables belong to the last run: after a run that gave no result there are none.
    if (const std::string why = WhyNoRunResult(app().state()); !why.empty()) {
        app().MsgBox(why, ui::OkOnly + ui::Exclamation, "Individual Ball Data");
        return;
    }
    app().form<pivorixform>().Show();
}

void DataForm::Form_Activate() {
    if (WhyNoRunResult(app().state()).empty()) return;
    // Every window of the run closes with it, before any of them is brought forward to say it
    // again: one message.
    loadlife::CloseAnalysesNotCurrent(app(), *this, "Solver Data");
}

void DataForm::Command3_Click() {
    Hide();
}

void DataForm::Form_QueryUnload(int& cancel, int unloadMode) {
    // The close box hides the screen as CLose does: it keeps the last run's values on show.
    HideOnCloseBox(cancel, unloadMode);
}

void DataForm::FillSolverResultBoxes() {
    const SolverResults& out = app().state().solverOut;
    Frame5.SetVisible(true);
    Frame6.SetVisible(true);
    Frame4.SetVisible(true);

    // Selecting English as a user would: the captions read English after every fill. When it
    // was already selected no click fires, and the writes below do the same work.
    Option1.SetValue(true);
    Option2.SetValue(false);
    SetEnglishCaptions();
    SetResultBackColor(kWhite);

    // One pattern per row, chosen by that row's inner-race-rotation life.
    if (!out.formedRow1Lives) {
        // Row 1 barely touched while row 2 carried the load: its lives lie beyond a number.
        WriteFigure(Text25, "");
        WriteFigure(Text26, "");
    } else {
        const std::string_view row1 = LifeDisplayPattern(out.l10InnerRotationRow1Revs);
        WriteFigure(Text25, rt::Format(out.l10InnerRotationRow1Revs, row1));
        WriteFigure(Text26, rt::Format(out.l10OuterRotationRow1Revs, row1));
    }
    if (!out.formedRow2Lives) {
        // A run that formed no row-2 lives (one row of contacts, or a row 2 that carries no load)
        // leaves those of an earlier run behind: showing them would pass them off as this one's.
        WriteFigure(Text55, "");
        WriteFigure(Text56, "");
    } else {
        const std::string_view row2 = LifeDisplayPattern(out.l10InnerRotationRow2Revs);
        WriteFigure(Text55, rt::Format(out.l10InnerRotationRow2Revs, row2));
        WriteFigure(Text56, rt::Format(out.l10OuterRotationRow2Revs, row2));
    }
    WriteEnglishResults();

    app().form<pivorixform>().FillIndividualBallTables();
}

}  // namespace tmm
