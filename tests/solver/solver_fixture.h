#pragma once
// A fresh state, a fixed clock and a recording solver UI for the solver tests, and a few
// representative thin-section bearings.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "catalogue/processor_ui.h"
#include "runtime/clock.h"
#include "shared/state.h"
#include "solver/solver.h"
#include "support/recording_messages.h"

namespace tmm::testing {

// Records what the solver shows (by the controls' names) and answers message boxes from a script
// (then No).
class RecordingSolverUi : public Recording<SolverUi> {
public:
    RecordingSolverUi() { answerWhenUnscripted = msgbox::No; }
    void SetDataFormText(DataFormBox box, const std::string& text) override { dataForm[NameOf(box)] = text; }
    void SetDataFormVisible(DataFormControl control, bool visible) override {
        visibility[NameOf(control)] = visible;
    }
    void FillSolverResultBoxes() override { ++fillCount; }
    void SetLoadInputText(LoadInputBox box, const std::string& text) override { loadInput[NameOf(box)] = text; }

    std::map<std::string, std::string> dataForm;
    std::map<std::string, bool> visibility;
    std::map<std::string, std::string> loadInput;
    int fillCount = 0;
};

// One bearing as the callers hand it to the solver (inches, pounds).
// The processor's screens, for a test that processes part numbers: its message boxes counted and
// answered OK.
struct QuietProcessorUi : catalogue::ProcessorUi {
    int boxes = 0;
    int MsgBox(const std::string&, int, const std::string&) override {
        ++boxes;
        return msgbox::Ok;
    }
    void ShowPartNumberEntry() override {}
    void SetMainMenuPartNumber(const std::string&) override {}
};

struct BearingCase {
    std::string partNumber;
    float pitchIn;
    float ballIn;
    std::int16_t balls;
    float grooveIn;
    float rowSpacingIn;
    float clearanceIn;
    float angleDeg;
};

struct Outputs {
    float safety = -1;
    float life = -1;
    float torque = -1;
};

// The solver on one bearing as a caller hands it over (the solver may rewrite its arguments, so
// it works on copies), its results into `out`.
inline SolverStatus SolveRadial(State& state, SolverUi& ui, BearingCase b, float fr, Outputs& out) {
    float fa = 0, m = 0;
    return SolveRadialBallLoads(state, ui, b.partNumber, b.pitchIn, b.ballIn, b.balls, b.grooveIn,
                                b.rowSpacingIn, b.clearanceIn, fr, fa, m, out.safety, out.life, out.torque);
}
inline SolverStatus SolveCombined(State& state, SolverUi& ui, BearingCase b, float fr, float fa, float m,
                                  Outputs& out) {
    return SolveCombinedBallLoads(state, ui, b.partNumber, b.pitchIn, b.ballIn, b.balls, b.grooveIn,
                                  b.rowSpacingIn, b.clearanceIn, b.angleDeg, fr, fa, m, out.safety, out.life,
                                  out.torque);
}

// The combined-load solver's pass limit before its question, lowered for the life of the guard.
class LoweredPassLimit {
public:
    explicit LoweredPassLimit(std::int16_t passes) : previous_(SetPassesBeforeQuestion(passes)) {}
    ~LoweredPassLimit() { SetPassesBeforeQuestion(previous_); }
    LoweredPassLimit(const LoweredPassLimit&) = delete;
    LoweredPassLimit& operator=(const LoweredPassLimit&) = delete;

private:
    std::int16_t previous_;
};

class SolverTest : public ::testing::Test {
protected:
    SolverTest() : state(rt::InstallFolder("/tmp"), &clock) {}

    SolverStatus Radial(BearingCase b, float fr) { return SolveRadial(state, ui, b, fr, out); }
    SolverStatus Combined(BearingCase b, float fr, float fa, float m) {
        return SolveCombined(state, ui, b, fr, fa, m, out);
    }
    double Load(int row, int ball) const { return state.solverOut.ballLoadsLbf(row, ball); }

    rt::FixedClock clock{rt::DateTime{2026, 12, 12, 13, 5, 9, 0}};
    State state;
    RecordingSolverUi ui;
    Outputs out;
};

// Groove radius 52 % of the ball diameter.
inline float Groove(float ball) {
    return ball * 0.52f;
}

// A small, a medium and a large radial-contact bearing (cross sections 8, 13 and 20 mm).
inline BearingCase SmallC() {
    return {"KA0200CP0", 2.3125f, 0.15625f, 36, Groove(0.15625f), 0, 0.0005f, 0};
}
inline BearingCase MediumC() {
    return {"KC0500CP0", 5.5f, 0.25f, 54, Groove(0.25f), 0, 0.0008f, 0};
}
inline BearingCase LargeC() {
    return {"KG0800CP0", 8.75f, 0.375f, 58, Groove(0.375f), 0, 0.0012f, 0};
}

}  // namespace tmm::testing
