#include "shell/screens/info_screens_common.h"

namespace tmm::shell {

ui::Form* FindLoadedForm(ui::App& app, std::string_view name) {
    for (ui::Form* f : app.Forms())
        if (f->Name() == name) return f;
    return nullptr;
}

void ShowMainMenu(ui::App& app) {
    if (ui::Form* menu = FindLoadedForm(app, "Form3")) menu->Show();
}

}  // namespace tmm::shell
