#include "catalogue/screens/processor_screens.h"

#include "catalogue/part_number_processor.h"
#include "shared/state.h"
#include "shell/screens/form3_main_menu.h"
#include "catalogue/screens/form9_part_number_entry.h"

namespace tmm::catalogue {

int ProcessorScreens::MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    return app_.MsgBox(prompt, buttons, title);
}

void ProcessorScreens::ShowPartNumberEntry() {
    Form9& entry = app_.form<Form9>();
    entry.Show();
    // Emptying the box runs its change handling, which forgets the part number and the Z option.
    entry.Text1.SetText("");
    entry.Text1.SetFocus();
}

void ProcessorScreens::SetMainMenuPartNumber(const std::string& partNumber) {
    app_.form<shell::Form3>().Label3.SetCaption(partNumber);
}

void ProcessCurrentPartNumber(ui::App& app) {
    ProcessorScreens screens(app);
    State& state = app.state();
    catalogue::ProcessPartNumber(state, screens, state.bearing.partNumber);
}

}  // namespace tmm::catalogue
