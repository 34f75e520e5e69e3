#include "shell/screens/form8_series_sheet.h"

#include <string>

#include "runtime/errors.h"
#include "shell/screens/form7_product_page.h"

namespace tmm::shell {

Form8::Form8(ui::App& app) : ui::Form(app, "Form8"), OLE1(app) {
    SetCaption("data");
    Move(0, 0, 6000, 4000);
    SetKeyPreview(true);
}

void Form8::Form_Load() {
    SetLeft((app().screen().Width() - Width()) / 2);
    int top = 400;
    if (auto* page = app().loadedForm<Form7>()) top = page->Top() + 400;
    SetTop(top);
}

void Form8::Form_Activate() {
    // No program for the sheet, found at once or only when the opener answers: the message names
    // the file.
    ui::App& program = app();
    auto noProgram = [&program, file = OLE1.SourceDoc()] {
        program.MsgBox("No program could open the Wispal series data tables " + file.string() + ".", ui::OkOnly,
                       kSeriesSheetFailureTitle);
    };
    try {
        OLE1.DoVerb(noProgram);
    } catch (const rt::RuntimeError& e) {
        // The sheet may have gone since it was linked, or no program opens it: say so, go on.
        if (e.number() == rt::err::LinkFailure)
            app().MsgBox("Cannot link to Microsoft Excell", ui::OkOnly, kSeriesSheetFailureTitle);
        else if (e.number() == rt::err::CannotCreateComponent)
            noProgram();
        else
            app().MsgBox(e.description(), ui::OkOnly, kSeriesSheetFailureTitle);
    }
    Hide();
    SetMousePointer(ui::PointerDefault);
}

void Form8::Form_KeyPress(int& keyAscii) {
    if (keyAscii == ui::KeyEscape) Hide();
}

void Form8::Form_QueryUnload(int& cancel, int unloadMode) {
    HideOnCloseBox(cancel, unloadMode);
}

}  // namespace tmm::shell
