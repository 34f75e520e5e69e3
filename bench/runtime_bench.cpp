// Number text of the runtime: the patterns the screens, data sheet and part-number processor
// format with, and the plain print and general forms, on 32-bit and 64-bit values. A solver run
// with its screens formats about a thousand numbers, so the cost per call matters.
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "runtime/numbers.h"

namespace tmm::rt {
namespace {

constexpr std::array<std::string_view, 12> kPatterns = {
    "0.000",    "###0.0000", "#,##0",   "0.000E+00", "000.0E+00", "00.00E+00",
    "#.000000", "#,###,###", "####.##", "0.0000",    ".00000",    "####",
};

// Values of the sizes the screens show: loads, lengths, tolerances, lives.
constexpr std::array<double, 8> kValues = {
    1273.2456, 0.0025, 12345.678, 2.5e7, 0.265, -0.0005, 8.75, 123456789.0,
};

void BM_FormatDouble(benchmark::State& bs) {
    std::string_view pattern = kPatterns[static_cast<size_t>(bs.range(0))];
    size_t i = 0;
    for (auto _ : bs) {
        benchmark::DoNotOptimize(Format(kValues[i], pattern));
        i = (i + 1) % kValues.size();
    }
    bs.SetLabel(std::string(pattern));
}
BENCHMARK(BM_FormatDouble)->DenseRange(0, kPatterns.size() - 1)->ArgName("pattern");

void BM_FormatFloat(benchmark::State& bs) {
    std::string_view pattern = kPatterns[static_cast<size_t>(bs.range(0))];
    size_t i = 0;
    for (auto _ : bs) {
        benchmark::DoNotOptimize(Format(static_cast<float>(kValues[i]), pattern));
        i = (i + 1) % kValues.size();
    }
    bs.SetLabel(std::string(pattern));
}
BENCHMARK(BM_FormatFloat)->DenseRange(0, kPatterns.size() - 1)->ArgName("pattern");

template <typename T>
void BM_PrintText(benchmark::State& bs) {
    size_t i = 0;
    for (auto _ : bs) {
        benchmark::DoNotOptimize(PrintText(static_cast<T>(kValues[i])));
        i = (i + 1) % kValues.size();
    }
}
BENCHMARK(BM_PrintText<float>);
BENCHMARK(BM_PrintText<double>);

template <typename T>
void BM_GeneralText(benchmark::State& bs) {
    size_t i = 0;
    for (auto _ : bs) {
        benchmark::DoNotOptimize(GeneralText(static_cast<T>(kValues[i])));
        i = (i + 1) % kValues.size();
    }
}
BENCHMARK(BM_GeneralText<float>);
BENCHMARK(BM_GeneralText<double>);

}  // namespace
}  // namespace tmm::rt
