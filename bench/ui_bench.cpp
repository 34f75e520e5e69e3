// The metafile player on files that create many pens and never delete one (each pen a record of
// 16 bytes: 320,000 of them make a file of about 5 MB). The time per file should grow with its
// size, not with its square.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "ui/metafile.h"

namespace tmm::ui {
namespace {

void Put16(std::vector<unsigned char>& b, std::uint32_t v) {
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

// A metafile of `pens` pens, then one selected and a rectangle drawn with it.
std::vector<unsigned char> ManyPens(std::int64_t pens) {
    std::vector<unsigned char> b;
    for (std::uint32_t w : {1u, 9u, 0x300u, 0u, 0u, 0u, 0u, 0u, 0u}) Put16(b, w);  // header
    auto record = [&](std::uint32_t function, std::initializer_list<std::uint32_t> params) {
        const auto size = static_cast<std::uint32_t>(3 + params.size());
        Put16(b, size & 0xFFFF), Put16(b, size >> 16), Put16(b, function);
        for (std::uint32_t p : params) Put16(b, p);
    };
    record(0x020C, {1000, 1000});
    for (std::int64_t i = 0; i < pens; ++i) {
        const auto colour = static_cast<std::uint32_t>(i);
        record(0x02FA, {0, 1, 0, colour & 0xFFFF, (colour >> 16) & 0xFF});
    }
    record(0x012D, {0});
    record(0x041B, {900, 900, 100, 100});
    record(0x0000, {});
    return b;
}

void BM_MetafileManyObjectsNeverDeleted(benchmark::State& bs) {
    const std::vector<unsigned char> bytes = ManyPens(bs.range(0));
    for (auto _ : bs) {
        Canvas c(3000, 1000);
        benchmark::DoNotOptimize(PlayMetafile(bytes, c, {0, 0}, 3000, 1000));
    }
    bs.SetBytesProcessed(static_cast<std::int64_t>(bs.iterations()) *
                         static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_MetafileManyObjectsNeverDeleted)
    ->RangeMultiplier(4)
    ->Range(5000, 320000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tmm::ui
