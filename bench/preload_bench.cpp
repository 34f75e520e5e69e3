// The deflection constants calculation of the catalogue's largest duplex pair, the heaviest
// calculation of the program (two preload iterations of contact-angle searches, then 51 axial
// data points, each a contact-angle search of its own), and the preload torque curve.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "catalogue/part_number_processor.h"
#include "preload/deflection_constants.h"
#include "preload/torque_curve.h"
#include "runtime/numbers.h"
#include "shared/state.h"

namespace {

using namespace tmm;
namespace fs = std::filesystem;

// Answers Ok to every message box and shows nothing, so processing never waits on input.
struct SilentUi : catalogue::ProcessorUi {
    int MsgBox(const std::string&, int, const std::string&) override { return msgbox::Ok; }
    void ShowPartNumberEntry() override {}
    void SetMainMenuPartNumber(const std::string&) override {}
};

// Builds the bearing record of a part number in a throwaway folder that holds only the data
// tables, outside any timed loop.
BearingRecord CatalogueBearing(const std::string& number) {
    const fs::path root = fs::temp_directory_path() / ("tmm_bench_preload_" + std::to_string(std::random_device{}()));
    fs::create_directories(root);
    fs::copy(fs::path(TMM_CONTENT_DIR) / "Data Tables", root / "Data Tables", fs::copy_options::recursive);
    BearingRecord b;
    {
        State state{rt::InstallFolder(root)};
        ApplyUnitSystem(state.units, "US");
        SilentUi ui;
        state.bearing.partNumber = number;
        // The fourth argument is a handler that does nothing with the run.
        catalogue::ProcessPartNumber(state, ui, state.bearing.partNumber, [](State&, const catalogue::ProcessingRun&) {});
        b = state.bearing;
    }
    // With an error code, a removal that fails leaves the folder behind instead of throwing.
    std::error_code ec;
    fs::remove_all(root, ec);
    return b;
}

void BM_DeflectionConstants(benchmark::State& bs, const std::string& number, double preloadIn) {
    // The bearing is built before timing starts, so only the calculation is measured.
    const BearingRecord b = CatalogueBearing(number);
    preload::DeflectionRequest r;
    r.preloadIn = preloadIn;
    // Each limit is a fifth of the matching rating, passed through rt::Int: 0.2 × 12345 lbf gives
    // 2469.
    r.radialLimitLbf = static_cast<float>(rt::Int(0.2 * b.dynRadialRatingLbf));
    r.axialLimitLbf = static_cast<float>(rt::Int(0.2 * b.dynAxialRatingLbf));
    r.momentLimitInLbf = static_cast<float>(rt::Int(0.2 * b.dynMomentRatingInLbf));
    // k and g are created once and handed to every iteration.
    DeflectionConstants k;
    GraphSeries g;
    for (auto _ : bs) {
        preload::DeflectionOutcome out = preload::CalculateDeflectionConstants(b, r, k, g);
        benchmark::DoNotOptimize(out);
    }
}
// Reported in milliseconds, like the other preload benchmarks.
BENCHMARK_CAPTURE(BM_DeflectionConstants, largest_duplex_K40020BR0L, std::string("K40020BR0L"), 0.0035)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DeflectionConstants, largest_four_point_K40020XP0, std::string("K40020XP0"), 0.0035)
    ->Unit(benchmark::kMillisecond);

void BM_TorqueCurve(benchmark::State& bs, const std::string& number) {
    const BearingRecord b = CatalogueBearing(number);
    // Only the curve computation is timed; the bearing comes from the line above.
    for (auto _ : bs) benchmark::DoNotOptimize(preload::ComputeTorqueCurve(b));
}
BENCHMARK_CAPTURE(BM_TorqueCurve, largest_duplex_K40020BR0L, std::string("K40020BR0L"))->Unit(benchmark::kMillisecond);

}  // namespace
