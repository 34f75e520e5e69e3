// Both solver drivers on small, medium and large thin-section bearings (cross sections 8, 13 and
// 20 mm). The catalogue search runs a driver for up to 300 candidates, and every run rewrites the
// hidden solver screens: "screens:1" measures a run with them, "screens:0" without.
#include <benchmark/benchmark.h>

#include <string>

#include "shared/state.h"
#include "solver/solver.h"
#include "solver/screens/solver_screens_ui.h"
#include "ui/app.h"
#include "ui/headless.h"

namespace tmm {
namespace {

// A data screen that is never looked at: the cost of the screen is the UI layer's.
class NullSolverUi final : public SolverUi {
public:
    int MsgBox(const std::string&, int, const std::string&) override { return msgbox::No; }
    void SetDataFormText(DataFormBox, const std::string&) override {}
    void SetDataFormVisible(DataFormControl, bool) override {}
    void FillSolverResultBoxes() override {}
    void SetLoadInputText(LoadInputBox, const std::string&) override {}
};

// The sink a run reports to: none, or the solver data screen and ball tables (hidden, on the
// headless backend), which every run rewrites in full.
struct Sink {
    Sink(State& state, bool screens) : screens_(screens) { app.SetState(&state); }
    SolverUi& ui() { return screens_ ? static_cast<SolverUi&>(screensUi) : nullUi; }
    bool screens_;
    NullSolverUi nullUi;
    ui::HeadlessBackend backend;
    ui::App app{backend};
    SolverScreensUi screensUi{app};
};

struct Bearing {
    const char* partNumber;
    float pitchIn, ballIn;
    std::int16_t balls;
    float clearanceIn;
    float fr, fa, m;
};

// Representative sizes: 8 mm section, 5/32 in balls, ~2.3 in pitch; 13 mm, 1/4 in, ~5.5 in;
// 20 mm, 3/8 in, ~8.8 in.
constexpr Bearing kSizes[] = {
    {"KA0200?P0", 2.3125f, 0.15625f, 36, 0.0005f, 150, 80, 60},
    {"KC0500?P0", 5.5f, 0.25f, 54, 0.0008f, 500, 300, 400},
    {"KG0800?P0", 8.75f, 0.375f, 58, 0.0012f, 1500, 800, 2000},
};

void BM_SolveRadialBallLoads(benchmark::State& bs) {
    const Bearing& b = kSizes[bs.range(0)];
    State state(rt::InstallFolder("/tmp"));
    Sink sink(state, bs.range(1) != 0);
    SolverUi& ui = sink.ui();
    state.life.frictionCoefficient = 0.002f;
    std::string part = b.partNumber;
    part[6] = 'C';
    for (auto _ : bs) {
        float pitch = b.pitchIn, ball = b.ballIn, groove = b.ballIn * 0.52f, spacing = 0, pd = b.clearanceIn;
        float fr = b.fr, fa = 0, m = 0, safety = 0, life = 0, torque = 0;
        std::int16_t z = b.balls;
        const SolverStatus st = SolveRadialBallLoads(state, ui, part, pitch, ball, z, groove, spacing, pd, fr,
                                                     fa, m, safety, life, torque);
        if (!st.solved()) bs.SkipWithError("radial run failed");
        benchmark::DoNotOptimize(life);
    }
    bs.counters["iterations"] = state.solverOut.iterationCount;
}

void BM_SolveCombinedBallLoads(benchmark::State& bs) {
    const Bearing& b = kSizes[bs.range(0)];
    State state(rt::InstallFolder("/tmp"));
    Sink sink(state, bs.range(2) != 0);
    SolverUi& ui = sink.ui();
    state.life.frictionCoefficient = 0.006f;
    std::string part = b.partNumber;
    part[6] = bs.range(1) == 0 ? 'X' : 'B';
    for (auto _ : bs) {
        float pitch = b.pitchIn, ball = b.ballIn, groove = b.ballIn * 0.52f;
        float spacing = bs.range(1) == 0 ? 0 : b.ballIn;
        float clearance = bs.range(1) == 0 ? b.clearanceIn : -0.0002f;
        float angle = 30, fr = b.fr, fa = b.fa, m = b.m, safety = 0, life = 0, torque = 0;
        std::int16_t z = b.balls;
        const SolverStatus st = SolveCombinedBallLoads(state, ui, part, pitch, ball, z, groove, spacing,
                                                       clearance, angle, fr, fa, m, safety, life, torque);
        if (!st.solved()) bs.SkipWithError("combined run failed");
        benchmark::DoNotOptimize(life);
    }
    bs.counters["iterations"] = state.solverOut.iterationCount;
}

// A face-to-face set with a long spacer as the catalogue search hands it over (K10008FR0A at a
// 40 mm height): the plain Newton passes stop short of the balance, and the safeguarded
// iteration finds it.
void BM_SolveCombinedFaceToFaceWithSpacer(benchmark::State& bs) {
    State state(rt::InstallFolder("/tmp"));
    NullSolverUi ui;
    state.life.frictionCoefficient = 0.002f;
    for (auto _ : bs) {
        std::string part = "K10008FR0A";
        float pitch = 4.2519684f, ball = 0.15625f, groove = 0.0828125f, spacing = 1.2598394f;
        float clearance = 0.00025f, angle = 30, fr = 90, fa = 90, m = 0, safety = 0, life = 0, torque = 0;
        std::int16_t z = 79;
        const SolverStatus st = SolveCombinedBallLoads(state, ui, part, pitch, ball, z, groove, spacing,
                                                       clearance, angle, fr, fa, m, safety, life, torque);
        if (!st.solved()) bs.SkipWithError("combined run failed");
        benchmark::DoNotOptimize(life);
    }
    bs.counters["iterations"] = state.solverOut.iterationCount;
}

void BM_ComputeHertzConstants(benchmark::State& bs) {
    const Bearing& b = kSizes[bs.range(0)];
    State state(rt::InstallFolder("/tmp"));
    NullSolverUi ui;
    auto& in = state.solverIn;
    in.solverBallDiameterIn = b.ballIn;
    in.solverPitchDiameterIn = b.pitchIn;
    in.innerConformityPct = in.outerConformityPct = 52;
    in.ballModulusMpsi = in.raceModulusMpsi = 29;
    in.ballPoissonRatio = in.racePoissonRatio = 0.25f;
    for (auto _ : bs) {
        ComputeHertzConstants(state, ui);
        benchmark::DoNotOptimize(state.contact.loadDeflectionConstantKn);
    }
}

void BM_ComputeEllipticIntegrals(benchmark::State& bs) {
    for (auto _ : bs) benchmark::DoNotOptimize(ComputeEllipticIntegrals(0.9f));
}

BENCHMARK(BM_SolveRadialBallLoads)
    ->ArgNames({"size", "screens"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolveCombinedBallLoads)
    ->ArgNames({"size", "pair", "screens"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolveCombinedFaceToFaceWithSpacer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeHertzConstants)->ArgName("size")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeEllipticIntegrals);

}  // namespace
}  // namespace tmm
