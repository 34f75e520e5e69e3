#include "shell/units_conversion.h"

#include <cmath>
#include <cstdio>

#include "catalogue/part_number_processor.h"
#include "forms/application_form_units.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "shared/entered_values.h"

namespace tmm::shell {

namespace {

void ConvertAll(State& state, EnteredValueTexts& texts, bool toUs) {
    // Both directions use the metric factors, whatever the record holds at this moment. To US
    // units forces and moments are multiplied (newtons to pounds), lengths divided.
    UnitSettings u;
    ApplyUnitSystem(u, "METRIC");
    // The boxes keep what they show, converted; the values a box shows are not the stored ones
    // (it may hold what was typed but never stored).
    const std::string from = toUs ? "METRIC" : "US", to = toUs ? "US" : "METRIC";
    float boxValue = 0;
    for (std::size_t i = 0; i < texts.sizes.size(); ++i)
        ConvertEnteredText(texts.sizes[i], boxValue, texts.behindSizes[i], u.factorLength, toUs, from, to);
    const std::array<float, 3> factors{u.factorForce, u.factorForce, u.factorMoment};
    for (std::size_t i = 0; i < texts.loads.size(); ++i)
        ConvertEnteredText(texts.loads[i], boxValue, texts.behindLoads[i], factors[i], !toUs, from, to);
    // The stored sizes and load case are converted as they stand, never read back from the boxes;
    // their inch and pound values do not depend on the display units and stay as they are.
    ConvertEnteredValues(state.loads, state.sizes, toUs);
    // The application form's answers with a unit are converted too, never relabelled.
    forms::ConvertApplicationFormUnits(state.appForm, toUs);
}

}  // namespace

std::string ConvertedBoxText(double value) {
    // A whole number a single-precision box holds exactly is written with all its digits, the
    // text a user may have typed for it ("12345678", not "1.234568E+07"); a value that a round
    // trip of units left a hair beside it is that whole number.
    const double whole = std::nearbyint(value);
    if (std::fabs(whole) < 16777216.0 && std::fabs(value - whole) <= std::fabs(value) * 1e-12)
        return whole == 0 ? "0" : rt::Format(whole, "0");
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.7G", value);
    // As the program writes numbers, no 0 before the point: seven digits of a value below 1 fit
    // the narrowest of these boxes (".2952756" inches of height).
    std::string text = buf;
    const std::size_t zero = text[0] == '-' ? 1 : 0;
    if (text.compare(zero, 2, "0.") == 0) text.erase(zero, 1);
    return text;
}

bool ConvertEnteredText(std::string& text, float& displayValue, std::optional<ConvertedEntry>& behind,
                        float factor, bool divide, const std::string& from, const std::string& to) {
    if (text.empty() || factor == 0) return false;
    try {
        // The wizard's screens take any text until their own Next: a box that is not a number,
        // or whose converted value a box cannot hold, stays as the user left it.
        const double typed = behind ? behind->exact : static_cast<double>(rt::CSng(text));
        const double converted =
            divide ? typed / static_cast<double>(factor) : typed * static_cast<double>(factor);
        const bool typedHere = behind && behind->typedIn == to;
        std::string newText = typedHere ? behind->typedText : ConvertedBoxText(converted);
        rt::CSng(newText);  // the box can hold it
        const float value = rt::CSngValue(converted);
        if (typedHere)
            behind.reset();  // the text typed is the value again
        else if (behind)
            behind->exact = converted;
        else
            behind = ConvertedEntry{converted, text, from};
        text = std::move(newText);
        displayValue = value;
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
