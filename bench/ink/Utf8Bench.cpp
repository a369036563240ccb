#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ink/text/Utf8.h"
#include "ink/text/Utf8Codecvt.h"
#include "ink/text/WideFileStreams.h"

// UTF-8 decoding throughput on mixed Latin, Cyrillic, CJK and ASCII text, as
// exports, lexicons and replacement tables hold it.

namespace {

std::string MixedUtf8(std::size_t units)
{
    const std::u16string sample = u"Quillora caf\u00E9 \u0451\u043B\u043A\u0430 \uD55C\uAE00 \u20AC 12,5\n";
    std::u16string text;
    while (text.size() < units) {
        text += sample;
    }
    return WideToUtf8(text);
}

void BM_Utf8ToWide(benchmark::State& state)
{
    const std::string bytes = MixedUtf8(1 << 20);
    for (auto _ : state) {
        const std::u16string text = Utf8ToWide(bytes);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Utf8ToWide);

void BM_Utf8CodecvtIn(benchmark::State& state)
{
    const std::string bytes = MixedUtf8(1 << 20);
    const Utf8Codecvt facet;
    std::u16string units(bytes.size(), u'\0');
    for (auto _ : state) {
        const char* fromNext = nullptr;
        char16_t* toNext = nullptr;
        facet.In(bytes.data(), bytes.data() + bytes.size(), fromNext, units.data(), units.data() + units.size(),
                 toNext);
        benchmark::DoNotOptimize(toNext);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Utf8CodecvtIn);

void BM_WideInputFile(benchmark::State& state)
{
    const std::string bytes = MixedUtf8(1 << 20);
    const auto path = std::filesystem::temp_directory_path() / "quillora-utf8-bench.txt";
    std::ofstream(path, std::ios::binary) << bytes;
    for (auto _ : state) {
        WideInputFile in;
        in.Open(path);
        const std::u16string text(std::istreambuf_iterator<char16_t>(in), {});
        benchmark::DoNotOptimize(text.data());
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_WideInputFile);

}  // namespace
