/*
 * Forwards each SolverUi call to the program's screens: message boxes to the App, data screen text
 * and visibility to DataForm, and load boxes to Form14, fetching each form from the App on every
 * call rather than holding it.
 */
#include "solver/screens/solver_screens_ui.h"

#include "selection/screens/form14_load_input.h"
#include "solver/screens/data_form_solver_data.h"

namespace tmm {

SolverScreensUi::SolverScreensUi(ui::App& app) : app_(app) {}

int SolverScreensUi::MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    return app_.MsgBox(prompt, buttons, title);
}

void SolverScreensUi::SetDataFormText(DataFormBox box, const std::string& text) {
    DataForm& form = app_.form<DataForm>();
    form.WriteFigure(form.Box(box), text);
}

void SolverScreensUi::SetDataFormVisible(DataFormControl control, bool visible) {
    app_.form<DataForm>().Switched(control).SetVisible(visible);
}

void SolverScreensUi::FillSolverResultBoxes() {
    app_.form<DataForm>().FillSolverResultBoxes();
}

void SolverScreensUi::SetLoadInputText(LoadInputBox box, const std::string& text) {
    selection::Form14& f = app_.form<selection::Form14>();
    // The array order must follow LoadInputBox's enumerators: Radial indexes Text1, Axial Text2
    // and Moment Text3.
    ui::TextBox* boxes[] = {&f.Text1, &f.Text2, &f.Text3};
    boxes[static_cast<int>(box)]->SetText(text);
}

}  // namespace tmm
