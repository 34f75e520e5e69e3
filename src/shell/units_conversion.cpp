#include "shell/units_conversion.h"

#include <cfloat>
#include <cmath>

#include "catalogue/part_number_processor.h"
#include "forms/application_form_units.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"

namespace tmm::shell {

namespace {

// The display values behind the boxes, in the order of EnteredValueTexts.
std::array<float*, 4> SizeValues(SizeEnvelope& s) {
    return {&s.sizeMinBore, &s.sizeMaxOd, &s.sizeMaxHeight, &s.sizeMinHeight};
}
std::array<float*, 3> LoadValues(LoadCase& l) {
    return {&l.radialLoad, &l.axialLoad, &l.momentLoad};
}

// A value of the load case in the new display units; a value the new units cannot hold (beyond a
// single-precision number) is left as it is, as the boxes are.
void ConvertLoadValue(float& value, float factor, bool divide) {
    const double converted = divide ? static_cast<double>(value) / static_cast<double>(factor)
                                    : static_cast<double>(value) * static_cast<double>(factor);
    if (std::fabs(converted) <= static_cast<double>(FLT_MAX)) value = static_cast<float>(converted);
}

void ConvertAll(State& state, EnteredValueTexts& texts, bool toUs) {
    // Both directions use the metric factors, whatever the record holds at this moment.
    UnitSettings u;
    ApplyUnitSystem(u, "METRIC");
    auto sizes = SizeValues(state.sizes);
    for (std::size_t i = 0; i < texts.sizes.size(); ++i)
        ConvertEnteredText(texts.sizes[i], *sizes[i], texts.exactSizes[i], u.factorLength, toUs, "0.000");
    // To US units forces and moments are multiplied (newtons to pounds), lengths divided. The load
    // case is converted as it stands, never read back from the boxes: the boxes may show what was
    // typed but not yet entered (or nothing, where the screen hides a load its style does not
    // take), while the load case holds the loads the results were computed with. Its pound values
    // do not depend on the display units and stay as they are.
    const std::array<float, 3> factors{u.factorForce, u.factorForce, u.factorMoment};
    auto loads = LoadValues(state.loads);
    for (std::size_t i = 0; i < texts.loads.size(); ++i) {
        float typed = 0;  // the box's own value is not the load case's
        ConvertEnteredText(texts.loads[i], typed, texts.exactLoads[i], factors[i], !toUs, "0");
        ConvertLoadValue(*loads[i], factors[i], !toUs);
    }
    // The application form's answers with a unit are converted too, never relabelled.
    forms::ConvertApplicationFormUnits(state.appForm, toUs);
}

}  // namespace

bool ConvertEnteredText(std::string& text, float& displayValue, std::optional<double>& exact, float factor,
                        bool divide, const char* pattern) {
    if (text.empty() || factor == 0) return false;
    try {
        // The wizard's screens take any text until their own Next: a box that is not a number,
        // or whose converted value a box cannot hold, stays as the user left it.
        const double typed = exact ? *exact : static_cast<double>(rt::CSng(text));
        const double converted =
            divide ? typed / static_cast<double>(factor) : typed * static_cast<double>(factor);
        std::string newText = rt::Format(converted, pattern);
        rt::CSng(newText);  // the box can hold it
        const float value = rt::CSngValue(converted);
        text = std::move(newText);
        displayValue = value;
        exact = converted;
        return true;
    } catch (const rt::RuntimeError& e) {
        if (e.number() != rt::err::TypeMismatch && e.number() != rt::err::Overflow) throw;
        return false;
    }
}

bool SwitchUnitSystem(State& state, UnitChoice chosen, EnteredValueTexts& texts) {
    UnitSettings& u = state.units;
    if (chosen == UnitChoice::US && u.unitSystem == "METRIC") {
        u.unitSystem = "US";
        ConvertAll(state, texts, true);
        ApplyUnitSystem(u, u.unitSystem);
        return true;
    }
    if (chosen == UnitChoice::Metric && u.unitSystem == "US") {
        u.unitSystem = "METRIC";
        ApplyUnitSystem(u, u.unitSystem);
        ConvertAll(state, texts, false);
        return true;
    }
    return false;
}

void FinishUnitChoice(State& state, catalogue::ProcessorUi& processorUi, MessagePort& settingsMessages) {
    state.files.CloseAll();
    // The processor reports its own failures; the settings are saved whatever it did.
    if (!state.bearing.partNumber.empty())
        catalogue::ProcessPartNumber(state, processorUi, state.bearing.partNumber);
    SaveSettingsFile(state, settingsMessages);
}

bool AcceptUnitChoice(State& state, UnitChoice chosen, EnteredValueTexts& texts,
                      catalogue::ProcessorUi& processorUi, MessagePort& settingsMessages) {
    const bool switched = SwitchUnitSystem(state, chosen, texts);
    FinishUnitChoice(state, processorUi, settingsMessages);
    return switched;
}

}  // namespace tmm::shell
