#include "shell/screens/form6_units_dialog.h"

#include <array>

#include "catalogue/screens/processor_screens.h"
#include "selection/screens/form12_size_envelope.h"
#include "selection/screens/form14_load_input.h"
#include "shared/state.h"
#include "shell/settings_file.h"
#include "shell/units_conversion.h"

namespace tmm::shell {

Form6::Form6(ui::App& app) : ui::Form(app, "Form6") {
    SetCaption("Measurement");
    SetBorderStyle(ui::BorderFixedDialog);
    SetMaxButton(false);
    SetMinButton(false);
    Move(0, 0, 4215, 2475);

    Frame1.SetCaption("Units of Measurement");
    Frame1.Move(120, 120, 3975, 1215);
    Option1.SetCaption("U.S. units (inches and pounds)");
    Option1.Move(240, 300, 3615, 315);
    Option1.SetTabIndex(0);
    Option2.SetCaption("SI units (mm and Newtons)");
    Option2.Move(240, 720, 3615, 315);
    Option2.SetTabIndex(1);

    Command2.SetCaption("&Cancel");
    Command2.SetCancel(true);  // Escape: nothing applied
    Command2.SetToolTipText("Retain current Units Selection");
    Command2.Move(120, 1560, 1215, 495);
    Command2.SetTabIndex(3);
    Command1.SetCaption("&OK");
    Command1.SetToolTipText("Accept Change of Units");
    Command1.Move(2880, 1560, 1215, 495);
    Command1.SetTabIndex(2);

    Command1.OnClick = [this] { Command1_Click(); };
    Command2.OnClick = [this] { Command2_Click(); };
}

void Form6::Form_Load() {
    CenterOnScreen();
}

void Form6::Form_Activate() {
    const std::string& system = app().state().units.unitSystem;
    // Any other value leaves the options as they were.
    if (system == "US") Option1.SetValue(true);
    if (system == "METRIC") Option2.SetValue(true);
}

void Form6::Form_Deactivate() {
    Hide();
}

void Form6::Form_QueryUnload(int& cancel, int unloadMode) {
    // The dialog stays loaded for the whole run.
    HideOnCloseBox(cancel, unloadMode);
}

void Form6::Command1_Click() {
    State& state = app().state();
    // The size screen's Text1 to Text4 and the load screen's Text1 to Text3, each screen loaded
    // first when it is not.
    auto& sizeScreen = app().form<selection::Form12>();
    auto& loadScreen = app().form<selection::Form14>();
    const std::array<ui::TextBox*, 4> sizes = sizeScreen.Boxes();
    const std::array<ui::TextBox*, 3> loads{&loadScreen.Text1, &loadScreen.Text2, &loadScreen.Text3};
    EnteredValueTexts texts;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        texts.sizes[i] = sizeScreen.entered.Entry(*sizes[i]);
        texts.sizeRooms[i] = RoomOf(*sizes[i]);
    }
    for (std::size_t i = 0; i < loads.size(); ++i) {
        texts.loads[i] = loadScreen.entered.Entry(*loads[i]);
        texts.loadRooms[i] = RoomOf(*loads[i]);
    }

    const UnitChoice chosen = Option1.Value()   ? UnitChoice::US
                              : Option2.Value() ? UnitChoice::Metric
                                                : UnitChoice::None;
    if (SwitchUnitSystem(state, chosen, texts)) {
        for (std::size_t i = 0; i < sizes.size(); ++i) sizeScreen.entered.Write(*sizes[i], texts.sizes[i]);
        for (std::size_t i = 0; i < loads.size(); ++i) loadScreen.entered.Write(*loads[i], texts.loads[i]);
    }

    // The processor shows through the real screens: its messages, the entry screen after a refused
    // number, the main menu's part-number label.
    catalogue::ProcessorScreens processorScreens(app());
    FinishUnitChoice(state, processorScreens, app().messages());
    Hide();
}

void Form6::Command2_Click() {
    Hide();
}

}  // namespace tmm::shell
