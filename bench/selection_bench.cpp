// The catalogue search on the shipped catalogue: the widest envelope of each style family (every
// bearing of its three tables fits), each candidate solved through the hidden solver screens as
// the results screen runs it. "family" 0 radial contact, 1 four-point contact, 2 back-to-back sets.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "selection/catalogue_search.h"
#include "selection/wizard_styles.h"
#include "selection/wizard_values.h"
#include "shared/message_port.h"
#include "shared/unit_settings.h"
#include "ui/headless.h"
#include "ui/program.h"

namespace tmm {
namespace {

class SilentMessages final : public MessagePort {
public:
    int MsgBox(const std::string&, int, const std::string&) override { return msgbox::No; }
};

void WidestSearch(benchmark::State& bench) {
    const int area = bench.range(0) == 0 ? 4 : bench.range(0) == 1 ? 1 : 0;
    ui::HeadlessBackend backend;
    Program program(backend, rt::InstallFolder(std::filesystem::path(TMM_CONTENT_DIR)));
    State& s = program.state();
    s.units.unitSystem = "US";
    ApplyUnitSystem(s.units, "US");
    const auto& c = selection::kStyleChoices[area];
    s.style = {c.title, c.family, -1};
    s.sizes = {0, 100, 0, 100, 0, 0, 0, 0, -1, 0};
    selection::ComputeInchEnvelope(s);
    s.loads = {500, c.family == std::string("C") ? 0.0f : 200.0f, 0, 0, 0, 0, 1000, -1, 0};
    selection::ComputeInternalLoads(s);
    SilentMessages messages;
    std::size_t rows = 0;
    for (auto _ : bench) {
        const auto out = selection::RunCatalogueSearch(s, messages);
        rows = out.listRows.size();
        benchmark::DoNotOptimize(rows);
    }
    bench.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(WidestSearch)->ArgName("family")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The whole catalogue, every family, under loads of 1 lb (exponent 0) and of a millionth of a pound
// (exponent -6): radial for radial contact, radial, axial and moment (in-lb) for the others. Light loads must cost no
// more than ordinary ones.
void WholeCatalogueSearch(benchmark::State& bench) {
    const float load = static_cast<float>(std::pow(10.0, static_cast<double>(bench.range(0))));
    ui::HeadlessBackend backend;
    Program program(backend, rt::InstallFolder(std::filesystem::path(TMM_CONTENT_DIR)));
    State& s = program.state();
    ApplyUnitSystem(s.units, "US");
    SilentMessages messages;
    std::size_t rows = 0;
    for (auto _ : bench) {
        rows = 0;
        for (int area : {4, 1, 0, 2, 3, 5}) {
            const auto& c = selection::kStyleChoices[area];
            s.style = {c.title, c.family, -1};
            s.sizes = {0, 100, 0, 100, 0, 0, 0, 0, -1, 0};
            selection::ComputeInchEnvelope(s);
            const float other = c.family == std::string("C") ? 0.0f : load;
            s.loads = {load, other, other, 0, 0, 0, 1000, -1, 0};
            selection::ComputeInternalLoads(s);
            rows += selection::RunCatalogueSearch(s, messages).listRows.size();
        }
        benchmark::DoNotOptimize(rows);
    }
    bench.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(WholeCatalogueSearch)->ArgName("load_exp")->Arg(0)->Arg(-6)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tmm
