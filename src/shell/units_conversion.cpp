#include "shell/units_conversion.h"

#include "catalogue/part_number_processor.h"
#include "forms/application_form_units.h"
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
    for (std::size_t i = 0; i < texts.sizes.size(); ++i)
        texts.sizes[i].ConvertUnits(u.factorLength, toUs, from, to, texts.sizeRooms[i]);
    const std::array<float, 3> factors{u.factorForce, u.factorForce, u.factorMoment};
    for (std::size_t i = 0; i < texts.loads.size(); ++i)
        texts.loads[i].ConvertUnits(factors[i], !toUs, from, to, texts.loadRooms[i]);
    // The stored sizes and load case are converted as they stand, never read back from the boxes;
    // their inch and pound values do not depend on the display units and stay as they are.
    ConvertEnteredValues(state.loads, state.sizes, toUs);
    // The application form's answers with a unit are converted too, never relabelled.
    forms::ConvertApplicationFormUnits(state.appForm, toUs);
}

}  // namespace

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
