// The UI layer's RTF reader on a megabyte document: the help pages and saved reports the document
// viewer opens are read whole before they show, so the time per megabyte is what a user waits.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "ui/rich_text.h"

namespace tmm::ui {
namespace {

std::string MegabyteDocument() {
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
        "{\\f1\\fswiss\\fcharset0{\\*\\panose 020b0604020202020204}Arial;}{\\f2\\fmodern Courier New;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green128\\blue0;}";
    while (rtf.size() < (1u << 20)) {
        rtf +=
            "\\pard\\qj{\\b Bearing} {\\i thin-section} text with caf\\'e9 and \\u8364? and a tab\\tab "
            "{\\cf2\\ul underlined} words {\\pict\\wmetafile8 0100090000037601000004001e00}\\par\n";
    }
    return rtf + "}";
}

void BM_ParseMegabyteRtf(benchmark::State& bs) {
    const std::string rtf = MegabyteDocument();
    for (auto _ : bs) benchmark::DoNotOptimize(ParseRtf(rtf));
    bs.SetBytesProcessed(static_cast<std::int64_t>(bs.iterations()) * static_cast<std::int64_t>(rtf.size()));
}
BENCHMARK(BM_ParseMegabyteRtf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tmm::ui
