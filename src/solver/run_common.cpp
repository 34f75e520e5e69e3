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

void StoreMaterialsAndLoads(SolverInputs& in, SolverUi& ui, float radialLoadLbf, float axialLoadLbf,
                            float momentInLbf) {
    in.raceModulusMpsi = 29;
    ui.SetDataFormText("Text8", rt::GeneralText(in.raceModulusMpsi));
    in.racePoissonRatio = 0.25f;
    ui.SetDataFormText("Text9", rt::GeneralText(in.racePoissonRatio));
    in.ballModulusMpsi = 29;
    ui.SetDataFormText("Text11", rt::GeneralText(in.ballModulusMpsi));
    in.ballPoissonRatio = 0.25f;
    ui.SetDataFormText("Text12", rt::GeneralText(in.ballPoissonRatio));
    in.appliedRadialLoadLbf = radialLoadLbf;
    ui.SetDataFormText("Text14", rt::GeneralText(in.appliedRadialLoadLbf));
    in.appliedAxialLoadLbf = axialLoadLbf;
    ui.SetDataFormText("Text48", rt::GeneralText(in.appliedAxialLoadLbf));
    in.appliedMomentInLbf = momentInLbf;
    ui.SetDataFormText("Text49", rt::GeneralText(in.appliedMomentInLbf));
}

float StaticSafetyFactor(const SolverResults& out) {
    float factor = out.innerSafetyFactor;
    if (out.outerSafetyFactor < factor) factor = out.outerSafetyFactor;
    return factor;
}

}  // namespace tmm::solver
