#include <benchmark/benchmark.h>

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "ink/PageCollection.h"
#include "ink/formats/InkFileReaders.h"

// The XML device readers through LoadInkFile on generated 10 MB files: a .pen
// of compressed layers and a .svg of 10,000 paths (the tokenizer alone reads
// 190-225 MB/s, XmlSaxParserBench).

namespace {

constexpr std::size_t kFileSize = 10u * 1000u * 1000u;

struct Walk {
    unsigned state = 12345;
    int Step()
    {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % 21) - 10;
    }
};

std::string Base64(const std::string& bytes)
{
    static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        unsigned value = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            value = (value << 8) | (k < count ? static_cast<unsigned char>(bytes[at + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            text += k <= count ? kAlphabet[(value >> (18 - 6 * k)) & 63] : '=';
        }
    }
    return text;
}

std::string Compressed(const std::string& bytes)
{
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
             static_cast<uLong>(bytes.size()));
    out.resize(size);
    return out;
}

std::string PenFile()
{
    Walk walk;
    std::string file = "<?xml version=\"1.0\"?>\n<Doc version=\"2.0\">\n";
    while (file.size() < kFileSize) {
        std::string inner = "<Layer><Area name=\"drawing\"><Stroke width=\"1\" color=\"-16777216\"/>";
        for (int stroke = 0; stroke < 50; ++stroke) {
            std::string xs;
            std::string ys;
            int x = 200;
            int y = 300;
            for (int point = 0; point < 100; ++point) {
                x += walk.Step();
                y += walk.Step();
                xs += std::to_string(x) + ' ';
                ys += (point > 0 ? " " : "") + std::to_string(y);
            }
            inner += "<X>" + xs + "</X><Y>" + ys + "</Y>";
        }
        inner += "</Area></Layer>";
        file += "<Page><Paper width=\"700\" height=\"990\"/><Layers length=\"" + std::to_string(inner.size()) +
                "\">" + Base64(Compressed(inner)) + "</Layers></Page>\n";
    }
    return file + "</Doc>\n";
}

std::string SvgFile()
{
    Walk walk;
    std::string file = "<?xml version=\"1.0\"?>\n<svg width=\"700\" height=\"990\">\n<g>\n";
    const std::size_t perPath = kFileSize / 10000;
    for (int path = 0; path < 10000; ++path) {
        std::string d = "M 100 200";
        while (d.size() < perPath - 80) {
            d += " l " + std::to_string(walk.Step()) + ".5 " + std::to_string(walk.Step()) + ".25";
        }
        file += "<path id=\"stroke" + std::to_string(path) + "\" style=\"stroke:#000000;stroke-width:1\" d=\"" + d +
                "\"/>\n";
    }
    return file + "</g>\n</svg>\n";
}

void LoadGenerated(benchmark::State& state, const std::string& name, const std::string& bytes)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quillora-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / name;
    std::ofstream(file, std::ios::binary) << bytes;
    const std::vector<std::string> importable = ImportableInkFileExtensions();
    for (auto _ : state) {
        PageCollection loaded;
        if (!loaded.LoadInkFile(file, false, nullptr, importable)) {
            state.SkipWithError("load failed");
        }
        benchmark::DoNotOptimize(loaded.PageCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

void BM_PenFileLoad(benchmark::State& state) { LoadGenerated(state, "layers.pen", PenFile()); }
BENCHMARK(BM_PenFileLoad)->Unit(benchmark::kMillisecond);

void BM_SvgInkLoad(benchmark::State& state) { LoadGenerated(state, "paths.svg", SvgFile()); }
BENCHMARK(BM_SvgInkLoad)->Unit(benchmark::kMillisecond);

}  // namespace
