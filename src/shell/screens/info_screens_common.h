#pragma once
// Small helpers the information screens share.
#include <string_view>

#include "ui/app.h"

namespace tmm::shell {

// A loaded form found by its name ("Form3"), or nullptr. The information screens reach the main
// menu this way, so they do not depend on the main menu's own header.
ui::Form* FindLoadedForm(ui::App& app, std::string_view name);

// Brings the main menu to the front, when it is loaded.
void ShowMainMenu(ui::App& app);

}  // namespace tmm::shell
