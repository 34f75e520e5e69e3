#include "solver/screens/solver_screens_ui.h"

#include <stdexcept>

#include "solver/screens/data_form_solver_data.h"

namespace tmm {

SolverScreensUi::SolverScreensUi(ui::App& app, LoadInputWriter loadInput)
    : app_(app), loadInput_(std::move(loadInput)) {}

int SolverScreensUi::MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    return app_.MsgBox(prompt, buttons, title);
}

void SolverScreensUi::SetDataFormText(std::string_view control, const std::string& text) {
    ui::TextBox* box = app_.form<DataForm>().FindTextBox(control);
    // The solver names its boxes in code: a wrong name is a programming error, not user input.
    if (!box) throw std::logic_error("DataForm has no text box " + std::string(control));
    box->SetText(text);
}

void SolverScreensUi::SetDataFormVisible(std::string_view control, bool visible) {
    ui::Control* c = app_.form<DataForm>().FindControl(control);
    if (!c) throw std::logic_error("DataForm has no control " + std::string(control));
    c->SetVisible(visible);
}

void SolverScreensUi::FillSolverResultBoxes() {
    app_.form<DataForm>().FillSolverResultBoxes();
}

void SolverScreensUi::SetLoadInputText(std::string_view control, const std::string& text) {
    if (loadInput_) loadInput_(control, text);
}

}  // namespace tmm
