#pragma once
// The training show's container: linked to the show by the Bearing Training button, which also
// starts it; the container window itself is never seen.
#include "shell/screens/linked_document.h"
#include "ui/app.h"
#include "ui/form.h"

namespace tmm::shell {

class form5 : public ui::Form {
public:
    explicit form5(ui::App& app);

    LinkedDocument OLE1;
    // Esc pressed in the container hides it.
    void OLE1_KeyPress(int& keyAscii);

protected:
    void Form_Activate() override;
    void Form_KeyPress(int& keyAscii) override;
};

}  // namespace tmm::shell
