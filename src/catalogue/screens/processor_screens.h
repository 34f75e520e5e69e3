#pragma once
// The part-number processor shown through the real screens: its messages in message boxes, the
// entry screen Form9 brought back with an empty box, and the part number on the main menu's label.
#include <string>

#include "catalogue/processor_ui.h"
#include "ui/app.h"

namespace tmm::catalogue {

class ProcessorScreens final : public catalogue::ProcessorUi {
public:
    explicit ProcessorScreens(ui::App& app) : app_(app) {}
    int MsgBox(const std::string& prompt, int buttons, const std::string& title) override;
    void ShowPartNumberEntry() override;
    void SetMainMenuPartNumber(const std::string& partNumber) override;

private:
    ui::App& app_;
};

// Runs the part-number processor on the current part number (state.bearing.partNumber itself).
void ProcessCurrentPartNumber(ui::App& app);

}  // namespace tmm::catalogue
