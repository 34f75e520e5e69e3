// Editing on the solver data screen: focus colours, the keys that move the focus, and the values
// each input box stores when it loses the focus. Edits change the solver's inputs only; the next
// run overwrites them.
#include <cfloat>
#include <cmath>

#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "shared/arccos.h"
#include "shared/state.h"
#include "solver/screens/data_form_solver_data.h"
#include "solver/solver_constants.h"

namespace tmm {

namespace {

constexpr ui::Color kFocusYellow = 0x00FFFF;
constexpr ui::Color kWhite = 0xFFFFFF;
constexpr ui::Color kLightCyan = 0xFFFFC0;
constexpr double kGpaPerMpsi = 6.895;

// The leading number of a box's text (the figure it stands for, DataForm::WholeText). False
// (nothing stored) when it lies beyond what a number can hold.
bool Leading(const std::string& text, double& value) {
    try {
        value = rt::Val(text);
        return true;
    } catch (const rt::RuntimeError&) {
        return false;
    }
}

// A value into a 32-bit field; a value beyond the 32-bit range leaves the field as it was.
bool StoreSingle(float& field, double value) {
    try {
        field = rt::CSngValue(value);
        return true;
    } catch (const rt::RuntimeError&) {
        return false;
    }
}

// Guarded boxes keep the field's value when emptied.
bool ReadGuarded(const std::string& text, double& value) {
    if (text.empty()) return false;
    return Leading(text, value);
}

}  // namespace

bool FreeContactAngleOfClearance(float a, float clearanceIn, double& angleRad) {
    if (!(a > 0)) return false;  // no groove centre distance (or a negative one): no angle
    const double b = a - static_cast<double>(clearanceIn) / 2;
    double c = b / a;
    if (c < -1 || c > 1) return false;  // the balls would pass through the grooves
    if (c == 0) {
        angleRad = solver::kPi / 2;
    } else if (c < 0) {
        // The arc cosine routine answers the angle of |c|; a clearance above 2A is obtuse.
        double m = -c;
        angleRad = solver::kPi - ComputeArcCos(m);
    } else {
        angleRad = ComputeArcCos(c);
    }
    return true;
}

void DataForm::ConnectFieldEditing() {
    // Focus colours.
    for (ui::TextBox* box :
         {&Text3,  &Text4,  &Text5,  &Text6,  &Text7,  &Text8,  &Text9,  &Text10, &Text11, &Text12,
          &Text14, &Text20, &Text43, &Text48, &Text49, &Text50, &Text51, &Text63, &Text64, &Text66})
        box->OnGotFocus = [box] { box->SetBackColor(kFocusYellow); };

    // Leaving a box stores its value.
    struct Leave {
        ui::TextBox* box;
        void (DataForm::*handler)();
    };
    const Leave leaves[] = {
        {&Text3, &DataForm::Text3_LostFocus},   {&Text43, &DataForm::Text43_LostFocus},
        {&Text4, &DataForm::Text4_LostFocus},   {&Text5, &DataForm::Text5_LostFocus},
        {&Text6, &DataForm::Text6_LostFocus},   {&Text7, &DataForm::Text7_LostFocus},
        {&Text8, &DataForm::Text8_LostFocus},   {&Text9, &DataForm::Text9_LostFocus},
        {&Text10, &DataForm::Text10_LostFocus}, {&Text11, &DataForm::Text11_LostFocus},
        {&Text12, &DataForm::Text12_LostFocus}, {&Text63, &DataForm::Text63_LostFocus},
        {&Text64, &DataForm::Text64_LostFocus}, {&Text66, &DataForm::Text66_LostFocus},
        {&Text24, &DataForm::Text24_LostFocus}, {&Text14, &DataForm::Text14_LostFocus},
        {&Text48, &DataForm::Text48_LostFocus}, {&Text49, &DataForm::Text49_LostFocus},
        {&Text20, &DataForm::Text20_LostFocus}, {&Text50, &DataForm::Text50_LostFocus},
        {&Text51, &DataForm::Text51_LostFocus},
    };
    for (const Leave& l : leaves) l.box->OnLostFocus = [this, h = l.handler] { (this->*h)(); };

    // Enter and the arrow keys move the focus along fixed tables; Esc empties the box.
    struct Moves {
        ui::TextBox* box;
        ui::TextBox* enter;
        ui::TextBox* down;
        ui::TextBox* up;
        ui::TextBox* left;
        ui::TextBox* right;
    };
    const Moves moves[] = {
        {&Text1, &Text2, nullptr, nullptr, nullptr, nullptr},
        {&Text2, &Text3, &Text3, &Text1, nullptr, nullptr},
        {&Text3, &Text43, &Text43, &Text2, nullptr, nullptr},
        {&Text43, &Text4, &Text4, &Text3, nullptr, nullptr},
        {&Text4, &Text5, &Text5, &Text43, nullptr, nullptr},
        {&Text5, &Text6, &Text6, &Text4, nullptr, nullptr},
        {&Text6, nullptr, nullptr, &Text5, nullptr, nullptr},
        {&Text7, &Text8, &Text8, nullptr, nullptr, nullptr},
        {&Text8, &Text9, &Text9, &Text7, nullptr, nullptr},
        {&Text9, nullptr, nullptr, &Text8, nullptr, nullptr},
        {&Text10, &Text11, &Text11, nullptr, nullptr, nullptr},
        {&Text11, &Text12, &Text12, &Text10, nullptr, nullptr},
        {&Text12, &Text13, &Text13, &Text11, nullptr, nullptr},
        {&Text13, &Text66, &Text66, &Text12, nullptr, nullptr},
        {&Text66, &Text63, &Text63, &Text13, nullptr, nullptr},
        {&Text63, &Text64, nullptr, &Text66, nullptr, &Text64},
        {&Text64, nullptr, nullptr, nullptr, &Text63, nullptr},
        {&Text24, &Text14, &Text14, nullptr, nullptr, nullptr},
        {&Text14, &Text48, &Text48, &Text24, nullptr, &Text20},
        {&Text48, &Text49, &Text49, &Text14, nullptr, &Text50},
        {&Text49, nullptr, nullptr, &Text48, nullptr, &Text51},
        {&Text20, &Text50, nullptr, nullptr, nullptr, nullptr},
        {&Text50, &Text51, &Text51, &Text20, &Text48, nullptr},
        {&Text51, &Text1, nullptr, &Text50, &Text49, nullptr},
    };
    for (const Moves& m : moves) {
        // Keys are told apart by key code, so a typed "(", "&", "'" or "%" (whose character codes
        // equal the arrow keys' codes) moves nothing.
        m.box->OnKeyDown = [m](int& keyCode, int) {
            ui::TextBox* target = nullptr;
            switch (keyCode) {
                case ui::KeyReturn:
                    target = m.enter;
                    break;
                case ui::KeyDown:
                    target = m.down;
                    break;
                case ui::KeyUp:
                    target = m.up;
                    break;
                case ui::KeyLeft:
                    target = m.left;
                    break;
                case ui::KeyRight:
                    target = m.right;
                    break;
                default:
                    break;
            }
            if (target) target->SetFocus();  // a hidden box takes no focus: nothing moves
        };
        m.box->OnKeyPress = [box = m.box](int& keyAscii) {
            if (keyAscii == ui::KeyEscape) box->SetText("");
        };
    }
}

void DataForm::Text3_LostFocus() {
    Text3.SetBackColor(kWhite);
    SolverInputs& in = app().state().solverIn;
    double v = 0;
    if (ReadGuarded(WholeText(Text3), v)) {
        try {
            in.ballCountRow1 = rt::CInt(v);
        } catch (const rt::RuntimeError&) {
            // Beyond a ball count: the count stays.
        }
    }
    WriteFigure(Text3, rt::GeneralText(in.ballCountRow1));
}

void DataForm::Text43_LostFocus() {
    Text43.SetBackColor(kWhite);
    SolverInputs& in = app().state().solverIn;
    // An unchanged clearance (to six characters) recomputes nothing.
    if (rt::Left(WholeText(Text43), 6) == rt::Left(rt::Format(in.diametralClearanceIn, "0.#####"), 6)) return;
    double v = 0;
    if (ReadGuarded(WholeText(Text43), v)) StoreSingle(in.diametralClearanceIn, v);
    StoreSingle(in.diametralClearanceMm, static_cast<double>(in.diametralClearanceIn) * solver::kMmPerInch);
    WriteFigure(Text43, rt::GeneralText(in.diametralClearanceIn));

    float a = 0;
    StoreSingle(a, (in.outerConformityPct + in.innerConformityPct - 100) * in.solverBallDiameterIn / 100);
    if (in.diametralClearanceIn <= 0) {
        // Clearance closed or preloaded: the balls sit without a free contact angle.
        in.freeContactAngleDeg = 0;
        in.freeContactAngleRad = 0;
    } else {
        double rad = 0;
        if (FreeContactAngleOfClearance(a, in.diametralClearanceIn, rad)) {
            StoreSingle(in.freeContactAngleRad, rad);
            StoreSingle(in.freeContactAngleDeg,
                        static_cast<double>(in.freeContactAngleRad) * 180 / solver::kPi);
        }
        // Otherwise the geometry has no angle for this clearance and the angle stays as it was.
    }
    WriteFigure(Text4, rt::Format(in.freeContactAngleDeg, "0.####"));
}

void DataForm::Text4_LostFocus() {
    Text4.SetBackColor(kWhite);
    SolverInputs& in = app().state().solverIn;
    double v = 0;
    if (ReadGuarded(WholeText(Text4), v)) StoreSingle(in.freeContactAngleDeg, v);
    StoreSingle(in.freeContactAngleRad, static_cast<double>(in.freeContactAngleDeg) * solver::kPi / 180);
    WriteFigure(Text4, rt::GeneralText(in.freeContactAngleDeg));
    if (in.freeContactAngleDeg > 0) {
        const double clearance = (in.outerConformityPct + in.innerConformityPct - 100) * 2 *
                                 in.solverBallDiameterIn *
                                 (1 - std::cos(static_cast<double>(in.freeContactAngleRad))) / 100;
        if (StoreSingle(in.diametralClearanceIn, clearance))
            StoreSingle(in.diametralClearanceMm,
                        static_cast<double>(in.diametralClearanceIn) * solver::kMmPerInch);
    }
    WriteFigure(Text43, rt::Format(in.diametralClearanceIn, "0.#####"));
}

void DataForm::Text5_LostFocus() {
    Text5.SetBackColor(kWhite);
    SolverInputs& in = app().state().solverIn;
    double v = 0;
    if (ReadGuarded(WholeText(Text5), v)) in.innerConformityPct = v;
    // A conformity the solver formed in 32-bit precision reads as it does after a run ("53");
    // a typed one with more digits keeps them.
    const double pct = in.innerConformityPct;
    const bool isFloat =
        std::fabs(pct) <= static_cast<double>(FLT_MAX) && static_cast<double>(static_cast<float>(pct)) == pct;
    WriteFigure(Text5, isFloat ? rt::GeneralText(static_cast<float>(pct)) : rt::GeneralText(pct));
}

void DataForm::Text6_LostFocus() {
    Text6.SetBackColor(kWhite);
    double v = 0;
    if (Leading(WholeText(Text6), v)) app().state().solverIn.outerConformityPct = v;
}

void DataForm::Text7_LostFocus() {
    Text7.SetBackColor(kWhite);
    app().state().solverIn.raceMaterialName = Text7.Text();
}

void DataForm::Text8_LostFocus() {
    Text8.SetBackColor(kWhite);
    SolverInputs& in = app().state().solverIn;
    double v = 0;
    if (Leading(WholeText(Text8), v) && StoreSingle(in.raceModulusMpsi, v))
        StoreSingle(in.raceModulusGpa, static_cast<double>(in.raceModulusMpsi) * kGpaPerMpsi);
}

void DataForm::Text9_LostFocus() {
    Text9.SetBackColor(kWhite);
    double v = 0;
    if (Leading(WholeText(Text9), v)) StoreSingle(app().state().solverIn.racePoissonRatio, v);
}

void DataForm::Text10_LostFocus() {
    Text10.SetBackColor(kWhite);
    app().state().solverIn.ballMaterialName = Text10.Text();
}

void DataForm::Text11_LostFocus() {
    Text11.SetBackColor(kWhite);
    SolverInputs& in = app().state().solverIn;
    double v = 0;
    if (Leading(WholeText(Text11), v) && StoreSingle(in.ballModulusMpsi, v))
        StoreSingle(in.ballModulusGpa, static_cast<double>(in.ballModulusMpsi) * kGpaPerMpsi);
}

void DataForm::Text12_LostFocus() {
    Text12.SetBackColor(kWhite);
    double v = 0;
    if (Leading(WholeText(Text12), v)) StoreSingle(app().state().solverIn.ballPoissonRatio, v);
}

// The friction coefficients and the row spacing take a text only when all of it is a number. No run writes
// these boxes, so they often hold their control names (or nothing, after Esc): such a text is
// simply not stored, and leaving the box goes on as usual.
void DataForm::Text63_LostFocus() {
    Text63.SetBackColor(kWhite);
    if (rt::IsNumeric(WholeText(Text63)))
        StoreSingle(app().state().solverIn.startingFrictionCoefficient, rt::CDbl(WholeText(Text63)));
}

void DataForm::Text64_LostFocus() {
    Text64.SetBackColor(kWhite);
    if (rt::IsNumeric(WholeText(Text64)))
        StoreSingle(app().state().solverIn.runningFrictionCoefficient, rt::CDbl(WholeText(Text64)));
}

void DataForm::Text66_LostFocus() {
    Text66.SetBackColor(kWhite);
    SolverInputs& in = app().state().solverIn;
    if (!rt::IsNumeric(WholeText(Text66))) return;
    // The screen offers no choice of sign: a spacing is stored as a positive distance.
    if (StoreSingle(in.rowSpacingIn, std::fabs(rt::CDbl(WholeText(Text66)))))
        StoreSingle(in.rowSpacingMm, static_cast<double>(in.rowSpacingIn) * solver::kMmPerInch);
}

void DataForm::Text24_LostFocus() {
    Text24.SetBackColor(kWhite);
}

namespace {

// An English load box (guarded) and its metric twin: both are rewritten from the fields.
void LeaveEnglishLoad(DataForm& form, ui::TextBox& english, ui::TextBox& metric, float& lbf, float& twin,
                      double factor) {
    english.SetBackColor(kWhite);
    double v = 0;
    if (ReadGuarded(form.WholeText(english), v)) StoreSingle(lbf, v);
    StoreSingle(twin, static_cast<double>(lbf) * factor);
    form.WriteFigure(metric, rt::GeneralText(twin));
    form.WriteFigure(english, rt::GeneralText(lbf));
}

// A metric load box and its English twin.
void LeaveMetricLoad(DataForm& form, ui::TextBox& metric, ui::TextBox& english, float& si, float& lbf,
                     double factor, bool guarded, bool rewriteOwn) {
    metric.SetBackColor(kLightCyan);
    double v = 0;
    const std::string& text = form.WholeText(metric);
    if (guarded ? ReadGuarded(text, v) : Leading(text, v)) StoreSingle(si, v);
    StoreSingle(lbf, static_cast<double>(si) / factor);
    form.WriteFigure(english, rt::GeneralText(lbf));
    if (rewriteOwn) form.WriteFigure(metric, rt::GeneralText(si));
}

}  // namespace

void DataForm::Text14_LostFocus() {
    SolverInputs& in = app().state().solverIn;
    LeaveEnglishLoad(*this, Text14, Text20, in.appliedRadialLoadLbf, in.appliedRadialLoadN,
                     solver::kNewtonsPerPound);
}

void DataForm::Text48_LostFocus() {
    SolverInputs& in = app().state().solverIn;
    LeaveEnglishLoad(*this, Text48, Text50, in.appliedAxialLoadLbf, in.appliedAxialLoadN,
                     solver::kNewtonsPerPound);
}

void DataForm::Text49_LostFocus() {
    SolverInputs& in = app().state().solverIn;
    LeaveEnglishLoad(*this, Text49, Text51, in.appliedMomentInLbf, in.appliedMomentNm, solver::kNmPerInLbf);
}

void DataForm::Text20_LostFocus() {
    SolverInputs& in = app().state().solverIn;
    LeaveMetricLoad(*this, Text20, Text14, in.appliedRadialLoadN, in.appliedRadialLoadLbf,
                    solver::kNewtonsPerPound, false, false);
}

void DataForm::Text50_LostFocus() {
    SolverInputs& in = app().state().solverIn;
    LeaveMetricLoad(*this, Text50, Text48, in.appliedAxialLoadN, in.appliedAxialLoadLbf,
                    solver::kNewtonsPerPound, true, true);
}

void DataForm::Text51_LostFocus() {
    SolverInputs& in = app().state().solverIn;
    LeaveMetricLoad(*this, Text51, Text49, in.appliedMomentNm, in.appliedMomentInLbf, solver::kNmPerInLbf,
                    true, true);
}

}  // namespace tmm
