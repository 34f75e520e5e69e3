#include "solver/run_common.h"

#include "runtime/clock.h"
#include "runtime/numbers.h"

namespace tmm::solver {

void BeginDataFormEcho(State& state, SolverUi& ui, const std::string& partNumber) {
    static constexpr const char* kInputBoxes[] = {"Text1",  "Text2",  "Text3", "Text4",  "Text5",
                                                  "Text6",  "Text8",  "Text9", "Text11", "Text12",
                                                  "Text14", "Text48", "Text49"};
    for (const char* box : kInputBoxes) ui.SetDataFormText(box, "");
    ui.SetDataFormText("Text22", partNumber);
    ui.SetDataFormText("Text24", rt::ShortDate(state.clock().Now()));
    for (const char* frame : {"Frame4", "Frame5", "Frame6", "Frame7"}) ui.SetDataFormVisible(frame, false);
}

float FrictionTorque(const State& state, int rows) {
    const auto& out = state.solverOut;
    double sum = 0;
    for (int j = 1; j <= state.solverIn.ballCountRow1; ++j)
        for (int r = 1; r <= rows; ++r) sum += out.ballLoadsLbf(r, j);
    return rt::CSngValue(sum * state.bearing.pitchDiameterIn / 2 * state.life.frictionCoefficient);
}

float StaticSafetyFactor(const SolverResults& out) {
    float factor = out.innerSafetyFactor;
    if (out.outerSafetyFactor < factor) factor = out.outerSafetyFactor;
    return factor;
}

}  // namespace tmm::solver
