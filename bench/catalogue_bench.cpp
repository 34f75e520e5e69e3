// The part-number processor on a few catalogue bearings, data sheet included.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "catalogue/load_ratings.h"
#include "catalogue/part_number_processor.h"
#include "shared/state.h"
#include "sweep_support.h"

namespace {

using namespace tmm;
namespace fs = std::filesystem;


// A fresh installation folder with the shipped content (tables and the overlays the sheet draws).
fs::path MakeInstallFolder() {
    // A random number in the name keeps separate runs from sharing one folder.
    fs::path root =
        fs::temp_directory_path() / ("tmm_bench_catalogue_" + std::to_string(std::random_device{}()));
    fs::create_directories(root);
    // The whole content tree is copied, so whatever the processor writes, its data sheet included,
    // lands in this temporary folder.
    fs::copy(fs::path(TMM_CONTENT_DIR), root, fs::copy_options::recursive);
    return root;
}

// refused says whether the number should raise at least one message box; it is checked once, after
// timing, against the boxes counted over every iteration.
void BM_ProcessPartNumber(benchmark::State& bs, const std::string& number, bool refused) {
    fs::path root = MakeInstallFolder();
    {
        // The inner block ends State and the UI before remove_all deletes the folder they were
        // built on.
        State state{rt::InstallFolder(root)};
        ApplyUnitSystem(state.units, "US");
        bench::SilentProcessorUi ui;
        for (auto _ : bs) {
            // Set again on every pass, since the same field is also passed as the call's input, so
            // each iteration starts from the same text.
            state.bearing.partNumber = number;
            catalogue::ProcessPartNumber(state, ui, state.bearing.partNumber);
            // Keeps the computed rating observable, so the call is not dropped as unused.
            benchmark::DoNotOptimize(state.bearing.dynRadialRatingLbf);
        }
        // A box count that disagrees with refused marks the run as an error instead of reporting a
        // time for the wrong path.
        if ((ui.boxes != 0) != refused) bs.SkipWithError("unexpected outcome");
    }
    fs::remove_all(root);
}

BENCHMARK_CAPTURE(BM_ProcessPartNumber, radial_K10013CP0, std::string("K10013CP0"), false);
BENCHMARK_CAPTURE(BM_ProcessPartNumber, fourpoint_K10013XM0, std::string("K10013XM0"), false);
BENCHMARK_CAPTURE(BM_ProcessPartNumber, coated_N20020XP6, std::string("N20020XP6"), false);
BENCHMARK_CAPTURE(BM_ProcessPartNumber, preload_C_K10013CP0L, std::string("K10013CP0L"), false);
BENCHMARK_CAPTURE(BM_ProcessPartNumber, preload_pair_K10013BP0L, std::string("K10013BP0L"), false);
// Expected to be refused: the benchmark fails if no box is raised.
BENCHMARK_CAPTURE(BM_ProcessPartNumber, refused_K10013CQ0, std::string("K10013CQ0"), true);

// Part numbers of every style, material and section in turn, as a search or a user goes through
// them: the sheets' texts differ from one to the next, so little of one is written as before.
void BM_ProcessPartNumbersInTurn(benchmark::State& bs) {
    // Static, so the list is built once for every repetition of the benchmark.
    static const std::vector<std::string> kNumbers = {
        "K02008CP0",  "S12508CM2K", "K08508XW6V", "N04508XS2F", "K08508BF1E", "S06008FF6T",
        "N04008FM6N", "K05013CW6U", "S09013CS2E", "N13013CP6P", "K17013XW2",  "S21013XF6K",
        "K05013AP6",  "K16513FP0N", "S08513BW1S", "S20013TF6",  "N11513FM0A", "N24013BM6A",
        "S23020CF6A", "K12020XP1L", "S31020XM4W", "K14020FR4V", "K39020FP2Z", "S33020BR1E"};
    fs::path root = MakeInstallFolder();
    {
        State state{rt::InstallFolder(root)};
        ApplyUnitSystem(state.units, "US");
        bench::SilentProcessorUi ui;
        size_t next = 0;
        for (auto _ : bs) {
            // The index wraps: with 24 numbers, the 25th iteration takes the first again.
            state.bearing.partNumber = kNumbers[next++ % kNumbers.size()];
            catalogue::ProcessPartNumber(state, ui, state.bearing.partNumber);
            benchmark::DoNotOptimize(state.bearing.dynRadialRatingLbf);
        }
        // Here any box at all is a failure, since every listed number is expected to be accepted.
        if (ui.boxes != 0) bs.SkipWithError("a part number was refused");
    }
    fs::remove_all(root);
}
BENCHMARK(BM_ProcessPartNumbersInTurn);

void BM_ComputeDynamicLoadRatings(benchmark::State& bs) {
    // The geometry inputs stay fixed; cr, ca, cm, cico and factor are written by reference on each
    // pass.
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
