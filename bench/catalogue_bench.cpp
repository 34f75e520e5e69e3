// The part-number processor on a few catalogue bearings, data sheet included.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iterator>
#include <random>

#include "catalogue/load_ratings.h"
#include "catalogue/part_number_processor.h"
#include "shared/state.h"

namespace {

using namespace tmm;
namespace fs = std::filesystem;

struct SilentUi : catalogue::ProcessorUi {
    int boxes = 0;
    int MsgBox(const std::string&, int, const std::string&) override {
        ++boxes;
        return msgbox::Ok;
    }
    void ShowPartNumberEntry() override {}
    void SetMainMenuPartNumber(const std::string&) override {}
};

// A fresh installation folder with the shipped content (tables and the overlays the sheet draws).
fs::path MakeInstallFolder() {
    fs::path root =
        fs::temp_directory_path() / ("tmm_bench_catalogue_" + std::to_string(std::random_device{}()));
    fs::create_directories(root);
    fs::copy(fs::path(TMM_CONTENT_DIR), root, fs::copy_options::recursive);
    return root;
}

void BM_ProcessPartNumber(benchmark::State& bs, const std::string& number, bool refused) {
    fs::path root = MakeInstallFolder();
    {
        State state{rt::InstallFolder(root)};
        ApplyUnitSystem(state.units, "US");
        SilentUi ui;
        for (auto _ : bs) {
            state.bearing.partNumber = number;
            catalogue::ProcessPartNumber(state, ui, state.bearing.partNumber);
            benchmark::DoNotOptimize(state.bearing.dynRadialRatingLbf);
        }
        if ((ui.boxes != 0) != refused) bs.SkipWithError("unexpected outcome");
    }
    fs::remove_all(root);
}

BENCHMARK_CAPTURE(BM_ProcessPartNumber, radial_K10013CP0, std::string("K10013CP0"), false);
BENCHMARK_CAPTURE(BM_ProcessPartNumber, fourpoint_K10013XM0, std::string("K10013XM0"), false);
BENCHMARK_CAPTURE(BM_ProcessPartNumber, coated_N20020XP6, std::string("N20020XP6"), false);
BENCHMARK_CAPTURE(BM_ProcessPartNumber, preload_C_K10013CP0L, std::string("K10013CP0L"), false);
BENCHMARK_CAPTURE(BM_ProcessPartNumber, preload_pair_K10013BP0L, std::string("K10013BP0L"), false);
BENCHMARK_CAPTURE(BM_ProcessPartNumber, refused_K10013CQ0, std::string("K10013CQ0"), true);

// A different part number every time (sizes, styles, materials and fits across the catalogue), so
// that nothing one sheet leaves behind helps the next: the figure a user entering numbers sees.
void BM_ProcessPartNumberRotating(benchmark::State& bs) {
    static const char* const kNumbers[] = {
        "K02008CP0",  "N02508CP2A", "S03008XP6B", "K02508FW1X", "S02008BM2Y", "S15008FF6I", "N14008FP6P",
        "S08513CF4Z", "N16513CS1",  "K25013XS4A", "N13013XP0B", "K13513BW2F", "S07513FF2X", "S21013BW4Y",
        "N13513FW1C", "K16020CF2X", "N13020CF6Y", "S10020XS1Z", "N38020XS6",  "K40020BM6H", "N12020BM0U"};
    fs::path root = MakeInstallFolder();
    {
        State state{rt::InstallFolder(root)};
        ApplyUnitSystem(state.units, "US");
        SilentUi ui;
        size_t next = 0;
        for (auto _ : bs) {
            state.bearing.partNumber = kNumbers[next];
            next = (next + 1) % std::size(kNumbers);
            catalogue::ProcessPartNumber(state, ui, state.bearing.partNumber);
            benchmark::DoNotOptimize(state.bearing.dynRadialRatingLbf);
        }
        if (ui.boxes != 0) bs.SkipWithError("a part number was refused");
    }
    fs::remove_all(root);
}
BENCHMARK(BM_ProcessPartNumberRotating);

void BM_ComputeDynamicLoadRatings(benchmark::State& bs) {
    float dpw = 5.0f, arm = 0, dw = 0.25f, rg = 0.1325f, cr = 0, ca = 0, cm = 0, cico = 0, factor = 0;
    std::int16_t z = 52;
    double a = 0.5235987755983;
    const std::string family = "X";
    for (auto _ : bs) {
        catalogue::ComputeDynamicLoadRatings(dpw, arm, dw, z, a, rg, family, cr, ca, cm, cico, factor);
        benchmark::DoNotOptimize(cr);
    }
}
BENCHMARK(BM_ComputeDynamicLoadRatings);

}  // namespace
