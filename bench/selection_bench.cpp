// The catalogue search on the shipped catalogue: the widest envelope of each style family (every
// bearing of its three tables fits), each candidate solved through the hidden solver screens as
// the results screen runs it. "family" 0 radial contact, 1 four-point contact, 2 back-to-back sets.
#include <benchmark/benchmark.h>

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

}  // namespace
}  // namespace tmm
