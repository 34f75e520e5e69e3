// Number text of the runtime: the patterns the screens, data sheet and part-number processor
// format with, and the plain print and general forms, on 32-bit and 64-bit values. A solver run
// with its screens formats about a thousand numbers, so the cost per call matters.
#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <array>
#include <filesystem>
#include <random>
#include <string_view>

#include "runtime/files.h"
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

// Lines of a data sheet written to a numbered file: RTF control words (plain ASCII, the common
// case) and a line with a character that code page 1252 holds above 127.
void BM_PrintLine(benchmark::State& bs) {
    const std::string_view line =
        bs.range(0) == 0 ? std::string_view("{\\sp{\\sn fFilled}{\\sv 0}}\\dpx1234\\dpy5678\\dpxsize90\\dpysize12")
                         : std::string_view("{\\b\\fs22\\cf1 \xC3\x98 Housing\\par }}}");
    const auto path = std::filesystem::temp_directory_path() /
                      ("tmm_bench_print_" + std::to_string(std::random_device{}()) + ".txt");
    {
        Files files;
        files.OpenOutput(1, ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), path);
        for (auto _ : bs) files.PrintLine(1, line);
        files.Close(1);
    }
    std::filesystem::remove(path);
    bs.SetLabel(bs.range(0) == 0 ? "ascii" : "cp1252");
}
BENCHMARK(BM_PrintLine)->DenseRange(0, 1)->ArgName("accented");

}  // namespace
}  // namespace tmm::rt
