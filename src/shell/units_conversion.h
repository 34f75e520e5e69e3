#pragma once
// What a change of the display unit system does to the sizes and loads the user has already typed
// into the selection wizard: each box keeps its physical meaning in the new units.
#include <array>
#include <string>

#include "catalogue/processor_ui.h"
#include "shared/entered_values.h"
#include "shared/state.h"
#include "shell/settings_file.h"

namespace tmm::shell {

// What the wizard's boxes that follow the unit system hold, as the units dialog converts them.
// Sizes are Form12.Text1 to Text4 (minimum bore, maximum outer diameter, maximum height, minimum
// height); loads are Form14.Text1 to Text3 (radial, axial, moment). The speed box does not depend
// on the units and is not here.
struct EnteredValueTexts {
    std::array<EnteredText, 4> sizes;
    std::array<EnteredText, 3> loads;
    // What each box shows whole (its width and font); none: seven digits.
    std::array<TextRoom, 4> sizeRooms;
    std::array<TextRoom, 3> loadRooms;
};

// The system the user picked in the units dialog.
enum class UnitChoice { None, US, Metric };

// Switches `units.unitSystem` to the chosen system when it differs from the current one, converting
// the entered texts (EnteredText::ConvertUnits), converting the stored sizes and load case themselves
// (never rebuilt from the texts; never the inch and pound copies) and the application form's
// answers with a unit, and applying the new unit settings. Both directions use the metric factors.
// Nothing changes when the choice equals the current system, or when the current system is
// neither "US" nor "METRIC". Returns true when the system was switched.
bool SwitchUnitSystem(State& state, UnitChoice chosen, EnteredValueTexts& texts);

// What the units dialog's OK does after the switch, whether or not the system changed: closes
// every open file, runs the part-number processor again on a known part number so that its texts
// and the data sheet come out in the current units, and saves the settings file (a failure to
// save is shown through `settingsMessages`).
void FinishUnitChoice(State& state, catalogue::ProcessorUi& processorUi, MessagePort& settingsMessages);

// The whole OK on texts: SwitchUnitSystem, then FinishUnitChoice. Returns whether the system was
// switched.
bool AcceptUnitChoice(State& state, UnitChoice chosen, EnteredValueTexts& texts,
                      catalogue::ProcessorUi& processorUi, MessagePort& settingsMessages);

}  // namespace tmm::shell
