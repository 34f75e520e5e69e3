/*
 * Raises the main menu only when it is already loaded, never loading one.
 */
#include "shell/screens/info_screens_common.h"

#include "shell/screens/form3_main_menu.h"

namespace tmm::shell {

void ShowMainMenu(ui::App& app) {
    if (Form3* menu = app.loadedForm<Form3>()) menu->Show();
}

}  // namespace tmm::shell
