#pragma once
// What a change of the display unit system does to the sizes and loads the user has already typed
// into the selection wizard: each box keeps its physical meaning in the new units.
#include <array>
#include <optional>
#include <string>

#include "catalogue/processor_ui.h"
#include "shared/entered_values.h"
#include "shared/state.h"
#include "shell/settings_file.h"

namespace tmm::shell {

// The texts of the wizard's boxes that follow the unit system, as the units dialog reads and
// rewrites them. Sizes are Form12.Text1 to Text4 (minimum bore, maximum outer diameter, maximum
// height, minimum height); loads are Form14.Text1 to Text3 (radial, axial, moment). The speed box
// does not depend on the units and is not here.
struct EnteredValueTexts {
    std::array<std::string, 4> sizes;
    std::array<std::string, 3> loads;
    // What stands behind a box's text where an earlier change of units wrote that text and the box
    // still shows it: the conversion starts from its exact value, so that going back and forth
    // does not move the value, and the system it was typed in gives back the text typed.
    // Rewritten with the texts.
    std::array<std::optional<ConvertedEntry>, 4> behindSizes;
    std::array<std::optional<ConvertedEntry>, 3> behindLoads;
};

// The system the user picked in the units dialog.
enum class UnitChoice { None, US, Metric };

// The text a box shows for a value converted into other units: read back, it is the value to seven
// significant digits ("4.448222" for a pound in newtons, ".4519394", "1.968504", "8.850744E-05"); a
// whole number stays whole ("1000", "12345678"), and a value that is not 0 never reads "0".
std::string ConvertedBoxText(double value);

// Converts one box's value from the unit system `from` into `to`: the exact value behind it when
// given, else the number of its text, times `factor` (or divided by it). Returns false, leaving
// `text`, `displayValue` and `behind` alone, when the text is empty, is not a number or the result
// cannot be held. Otherwise `displayValue` is the converted value itself (not read back from the
// text, so that the value does not drift with each change of units) and `text` its
// ConvertedBoxText, with the converted value and the text typed kept in `behind`; where `to` is
// the system the text was typed in, `text` is that text again and nothing stands behind it.
bool ConvertEnteredText(std::string& text, float& displayValue, std::optional<ConvertedEntry>& behind,
                        float factor, bool divide, const std::string& from, const std::string& to);

// Switches `units.unitSystem` to the chosen system when it differs from the current one, rewriting
// the entered texts and their exact values, converting the stored sizes and load case themselves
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
