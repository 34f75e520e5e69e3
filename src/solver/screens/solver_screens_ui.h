#pragma once
// The solver's display sink on the program's screens: message boxes through the application, the
// solver data screen `DataForm` and the individual ball tables (loaded hidden on first use), and
// the load input screen `Form14`'s boxes (loaded hidden on first use too).
#include <string>

#include "solver/solver_ui.h"
#include "ui/app.h"

namespace tmm {

class SolverScreensUi final : public SolverUi {
public:
    explicit SolverScreensUi(ui::App& app);

    int MsgBox(const std::string& prompt, int buttons, const std::string& title) override;
    void SetDataFormText(DataFormBox box, const std::string& text) override;
    void SetDataFormVisible(DataFormControl control, bool visible) override;
    void FillSolverResultBoxes() override;
    void SetLoadInputText(LoadInputBox box, const std::string& text) override;

private:
    ui::App& app_;
};

}  // namespace tmm
