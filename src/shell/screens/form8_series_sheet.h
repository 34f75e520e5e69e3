#pragma once
// The series data sheet's container: linked to the sheet by the Wispal item; activating it opens
// the sheet in the spreadsheet program and hides the container again.
#include "shell/screens/linked_document.h"
#include "ui/app.h"
#include "ui/form.h"

namespace tmm::shell {

// The title of every message about the series sheet failing to open.
inline constexpr const char* kSeriesSheetFailureTitle = "Cannot Display Wispal Tables";

class Form8 : public ui::Form {
public:
    explicit Form8(ui::App& app);

    LinkedDocument OLE1;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int& keyAscii) override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
};

}  // namespace tmm::shell
