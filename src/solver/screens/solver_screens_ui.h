#pragma once
// The solver's display sink on the program's screens: message boxes through the application, the
// solver data screen `DataForm` and the individual ball tables (loaded hidden on first use), and
// the load input screen's boxes through a hook its subsystem provides.
#include <functional>
#include <string>
#include <string_view>

#include "solver/solver_ui.h"
#include "ui/app.h"

namespace tmm {

class SolverScreensUi final : public SolverUi {
public:
    using LoadInputWriter = std::function<void(std::string_view control, const std::string& text)>;

    explicit SolverScreensUi(ui::App& app, LoadInputWriter loadInput = {});

    int MsgBox(const std::string& prompt, int buttons, const std::string& title) override;
    void SetDataFormText(std::string_view control, const std::string& text) override;
    void SetDataFormVisible(std::string_view control, bool visible) override;
    void FillSolverResultBoxes() override;
    void SetLoadInputText(std::string_view control, const std::string& text) override;

private:
    ui::App& app_;
    LoadInputWriter loadInput_;
};

}  // namespace tmm
