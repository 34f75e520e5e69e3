#pragma once
// Small helpers the information screens share.
#include "ui/app.h"

namespace tmm::shell {

// Brings the main menu to the front, when it is loaded.
void ShowMainMenu(ui::App& app);

}  // namespace tmm::shell
