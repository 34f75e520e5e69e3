#pragma once
// The solver running against its real screens on the headless backend: a fresh state with a fixed
// clock, an application and the screens' display sink.
#include <gtest/gtest.h>

#include <string>

#include "shared/state.h"
#include "solver/screens/data_form_solver_data.h"
#include "solver/screens/pivorixform_ball_tables.h"
#include "solver/solver.h"
#include "solver/screens/solver_screens_ui.h"
#include "solver_fixture.h"
#include "ui/app.h"
#include "support/program_fixture.h"
#include "ui/headless.h"

namespace tmm::testing {

class SolverScreensTest : public ProgramTest {
protected:
    SolverScreensTest() { state.life.frictionCoefficient = 0.002f; }

    SolverStatus Radial(BearingCase b, float fr) { return SolveRadial(state, ui, b, fr, out); }
    SolverStatus Combined(BearingCase b, float fr, float fa, float m) {
        return SolveCombined(state, ui, b, fr, fa, m, out);
    }
    DataForm& data() { return app.form<DataForm>(); }
    pivorixform& tables() { return app.form<pivorixform>(); }

    State& state = program.state();
    ui::App& app = program;
    SolverScreensUi ui{program};
    Outputs out;
};

// A four-point-contact bearing (two contact sets per ball).
inline BearingCase MediumX() {
    return {"KC0500XP0", 5.5f, 0.25f, 54, Groove(0.25f), 0, 0.0008f, 30};
}

}  // namespace tmm::testing
