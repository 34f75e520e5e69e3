#include "shell/screens/form5_training_show.h"

namespace tmm::shell {

form5::form5(ui::App& app) : ui::Form(app, "form5"), OLE1(app) {
    SetCaption("Form5");
    SetKeyPreview(true);
}

// The show was started when the button linked it; starting it again here would open a second
// copy of the presentation, so activation only hides the container.
void form5::Form_Activate() {
    Hide();
}

void form5::OLE1_KeyPress(int& keyAscii) {
    if (keyAscii == ui::KeyEscape) Hide();
}

void form5::Form_KeyPress(int& keyAscii) {
    OLE1_KeyPress(keyAscii);
}

}  // namespace tmm::shell
